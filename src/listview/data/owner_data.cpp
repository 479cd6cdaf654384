// The whole-item fetch of the owner-data list: one item with the texts and images of its shown
// cells, taken from the displayed row through the column order.
#include "listview/data/listview.h"

bool TListViewZarn::OwnerDataFetch(int index, TListItem& item) const {
  if (index < 0 || index >= count()) return false;
  const tRow* row = Rows->getRow(index);
  item = TListItem{};
  const bool stateImages = HandleAllocated() ? control_->StateImages().present : fCheckboxes;
  if (stateImages && row->stateIndex >= 0) item.stateIndex = row->stateIndex;
  item.checked = fCheckboxes && row->stateIndex == 1;
  item.data = row->data;
  for (int p = 0; p < ColumnsOrder.count(); ++p) {
    const int c = column2default(p);
    const tRow::tcolumn* cell = c >= 0 && c < row->count() ? &row->getColumn(c) : nullptr;
    std::wstring text = cell != nullptr ? cell->txt() : std::wstring();
    const int image = cell != nullptr && cell->ImageIndex >= 0 ? cell->ImageIndex : -1;
    if (p == 0) {
      item.caption = std::move(text);
      item.imageIndex = image;
    } else {
      item.subItems.push_back(std::move(text));
      item.subItemImages.push_back(image);
    }
  }
  return true;
}
