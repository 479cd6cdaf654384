// Fonts at a DPI.
#include "ui/font_win.h"

namespace ui {

namespace {

// The message font at 96 DPI, the base that blank names and heights fall back to.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    LOGFONTW fallback{};
    fallback.lfHeight = -12;
    lstrcpynW(fallback.lfFaceName, L"Tahoma", LF_FACESIZE);
    return fallback;
  }
  // Reported at the system DPI; brought back to 96 so that every height scales alike.
  WindowDc screen(nullptr);
  const int systemDpi = screen.dc() ? GetDeviceCaps(screen.dc(), LOGPIXELSY) : 96;
  if (systemDpi > 0 && systemDpi != 96)
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, 96, systemDpi);
  return metrics.lfMessageFont;
}

}  // namespace

LOGFONTW LogFontFor(const FontSpec& spec, int dpi) {
  LOGFONTW font = MessageFont();
  if (!spec.name.empty()) lstrcpynW(font.lfFaceName, spec.name.c_str(), LF_FACESIZE);
  if (spec.height != 0) font.lfHeight = spec.height;
  if (dpi > 0) font.lfHeight = MulDiv(font.lfHeight, dpi, 96);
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
