// Properties of the list that are passed on to its control as they change.
#include "listview/data/listview.h"

namespace {

constexpr unsigned kExHeaderDragDrop = 0x00000010;  // the control's header-drag extended style

}  // namespace

void TListViewZarn::SetDragColumns(bool v) {
  if (v == fDragColumns) return;
  fDragColumns = v;
  if (HandleAllocated()) control_->SetExtendedStyle(kExHeaderDragDrop, v ? kExHeaderDragDrop : 0);
}
