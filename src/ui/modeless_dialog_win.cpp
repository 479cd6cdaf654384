// The dialog procedure of the modeless dialogs made in code, and their end.
#include "ui/modeless_dialog_win.h"

// after windows.h
#include <commctrl.h>

#include "ui/bound_window_win.h"

namespace ui {

ModelessDialog::~ModelessDialog() {
  if (hwnd_ == nullptr) return;
  // The derived dialog is gone already: the window's last messages must not reach it.
  HWND window = hwnd_;
  SetWindowLongPtrW(window, DWLP_USER, 0);
  hwnd_ = nullptr;
  if (OnRegister) OnRegister(window, false);
  DestroyWindow(window);
}

bool ModelessDialog::create(const DialogTemplate& dialogTemplate, HWND owner) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  destroyed_ = false;
  const std::vector<DWORD> bytes = dialogTemplate.build();
  HWND made =
      CreateDialogIndirectParamW(ModuleInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                 owner, &ModelessDialog::Proc, reinterpret_cast<LPARAM>(this));
  return made != nullptr;
}

void ModelessDialog::close() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

INT_PTR CALLBACK ModelessDialog::Proc(HWND dialog, UINT msg, WPARAM wParam,
                                      LPARAM lParam) noexcept {
  ModelessDialog* self = nullptr;
  INT_PTR result = FALSE;
  try {
    if (msg == WM_INITDIALOG) {
      self = reinterpret_cast<ModelessDialog*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      self->hwnd_ = dialog;
      if (self->OnRegister) self->OnRegister(dialog, true);
      ++self->depth_;
      result = self->onInit() ? TRUE : FALSE;
    } else {
      self = reinterpret_cast<ModelessDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
      if (self == nullptr) return FALSE;
      ++self->depth_;
      if (msg == WM_CLOSE) {
        // The frame's close box and Alt+F4: the dialog ends, it is not merely hidden.
        self->handleMessage(msg, wParam, lParam);
        DestroyWindow(dialog);
        result = TRUE;
      } else if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        if (self->OnRegister) self->OnRegister(dialog, false);
        self->hwnd_ = nullptr;
        self->destroyed_ = true;
      } else if (const auto answer = self->handleMessage(msg, wParam, lParam)) {
        result = *answer;
      }
    }
  } catch (...) {
  }
  if (self == nullptr) return result;
  // Only the outermost handler may let the object go: the inner ones return into it.
  if (--self->depth_ == 0 && self->destroyed_ && self->OnDestroyed) {
    auto destroyed = std::move(self->OnDestroyed);
    self->OnDestroyed = nullptr;
    try {
      destroyed();  // may free self
    } catch (...) {
    }
  }
  return result;
}

}  // namespace ui
