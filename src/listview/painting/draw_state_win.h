// Everything the painting of the list and its header draws with, in one place: the rendering
// mode, the palette of a visual style, colours, brushes, sizes, theme data and fonts. It is
// made by the painter's initStyleData and its refreshers, and read by the paint routines,
// which hold no state of their own.
#pragma once

#include <windows.h>

#include "listview/control/list_control.h"
#include "listview/styles/appearance.h"
#include "ui/font_win.h"
#include "ui/gdi_win.h"
#include "ui/theme_win.h"

struct TDrawState {
  // The rendering mode. styled: a visual style of our own applies and `palette` holds its
  // colours; Themed: the system's visual styles draw check boxes, selection, header items and
  // sort arrows; neither: plain brushes and hand-drawn glyphs. styled wins where both are set.
  bool styled = false;
  bool Themed = false;
  const TStylePalette* palette = nullptr;  // not owned; set while styled
  int dpi = 96;
  int cxBorder = 1;

  ui::Theme listviewTheme;
  ui::Theme buttonTheme;
  ui::Theme headerTheme;
  // The theme draws selected and hot rows. Some themes (Wine's) have no list item part; the
  // selection is then painted with the plain brush so that it still shows.
  bool themedRows = false;
  bool themedSortArrow = false;

  COLORREF bgrndColor = RGB(255, 255, 255);
  COLORREF headerTxtColor = RGB(0, 0, 0);
  ui::UniqueBrush bgrndBrush;
  ui::UniqueBrush zebraRowBrush;     // exists only while zebra rows are on
  ui::UniqueBrush selectedRowBrush;  // plain selection (and hot) rows
  // The header's own colour and its hot and pressed shades; none while the header colour is
  // the default, so the header then looks as if no colour had ever been set.
  ui::UniqueBrush headerColorBrush;
  ui::UniqueBrush hotColumnBrush;
  ui::UniqueBrush pressColumnBrush;

  TSize sortArrowSize{9, 6};
  TSize checkboxSize{16, 16};

  ui::Font listFont;
  ui::Font headerFont;

  // Header items under the mouse and held down; -1 for none.
  int HotColumn = -1;
  int PressedColumn = -1;
  bool trackingLeave = false;  // the header asked to hear when the mouse leaves
  bool EraseBkgndHeader = false;
};
