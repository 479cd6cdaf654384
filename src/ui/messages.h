// The component library's own window messages, defined once. The numbers are those the list
// view and its owners exchange; they sit above WM_APP and below the registered range, so no
// standard control answers them.
#pragma once

namespace ui {

// Sent to a control after its colour or font property changed.
constexpr unsigned CM_COLORCHANGED = 0xB00D;
constexpr unsigned CM_FONTCHANGED = 0xB00E;
// Sent to a control after the visual style that applies to it changed.
constexpr unsigned CM_STYLECHANGED = 0xB051;
// WM_NOTIFY reflected by the parent to the control that sent it; same parameters.
constexpr unsigned CN_NOTIFY = 0xBC4E;
// Posted to a control whose window must be destroyed and created again (a style or a
// creation parameter changed); the control re-creates itself when it arrives.
constexpr unsigned CM_RECREATEWND = 0xB04C;

}  // namespace ui
