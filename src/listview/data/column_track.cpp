// What the header's divider does to a column: a drag resizes it within its limits inside a
// column batch, a double-click toggles its automatic content width (or fits it once).
#include "listview/data/listview.h"

void TListViewZarn::beginColumnTrack(int item) {
  // A track the header never ended (its end went elsewhere) is closed before the next opens.
  if (trackedColumn_ >= 0) {
    const int open = trackedColumn_;
    endColumnTrack(open, open < Columns.Count() ? Columns[open]->Width() : 0);
  }
  if (OnColumnBeforeResize) OnColumnBeforeResize(*this, item, true);
  trackedColumn_ = item;
  BeginColumnsUpdate(false);
}

int TListViewZarn::endColumnTrack(int item, int width) {
  auto clamped = [](const TListColumnZarn& column, int w) {
    if (w <= column.MinWidth()) return column.MinWidth();
    if (column.MaxWidth() > 0 && w >= column.MaxWidth()) return column.MaxWidth();
    return w;
  };
  // A track already closed (the header lost its capture before it reported the end) still
  // ends within the limits.
  if (trackedColumn_ < 0)
    return item >= 0 && item < Columns.Count() ? clamped(*Columns[item], width) : width;
  const int tracked = trackedColumn_;
  trackedColumn_ = -1;
  TListColumnZarn* column = tracked < Columns.Count() ? Columns[tracked] : nullptr;
  if (column != nullptr) {
    if (tracked != item) width = column->Width();
    width = clamped(*column, width);
    column->SetWidth(width);
  }
  EndColumnsUpdate(false, false);
  if (OnColumnAfterResize) OnColumnAfterResize(*this, tracked);
  return width;
}

void TListViewZarn::dividerDoubleClick(int item) {
  if (item < 0 || item >= Columns.Count()) return;
  TListColumnZarn* column = Columns[item];
  if (!fAutoWidthColumns) {
    const int width = measureColumnWidth(item, aContent);
    if (width != column->Width()) column->SetWidth(width);
    return;
  }
  if (column->AutoWidth() != aContent) {
    column->SetAutoWidth(aContent);
  } else {
    const tcolumn* d = column2default(column);
    const tAutoWidth back = d != nullptr && d->AutoWidth != aContent ? d->AutoWidth : aScale;
    column->SetAutoWidth(back);
  }
  if (showHintInCenter) {
    const bool on = column->AutoWidth() == aContent;
    showHintInCenter(std::wstring(L"AutoContent ") + (on ? L"ON" : L"OFF") + L" for column \"" +
                         column->Caption() + L"\"",
                     3000);
  }
  saveColumns();
}

bool TListViewZarn::beforeColumnDrag(int column) {
  dragColumn = column;
  if (OnColumnBeforeDrag) OnColumnBeforeDrag(*this, column, true);
  return true;
}
