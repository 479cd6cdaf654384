// TListViewZarn's construction, rows and cells, columns and the answers to the control's item
// data requests.
#include "listview/data/listview.h"

#include <algorithm>

#include "listview/layout/content_widths.h"
#include "listview/layout/text_width_cache.h"
#include "support/locale.h"
#include "support/text.h"

TListViewZarn::TListViewZarn() : locale_(&fixedLocale()) {
  ColumnsOrder.lv = this;
}

TListViewZarn::~TListViewZarn() {
  selectedRows.clear();
  sortColumns.clear();
  sortRows.fRows.clear();
  destroyRows();
  Columns.Clear();
}

void TListViewZarn::SetLocale(const TLocale* locale) {
  locale_ = locale != nullptr ? locale : &fixedLocale();
}

void TListViewZarn::destroyRows() {
  Editor.rowsDestroyed();
  for (tRow* row : orignRows.fRows)
    delete row;
  orignRows.fRows.clear();
  if (contentWidths_) contentWidths_->rowsCleared();
}

tRow* TListViewZarn::add(const std::vector<TValue>& txt, const std::vector<int>& img) {
  return orignRows.add(txt, img);
}

void TListViewZarn::clear() {
  // The control loses its selection and its focus too, reported as item -1.
  if (HandleAllocated() && (!selectedRows.empty() || !staleItems_.empty() || fItemFocused >= 0))
    control_->SetItemState(-1, 0, lvis::kSelected | lvis::kFocused);
  for (tRow* row : selectedRows)
    row->fSelected = false;
  selectedRows.clear();
  staleItems_.clear();
  fItemFocused = -1;
  focusedRow_ = nullptr;
  std::vector<tRow*>().swap(rowsAddedWhileSorted_);
  sortRows.fRows.clear();
  destroyRows();
  Rows = &orignRows;
  DataUpdate(-1, -1, true);
}

void TListViewZarn::RowEntered(tRow* row) {
  // The sorted list gets it with the next re-sort; until then it is shown after the sorted rows.
  if (Rows == &sortRows) rowsAddedWhileSorted_.push_back(row);
  row->listed = true;
  countRow(*row, true);
}

void TListViewZarn::RowLeaving(tRow* row) {
  Editor.rowLeaving(row);
  if (row->fSelected) {
    selectedRows.erase(std::remove(selectedRows.begin(), selectedRows.end(), row),
                       selectedRows.end());
    const int item =
        row->controlItem >= 0 && row->controlItem < count() && Rows->getRow(row->controlItem) == row
            ? row->controlItem
            : Rows->indexOf(row);
    // The control loses the selection and the focus of the item that holds the row.
    const int held = row->controlItem;
    if (HandleAllocated() && held >= 0 && held < controlCount_) {
      ++selectionSyncing_;
      control_->SetItemState(held, 0, lvis::kSelected | lvis::kFocused);
      --selectionSyncing_;
      if (fItemFocused == held) fItemFocused = -1;
      row->controlItem = -1;
    }
    selectionDropped(row, item);
  }
  if (row == focusedRow_) focusedRow_ = nullptr;
  auto& added = rowsAddedWhileSorted_;
  added.erase(std::remove(added.begin(), added.end(), row), added.end());
  if (row->listed) countRow(*row, false);
  row->listed = false;
}

std::wstring TListViewZarn::getCell(int row, int column) const {
  if (row < 0 || row >= count() || column < 0 || column >= ColumnsOrder.count()) return {};
  const tRow* r = Rows->getRow(row);
  const int cell = column2default(column);
  if (cell < 0 || cell >= r->count()) return {};
  return r->getColumn(cell).txt();
}

void TListViewZarn::setCell(int row, int column, const std::wstring& value) {
  if (row < 0 || row >= count() || column < 0 || column >= ColumnsOrder.count()) return;
  tRow* r = Rows->getRow(row);
  const int cell = column2default(column);
  if (cell < 0) return;
  // A row made before its column was added gets the missing cells first.
  if (cell >= r->count()) r->setCount(cell + 1);
  r->getColumn(cell).setTxt(value);
  const bool sorted = column < Columns.Count() && Columns[column]->Sorted() != sNone;
  if (sorted) {
    DataUpdate(-1, -1, true);
  } else {
    DataUpdate(row, row, false);
  }
}

void TListViewZarn::fillEnumerated(int column, const std::vector<std::wstring>& valueNames) {
  if (valueNames.empty() || column < 0 || column >= static_cast<int>(defaults.columns.size()))
    return;
  tcolumn& d = defaults.columns[static_cast<std::size_t>(column)];
  d.dataType = cEnumerate;
  d.enumerated = valueNames;
  if (d.order >= 0 && d.order < Columns.Count()) {
    TListColumnZarn* shown = Columns[d.order];
    shown->SetEnumerated(valueNames);
    shown->SetDataType(cEnumerate);
  }
}

