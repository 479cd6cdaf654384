// The click record, the cursor hit test and the visible part of the list in its own
// coordinates; what the control answers is asked through the list control.
#include "listview/data/listview.h"

namespace {

// The buttons held after a message: a press adds its button, a release takes it off, and a
// double click leaves them as they are.
TShiftState FollowButton(TShiftState buttons, std::uint64_t message) {
  switch (message) {
    case wm::kLButtonDown:
      return buttons | ssLeft;
    case wm::kLButtonUp:
      return buttons & ~ssLeft;
    case wm::kRButtonDown:
      return buttons | ssRight;
    case wm::kRButtonUp:
      return buttons & ~ssRight;
    case wm::kMButtonDown:
      return buttons | ssMiddle;
    case wm::kMButtonUp:
      return buttons & ~ssMiddle;
    default:
      return buttons;
  }
}

}  // namespace

TLVHitTestInfo TListViewZarn::hitTest(TPoint pt, bool header) const {
  TLVHitTestInfo info;
  info.pt = pt;
  if (!HandleAllocated()) return info;
  if (header) {
    control_->HeaderHitTest(info);
  } else {
    control_->SubItemHitTest(info);
  }
  return info;
}

void TListViewZarn::getClickInfo(const TClickMessage& message, bool header) {
  TLVHitTestInfoEx& c = clickInfo;
  TShiftState keys = 0;
  if (message.itemClick) {
    c.pt = message.actionPoint;
    c.button = message.rightClick ? wm::kRButtonUp : wm::kLButtonUp;
    if (message.keyFlags & wm::kLvkfAlt) keys |= ssAlt;
    if (message.keyFlags & wm::kLvkfControl) keys |= ssCtrl;
    if (message.keyFlags & wm::kLvkfShift) keys |= ssShift;
  } else {
    c.button = message.msg;
    c.pt = PointFromLParam(message.lParam);
    if (message.altDown) keys |= ssAlt;
    if (message.keyFlags & wm::kMkShift) keys |= ssShift;
    if (message.keyFlags & wm::kMkControl) keys |= ssCtrl;
  }
  c.buttons = FollowButton((c.buttons & (ssLeft | ssRight | ssMiddle)) | keys, c.button);
  const TLVHitTestInfo hit = hitTest(c.pt, header);
  c.flags = hit.flags;
  c.row = hit.item;
  // The header's hit test fills its shorter record in place: the cell's column and group
  // keep their values.
  if (header) return;
  c.column = hit.subItem;
  c.group = hit.group;
}

TLVHitTestInfo TListViewZarn::getCursorInfo(std::intptr_t lParam, bool header) const {
  return hitTest(PointFromLParam(lParam), header);
}

TRect TListViewZarn::ViewPort() const {
  TRect r = ClientRect();
  if (!HandleAllocated()) return r;
  // In report view the control counts its vertical position in items, its horizontal one in
  // pixels.
  const TPoint scroll = control_->ScrollPosition();
  r.left += scroll.x;
  r.right += scroll.x;
  r.top += scroll.y;
  r.bottom += scroll.y;
  return r;
}
