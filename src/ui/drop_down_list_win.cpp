// The drop-down list's items.
#include "ui/drop_down_list_win.h"

namespace ui {

int DropDownList::add(const std::wstring& text, LPARAM value) {
  const auto index = static_cast<int>(
      SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  // CB_ERR and CB_ERRSPACE are negative, so a failed add stores no value and the caller gets the
  // error code.
  if (index >= 0) setItemValue(index, value);
  return index;
}

std::wstring DropDownList::itemText(int index) const {
  const LRESULT length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (length < 0) return {};
  // One more character for the terminating null that CB_GETLBTEXT writes; the resize below drops
  // it, or empties the string on an error.
  std::wstring s(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(s.data()));
  s.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return s;
}

int DropDownList::indexOfValue(LPARAM value) const {
  const int n = count();
  for (int i = 0; i < n; ++i) {
    if (itemValue(i) == value) return i;
  }
  return -1;
}

}  // namespace ui
