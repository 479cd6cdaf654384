// The dialog procedure of the modal dialogs made in code.
#include "ui/modal_dialog_win.h"

// after windows.h
#include <commctrl.h>

#include "ui/bound_window_win.h"

namespace ui {

// Runs a dialog object inside the system's modal loop and centres windows on a monitor.
// showModal() passes `this` as the creation parameter; Proc stores it in the window at
// WM_INITDIALOG and from then on routes messages to handleMessage(). The template bytes and the
// object must last until the dialog closes, which the blocking call ensures for the bytes.
INT_PTR ModalDialog::showModal(const DialogTemplate& dialogTemplate, HWND owner) {
  // The common controls a template may hold (the up-down among them) must be registered
  // before the dialog manager creates them.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const std::vector<DWORD> bytes = dialogTemplate.build();
  return DialogBoxIndirectParamW(ModuleInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                 owner, &ModalDialog::Proc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK ModalDialog::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    if (msg == WM_INITDIALOG) {
      auto* self = reinterpret_cast<ModalDialog*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      self->hwnd_ = dialog;
      return self->onInit() ? TRUE : FALSE;
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, have no object yet.
    if (self == nullptr) return FALSE;
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrW(dialog, DWLP_USER, 0);
      // From here on end() does nothing.
      self->hwnd_ = nullptr;
      return FALSE;
    }
    if (const auto result = self->handleMessage(msg, wParam, lParam)) return *result;
  } catch (...) {
  }
  return FALSE;
}

void CenterOnScreen(HWND window, HWND neighbour) {
  HMONITOR monitor = neighbour != nullptr ? MonitorFromWindow(neighbour, MONITOR_DEFAULTTONEAREST)
                                          : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return;
  RECT r{};
  GetWindowRect(window, &r);
  const RECT& area = info.rcWork;
  // The area's own origin is added because a second monitor need not start at 0: a 400 wide window
  // in an area from 1920 to 3840 goes to 1920 + 760 = 2680.
  const int x = area.left + (area.right - area.left - (r.right - r.left)) / 2;
  const int y = area.top + (area.bottom - area.top - (r.bottom - r.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui
