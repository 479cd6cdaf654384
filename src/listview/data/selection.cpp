// The selection mirror. The control owns the selection and focus; the rows' flags and
// selectedRows follow them from the control's notifications, which arrive inside the requests
// made here. The control keeps its states by item position, so when rows move (inserted,
// deleted, re-sorted) the list moves the control's states after its rows, asking only for the
// items that differ; a row that stays selected raises no event.
#include <algorithm>

#include "listview/data/listview.h"

void TListViewZarn::SetSelected(tRow* row) {
  if (row != nullptr) {
    row->setSelected(true);
    return;
  }
  // Deselecting makes the control report each row, which shrinks the list under the loop.
  const std::vector<tRow*> selected = selectedRows;
  for (tRow* r : selected)
    r->setSelected(false);
}

void TListViewZarn::SetItemFocused(int index) {
  Rows->focus(index);
}

void TListViewZarn::clearSelected() {
  if (selectedRows.empty()) return;
  // The control's report of item -1 takes the rows out of the mirror and raises the event.
  if (HandleAllocated()) control_->SetItemState(-1, 0, lvis::kSelected);
  for (tRow* row : selectedRows) {
    row->fSelected = false;
    row->controlItem = -1;
  }
  selectedRows.clear();
  staleItems_.clear();
}

void TListViewZarn::selectAll() {
  if (!MultiSelect || !HandleAllocated() || count() == 0) return;
  control_->SetItemState(-1, lvis::kSelected, lvis::kSelected);
  // Should the control select every item without reporting it, the mirror takes the rows
  // itself and raises the event once, as the report of item -1 would; after a report this
  // changes nothing.
  if (mirrorSelection(-1, true) && OnSelectItem) OnSelectItem(*this, -1, nullptr, true);
}

void TListViewZarn::updateSelection() {
  // After the displayed order changed only the most recently selected row stays selected, and
  // it takes the focus.
  if (!selectedRows.empty()) {
    tRow* keep = selectedRows.back();
    if (selectedRows.size() > 1) {
      const std::vector<tRow*> dropped(selectedRows.begin(), selectedRows.end() - 1);
      selectedRows.assign(1, keep);
      for (int i = 0; i < Rows->count(); ++i) {
        tRow* row = Rows->getRow(i);
        if (row->fSelected && row != keep) selectionDropped(row, i);
      }
      for (tRow* row : dropped) {
        if (row->fSelected) selectionDropped(row, -1);  // not displayed
      }
    }
    focusedRow_ = keep;
  }
  syncSelection();
}

void TListViewZarn::selectionDropped(tRow* row, int item) {
  row->fSelected = false;
  if (row->controlItem >= 0) staleItems_.push_back(row->controlItem);
  row->controlItem = -1;
  if (OnChange) OnChange(*this, row, ctState);
  if (OnSelectItem) OnSelectItem(*this, item, row, false);
}

void TListViewZarn::controlRecreated() {
  for (tRow* row : selectedRows)
    row->controlItem = -1;
  staleItems_.clear();
  fItemFocused = -1;
  syncSelection();
}

void TListViewZarn::syncSelection() {
  if (!HandleAllocated()) return;
  const int n = count();
  const int items = controlCount_;
  const int shown = std::min(n, items);
  const auto inStep = [&](const tRow* row, int item) {
    return item >= 0 && item < shown && Rows->getRow(item) == row;
  };
  // The usual case, a data update that moved no selected or focused row, costs no request.
  const bool focusInStep =
      focusedRow_ == nullptr ? fItemFocused < 0 : inStep(focusedRow_, fItemFocused);
  if (focusInStep && staleItems_.empty() &&
      std::all_of(selectedRows.begin(), selectedRows.end(),
                  [&](const tRow* row) { return inStep(row, row->controlItem); }))
    return;

  ++selectionSyncing_;
  // 1: the control selects the item; 2: and a selected row is shown there now.
  std::vector<char> selects(static_cast<std::size_t>(std::max(items, 0)), 0);
  for (int i : staleItems_) {
    if (i >= 0 && i < items) selects[static_cast<std::size_t>(i)] = 1;
  }
  staleItems_.clear();
  for (tRow* row : selectedRows) {
    if (row->controlItem >= 0 && row->controlItem < items)
      selects[static_cast<std::size_t>(row->controlItem)] = 1;
    row->controlItem = -1;
  }
  std::vector<int> add;
  int focusAt = -1;
  for (int i = 0; i < n; ++i) {
    tRow* row = Rows->getRow(i);
    if (row == focusedRow_) focusAt = i;
    // A row past the control's items is selected once the control hears the new count.
    if (!row->fSelected || i >= items) continue;
    row->controlItem = i;
    char& s = selects[static_cast<std::size_t>(i)];
    if (s == 0) add.push_back(i);
    s = 2;
  }
  for (int i = 0; i < items; ++i) {
    if (selects[static_cast<std::size_t>(i)] == 1) control_->SetItemState(i, 0, lvis::kSelected);
  }
  for (int i : add)
    control_->SetItemState(i, lvis::kSelected, lvis::kSelected);

  if (focusAt < 0) focusedRow_ = nullptr;        // the focused row is gone, and the focus with it
  if (fItemFocused >= items) fItemFocused = -1;  // the control dropped it with its items
  const int want = focusAt < items ? focusAt : -1;
  if (want != fItemFocused) {
    // Focusing an item takes the focus from the other.
    if (want >= 0) {
      control_->SetItemState(want, lvis::kFocused, lvis::kFocused);
    } else if (fItemFocused >= 0) {
      control_->SetItemState(fItemFocused, 0, lvis::kFocused);
    }
    fItemFocused = want;
  }
  --selectionSyncing_;
}

