// The speed of the scrolling while something is dragged near the top or bottom edge of a
// control: a step every interval, and the interval shortens by a quarter every five steps.
#pragma once

enum tAutoScrollAction { asNone, asLineUp, asLineDown, asReset };

// number * numerator / denominator, rounded to the nearest integer (halves away from zero),
// computed without overflow; -1 when denominator is 0.
int mulDiv(int number, int numerator, int denominator);

class tAutoScrollSpeed {
 public:
  // The scrolling bands are a quarter of the control's height each, at most 25 pixels.
  tAutoScrollSpeed(int controlHeight, int scrollInterval);

  int WindowEdgeTolerance() const { return windowEdgeTolerance_; }
  int ScrollInterval() const { return scrollInterval_; }
  int ScrollCount() const { return scrollCount_; }
  int Interval() const { return interval_; }

  // Back to the starting speed.
  void Reset();
  // One tick with the cursor at (x, y) in the client coordinates of a control width x height:
  // up in the top band, down in the bottom band, a reset between them, and nothing (the speed
  // is kept) when the cursor is left or right of the control.
  tAutoScrollAction Step(int x, int y, int width, int height);

 private:
  int windowEdgeTolerance_;
  int scrollInterval_;
  int scrollCount_ = 0;
  int interval_;
};
