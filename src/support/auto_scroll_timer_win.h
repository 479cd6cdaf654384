// Scrolls a control a line at a time while something is dragged near its top or bottom edge,
// faster the longer it scrolls. The timer belongs to its control: it frees itself after the
// first tick at which the drag is over, or when the control's window is destroyed.
#pragma once

#include <windows.h>

#include <functional>

#include "support/auto_scroll.h"
#include "ui/timer_win.h"

class TAutoScrollTimer {
 public:
  // Starts the timer for `control` with the starting interval scrollInterval (ms). `dragging`
  // tells at each tick whether the drag still goes on. The pointer is only for looking at the
  // timer: the timer frees itself, and may already have done so.
  static TAutoScrollTimer* Create(HWND control, int scrollInterval, std::function<bool()> dragging);

  TAutoScrollTimer(const TAutoScrollTimer&) = delete;
  TAutoScrollTimer& operator=(const TAutoScrollTimer&) = delete;

  int WindowEdgeTolerance() const { return speed_.WindowEdgeTolerance(); }
  int ScrollCount() const { return speed_.ScrollCount(); }
  unsigned Interval() const { return timer_.Interval(); }

  // One scroll step for the cursor where it is now.
  void DoScroll();

 private:
  TAutoScrollTimer(HWND control, int scrollInterval, std::function<bool()> dragging);
  ~TAutoScrollTimer();
  void tick();
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR refData) noexcept;

  HWND FControl;  // not owned: the timer is the control's
  tAutoScrollSpeed speed_;
  std::function<bool()> dragging_;
  ui::Timer timer_;
};
