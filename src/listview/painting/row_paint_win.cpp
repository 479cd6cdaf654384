// The rows: the control's custom draw hands every item to the component, which paints the
// row's background (selection, hot, zebra) and each cell, so the control paints no item itself.
#include <vssym32.h>

#include "listview/layout/cell_layout.h"
#include "listview/painting/paint_parts_win.h"
#include "listview/painting/paint_win.h"
#include "support/text.h"
#include "support/zarn_win.h"
#include "ui/dc_state_win.h"

namespace {

int listItemState(bool selected, bool hot, bool active) {
  if (selected && hot) return LISS_HOTSELECTED;
  if (selected) return active ? LISS_SELECTED : LISS_SELECTEDNOTFOCUS;
  return LISS_HOT;
}

// The palette's colour for a selected or hot row; clDefault when the style leaves it open.
TColor paletteRowColour(const TStylePalette& p, bool selected, bool hot, bool active) {
  if (selected && hot) return p.hotSelectedRow;
  if (selected) return active ? p.selectedRow : p.selectedRowUnfocused;
  return p.hotRow;
}

}  // namespace

LRESULT TListPainter::customDraw(NMLVCUSTOMDRAW& draw, LRESULT result) {
  if (list_ == nullptr || draw.nmcd.hdr.hwndFrom != list_) return result;
  // Without CustomDrawAllow no owner event ran, whatever the window answered.
  LRESULT answer = lv_.CustomDrawAllow() ? result : CDRF_DODEFAULT;
  const int item = static_cast<int>(draw.nmcd.dwItemSpec);
  const RECT& rc = draw.nmcd.rc;
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      cycle_.read = false;  // columns and images may have changed since the last paint
      return answer | CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      if (answer & CDRF_SKIPDEFAULT) return answer;  // an owner event painted the item
      answer |= CDRF_SKIPDEFAULT;
      // The control may ask for items past the rows while a data batch holds the count back.
      if (rc.left == rc.right || !isRow(item)) return answer;
      const UINT itemState = draw.nmcd.uItemState & 0xFF;
      if (answer & CDRF_NOTIFYSUBITEMDRAW) {
        drawRowBack(item, draw.nmcd.hdc, rc, itemState);  // the cells come one by one
      } else {
        drawRow(item, draw.nmcd.hdc, rc, itemState, draw.clrText);
      }
      return answer;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      if ((answer & CDRF_SKIPDEFAULT) || rc.left == rc.right || !isRow(item)) return answer;
      drawCell(item, draw.iSubItem, draw.nmcd.hdc, draw.clrText);
      return answer;
    default:
      return answer;
  }
}

const TListPainter::PaintCycle& TListPainter::paintCycle() {
  if (cycle_.read) return cycle_;
  cycle_.columns.assign(static_cast<std::size_t>(lv_.Columns.Count()), RECT{0, 0, -1, 0});
  for (int c = 0; c < lv_.Columns.Count(); ++c) {
    RECT& span = cycle_.columns[static_cast<std::size_t>(c)];
    if (!header_ || !Header_GetItemRect(header_, c, &span)) span = RECT{0, 0, -1, 0};
  }
  cycle_.smallImages = list_ ? ListView_GetImageList(list_, LVSIL_SMALL) : nullptr;
  cycle_.stateImages = list_ ? ListView_GetImageList(list_, LVSIL_STATE) : nullptr;
  cycle_.read = true;
  return cycle_;
}

RECT TListPainter::rowBounds(int aRow) const {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (!list_ || !ListView_GetItemRect(list_, aRow, &bounds, LVIR_BOUNDS))
    bounds = RECT{0, 0, -1, 0};
  return bounds;
}

TRect TListPainter::cellRect(int aRow, int aColumn) {
  return cellIn(rowBounds(aRow), aRow, aColumn);
}

TRect TListPainter::cellIn(const RECT& bounds, int aRow, int aColumn) {
  const PaintCycle& cycle = paintCycle();
  const bool known = bounds.right >= bounds.left && aColumn >= 0 &&
                     aColumn < static_cast<int>(cycle.columns.size()) &&
                     cycle.columns[static_cast<std::size_t>(aColumn)].right >= 0;
  if (!known) return lv_.cellRect(aRow, aColumn);
  // In report view the row starts where the first column does, scrolled.
  const RECT& span = cycle.columns[static_cast<std::size_t>(aColumn)];
  return TRect{bounds.left + span.left, bounds.top, bounds.left + span.right, bounds.bottom};
}

