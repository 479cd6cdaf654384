// The whole-item fetch of the owner-data list: one item with the texts and images of its shown
// cells, taken from the displayed row through the column order.
#include "listview/data/listview.h"
#include "support/text.h"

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
    std::wstring text = text::fromUtf8(row->cellText(c));
    const int image = std::max(row->cellImage(c), -1);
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
