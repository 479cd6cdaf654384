// The dialog spin edit's two windows and its value.
#include "ui/dialog_spin_edit_win.h"

// after windows.h
#include <commctrl.h>

#include <string>

#include "ui/spin_value.h"

namespace ui {

DialogItem DialogSpinEdit::EditItem(WORD id, RECT bounds) {
  bounds.right -= kArrowsWidth;
  return {
      id,    L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
      bounds};
}

DialogItem DialogSpinEdit::ArrowsItem(WORD arrowsId, RECT bounds) {
  bounds.left = bounds.right - kArrowsWidth;
  // Placed by hand beside the edit, and the edit's text written by the arrows themselves.
  return {arrowsId, UPDOWN_CLASSW,
          L"",      WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
          0,        bounds};
}

void DialogSpinEdit::attach(HWND dialog, WORD id, WORD arrowsId, int min, int max) {
  DialogControl::attach(dialog, id);
  arrows_ = GetDlgItem(dialog, arrowsId);
  min_ = min;
  max_ = max;
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd_), 0);
  SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
}

std::optional<int> DialogSpinEdit::value() const {
  return SpinEditValue(text(), min_, max_);
}

void DialogSpinEdit::setValue(std::optional<int> value) {
  if (value) {
    // The arrows step from the value shown.
    SendMessageW(arrows_, UDM_SETPOS32, 0, *value);
    setText(std::to_wstring(*value));
  } else {
    setText(L"");
  }
}

}  // namespace ui
