// A dialog template built in memory, for dialogs made in code and run by the system's dialog
// manager (its own modal loop, with Tab, Enter and Escape). Items are placed in pixels at 96
// DPI rather than in dialog units: `layout` moves them to the DPI of the dialog once it exists,
// so the dialog has the same proportions whatever its font.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct DialogItem {
  WORD id = 0;
  std::wstring className;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", UPDOWN_CLASSW, ...
  std::wstring text;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  RECT bounds{};  // client pixels at 96 DPI
};

class DialogTemplate {
 public:
  // `style` without DS_SETFONT: the dialog gives its controls their fonts itself.
  DialogTemplate(std::wstring caption, DWORD style, SIZE client)
      : caption_(std::move(caption)), style_(style), client_(client) {}

  void add(DialogItem item) { items_.push_back(std::move(item)); }
  const std::vector<DialogItem>& items() const { return items_; }
  SIZE clientSize() const { return client_; }

  // DLGTEMPLATE and its DLGITEMTEMPLATEs, each on a DWORD boundary as the dialog manager needs.
  std::vector<DWORD> build() const;
  // Sizes the dialog's client area and moves every item to its bounds at `dpi`.
  void layout(HWND dialog, int dpi) const;

 private:
  std::wstring caption_;
  DWORD style_;
  SIZE client_;
  std::vector<DialogItem> items_;
};

}  // namespace ui
