// The pieces that rows and header items are painted from: an image beside a text or a check
// box, the check box itself, and the sort arrow, each in the styled, themed or plain look that
// the drawing state names.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>

#include "listview/control/types.h"
#include "listview/painting/draw_state_win.h"

inline TRect toTRect(const RECT& r) {
  return TRect{r.left, r.top, r.right, r.bottom};
}
inline RECT toRECT(const TRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

// Lays out (cell_layout.h) and paints image `img` of `images` and the text (or, with
// `checkbox`, a check box that is checked for the text "True") in `r`. The text is measured in
// the DC's font.
void drawImageText(const TDrawState& s, HDC dc, HIMAGELIST images, int img, const std::wstring& txt,
                   const TRect& r, tAlignImage alignImage, TAlignment alignment, COLORREF textColor,
                   bool checkbox);

// A check box in `box`. A box narrower than the glyph gets the glyph at full size, cut at the
// box's edge; `box` then comes back widened to the glyph.
void drawCheckBox(const TDrawState& s, HDC dc, TRect& box, bool checked);

// The sort arrow of a header item, centred at the top of its content rectangle.
void drawSortArrow(const TDrawState& s, HDC dc, const TRect& content, tsorted sorted);

// The plain arrow's size at a DPI.
TSize plainSortArrowSize(int dpi);
