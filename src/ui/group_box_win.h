// A group box: a frame with a caption around the controls placed inside its bounds (they are
// the dialog's children, not the box's).
#pragma once

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class GroupBox : public DialogControl {
 public:
  static DialogItem Item(WORD id, std::wstring caption, RECT bounds) {
    return {id, L"BUTTON", std::move(caption), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, bounds};
  }
};

}  // namespace ui
