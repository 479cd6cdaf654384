// The header's notifications to the list: a click sorts, a divider drag resizes within the
// column's limits, a divider double-click toggles automatic content width, and a drop of an
// item moves its column instead of letting the header reorder itself.
#include <algorithm>

#include "listview/data/listview.h"
#include "listview/window/listview_window_win.h"

namespace {

// The ANSI and wide records differ only in their texts, which nothing here reads.
const HDITEMW* WidthOf(const NMHEADERW& n) {
  return n.pitem != nullptr && (n.pitem->mask & HDI_WIDTH) ? n.pitem : nullptr;
}

}  // namespace

LRESULT TListViewWindow::headerNotification(WPARAM, LPARAM lParam, bool& handled) {
  auto& n = *reinterpret_cast<NMHEADERW*>(lParam);
  handled = false;
  switch (n.hdr.code) {
    case HDN_ITEMCHANGEDW:
    case HDN_ITEMCHANGEDA:
      // The header sets the width it tracked after reporting the end of the track, whatever
      // the answer was: the limits are put back once it is done.
      if (window_ && WidthOf(n) != nullptr && !lv_.columnTracking())
        PostMessageW(window_.get(), WM_ZARN_COLUMNLIMITS, static_cast<WPARAM>(n.iItem), 0);
      // Widths set inside a column batch are the batch's; its end runs the pass and saves.
      if (window_ && WidthOf(n) != nullptr && lv_.notColumnsUpdating()) {
        if (lv_.AutoWidthColumns()) lv_.AutoWidthColumnsDo(false, 0);
        lv_.saveColumns();
      }
      return 0;
    case HDN_ITEMCLICKW:
    case HDN_ITEMCLICKA:
      // The control reports the click as a column click after this, sorted or not.
      if (lv_.AllowUserSort && !clickLeftOfCheckboxes())
        lv_.sort(GetKeyState(VK_CONTROL) < 0, n.iItem, sNext);
      return 0;
    case HDN_DIVIDERDBLCLICKW:
    case HDN_DIVIDERDBLCLICKA:
      handled = true;
      lv_.dividerDoubleClick(n.iItem);
      return 0;
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA:
      lv_.beginColumnTrack(n.iItem);
      return 0;
    case HDN_ENDTRACKW:
    case HDN_ENDTRACKA: {
      handled = true;
      const HDITEMW* item = WidthOf(n);
      const int width =
          lv_.endColumnTrack(n.iItem, item != nullptr ? item->cxy : ColumnWidth(n.iItem));
      if (item != nullptr) n.pitem->cxy = width;
      return 0;
    }
    case NM_RCLICK: {
      // After the header's release, which hit-tested the item and opened the popup.
      const int item = lv_.clickInfo.row;
      if (lv_.OnColumnRightClick && item >= 0 && item < lv_.Columns.Count())
        lv_.OnColumnRightClick(lv_, lv_.Columns[item], lv_.clickInfo.pt);
      return 0;
    }
    case HDN_BEGINDRAG:
      headerDragBegan(n.iItem);
      return 0;
    case HDN_ENDDRAG:
      handled = true;
      headerItemDropped(n.iItem,
                        n.pitem != nullptr && (n.pitem->mask & HDI_ORDER) ? n.pitem->iOrder : -1);
      // The column moves in the list's own order; the header's items stay where they are.
      return 1;
    default:
      return 0;
  }
}

bool TListViewWindow::clickLeftOfCheckboxes() const {
  if (!lv_.Checkboxes()) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(window_.get(), &cursor);
  TRect icon;
  // Left of the check boxes' column no column is meant: such a click sorts nothing.
  return ItemRect(TopIndex(), irIcon, icon) && cursor.x < icon.right;
}

void TListViewWindow::columnDropped(int item, int position) {
  lv_.dragColumn = -1;
  lv_.moveColumn(item, position);
  // In a designer the new order is what the form keeps as the defaults.
  if (lv_.designing) lv_.fillDefaultColumns();
}

void TListViewWindow::closeOpenTrack() {
  if (!lv_.columnTracking() || header_ == nullptr) return;
  const int item = lv_.trackedColumn();
  HDITEMW shown{};
  shown.mask = HDI_WIDTH;
  const int width = Header_GetItem(header_, item, &shown) ? shown.cxy : ColumnWidth(item);
  settleColumnWidth(item, lv_.endColumnTrack(item, width));
}

void TListViewWindow::settleColumnWidth(int item, int width) {
  if (!window_ || item < 0) return;
  // The header's report of a width set outside a column batch runs the width pass and saves
  // the columns; a width the control already has is reported by no one, so they run here.
  if (ColumnWidth(item) != width) {
    SendMessageW(window_.get(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(item), width);
  } else if (lv_.notColumnsUpdating()) {
    if (lv_.AutoWidthColumns()) lv_.AutoWidthColumnsDo(false, 0);
    lv_.saveColumns();
  }
}

void TListViewWindow::keepColumnLimits(int item) {
  if (!window_ || item < 0 || item >= lv_.Columns.Count() || lv_.columnTracking()) return;
  const TListColumnZarn& column = *lv_.Columns[item];
  const int shown = ColumnWidth(item);
  int width = std::max(shown, column.MinWidth());
  if (column.MaxWidth() > 0) width = std::min(width, column.MaxWidth());
  if (width != shown)
    SendMessageW(window_.get(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(item), width);
}
