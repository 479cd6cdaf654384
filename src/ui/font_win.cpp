// Fonts at a DPI.
#include "ui/font_win.h"

#include "ui/dpi_win.h"

namespace ui {

LOGFONTW LogFontFor(const FontAttributes& attributes, int dpi) {
  if (dpi <= 0) dpi = USER_DEFAULT_SCREEN_DPI;
  // The message font comes already scaled to this DPI, so an empty name or a zero height simply
  // keeps its part of it.
  LOGFONTW font = MessageFontForDpi(dpi);
  // Copies at most 31 characters and a terminating null; a longer name is cut.
  if (!attributes.name.empty()) lstrcpynW(font.lfFaceName, attributes.name.c_str(), LF_FACESIZE);
  if (attributes.height != 0) font.lfHeight = ScaleForDpi(attributes.height, dpi);
  font.lfWidth = 0;
  font.lfWeight = (attributes.style & 1) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (attributes.style & 2) ? TRUE : FALSE;
  font.lfUnderline = (attributes.style & 4) ? TRUE : FALSE;
  font.lfStrikeOut = (attributes.style & 8) ? TRUE : FALSE;
  font.lfCharSet = static_cast<BYTE>(attributes.charset);
  font.lfQuality = static_cast<BYTE>(attributes.quality);
  return font;
}

bool Font::set(const FontAttributes& attributes, int dpi) {
  if (handle_ && attributes == spec_ && dpi == dpi_) return false;
  const LOGFONTW logFont = LogFontFor(attributes, dpi);
  HFONT made = CreateFontIndirectW(&logFont);
  // On failure the old handle, description and DPI stay together, so the next call with these
  // attributes tries again.
  if (!made) return false;
  handle_.reset(made);
  spec_ = attributes;
  dpi_ = dpi;
  return true;
}

void Font::reset() {
  handle_.reset();
  dpi_ = 0;
}

}  // namespace ui
