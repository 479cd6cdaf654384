// Fonts at a DPI.
#include "ui/font_win.h"

#include "ui/dpi_win.h"

namespace ui {

LOGFONTW LogFontFor(const FontSpec& spec, int dpi) {
  if (dpi <= 0) dpi = USER_DEFAULT_SCREEN_DPI;
  LOGFONTW font = MessageFontForDpi(dpi);
  if (!spec.name.empty()) lstrcpynW(font.lfFaceName, spec.name.c_str(), LF_FACESIZE);
  if (spec.height != 0) font.lfHeight = ScaleForDpi(spec.height, dpi);
  font.lfWidth = 0;
  font.lfWeight = (spec.style & 1) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (spec.style & 2) ? TRUE : FALSE;
  font.lfUnderline = (spec.style & 4) ? TRUE : FALSE;
  font.lfStrikeOut = (spec.style & 8) ? TRUE : FALSE;
  font.lfCharSet = static_cast<BYTE>(spec.charset);
  font.lfQuality = static_cast<BYTE>(spec.quality);
  return font;
}

bool Font::set(const FontSpec& spec, int dpi) {
  if (handle_ && spec == spec_ && dpi == dpi_) return false;
  const LOGFONTW logFont = LogFontFor(spec, dpi);
  HFONT made = CreateFontIndirectW(&logFont);
  if (!made) return false;
  handle_.reset(made);
  spec_ = spec;
  dpi_ = dpi;
  return true;
}

void Font::reset() {
  handle_.reset();
  dpi_ = 0;
}

}  // namespace ui
