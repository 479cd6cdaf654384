// The in-memory dialog template and the placement of its items.
#include "ui/dialog_template_win.h"

#include <cstring>

#include "ui/dpi_win.h"

namespace ui {

namespace {

class Writer {
 public:
  void word(WORD w) { bytes_.push_back(w); }
  void dword(DWORD d) {
    word(LOWORD(d));
    word(HIWORD(d));
  }
  void text(const std::wstring& s) {
    for (wchar_t c : s)
      word(static_cast<WORD>(c));
    word(0);
  }
  void alignDword() {
    if (bytes_.size() % 2 != 0) word(0);
  }
  std::vector<DWORD> result() const {
    std::vector<DWORD> out((bytes_.size() + 1) / 2, 0);
    std::memcpy(out.data(), bytes_.data(), bytes_.size() * sizeof(WORD));
    return out;
  }

 private:
  std::vector<WORD> bytes_;
};

}  // namespace

std::vector<DWORD> DialogTemplate::build() const {
  // Sizes are left 0 in dialog units: layout() places everything in pixels before the dialog
  // shows.
  Writer w;
  w.dword(style_ & ~static_cast<DWORD>(DS_SETFONT | WS_VISIBLE));
  w.dword(0);  // extended style
  w.word(static_cast<WORD>(items_.size()));
  for (int i = 0; i < 4; ++i)
    w.word(0);  // x, y, cx, cy
  w.word(0);    // no menu
  w.word(0);    // the dialog class
  w.text(caption_);
  for (const DialogItem& item : items_) {
    w.alignDword();
    w.dword(item.style);
    w.dword(item.exStyle);
    for (int i = 0; i < 4; ++i)
      w.word(0);
    w.word(item.id);
    w.text(item.className);
    w.text(item.text);
    w.word(0);  // no creation data
  }
  return w.result();
}

void DialogTemplate::layout(HWND dialog, int dpi) const {
  RECT frame{0, 0, ScaleForDpi(client_.cx, dpi), ScaleForDpi(client_.cy, dpi)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const DialogItem& item : items_) {
    HWND control = GetDlgItem(dialog, item.id);
    if (control == nullptr) continue;
    const RECT& b = item.bounds;
    SetWindowPos(control, nullptr, ScaleForDpi(b.left, dpi), ScaleForDpi(b.top, dpi),
                 ScaleForDpi(b.right - b.left, dpi), ScaleForDpi(b.bottom - b.top, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace ui
