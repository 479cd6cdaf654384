// A push button. A dialog sends its click as WM_COMMAND with BN_CLICKED; Enter on the focused
// button and Escape (for the IDCANCEL button) click it too.
#pragma once

// after windows.h
#include <commctrl.h>

#include "ui/dialog_control_win.h"
#include "ui/dialog_template_win.h"

namespace ui {

class PushButton : public DialogControl {
 public:
  static DialogItem Item(WORD id, std::wstring caption, RECT bounds) {
    return {id, L"BUTTON", std::move(caption), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            0,  bounds};
  }
  static bool IsClick(WPARAM commandWParam) { return HIWORD(commandWParam) == BN_CLICKED; }
  // An image left of the caption, from a list of one image (version 6 of the common controls
  // shows it; older ones show the caption alone). The list must outlive the button.
  void setImage(HIMAGELIST images) {
    BUTTON_IMAGELIST image{images, {4, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW(hwnd_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
  }
};

}  // namespace ui
