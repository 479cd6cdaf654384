// A check box that checks and clears itself on a click (BN_CLICKED follows).
#pragma once

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class CheckBox : public DialogControl {
 public:
  static DialogItem Item(WORD id, std::wstring caption, RECT bounds) {
    return {id, L"BUTTON", std::move(caption), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
            0,  bounds};
  }
  bool checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void setChecked(bool value) {
    SendMessageW(hwnd_, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
};

}  // namespace ui
