// The selection mirror. The control owns the selection and focus; the rows' flags and
// selectedRows follow them only from the control's notifications, which arrive inside the
// requests made here.
#include <algorithm>

#include "listview/listview.h"

#include <unordered_map>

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
  for (tRow* row : selectedRows)
    row->fSelected = false;
  selectedRows.clear();
  if (HandleAllocated()) control_->SetItemState(-1, 0, lvis::kSelected);
}

void TListViewZarn::updateSelection() {
  if (selectedRows.empty()) return;
  std::vector<int> positions;
  positions.reserve(selectedRows.size());
  for (tRow* row : selectedRows)
    positions.push_back(Rows->indexOf(row));
  clearSelected();
  if (!HandleAllocated()) return;
  const unsigned both = lvis::kSelected | lvis::kFocused;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 0) continue;
    const bool last = i + 1 == positions.size();
    control_->SetItemState(positions[i], last ? both : 0u, both);
  }
}

void TListViewZarn::reapplySelection(const std::vector<tRow*>& rows) {
  if (rows.empty() || !HandleAllocated()) return;
  // The control keeps item states by position; after rows were inserted, deleted or moved the
  // states are put back on the positions the selected rows have now, the most recent one
  // focused.
  std::unordered_map<const tRow*, int> position;
  position.reserve(static_cast<std::size_t>(Rows->count()));
  for (int i = 0; i < Rows->count(); ++i)
    position.emplace(Rows->getRow(i), i);
  clearSelected();
  const unsigned both = lvis::kSelected | lvis::kFocused;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto it = position.find(rows[i]);
    if (it == position.end()) continue;
    const unsigned state = i + 1 == rows.size() ? both : lvis::kSelected;
    control_->SetItemState(it->second, state, state);
  }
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

void TListViewZarn::mirrorSelection(int item, bool selected) {
  if (item < 0) {
    if (selected) {
      for (tRow* row : Rows->fRows)
        row->fSelected = true;
      selectedRows = Rows->fRows;
    } else {
      for (tRow* row : selectedRows)
        row->fSelected = false;
      selectedRows.clear();
    }
    return;
  }
  if (item >= count()) return;
  tRow* row = Rows->getRow(item);
  if (row->fSelected == selected) return;
  row->fSelected = selected;
  if (selected) {
    selectedRows.push_back(row);
  } else {
    selectedRows.erase(std::remove(selectedRows.begin(), selectedRows.end(), row),
                       selectedRows.end());
  }
}

void TListViewZarn::ItemChanged(int item, unsigned oldState, unsigned newState, unsigned changed) {
  if (loading) return;
  tRow* row = item >= 0 && item < count() ? Rows->getRow(item) : nullptr;
  if (OnChange) {
    if (changed == lvif::kText) OnChange(*this, row, ctText);
    if (changed == lvif::kImage) OnChange(*this, row, ctImage);
    if (changed == lvif::kState) OnChange(*this, row, ctState);
  }
  if (!(changed & lvif::kState)) return;
  if (newState & lvis::kFocused) {
    fItemFocused = item;
  } else if (oldState & lvis::kFocused) {
    fItemFocused = -1;
  }
  const bool wasSelected = oldState & lvis::kSelected;
  const bool isSelected = newState & lvis::kSelected;
  if (wasSelected != isSelected) mirrorSelection(item, isSelected);
  if (OnItemChecked && ((oldState ^ newState) & lvis::kStateImageMask)) OnItemChecked(*this, row);
  if (OnSelectItem && wasSelected != isSelected) OnSelectItem(*this, item, row, isSelected);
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