void TListViewZarn::showRowsAddedWhileSorted() {
  if (rowFilter_ && !rowsAddedWhileSorted_.empty()) {
    // The filter asks by position in the unsorted list, which the new rows may have moved.
    showRows(false);
    return;
  }
  if (Rows == &sortRows) {
    auto& shown = sortRows.fRows;
    shown.insert(shown.end(), rowsAddedWhileSorted_.begin(), rowsAddedWhileSorted_.end());
  }
  std::vector<tRow*>().swap(rowsAddedWhileSorted_);
}

void TListViewZarn::applyCheckToSelected() {
  if (selectedRows.empty()) return;
  const bool value = selectedRows.back()->checked();
  for (tRow* row : selectedRows)
    row->setChecked(value);
}

void TListViewZarn::MakeVisibleRow(int index, bool partialOk) {
  if (HandleAllocated()) control_->EnsureVisible(index, partialOk);
}

bool TListViewZarn::mirrorSelection(int item, bool selected) {
  if (item < 0) {
    bool changed = false;
    if (selected) {
      for (int i = 0; i < Rows->count(); ++i) {
        tRow* row = Rows->getRow(i);
        changed = changed || !row->fSelected;
        row->fSelected = true;
        row->controlItem = i;
      }
      selectedRows = Rows->fRows;
    } else {
      changed = !selectedRows.empty();
      for (tRow* row : selectedRows) {
        row->fSelected = false;
        row->controlItem = -1;
      }
      selectedRows.clear();
    }
    staleItems_.clear();
    return changed;
  }
  if (!staleItems_.empty() && !selected)
    staleItems_.erase(std::remove(staleItems_.begin(), staleItems_.end(), item), staleItems_.end());
  if (item >= count()) return false;
  tRow* row = Rows->getRow(item);
  if (selected) {
    row->controlItem = item;
  } else if (row->controlItem == item) {
    row->controlItem = -1;
  }
  if (row->fSelected == selected) return false;
  row->fSelected = selected;
  if (selected) {
    selectedRows.push_back(row);
  } else {
    selectedRows.erase(std::remove(selectedRows.begin(), selectedRows.end(), row),
                       selectedRows.end());
  }
  return true;
}

void TListViewZarn::ItemChanged(int item, unsigned oldState, unsigned newState, unsigned changed) {
  if (loading) return;
  // Reports of the list's own requests that move the control's states after rows moved: the
  // mirror holds the outcome already, and no row changed its state.
  if (selectionSyncing_ > 0) return;
  tRow* row = item >= 0 && item < count() ? Rows->getRow(item) : nullptr;
  if (OnChange) {
    if (changed == lvif::kText) OnChange(*this, row, ctText);
    if (changed == lvif::kImage) OnChange(*this, row, ctImage);
    if (changed == lvif::kState) OnChange(*this, row, ctState);
  }
  if (!(changed & lvif::kState)) return;
  if (newState & lvis::kFocused) {
    fItemFocused = item;
    focusedRow_ = row;
  } else if ((oldState & lvis::kFocused) && (item < 0 || item == fItemFocused)) {
    // The item that lost the focus is the focused one: a report of the old item that comes
    // after the new one's must not take the focus away again.
    fItemFocused = -1;
    focusedRow_ = nullptr;
  }
  const bool wasSelected = oldState & lvis::kSelected;
  const bool isSelected = newState & lvis::kSelected;
  const bool mirrored = wasSelected != isSelected && mirrorSelection(item, isSelected);
  if (OnItemChecked && ((oldState ^ newState) & lvis::kStateImageMask)) OnItemChecked(*this, row);
  if (OnSelectItem && mirrored) OnSelectItem(*this, item, row, isSelected);
}

bool TListViewZarn::RangeStateChanged(int from, int to, unsigned oldState, unsigned newState) {
  // The control has already set the states of the whole range and reports no single item of
  // it; asking it to select the rows again would report nothing either. The mirror takes the
  // range as it is. The focus stays where the control put it.
  const bool wasSelected = oldState & lvis::kSelected;
  const bool isSelected = newState & lvis::kSelected;
  if (wasSelected == isSelected) return true;
  for (int i = std::max(from, 0); i <= to && i < count(); ++i) {
    tRow* row = Rows->getRow(i);
    if (row->fSelected == isSelected) continue;
    mirrorSelection(i, isSelected);
    if (OnSelectItem) OnSelectItem(*this, i, row, isSelected);
  }
  return true;
}

// ---- geometry

TLVHitTestInfo TListViewZarn::point2Cell(int x, int y) const {
  TLVHitTestInfo info;
  info.pt = TPoint{x, y};
  if (HandleAllocated()) control_->SubItemHitTest(info);
  return info;
}

TRect TListViewZarn::cellRect(int row, int column) const {
  TRect r;
  if (!HandleAllocated()) return r;
  control_->SubItemRect(row, column, irLabel, r);
  if (column == 0) {
    // The first cell includes the state image and icon area.
    TRect whole;
    if (control_->ItemRect(row, irBounds, whole)) r.left = whole.left;
  }
  return r;
}

TRect TListViewZarn::headColumnRect(int column) const {
  TRect r;
  if (HandleAllocated()) control_->HeaderItemRect(column, r);
  return r;
}

int TListViewZarn::TopItem() const {
  if (ViewStyle == vsIcon || ViewStyle == vsSmallIcon || !HandleAllocated()) return -1;
  return control_->TopIndex();
}

int TListViewZarn::GetItemAt(int x, int y) const {
  if (!HandleAllocated()) return -1;
  TLVHitTestInfo info;
  info.pt = TPoint{x, y};
  return control_->HitTest(info);
}
