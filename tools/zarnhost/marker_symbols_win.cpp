// Marker shapes: a handful are told apart; the rest fall back to a rounded rectangle so a
// marker is never invisible by accident.
#include "marker_symbols_win.h"

#include <algorithm>

#include "ui/gdi_win.h"

namespace zarnhost {

// Paints margin markers as plain GDI shapes and, separately, mixes two colours by a weight.
// DrawMarker centres a square box in the cell, selects a one-pixel pen and a solid brush, and lets
// the symbol number pick the shape; the full and left rectangles fill from the cell's own edges
// instead of the box. Blend works per channel in integers: alpha 0 or less gives `under`, 255
// gives `over`, and 128 between black and white gives 128.
COLORREF Blend(COLORREF under, COLORREF over, int alpha) {
  if (alpha >= 256) return over;
  alpha = std::clamp(alpha, 0, 255);
  auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
  return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
             mix(GetBValue(under), GetBValue(over)));
}

void DrawMarker(HDC dc, const RECT& cell, const sim::MarkerStyle& style) {
  const COLORREF fore = ToColor(style.fore);
  const COLORREF back = ToColor(style.back);
  const int width = cell.right - cell.left;
  const int height = cell.bottom - cell.top;
  // Two pixels stay free on each side of the shorter dimension, with a floor of 4: a 16 by 20 cell
  // gives 12, and a cell under 8 pixels still gets 4.
  const int size = std::max(4, std::min(width, height) - 4);
  const int cx = cell.left + width / 2;
  const int cy = cell.top + height / 2;
  const int half = size / 2;
  // Right and bottom are counted from the left and top edges, so an odd size keeps its full width:
  // 13 runs from cx - 6 to cx + 7.
  const RECT box{cx - half, cy - half, cx - half + size, cy - half + size};

  ui::UniquePen pen(CreatePen(PS_SOLID, 1, fore));
  ui::UniqueBrush brush(CreateSolidBrush(back));
  // Declared after the pen and brush, so these scopes end first; GDI objects must not be deleted
  // while selected.
  ui::SelectScope selectPen(dc, pen.get());
  ui::SelectScope selectBrush(dc, brush.get());

  switch (style.symbol) {
    case kMarkEmpty:
    case kMarkBackground:
      break;
    case kMarkCircle:
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      break;
    case kMarkSmallRect: {
      const int inset = size / 5;
      Rectangle(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
      break;
    }
    case kMarkArrow: {
      const POINT points[] = {{box.left + 2, box.top}, {box.right, cy}, {box.left + 2, box.bottom}};
      Polygon(dc, points, 3);
      break;
    }
    case kMarkShortArrow: {
      const int q = size / 4;
      const POINT points[] = {{box.left, cy - q}, {cx, cy - q}, {cx, box.top},     {box.right, cy},
                              {cx, box.bottom},   {cx, cy + q}, {box.left, cy + q}};
      Polygon(dc, points, 7);
      break;
    }
    case kMarkArrowDown: {
      const POINT points[] = {{box.left, box.top + 2}, {box.right, box.top + 2}, {cx, box.bottom}};
      Polygon(dc, points, 3);
      break;
    }
    case kMarkMinus:
    case kMarkPlus: {
      // Three pixels thick around cy, since the bottom edge is exclusive.
      const RECT bar{box.left, cy - 1, box.right, cy + 2};
      ui::FillSolid(dc, bar, fore);
      if (style.symbol == kMarkPlus)
        ui::FillSolid(dc, RECT{cx - 1, box.top, cx + 2, box.bottom}, fore);
      break;
    }
    case kMarkFullRect:
      ui::FillSolid(dc, cell, back);
      break;
    case kMarkLeftRect:
      // A quarter of the cell, but at least two pixels: 16 gives 4.
      ui::FillSolid(dc, RECT{cell.left, cell.top, cell.left + std::max(2, width / 4), cell.bottom},
                    back);
      break;
    case kMarkBookmark: {
      // A ribbon pointing right, notched at its tip.
      const int top = cy - size / 3;
      const int bottom = cy + size / 3;
      const POINT points[] = {{box.left, top},
                              {box.right, top},
                              {box.right - size / 4, cy},
                              {box.right, bottom},
                              {box.left, bottom}};
      Polygon(dc, points, 5);
      break;
    }
    case kMarkRoundRect:
    default:
      RoundRect(dc, box.left, box.top + 1, box.right, box.bottom - 1, size / 2, size / 2);
      break;
  }
}

}  // namespace zarnhost
