// Font choice and the light and dark colours of the demo host.
#include "theme_win.h"

#include <string>

namespace zarnhost {

namespace {

// `found` carries the address of the caller's bool. EnumFontFamiliesExW makes its callbacks before
// it returns, so that bool is still alive here.
int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration, since one match already answers the question.
  return 0;
}

bool FaceExists(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters and a terminator, the most a LOGFONTW face name holds.
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

HFONT MakeFont(const wchar_t* face, int height, int weight) {
  // The negated height asks for a character height, without the internal leading, where a positive
  // one would set the height of the whole cell.
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     FIXED_PITCH | FF_MODERN, face);
}

}  // namespace

Theme::Colours Theme::Light() {
  Colours c{};
  c.window = RGB(0xF0, 0xF0, 0xF0);
  c.edge = RGB(0xC8, 0xC8, 0xC8);
  c.textBack = RGB(0xFF, 0xFF, 0xFF);
  c.textFore = RGB(0x1E, 0x1E, 0x1E);
  c.caretLine = RGB(0xE8, 0xE8, 0xFF);
  c.caret = RGB(0x00, 0x00, 0x00);
  c.selection = RGB(0xC0, 0xD8, 0xF8);
  c.numbersBack = RGB(0xE4, 0xE4, 0xE4);
  c.numbersFore = RGB(0x80, 0x80, 0x80);
  c.symbolsBack = RGB(0xEE, 0xEE, 0xEE);
  c.foldBack = RGB(0xF6, 0xF6, 0xF6);
  c.foldFore = RGB(0x70, 0x70, 0x70);
  c.tabStrip = RGB(0xE6, 0xE6, 0xE6);
  c.tabInactive = RGB(0xD6, 0xD6, 0xD6);
  c.tabActive = RGB(0xFF, 0xFF, 0xFF);
  c.tabAccent = RGB(0xF5, 0x9E, 0x2E);
  c.tabText = RGB(0x30, 0x30, 0x30);
  c.caption = RGB(0xDC, 0xE4, 0xF0);
  c.captionText = RGB(0x20, 0x30, 0x48);
  c.buttonHot = RGB(0xC4, 0xD4, 0xEC);
  return c;
}

Theme::Colours Theme::Dark(const host::TDarkModeColors& d) {
  // A COLORREF keeps its channels in the low three bytes; masking clears the top byte, which GDI
  // would otherwise read as a palette flag.
  auto colour = [](std::int32_t value) { return static_cast<COLORREF>(value & 0xFFFFFF); };
  Colours c{};
  c.window = colour(d.background);
  c.edge = colour(d.edge);
  c.textBack = colour(d.pureBackground);
  c.textFore = colour(d.text);
  c.caretLine = colour(d.softerBackground);
  c.caret = colour(d.text);
  // The selection and the tab accent are fixed values, not taken from `d`; the accent is the same
  // as in Light().
  c.selection = RGB(0x26, 0x4F, 0x78);
  c.numbersBack = colour(d.background);
  c.numbersFore = colour(d.disabledText);
  c.symbolsBack = colour(d.background);
  c.foldBack = colour(d.background);
  c.foldFore = colour(d.disabledText);
  c.tabStrip = colour(d.background);
  c.tabInactive = colour(d.softerBackground);
  c.tabActive = colour(d.pureBackground);
  c.tabAccent = RGB(0xF5, 0x9E, 0x2E);
  c.tabText = colour(d.text);
  c.caption = colour(d.softerBackground);
  c.captionText = colour(d.text);
  c.buttonHot = colour(d.hotBackground);
  return c;
}

void Theme::setDark(bool on, const host::TDarkModeColors& d) {
  // The flag and the colours must change together: the toolbar strip picks its icons by `dark` but
  // paints with `colors`. When `on` is false, `d` is not read.
  dark = on;
  colors = on ? Dark(d) : Light();
}

bool Theme::create() {
  ui::WindowDc screen(nullptr);
  const wchar_t* textFace = L"Courier New";
  // The first face found wins, so the order is the preference. Courier New is used unchecked when
  // none of the three exists.
  for (const wchar_t* face : {L"Consolas", L"DejaVu Sans Mono", L"Liberation Mono"}) {
    if (FaceExists(screen.dc(), face)) {
      textFace = face;
      break;
    }
  }
  text.reset(MakeFont(textFace, 13, FW_NORMAL));

  NONCLIENTMETRICSW metrics{};
  // The size must be set before the call, as Windows uses it to tell which version of the
  // structure it is given.
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW uiFont = metrics.lfMessageFont;
  ui.reset(CreateFontIndirectW(&uiFont));
  // The same description is reused, so the bold font differs from `ui` only in weight; `ui` has to
  // be created before this change.
  uiFont.lfWeight = FW_BOLD;
  uiBold.reset(CreateFontIndirectW(&uiFont));
  // Leaving here keeps the three measurements at their earlier values, as they are only written
  // below.
  if (!text || !ui || !uiBold) return false;

  TEXTMETRICW tm{};
  {
    // GetTextMetricsW measures whichever font is selected, so each font gets a scope of its own
    // around its call.
    ui::SelectScope select(screen.dc(), text.get());
    GetTextMetricsW(screen.dc(), &tm);
  }
  // A text font 15 pixels high gives lines of 17.
  lineHeight = tm.tmHeight + 2;
  // The fallback keeps the width above zero.
  charWidth = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
  {
    ui::SelectScope select(screen.dc(), ui.get());
    GetTextMetricsW(screen.dc(), &tm);
  }
  uiHeight = tm.tmHeight;
  return true;
}

}  // namespace zarnhost
