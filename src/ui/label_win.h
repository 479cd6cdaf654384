// A one-line text label, centred vertically in its bounds and cut at its right edge.
#pragma once

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class Label : public DialogControl {
 public:
  static DialogItem Item(WORD id, std::wstring text, RECT bounds) {
    return {id,
            L"STATIC",
            std::move(text),
            WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS,
            0,
            bounds};
  }
};

}  // namespace ui
