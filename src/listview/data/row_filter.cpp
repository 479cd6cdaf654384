// Which rows are shown: the rows the filter passes, in the sort order. The shown list is
// sortRows whenever the list is filtered or sorted, else the owning list itself.
#include <algorithm>
#include <functional>

#include "listview/data/listview.h"
#include "listview/data/sort.h"

void TListViewZarn::SetRowFilter(TRowFilter filter) {
  if (!filter && !rowFilter_) return;
  rowFilter_ = std::move(filter);
  Refilter();
}

void TListViewZarn::Refilter() {
  // Changing the filter ends an open edit as leaving the cell would, with the value kept.
  if (Editor.visible()) Editor.commitOpen();
  showRows(false);
  DataUpdate(-1, -1, false);
}

void TListViewZarn::showRows(bool collapse) {
  const std::vector<tRow*> before = Rows->fRows;
  std::vector<tRow*> hiddenSelected;
  if (rowFilter_) {
    // Nothing reads the rows here: a filter that needs only the index costs a pass over
    // pointers, and the selection is looked up by address among a sorted copy.
    std::vector<const tRow*> selected(selectedRows.begin(), selectedRows.end());
    std::sort(selected.begin(), selected.end(), std::less<const tRow*>());
    std::vector<tRow*>& shown = sortRows.fRows;
    shown.clear();
    shown.reserve(orignRows.fRows.size());
    const int n = orignRows.count();
    for (int i = 0; i < n; ++i) {
      tRow* row = orignRows.fRows[static_cast<std::size_t>(i)];
      if (rowFilter_(*row, i)) {
        shown.push_back(row);
      } else if (!selected.empty() && std::binary_search(selected.begin(), selected.end(), row,
                                                         std::less<const tRow*>())) {
        hiddenSelected.push_back(row);
      }
    }
    if (!sortColumns.empty()) rowsort::stableSort(*this, shown);
    Rows = &sortRows;
  } else if (!sortColumns.empty()) {
    sortRows.fRows = orignRows.fRows;
    rowsort::stableSort(*this, sortRows.fRows);
    Rows = &sortRows;
  } else {
    Rows = &orignRows;
  }
  rowsAddedWhileSorted_.clear();
  // A row that is not shown has no item to be selected by.
  for (tRow* row : hiddenSelected) {
    selectedRows.erase(std::remove(selectedRows.begin(), selectedRows.end(), row),
                       selectedRows.end());
    selectionDropped(row, -1);
  }
  // A re-sort that leaves every row where it was keeps the selection as it is.
  if (collapse && Rows->fRows != before) updateSelection();
  // An editor whose row the filter now hides closes, as for a row that left the list.
  if (Editor.visible()) Editor.refreshRow();
}
