// A dialog run by the system's dialog manager in its own modal loop (DialogBoxIndirectParamW):
// the owner is disabled while it is open, and the keys of dialog navigation (Tab, Enter, Escape)
// work whatever message loop the program around it runs. The C++ object is bound at
// WM_INITDIALOG and detached when the window goes; nothing thrown by a handler leaves the
// dialog procedure.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/dialog_template_win.h"

namespace ui {

class ModalDialog {
 public:
  ModalDialog() = default;
  virtual ~ModalDialog() = default;
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Creates the dialog from the template and returns when it closed: the code given to end(),
  // or -1 when it could not be created.
  INT_PTR showModal(const DialogTemplate& dialogTemplate, HWND owner);
  HWND hwnd() const { return hwnd_; }

 protected:
  void end(INT_PTR result) {
    if (hwnd_) EndDialog(hwnd_, result);
  }
  // WM_INITDIALOG, with hwnd() set; answers whether the system should set the focus.
  virtual bool onInit() { return true; }
  // A dialog message; nullopt passes it to the dialog manager. A value is returned as the
  // dialog procedure's result (a brush for WM_CTLCOLOR*, TRUE for a handled message).
  virtual std::optional<INT_PTR> handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  HWND hwnd_ = nullptr;
};

// Places a window at the centre of the work area of the monitor that shows `neighbour` (the primary
// monitor when `neighbour` is null).
void CenterOnScreen(HWND window, HWND neighbour);

}  // namespace ui
