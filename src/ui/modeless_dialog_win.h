// A dialog made from a template that does not block its owner (CreateDialogIndirectParamW).
// The keys of dialog navigation (Tab, Enter, Escape) reach it only through IsDialogMessage in
// the message loop that runs it: `OnRegister` lets the program that owns the loop take the
// dialog into it while it exists. Closing the window (its frame's close box included) destroys
// it, and once no handler of the dialog is running any more, `OnDestroyed` runs, where the
// owner may free the object.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "ui/dialog_template_win.h"

namespace ui {

class ModelessDialog {
 public:
  ModelessDialog() = default;
  // Destroys the window, if it is still there, without calling OnDestroyed or the handlers.
  virtual ~ModelessDialog();
  ModelessDialog(const ModelessDialog&) = delete;
  ModelessDialog& operator=(const ModelessDialog&) = delete;

  // Creates the dialog, hidden until onInit shows it. False when it could not be created.
  bool create(const DialogTemplate& dialogTemplate, HWND owner);
  HWND hwnd() const { return hwnd_; }
  // Destroys the window; OnDestroyed follows once the dialog's handlers have returned.
  void close();

  // Called with true once the window exists and with false as it goes.
  std::function<void(HWND dialog, bool add)> OnRegister;
  // The window is gone and nothing of the dialog is running: the object may be freed here.
  std::function<void()> OnDestroyed;

 protected:
  // WM_INITDIALOG, with hwnd() set; answers whether the system should set the focus.
  virtual bool onInit() { return true; }
  // A dialog message; nullopt passes it to the dialog manager.
  virtual std::optional<INT_PTR> handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  HWND hwnd_ = nullptr;
  int depth_ = 0;  // handlers of this dialog running, nested
  bool destroyed_ = false;
};

}  // namespace ui
