// Images, texts, check boxes and sort arrows.
#include "listview/painting/paint_parts_win.h"

#include <vssym32.h>

#include <algorithm>
#include <optional>

#include "listview/layout/cell_layout.h"
#include "support/zarn_win.h"
#include "ui/dc_state_win.h"

namespace {

constexpr UINT kTextFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

UINT alignFlag(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify:
      return DT_RIGHT;
    case taCenter:
      return DT_CENTER;
    case taLeftJustify:
      break;
  }
  return DT_LEFT;
}

int scaled(int pixels, int dpi) {
  return MulDiv(pixels, dpi, 96);
}

void fill(HDC dc, const TRect& r, COLORREF colour) {
  ui::FillSolid(dc, toRECT(r), colour);
}

// A check box in the palette of a visual style: a framed face with a tick.
void drawPaletteCheckBox(const TDrawState& s, HDC dc, const TRect& box, bool checked) {
  const TStylePalette& p = *s.palette;
  auto colour = [](TColor c, int sysIndex) {
    return c == clDefault ? GetSysColor(sysIndex) : static_cast<COLORREF>(resolveSysColor(c));
  };
  const int side = std::min(box.width(), box.height());
  TRect face{box.left, box.top + (box.height() - side) / 2, box.left + side, 0};
  face.bottom = face.top + side;
  fill(dc, face, colour(p.checkBoxFrame, COLOR_WINDOWTEXT));
  const int line = std::max(1, scaled(1, s.dpi));
  fill(dc, TRect{face.left + line, face.top + line, face.right - line, face.bottom - line},
       colour(p.checkBoxFace, COLOR_WINDOW));
  if (!checked) return;
  ui::UniquePen pen(
      CreatePen(PS_SOLID, std::max(1, side / 8), colour(p.checkBoxMark, COLOR_WINDOWTEXT)));
  ui::SelectScope usePen(dc, pen.get());
  const POINT tick[] = {{face.left + side / 4, face.top + side / 2},
                        {face.left + side * 7 / 16, face.top + side * 11 / 16},
                        {face.left + side * 3 / 4, face.top + side * 5 / 16}};
  Polyline(dc, tick, 3);
}

}  // namespace

TSize plainSortArrowSize(int dpi) {
  return TSize{scaled(9, dpi), scaled(6, dpi)};
}

void drawCheckBox(const TDrawState& s, HDC dc, TRect& box, bool checked) {
  // The DC state is saved rather than its clip region removed afterwards: the control may have
  // clipped the DC itself, and that must survive.
  std::optional<ui::SavedDc> saved;
  if (const int excess = checkBoxExcess(box, s.checkboxSize.cx); excess >= 1) {
    saved.emplace(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    box.right += excess;
  }
  RECT r = toRECT(box);
  if (s.styled && s.palette) {
    drawPaletteCheckBox(s, dc, box, checked);
  } else if (s.Themed && s.buttonTheme) {
    s.buttonTheme.drawBackground(dc, BP_CHECKBOX, checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL,
                                 r);
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
  }
}

void drawImageText(const TDrawState& s, HDC dc, HIMAGELIST images, int img, const std::wstring& txt,
                   const TRect& r, tAlignImage alignImage, TAlignment alignment, COLORREF textColor,
                   bool checkbox) {
  TImageTextInput in;
  in.r = r;
  if (images) {
    int w = 0, h = 0;
    ImageList_GetIconSize(images, &w, &h);
    in.imageSize = TSize{w, h};
    in.image = img >= 0 && img < ImageList_GetImageCount(images);
  }
  in.alignImage = alignImage;
  in.alignment = alignment;
  in.checkbox = checkbox;
  in.checkboxSize = s.checkboxSize;
  const TImageTextLayout layout = layoutImageText(in, [&] {
    RECT calc{0, 0, 0, 0};
    DrawTextW(dc, txt.c_str(), static_cast<int>(txt.size()), &calc,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return static_cast<int>(calc.right - calc.left);
  });
  if (!isEmpty(layout.imageBox)) {
    const TRect& b = layout.imageBox;
    ImageList_DrawEx(images, img, dc, b.left, b.top, b.width(), b.height(), CLR_NONE, CLR_NONE,
                     ILD_TRANSPARENT);
  }
  if (!layout.hasContent) return;
  if (checkbox) {
    TRect box = checkBoxIn(layout.content, s.checkboxSize);
    drawCheckBox(s, dc, box, txt == L"True");
    return;
  }
  RECT textRect = toRECT(layout.content);
  SetTextColor(dc, textColor);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, txt.c_str(), static_cast<int>(txt.size()), &textRect,
            alignFlag(alignment) | kTextFlags);
}

void drawSortArrow(const TDrawState& s, HDC dc, const TRect& content, tsorted sorted) {
  if (sorted != sAsc && sorted != sDesc) return;
  TRect a;
  a.left = content.left + (content.width() - s.sortArrowSize.cx) / 2;
  a.right = a.left + s.sortArrowSize.cx;
  a.top = content.top;
  a.bottom = content.top + s.sortArrowSize.cy;
  if (s.Themed && s.themedSortArrow) {
    s.headerTheme.drawBackground(dc, HP_HEADERSORTARROW,
                                 sorted == sAsc ? HSAS_SORTEDUP : HSAS_SORTEDDOWN, toRECT(a));
    return;
  }
  // The plain arrow: a blue triangle, 9 by 6 pixels at 96 DPI, scaled.
  const int x0 = a.left;
  const int top = a.top;
  const int d = s.dpi;
  const int lo = top + scaled(5, d);
  const int hi = top + scaled(1, d);
  POINT corners[3];
  if (sorted == sAsc) {
    corners[0] = {x0, lo}, corners[1] = {x0 + scaled(4, d), hi},
    corners[2] = {x0 + scaled(8, d), lo};
  } else {
    corners[0] = {x0, hi}, corners[1] = {x0 + scaled(4, d), lo},
    corners[2] = {x0 + scaled(8, d), hi};
  }
  const COLORREF blue = RGB(0, 0, 255);
  ui::UniqueBrush brush(CreateSolidBrush(blue));
  ui::UniquePen pen(CreatePen(PS_SOLID, 1, blue));
  ui::SelectScope useBrush(dc, brush.get());
  ui::SelectScope usePen(dc, pen.get());
  Polygon(dc, corners, 3);
}
