// Font choice for the demo host.
#include "theme_win.h"

#include <string>

namespace zarnhost {

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceExists(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

HFONT MakeFont(const wchar_t* face, int height, int weight) {
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     FIXED_PITCH | FF_MODERN, face);
}

}  // namespace

bool Theme::create() {
  ui::WindowDc screen(nullptr);
  const wchar_t* textFace = L"Courier New";
  for (const wchar_t* face : {L"Consolas", L"DejaVu Sans Mono", L"Liberation Mono"}) {
    if (FaceExists(screen.dc(), face)) {
      textFace = face;
      break;
    }
  }
  text.reset(MakeFont(textFace, 13, FW_NORMAL));

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW uiFont = metrics.lfMessageFont;
  ui.reset(CreateFontIndirectW(&uiFont));
  uiFont.lfWeight = FW_BOLD;
  uiBold.reset(CreateFontIndirectW(&uiFont));
  if (!text || !ui || !uiBold) return false;

  TEXTMETRICW tm{};
  {
    ui::SelectScope select(screen.dc(), text.get());
    GetTextMetricsW(screen.dc(), &tm);
  }
  lineHeight = tm.tmHeight + 2;
  charWidth = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
  {
    ui::SelectScope select(screen.dc(), ui.get());
    GetTextMetricsW(screen.dc(), &tm);
  }
  uiHeight = tm.tmHeight;
  return true;
}

}  // namespace zarnhost
