// Drawing of editor markers in the symbol margin, in the colours a view defined for them.
#pragma once

#include <windows.h>

#include "sim/host_sim.h"

namespace zarnhost {

// Marker symbol numbers of the editor component that the demo host draws distinctly.
enum MarkerSymbol : int {
  kMarkCircle = 0,
  kMarkRoundRect = 1,
  kMarkArrow = 2,
  kMarkSmallRect = 3,
  kMarkShortArrow = 4,
  kMarkEmpty = 5,
  kMarkArrowDown = 6,
  kMarkMinus = 7,
  kMarkPlus = 8,
  kMarkBackground = 22,
  kMarkFullRect = 26,
  kMarkLeftRect = 27,
  kMarkBookmark = 31,
};

inline COLORREF ToColor(int editorColour) {
  // Editor colours are laid out as 0xBBGGRR, like COLORREF.
  return static_cast<COLORREF>(editorColour) & 0xFFFFFF;
}

// Blends `over` onto `under`; alpha 0..255, 256 or more means opaque.
COLORREF Blend(COLORREF under, COLORREF over, int alpha);

// Draws one marker in a margin cell: back as the fill, fore as the outline.
void DrawMarker(HDC dc, const RECT& cell, const sim::MarkerStyle& style);

}  // namespace zarnhost