bool TListPainter::drawRowBack(int aRow, HDC dc, const RECT& r, UINT itemState) {
  if (!isRow(aRow)) return false;
  const TDrawState& s = state_;
  const bool selected = lv_.Rows->getRow(aRow)->selected();
  const bool hot = (itemState & CDIS_HOT) != 0;
  if (selected || hot) {
    // The focused look follows the keyboard focus itself, so it is never out of date.
    const bool active = GetFocus() == list_;
    if (s.styled && s.palette) {
      const TColor c = paletteRowColour(*s.palette, selected, hot, active);
      if (c != clDefault) {
        ui::FillSolid(dc, r, static_cast<COLORREF>(resolveSysColor(c)));
        return false;
      }
    }
    if ((s.styled || s.Themed) && s.themedRows) {
      s.listviewTheme.drawBackground(dc, LVP_LISTITEM, listItemState(selected, hot, active), r);
      return false;
    }
    FillRect(dc, &r, s.selectedRowBrush.get());  // the hot row looks like a selected one
    return true;
  }
  if (lv_.Zebra() && (aRow & 1) && s.zebraRowBrush) FillRect(dc, &r, s.zebraRowBrush.get());
  return false;
}

void TListPainter::drawRow(int aRow, HDC dc, const RECT& r, UINT itemState, COLORREF textColor) {
  // On the plain selection the text takes the selection's text colour: the control hands out
  // the window's text colour, which the highlight can swallow.
  if (drawRowBack(aRow, dc, r, itemState)) {
    textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    textColor = ownerTextColor(aRow, textColor);
  }
  const RECT bounds = rowBounds(aRow);
  for (int c = 0; c < lv_.Columns.Count(); ++c)
    drawCellIn(bounds, aRow, c, dc, textColor);
}

void TListPainter::drawCell(int aRow, int aColumn, HDC dc, COLORREF textColor) {
  drawCellIn(rowBounds(aRow), aRow, aColumn, dc, ownerTextColor(aRow, textColor));
}

COLORREF TListPainter::ownerTextColor(int aRow, COLORREF textColor) const {
  if (!lv_.OnRowTextColor || !isRow(aRow)) return textColor;
  TColor color = clDefault;
  lv_.OnRowTextColor(lv_, *lv_.Rows->getRow(aRow), color);
  return color >= 0 && color != clDefault ? static_cast<COLORREF>(color) : textColor;
}

void TListPainter::drawCellIn(const RECT& bounds, int aRow, int aColumn, HDC dc,
                              COLORREF textColor) {
  if (!isRow(aRow) || aColumn < 0 || aColumn >= lv_.Columns.Count()) return;
  const PaintCycle& cycle = paintCycle();
  const TListColumnZarn& column = *lv_.Columns[aColumn];
  const tRow& row = *lv_.Rows->getRow(aRow);
  // A row made before its column was added has no cell there: it shows as empty, no image.
  const int cell = aColumn < lv_.ColumnsOrder.count() ? lv_.column2default(aColumn) : -1;
  ui::SavedDc saved(dc);
  HIMAGELIST states = aColumn == 0 && row.stateIndex >= 0 ? cycle.stateImages : nullptr;
  TSize stateSize;
  if (states) ImageList_GetIconSize(states, &stateSize.cx, &stateSize.cy);
  const TCellRoom room =
      cellRoom(cellIn(bounds, aRow, aColumn), state_.cxBorder, states ? &stateSize : nullptr);
  if (room.drawStateBox) {
    TRect box = room.stateBox;
    if (lv_.Checkboxes()) {
      drawCheckBox(state_, dc, box, row.checked());
    } else {
      ImageList_DrawEx(states, row.stateIndex, dc, box.left, box.top, box.width(), box.height(),
                       CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    }
  }
  const TRect& r = room.room;
  drawImageText(state_, dc, cycle.smallImages, row.cellImage(cell),
                text::fromUtf8(row.cellText(cell)), r, column.AlignImage(), column.Alignment(),
                textColor, column.DataType() == cBool);
}
