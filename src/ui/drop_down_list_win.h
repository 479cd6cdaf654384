// A drop-down list (a combo box whose text is one of its items), each item carrying a value.
// A choice by the user arrives as WM_COMMAND with CBN_SELCHANGE; select() sends none.
#pragma once

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class DropDownList : public DialogControl {
 public:
  // `bounds` includes the height of the opened list.
  static DialogItem Item(WORD id, RECT bounds, DWORD extraStyle = 0) {
    return {id,  L"COMBOBOX",
            L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | extraStyle,
            0,   bounds};
  }
  int add(const std::wstring& text, LPARAM value);
  int count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }
  std::wstring itemText(int index) const;
  LPARAM itemValue(int index) const {
    return static_cast<LPARAM>(SendMessageW(hwnd_, CB_GETITEMDATA, index, 0));
  }
  void setItemValue(int index, LPARAM value) { SendMessageW(hwnd_, CB_SETITEMDATA, index, value); }
  int selectedIndex() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
  void select(int index) { SendMessageW(hwnd_, CB_SETCURSEL, index, 0); }
  // The first item carrying `value`, or -1.
  int indexOfValue(LPARAM value) const;
  static bool IsSelectionChange(WPARAM commandWParam) {
    return HIWORD(commandWParam) == CBN_SELCHANGE;
  }
};

}  // namespace ui
