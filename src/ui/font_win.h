// A font handle made from a description at a DPI. Heights are given at 96 DPI, as the list's
// settings store them, and scaled to the DPI of the window that shows the font.
#pragma once

#include <windows.h>

#include <string>

#include "ui/gdi_win.h"

namespace ui {

struct FontAttributes {
  std::wstring name;  // empty: the system's message font
  int height = 0;     // as LOGFONT's lfHeight at 96 DPI; 0: the message font's height
  int style = 0;      // 1 bold, 2 italic, 4 underline, 8 strike-out
  int charset = DEFAULT_CHARSET;
  int quality = DEFAULT_QUALITY;
  bool operator==(const FontAttributes&) const = default;
};

LOGFONTW LogFontFor(const FontAttributes& attributes, int dpi);

class Font {
 public:
  // Makes the handle unless it already stands for this font at this DPI. True when the handle
  // changed, so the owner knows to hand it on (WM_SETFONT) and measure again.
  bool set(const FontAttributes& attributes, int dpi);
  void reset();
  HFONT get() const { return handle_.get(); }

 private:
  UniqueFont handle_;
  FontAttributes spec_;
  int dpi_ = 0;
};

}  // namespace ui
