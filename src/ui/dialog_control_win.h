// The base of the controls of a dialog made from a template: a typed view of one child window,
// found by its id once the dialog exists. The dialog owns the window; this only borrows it.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class DialogControl {
 public:
  void attach(HWND dialog, WORD id) {
    id_ = id;
    hwnd_ = GetDlgItem(dialog, id);
  }
  HWND hwnd() const { return hwnd_; }
  WORD id() const { return id_; }

  std::wstring text() const {
    std::wstring s(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    s.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, s.data(), static_cast<int>(s.size()))));
    return s;
  }
  void setText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }
  void setFont(HFONT font) {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }

 protected:
  HWND hwnd_ = nullptr;  // not owned
  WORD id_ = 0;
};

}  // namespace ui
