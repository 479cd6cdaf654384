// Dragging inside the list: what a drag from a press is (rows, a column, or a column's divider),
// where a drop lands, and what moves. The mouse, the capture and the drag image are the
// window's (drag_drop_win.cpp).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "listview/data/listview.h"

float TListViewZarn::columnEdgeTolerance(int width) {
  return std::clamp(static_cast<float>(width) * 0.2f, 1.0f, 7.0f);
}

TRect TListViewZarn::headColumnRectInList(int column) const {
  TRect r = headColumnRect(column);
  // The control scrolls its header sideways with the rows: header item x is list x plus the
  // scroll position.
  if (HandleAllocated()) {
    const int scroll = control_->ScrollPosition().x;
    r.left -= scroll;
    r.right -= scroll;
  }
  return r;
}

bool TListViewZarn::DoStartDrag(TPoint pos) {
  if (designing || dragging_) return false;
  // A pending click-and-wait edit would open under the drag, an open editor stay behind.
  Editor.stopTimer();
  if (Editor.visible()) Editor.SetVisible(false);
  const TLVHitTestInfoEx& press = clickInfo;
  if (press.row >= 0 && std::abs(press.pt.x - pos.x) < std::abs(press.pt.y - pos.y)) {
    DragType = drRow;
    if (!DragRows) return false;
    if (sorted() || filtered()) {
      if (showHintInCenter)
        showHintInCenter(sorted() ? L"Drag and drop is not allowed when sorting is enabled."
                                  : L"Drag and drop is not allowed while rows are filtered.",
                         3000);
      return false;
    }
    dragging_ = true;
    if (OnStartDrag) OnStartDrag(*this);
    return true;
  }
  if (press.column < 0 || press.column >= Columns.Count()) return false;
  dragColumn = press.column;
  TRect h = headColumnRectInList(dragColumn);
  const float t = columnEdgeTolerance(h.width());
  const auto near = [&](int edge) { return t >= static_cast<float>(std::abs(press.pt.x - edge)); };
  if (near(h.right) || (near(h.left) && dragColumn > 0)) {
    DragType = drColumnDivider;
    // Left of the middle the divider is the previous column's right edge.
    if (press.pt.x < (h.left + h.right) / 2) {
      --dragColumn;
      h = headColumnRectInList(dragColumn);
    }
    resizeDelta = press.pt.x - h.width();
    dragging_ = true;
    beginColumnTrack(dragColumn);
    return true;
  }
  DragType = drColumn;
  if (!DragColumns()) return false;
  beforeColumnDrag(press.column);
  dragging_ = true;
  return true;
}

bool TListViewZarn::DragOver(int x, int y) {
  bool accept = true;
  if (dragging_ && OnDragOver) OnDragOver(*this, x, y, accept);
  return accept;
}

int TListViewZarn::rowDropTarget(int x, int y) const {
  const int hit = GetItemAt(x, y);
  if (hit >= 0 && hit < count()) return hit;
  const int top = std::max(TopItem(), 0);
  // Over the header is above the first row shown; anywhere lower, past the rows shown.
  const int rowsTop = Columns.Count() > 0 ? std::max(headColumnRect(0).bottom, 0) : 0;
  if (y >= rowsTop) {
    const int page = HandleAllocated() ? control_->CountPerPage() : 0;
    return std::min(top + page, highRow());
  }
  return top - 1;
}

int TListViewZarn::columnDropTarget(int x, int) const {
  const int n = Columns.Count();
  for (int i = 0; i < n; ++i) {
    const TRect r = headColumnRectInList(i);
    if (x >= r.left && x < r.right) return i;
  }
  if (n == 0) return -1;
  if (x < 0) return 0;
  if (x >= headColumnRectInList(n - 1).right) return n - 1;
  return -1;
}

void TListViewZarn::dropRows(int target) {
  // The list is re-sorted (and filtered) after every change: moved rows would not stay.
  if (selectedRows.empty() || sorted() || filtered()) return;
  const std::vector<tRow*> moving = selectedRows;
  int a = std::min(target, highRow());
  beginDataUpdate();
  for (tRow* row : moving) {
    const int p = row->rowIndex(false);
    if (p < 0) continue;
    // A row taken from below the landing place lands after the ones already moved there; one
    // from above leaves a gap that the rows after it close.
    if (p > a) ++a;
    Rows->move(p, a);
    if (OnRowAfterDrag) OnRowAfterDrag(*this, row, p, a);
  }
  updateSelection();
  endDataUpdate(-1, -1, true);
}

void TListViewZarn::DragDrop(int x, int y) {
  if (!dragging_) return;
  switch (DragType) {
    case drColumn: {
      const int target = columnDropTarget(x, y);
      if (target >= 0 && dragColumn >= 0) moveColumn(dragColumn, target);
      break;
    }
    case drRow:
      dropRows(rowDropTarget(x, y));
      break;
    case drColumnDivider:
      break;
  }
}

int TListViewZarn::DoEndDrag(bool onTarget, int x, int y, int shownWidth) {
  if (!dragging_) return shownWidth;
  dragging_ = false;
  int kept = shownWidth;
  // The track opened at the start closes here on every road out of the drag, so the column
  // batch it holds never stays open; the width ends within the column's limits.
  if (DragType == drColumnDivider)
    kept = endColumnTrack(dragColumn, onTarget ? dividerWidth(x) : shownWidth);
  if (OnEndDrag) OnEndDrag(*this, onTarget, x, y);
  return kept;
}