tcolumn* TListViewZarn::column2default(const TListColumnZarn* column) const {
  const int p = Columns.IndexOf(column);
  if (p < 0 || p >= ColumnsOrder.count()) return nullptr;
  const int d = ColumnsOrder.order[static_cast<std::size_t>(p)];
  if (d < 0 || d >= static_cast<int>(defaults.columns.size())) return nullptr;
  return const_cast<tcolumn*>(&defaults.columns[static_cast<std::size_t>(d)]);
}

int TListViewZarn::default2column(int index) const {
  if (index < 0 || index >= static_cast<int>(defaults.columns.size())) return -1;
  return defaults.columns[static_cast<std::size_t>(index)].order;
}

void TListViewZarn::SetItemsCount(int value) {
  if (!HandleAllocated()) return;
  control_->SetItemCount(value, kItemCountNoInvalidateAll | kItemCountNoScroll);
  controlCount_ = value;
}

void TListViewZarn::fillDefaultColumns() {
  defaults.columns.clear();
  ColumnsOrder.order.clear();
  for (int k = 0; k < Columns.Count(); ++k) {
    defaults.columns.emplace_back();
    Columns[k]->copy2tcolumn(defaults.columns.back());
    defaults.columns.back().order = -1;
  }
  for (int k = 0; k < Columns.Count(); ++k) {
    if (designing || !Columns[k]->Disabled()) ColumnsOrder.add(k);
  }
  defaults.filled = true;
}

void TListViewZarn::SetAutoWidthColumns(bool v) {
  if (v == fAutoWidthColumns) return;
  fAutoWidthColumns = v;
  if (v && !loading) AutoWidthColumnsDo(false, 0);
}

void TListViewZarn::SetCheckboxes(bool v) {
  if (v == fCheckboxes) return;
  fCheckboxes = v;
  if (HandleAllocated()) control_->UseCheckboxImages(v);
}

// ---- requests and notifications of the control about items

void TListViewZarn::ItemData(TItemDataRequest& request) const {
  const tRow* row =
      request.item >= 0 && request.item < count() ? Rows->getRow(request.item) : nullptr;
  // A missing cell answers empty text and no image.
  const int cell = row != nullptr && request.subItem >= 0 && request.subItem < ColumnsOrder.count()
                       ? column2default(request.subItem)
                       : -1;
  if ((request.mask & lvif::kText) && request.text != nullptr && request.textMax > 0) {
    // While a data batch holds back the new count the control may ask past the rows.
    std::wstring t = row != nullptr ? text::fromUtf8(row->cellText(cell)) : std::wstring();
    const std::size_t n = std::min(t.size(), static_cast<std::size_t>(request.textMax - 1));
    std::copy_n(t.data(), n, request.text);
    request.text[n] = L'\0';
  }
  if (request.mask & lvif::kImage) {
    request.image = row != nullptr ? row->cellImage(cell) : -1;
    if (row != nullptr && request.subItem == 0 && fCheckboxes) {
      request.mask |= lvif::kState;
      request.state = (request.state & ~lvis::kStateImageMask) |
                      ((static_cast<unsigned>(row->stateIndex + 1) << 12) & lvis::kStateImageMask);
      request.stateMask |= lvis::kStateImageMask;
    }
  }
  if (request.mask & lvif::kIndent) request.indent = 0;
}

void TListViewZarn::ItemInserted(int item) {
  Rows->insert(item);
}

bool TListViewZarn::ItemDeleted(int item) {
  Rows->Delete(item);
  return true;
}

bool TListViewZarn::AllItemsDeleted() {
  // The control has no items left, so no selected or focused one. The displayed list forgets
  // its rows; when that is the owning list they are destroyed, and no other list may keep them.
  controlCount_ = 0;
  fItemFocused = -1;
  focusedRow_ = nullptr;
  staleItems_.clear();
  for (tRow* row : selectedRows)
    row->controlItem = -1;
  if (Rows == &orignRows) {
    for (tRow* row : selectedRows)
      row->fSelected = false;
    selectedRows.clear();
    std::vector<tRow*>().swap(rowsAddedWhileSorted_);
    sortRows.fRows.clear();
    destroyRows();
  } else {
    Rows->fRows.clear();
  }
  return true;
}

void TListViewZarn::ColumnClick(int column) {
  if (OnColumnClick && column >= 0 && column < Columns.Count())
    OnColumnClick(*this, Columns[column]);
}
