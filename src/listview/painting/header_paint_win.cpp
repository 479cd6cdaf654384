// The column header never paints itself: every item is painted here, with its background
// (style colour, theme part or the header's brushes), its hot and pressed states, the sort
// arrow and the column's image and caption laid out like a cell.
#include <vssym32.h>

#include "listview/painting/paint_parts_win.h"
#include "listview/painting/paint_win.h"
#include "support/zarn_win.h"
#include "ui/dc_state_win.h"

namespace {

enum { kNormal = 0, kHot = 1, kPressed = 2 };

int headerItemState(int look) {
  return look == kPressed ? HIS_PRESSED : look == kHot ? HIS_HOT : HIS_NORMAL;
}

COLORREF resolved(TColor colour) {
  return static_cast<COLORREF>(resolveSysColor(colour));
}

}  // namespace

bool TListPainter::headerMessage(HWND header, UINT msg, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result) {
  TDrawState& s = state_;
  // Under a style that draws the header, the style shows no hot or pressed items.
  const bool tracks = !(s.styled && (lv_.StyleElements() & seHeaderClient));
  switch (msg) {
    case WM_ERASEBKGND:
      // Erased with the next paint, in the same buffer, so it never flickers.
      s.EraseBkgndHeader = true;
      result = 1;
      return true;
    case WM_PAINT:
      paintHeader(header);
      result = 0;
      return true;
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(header, &client);
      const HDC dc = reinterpret_cast<HDC>(wParam);
      fillHeaderBackground(dc, client);
      headerDraw(dc, client);
      result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
      if (tracks && !(wParam & MK_LBUTTON)) {
        HDHITTESTINFO hit{};
        hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        setHotColumn((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? -1 : hit.iItem);
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      HDHITTESTINFO hit{};
      hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      s.PressedColumn = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? -1 : hit.iItem;
      redrawHeader();
      return false;
    }
    case WM_LBUTTONUP:
      s.PressedColumn = -1;
      redrawHeader();
      return false;
    case WM_MOUSELEAVE:
      s.trackingLeave = false;
      if (tracks) setHotColumn(-1);
      return false;
    default:
      return false;
  }
}

void TListPainter::setHotColumn(int column) {
  TDrawState& s = state_;
  if (column != -1 && !s.trackingLeave && header_) {
    // The leave message clears the lit item when the mouse goes elsewhere.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, header_, 0};
    s.trackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  if (column == s.HotColumn) return;
  s.HotColumn = column;
  redrawHeader();
}

void TListPainter::redrawHeader() {
  if (header_) RedrawWindow(header_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TListPainter::paintHeader(HWND header) {
  ui::PaintScope paint(header);
  const RECT area = paint.paint().rcPaint;
  if (area.right <= area.left || area.bottom <= area.top) return;
  // Painted in a buffer that starts as a copy of the screen, so the parts no item covers keep
  // what they show unless the header was erased.
  ui::BufferedDc buffer(paint.dc(), area);
  BitBlt(buffer.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
         paint.dc(), area.left, area.top, SRCCOPY);
  if (state_.EraseBkgndHeader) {
    state_.EraseBkgndHeader = false;
    fillHeaderBackground(buffer.dc(), area);
  }
  headerDraw(buffer.dc(), area);
}

void TListPainter::fillHeaderBackground(HDC dc, const RECT& rc) {
  const TDrawState& s = state_;
  if (s.styled && (lv_.StyleElements() & seHeaderClient) &&
      s.palette->headerItem[kNormal] != clDefault) {
    ui::FillSolid(dc, rc, resolved(s.palette->headerItem[kNormal]));
  } else if (s.headerColorBrush) {
    FillRect(dc, &rc, s.headerColorBrush.get());
  } else if (s.Themed) {
    s.headerTheme.drawBackground(dc, HP_HEADERITEM, HIS_NORMAL, rc);
  } else {
    FillRect(dc, &rc, s.bgrndBrush.get());
  }
}

void TListPainter::headerDraw(HDC dc, const RECT& rc) {
  if (header_ == nullptr) return;
  const TDrawState& s = state_;
  const bool styleItems = s.styled && (lv_.StyleElements() & seHeaderClient);
  const bool styleText = s.styled && (lv_.StyleElements() & seHeaderFontColor);
  const HIMAGELIST images = smallImages();
  ui::SavedDc saved(dc);
  SelectObject(dc, s.headerFont.get());
  for (int i = 0; i < lv_.Columns.Count(); ++i) {
    RECT item{};
    if (!Header_GetItemRect(header_, i, &item)) continue;
    RECT visible{};
    if (!IntersectRect(&visible, &item, &rc)) continue;
    const int look = i == s.PressedColumn ? kPressed : i == s.HotColumn ? kHot : kNormal;

    if (styleItems && s.palette->headerItem[look] != clDefault) {
      ui::FillSolid(dc, item, resolved(s.palette->headerItem[look]));
    } else if (s.Themed && !s.headerColorBrush) {
      s.headerTheme.drawBackground(dc, HP_HEADERITEM, headerItemState(look), item);
    } else {
      // Without a header colour there are no brushes: the erased background shows.
      const ui::UniqueBrush& brush = look == kPressed ? s.pressColumnBrush
                                     : look == kHot   ? s.hotColumnBrush
                                                      : s.headerColorBrush;
      if (brush) FillRect(dc, &item, brush.get());
      DrawEdge(dc, &item, BDR_SUNKENINNER, BF_BOTTOMRIGHT);
    }

    COLORREF textColor = s.headerTxtColor;
    if (styleText && s.palette->headerText[look] != clDefault)
      textColor = resolved(s.palette->headerText[look]);

    const TListColumnZarn& column = *lv_.Columns[i];
    TRect content = toTRect(item);
    content.left += 1;
    content.right -= 1;
    drawSortArrow(s, dc, content, column.Sorted());
    content.left += 2;
    content.right -= 2;
    drawImageText(s, dc, images, column.ImageIndex(), column.Caption(), content,
                  column.AlignImage(), column.AlignHeader(), textColor, false);
  }
}
