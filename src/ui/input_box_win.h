// A modal input box: a caption, one prompt, an edit with the initial value, OK and Cancel. A
// value the caller's check refuses is named in a warning and the box stays open with it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace ui {

struct InputBoxArgs {
  HWND owner = nullptr;  // not owned
  std::wstring caption;
  std::wstring prompt;
  // Why a value cannot be accepted; empty when it can. Unset: every value is accepted.
  std::function<std::wstring(const std::wstring&)> check;
  // Called once the box is shown, with its window and its edit (for tests that type into it).
  std::function<void(HWND box, HWND edit)> onShown;
};

// True with the accepted value in `value` when the user confirmed; false when cancelled.
bool InputBox(const InputBoxArgs& args, std::wstring& value);

}  // namespace ui
