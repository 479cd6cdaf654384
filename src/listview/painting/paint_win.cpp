// The painter's drawing state: the rendering mode and theme data read at every creation of the
// window, and the brushes and fonts remade when the list's appearance changes.
#include "listview/painting/paint_win.h"

#include <vssym32.h>

#include "listview/painting/paint_parts_win.h"
#include "support/zarn.h"
#include "support/zarn_win.h"

namespace {

COLORREF resolved(TColor colour) {
  return static_cast<COLORREF>(resolveSysColor(colour));
}

ui::FontAttributes attributesOf(const TFontData& font) {
  ui::FontAttributes attributes;
  attributes.name = font.name;
  attributes.height = font.height;
  attributes.style = font.style;
  attributes.charset = font.charset;
  attributes.quality = font.quality;
  return attributes;
}

TSize sizeOf(const SIZE& s) {
  return TSize{static_cast<int>(s.cx), static_cast<int>(s.cy)};
}

}  // namespace

void TListPainter::initStyleData(HWND list, HWND header, int dpi) {
  // A re-created window gets theme data of its own: the old data is closed first.
  releaseStyleData();
  list_ = list;
  header_ = header;
  TDrawState& s = state_;
  s.dpi = dpi > 0 ? dpi : 96;
  s.cxBorder = lv_.CXBORDER;  // read by the window for its DPI
  s.HotColumn = s.PressedColumn = -1;
  s.trackingLeave = false;
  s.EraseBkgndHeader = false;
  s.palette = palette_;
  s.styled = palette_ != nullptr;

  // Themed only when the theme opens for this very window: a window whose theme was switched
  // off (SetWindowTheme with blank names) is painted plain.
  s.Themed = ui::ThemesActive() && s.headerTheme.open(list, L"HEADER", s.dpi);
  s.themedSortArrow = false;
  s.themedRows = false;
  s.sortArrowSize = plainSortArrowSize(s.dpi);
  s.checkboxSize = TSize{MulDiv(16, s.dpi, 96), MulDiv(16, s.dpi, 96)};
  if (s.Themed) {
    SIZE size{};
    // A theme without a sort arrow (or whose size is unknown) gets the plain arrow.
    if (s.headerTheme.partDefined(HP_HEADERSORTARROW) &&
        s.headerTheme.partSize(HP_HEADERSORTARROW, HSAS_SORTEDDOWN, size)) {
      s.sortArrowSize = sizeOf(size);
      s.themedSortArrow = true;
    }
    if (s.buttonTheme.open(list, L"BUTTON", s.dpi) &&
        s.buttonTheme.partSize(BP_CHECKBOX, CBS_CHECKEDNORMAL, size))
      s.checkboxSize = sizeOf(size);
    SetWindowTheme(list, L"EXPLORER", nullptr);
    s.listviewTheme.open(list, L"LISTVIEW", s.dpi);
    s.themedRows = s.listviewTheme.partDefined(LVP_LISTITEM);
  }
  s.selectedRowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
  lv_.checkboxSize = s.checkboxSize;

  updateBackground();
  updateHeaderBrushes();
  updateListFont();
  updateHeaderFont();
}

void TListPainter::releaseStyleData() {
  // Brushes and fonts stay: the window may still hold the fonts while it goes, and they are
  // remade only when they change. Theme data belongs to the window and goes with it.
  state_.listviewTheme.close();
  state_.buttonTheme.close();
  state_.headerTheme.close();
  state_.Themed = false;
  state_.themedRows = false;
  state_.themedSortArrow = false;
  list_ = nullptr;
  header_ = nullptr;
  cycle_ = PaintCycle{};
}

void TListPainter::appearanceChanged(TAppearanceChange change) {
  switch (change) {
    case acBackground:
      updateBackground();
      break;
    case acZebra:
      updateZebraBrush();
      break;
    case acFont:
      updateListFont();
      break;
    case acHeaderColor:
      updateHeaderBrushes();
      break;
    case acHeaderFont:
      updateHeaderFont();
      break;
  }
}

void TListPainter::updateBackground() {
  if (lv_.loading) return;
  TDrawState& s = state_;
  const bool styleColour =
      s.styled && (lv_.StyleElements() & seClient) && s.palette->listBackground != clDefault;
  s.bgrndColor = resolved(styleColour ? s.palette->listBackground : lv_.Color());
  s.bgrndBrush.reset(CreateSolidBrush(s.bgrndColor));
  if (list_) ListView_SetBkColor(list_, s.bgrndColor);
  updateZebraBrush();
}

void TListPainter::updateZebraBrush() {
  TDrawState& s = state_;
  if (!lv_.Zebra()) {
    s.zebraRowBrush.reset();
    return;
  }
  const COLORREF colour = lv_.ZebraColor() == clDefault
                              ? static_cast<COLORREF>(shadeRGB(
                                    static_cast<std::int32_t>(s.bgrndColor), lv_.ZebraDeltaColor()))
                              : resolved(lv_.ZebraColor());
  s.zebraRowBrush.reset(CreateSolidBrush(colour));
}

void TListPainter::updateHeaderBrushes() {
  TDrawState& s = state_;
  const TColor header = lv_.HeaderColor();
  if (header == clDefault) {
    s.headerColorBrush.reset();
    s.hotColumnBrush.reset();
    s.pressColumnBrush.reset();
    return;
  }
  s.headerColorBrush.reset(CreateSolidBrush(resolved(header)));
  s.hotColumnBrush.reset(CreateSolidBrush(static_cast<COLORREF>(shadeColor(header, 20))));
  s.pressColumnBrush.reset(CreateSolidBrush(static_cast<COLORREF>(shadeColor(header, 30))));
}

void TListPainter::updateListFont() {
  const TDrawState& s = state_;
  state_.listFont.set(attributesOf(lv_.Font()), s.dpi);
  // The cells are drawn in the control's text colour: the font's, or a style's that may
  // colour the text.
  const bool styleColour =
      s.styled && (lv_.StyleElements() & seFontColor) && s.palette->listText != clDefault;
  if (list_)
    ListView_SetTextColor(list_, resolved(styleColour ? s.palette->listText : lv_.Font().color));
}

void TListPainter::updateHeaderFont() {
  const TFontData& font = lv_.HeaderFont();
  state_.headerTxtColor = resolved(font.color);
  state_.headerFont.set(attributesOf(font), state_.dpi);
}

HIMAGELIST TListPainter::smallImages() const {
  return list_ ? ListView_GetImageList(list_, LVSIL_SMALL) : nullptr;
}
