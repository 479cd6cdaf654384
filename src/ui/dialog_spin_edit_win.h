// A spin edit of a dialog made from a template: an edit for an integer and an up-down control
// beside it, two items of the dialog so that Tab reaches the edit, stepping the value within a
// range. Typing and stepping both arrive at the dialog as EN_CHANGE of the edit. The edit takes
// any text; value() reads it as a number brought into the range, or no value.
#pragma once

#include <climits>
#include <optional>

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class DialogSpinEdit : public DialogControl {
 public:
  static constexpr int kArrowsWidth = 17;  // at 96 DPI

  // The edit (id) and its up-down (arrowsId) sharing `bounds`; add both, the edit first.
  static DialogItem EditItem(WORD id, RECT bounds);
  static DialogItem ArrowsItem(WORD arrowsId, RECT bounds);

  void attach(HWND dialog, WORD id, WORD arrowsId, int min = INT_MIN, int max = INT_MAX);
  std::optional<int> value() const;
  // No value: the edit is emptied.
  void setValue(std::optional<int> value);
  HWND arrows() const { return arrows_; }
  static bool IsChange(WPARAM commandWParam) { return HIWORD(commandWParam) == EN_CHANGE; }

 private:
  HWND arrows_ = nullptr;  // not owned
  int min_ = INT_MIN;
  int max_ = INT_MAX;
};

}  // namespace ui
