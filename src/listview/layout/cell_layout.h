// Where the parts of a cell or a header item go: the state box of the first column, the image,
// and the text or check box beside it. Pure arithmetic, shared by the rows and the header.
#pragma once

#include <functional>

#include "listview/control/list_control.h"
#include "listview/control/types.h"

struct TImageTextInput {
  TRect r;             // the room for image and content, margins already taken off
  bool image = false;  // an image list is set and the index names one of its images
  TSize imageSize;     // the small image list's
  tAlignImage alignImage = imgLeft;
  TAlignment alignment = taLeftJustify;
  bool checkbox = false;  // the content is a check box instead of text
  TSize checkboxSize;
};

struct TImageTextLayout {
  TRect imageBox;  // drawn when not empty, at its own size: a narrow box cuts the image
  bool hasContent = false;
  TRect content;  // the text's rectangle, or the room of the check box
};

// `contentWidth` is asked only when the image goes before or after the text, and only for
// text.
TImageTextLayout layoutImageText(const TImageTextInput& in,
                                 const std::function<int()>& contentWidth);

// The room a cell's image and text share, as the rows are painted: the cell less a border on
// each side, less the state box (when the first column has one: `stateImage` non-null with
// the state images' size), less two pixels on each side.
struct TCellRoom {
  bool drawStateBox = false;  // some of the box is inside the cell
  TRect stateBox;
  TRect room;
};
TCellRoom cellRoom(const TRect& cell, int border, const TSize* stateImage);

// The state box of the first column: three pixels in, vertically centred, cut at the cell's
// right edge.
TRect stateBox(const TRect& cell, TSize imageSize);

// A check box in the content rectangle: centred when it fits, else from the left edge, and no
// wider than the room there is.
TRect checkBoxIn(const TRect& content, TSize checkboxSize);

// How far a check box of this width sticks out of its box (0 when it fits): it is then drawn
// at full size and cut at the box's edge.
int checkBoxExcess(const TRect& box, int checkboxWidth);

inline bool isEmpty(const TRect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}
