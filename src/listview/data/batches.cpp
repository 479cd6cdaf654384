// The two update batches. Row changes inside a data batch cost no control traffic until the
// outermost end; column changes inside a column batch are recorded and replayed once, with
// drawing suspended.
#include "listview/data/listview.h"

void TListViewZarn::beginDataUpdate() {
  if (dataUpdatingCount == 0) {
    updateFrom = -1;
    updateTo = -1;
  }
  ++dataUpdatingCount;
}

void TListViewZarn::endDataUpdate(int fromRow, int toRow, bool resort) {
  --dataUpdatingCount;
  // updateFrom starts at -1, so a batch always redraws from the first row.
  if (fromRow < updateFrom) updateFrom = fromRow;
  if (toRow > updateTo) updateTo = toRow;
  if (dataUpdatingCount == 0) DataUpdate(updateFrom, updateTo, resort);
}

void TListViewZarn::DataUpdate(int fromRow, int toRow, bool resort) {
  if (dataUpdatingCount > 0) return;
  if (resort && (sorted() || filtered())) {
    showRows(sorted());
  } else {
    showRowsAddedWhileSorted();
  }
  const int n = count();
  if (!HandleAllocated()) {
    lastCount = n;
    return;
  }
  if (fAutoWidthColumns) {
    const int p = control_->CountPerPage();
    if (lastCount <= p && n > p) {
      // A vertical scroll bar is about to appear and take its width from the client area.
      AutoWidthColumnsDo(true, ClientWidth - cxVSCROLL);
    } else if ((contentFitColumns > 0 && lastCount > p && n > p) || (lastCount <= p && n <= p)) {
      AutoWidthColumnsDo(false, 0);
    }
    // When the scroll bar goes away, the change of the client width starts the width pass.
  }
  lastCount = n;
  control_->SetItemCount(n, kItemCountNoInvalidateAll | kItemCountNoScroll);
  controlCount_ = n;
  // Only now does the control have an item for every row, so the selection can follow rows
  // that moved, also past the old count.
  syncSelection();
  control_->RedrawItems(fromRow < 0 ? 0 : fromRow, toRow < 0 ? n - 1 : toRow);
  // A re-sort may have moved the edited row: the editor follows it.
  if (Editor.visible()) Editor.position();
}

void TListViewZarn::BeginColumnsUpdate(bool setRedraw) {
  if (columnsUpdatingCount == 0) {
    needUpdateCols = false;
    needUpdateColumns.reset();
    if (setRedraw && WindowVisible()) control_->SetRedraw(false);
  }
  ++columnsUpdatingCount;
}

void TListViewZarn::EndColumnsUpdate(bool setRedraw, bool runAutoWidthColumns) {
  if (columnsUpdatingCount == 1 && HandleAllocated()) {
    // Still inside the batch, so the widths it sets are owed like every other change.
    if (runAutoWidthColumns && fAutoWidthColumns) AutoWidthColumnsDo(true, 0);
    if (needUpdateCols) {
      Columns.UpdateColsCall();
      needUpdateCols = false;
      needUpdateColumns.reset();
    } else if (needUpdateColumns.any()) {
      // Taken off first: a refresh may report changes of its own.
      const std::bitset<256> owed = needUpdateColumns;
      needUpdateColumns.reset();
      for (std::size_t b = 0; b < owed.size(); ++b) {
        if (!owed.test(b)) continue;
        if (b == 255) {
          Columns.RefreshAllColumns();
        } else {
          Columns.RefreshColumn(static_cast<int>(b));
        }
      }
    }
    if (setRedraw && control_->Visible()) {
      control_->SetRedraw(true);
      control_->InvalidateAndUpdate();
    }
  }
  --columnsUpdatingCount;
}
