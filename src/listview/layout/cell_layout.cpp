// The layout of an image beside a text (or a check box) in a cell or a header item.
#include "listview/layout/cell_layout.h"

#include <algorithm>

TImageTextLayout layoutImageText(const TImageTextInput& in,
                                 const std::function<int()>& contentWidth) {
  TImageTextLayout out;
  TRect r = in.r;
  if (in.image && r.left < r.right) {
    const int w = in.imageSize.cx;
    const int gap = w + 2;
    TRect box = r;
    if (gap >= r.width()) {
      // Room for the image at most: it takes all of it, cut, and no text follows.
      r.left = r.right = 0;
    } else {
      if (in.alignImage == imgBeforeText || in.alignImage == imgAfterText) {
        // Image and content stay together as one block, placed by the alignment.
        const int t = in.checkbox ? in.checkboxSize.cx : contentWidth();
        if (t + gap < r.width()) {
          switch (in.alignment) {
            case taLeftJustify:
              r.right = r.left + t + gap;
              break;
            case taRightJustify:
              r.left = r.right - gap - t;
              break;
            case taCenter: {
              const int d = (r.width() - gap - t) / 2;
              r.left += d;
              r.right -= d;
              break;
            }
          }
        }
      }
      if (in.alignImage == imgLeft || in.alignImage == imgBeforeText) {
        box.left = r.left;
        box.right = r.left + w;
        r.left += gap;
      } else {
        box.left = r.right - w;
        box.right = r.right;
        r.right -= gap;
      }
    }
    box.top = r.top + (r.height() - in.imageSize.cy) / 2;
    box.bottom = box.top + in.imageSize.cy;
    out.imageBox = box;
  }
  if (r.left < r.right) {
    out.hasContent = true;
    out.content = r;
  }
  return out;
}

TCellRoom cellRoom(const TRect& cell, int border, const TSize* stateImage) {
  TCellRoom out;
  TRect r = cell;
  r.left += border;
  r.right -= border;
  if (stateImage != nullptr) {
    out.stateBox = stateBox(r, *stateImage);
    out.drawStateBox = out.stateBox.left < r.right;
    // A box that does not fit leaves no room for the text.
    r.left = out.stateBox.right;
  }
  r.left += 2;
  r.right -= 2;
  out.room = r;
  return out;
}

TRect stateBox(const TRect& cell, TSize imageSize) {
  TRect s;
  s.left = cell.left + 3;
  s.right = std::min(s.left + imageSize.cx, std::max(cell.right, s.left));
  s.top = cell.top + (cell.height() - imageSize.cy) / 2;
  s.bottom = s.top + imageSize.cy;
  return s;
}

TRect checkBoxIn(const TRect& content, TSize checkboxSize) {
  TRect b;
  b.left = content.width() >= checkboxSize.cx
               ? content.left + (content.width() - checkboxSize.cx) / 2
               : content.left;
  b.right = std::min(b.left + checkboxSize.cx, content.right);
  b.top = content.top + (content.height() - checkboxSize.cy) / 2;
  b.bottom = b.top + checkboxSize.cy;
  return b;
}

int checkBoxExcess(const TRect& box, int checkboxWidth) {
  return std::max(0, box.left + checkboxWidth - box.right);
}
