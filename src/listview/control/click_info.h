// The click record: where the last mouse click (or item-click notification) hit the list or
// its header, with the keys and buttons held. Every mouse handler of the list reads it.
#pragma once

#include <cstdint>

#include "listview/control/list_control.h"

// The keys and mouse buttons held, as a set of flags.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;

// The platform's mouse messages, key flags and item-click key flags.
namespace wm {
constexpr unsigned kLButtonDown = 0x0201;
constexpr unsigned kLButtonUp = 0x0202;
constexpr unsigned kLButtonDblClk = 0x0203;
constexpr unsigned kRButtonDown = 0x0204;
constexpr unsigned kRButtonUp = 0x0205;
constexpr unsigned kRButtonDblClk = 0x0206;
constexpr unsigned kMButtonDown = 0x0207;
constexpr unsigned kMButtonUp = 0x0208;
constexpr unsigned kMButtonDblClk = 0x0209;
constexpr unsigned kMkShift = 0x0004;
constexpr unsigned kMkControl = 0x0008;
constexpr unsigned kLvkfAlt = 0x0001;
constexpr unsigned kLvkfControl = 0x0002;
constexpr unsigned kLvkfShift = 0x0004;
}  // namespace wm

// The first five fields are those of the platform's hit-test record (TLVHitTestInfo).
struct TLVHitTestInfoEx {
  TPoint pt;
  unsigned flags = 0;
  int row = -1;  // for a header hit: the header item
  int column = 0;
  int group = 0;
  TShiftState buttons = 0;
  std::uint64_t button = 0;  // the mouse message that made the record
};

// What getClickInfo reads: a mouse message, or a left or right item-click notification.
struct TClickMessage {
  bool itemClick = false;
  bool rightClick = false;   // of an item-click notification
  unsigned msg = 0;          // of a mouse message
  unsigned keyFlags = 0;     // MK_ flags of a message, LVKF_ flags of a notification
  std::intptr_t lParam = 0;  // of a mouse message: the point, 16 signed bits each
  TPoint actionPoint;        // of a notification
  bool altDown = false;      // of a mouse message: the Alt key's state when it was read

  static TClickMessage Mouse(unsigned msg, unsigned keyFlags, std::intptr_t lParam, bool altDown) {
    TClickMessage m;
    m.msg = msg;
    m.keyFlags = keyFlags;
    m.lParam = lParam;
    m.altDown = altDown;
    return m;
  }
  static TClickMessage ItemClick(bool right, TPoint point, unsigned keyFlags) {
    TClickMessage m;
    m.itemClick = true;
    m.rightClick = right;
    m.actionPoint = point;
    m.keyFlags = keyFlags;
    return m;
  }
};

// The point packed in a mouse message's long parameter: x in the low and y in the high 16 bits,
// both signed (positions left of or above the window are negative).
constexpr TPoint PointFromLParam(std::intptr_t lParam) {
  return TPoint{static_cast<std::int16_t>(lParam & 0xFFFF),
                static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}
