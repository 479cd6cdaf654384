// Hints of cells whose text the painting cuts: where the painting puts a cell's text, whether
// the text gets its whole width there, and what a resting mouse's hint says.
#include "listview/data/listview.h"
#include "listview/layout/cell_layout.h"

TRect TListViewZarn::cellTextRect(int row, int column) const {
  if (!HandleAllocated() || row < 0 || row >= count() || column < 0 || column >= Columns.Count())
    return {};
  const tRow& r = *Rows->getRow(row);
  // The cell as the rows are painted: the row's bounds cut to the column's header item.
  TRect cell;
  TRect bounds, span;
  if (control_->ItemRect(row, irBounds, bounds) && control_->HeaderItemRect(column, span)) {
    cell = TRect{bounds.left + span.left, bounds.top, bounds.left + span.right, bounds.bottom};
  } else {
    cell = cellRect(row, column);
  }
  TSize stateSize;
  const bool stateBox = column == 0 && r.stateIndex >= 0 && [&] {
    const TImageListInfo states = control_->StateImages();
    stateSize = TSize{states.width, states.height};
    return states.present;
  }();
  const TCellRoom room = cellRoom(cell, CXBORDER, stateBox ? &stateSize : nullptr);

  const TListColumnZarn& c = *Columns[column];
  TImageTextInput in;
  in.r = room.room;
  if (const TImageListInfo small = control_->SmallImages(); small.present) {
    in.imageSize = TSize{small.width, small.height};
    const int image = cellImage(row, column);
    in.image = image >= 0 && image < small.count;
  }
  in.alignImage = c.AlignImage();
  in.alignment = c.Alignment();
  in.checkbox = c.DataType() == cBool;
  in.checkboxSize = checkboxSize;
  const TImageTextLayout layout =
      layoutImageText(in, [&] { return control_->TextWidth(getCell(row, column), false); });
  return layout.hasContent ? layout.content : TRect{};
}

int TListViewZarn::cellImage(int row, int column) const {
  const tRow& r = *Rows->getRow(row);
  if (column >= ColumnsOrder.count()) return -1;
  const int index = column2default(column);
  return r.cellImage(index);
}

bool TListViewZarn::cellCutOff(int row, int column) const {
  if (!HandleAllocated() || row < 0 || row >= count() || column < 0 || column >= Columns.Count())
    return false;
  // A check box stands for the text, which is never drawn.
  if (Columns[column]->DataType() == cBool) return false;
  const std::wstring text = getCell(row, column);
  if (text.empty()) return false;
  const TRect room = cellTextRect(row, column);
  if (isEmpty(room)) return true;  // the image took all of the cell
  const int width = control_->TextWidth(text, false);
  if (width > room.width()) return true;  // drawn with an ellipsis
  // It fits its cell; the cell may still reach past the sides of the client area.
  int left = room.left;
  switch (Columns[column]->Alignment()) {
    case taLeftJustify:
      break;
    case taRightJustify:
      left = room.right - width;
      break;
    case taCenter:
      left = room.left + (room.width() - width) / 2;
      break;
  }
  return left < 0 || left + width > ClientWidth;
}

std::wstring TListViewZarn::cellHint(int row, int column) {
  if (!CellHints || Editor.visible() || row < 0 || row >= count() || column < 0 ||
      column >= Columns.Count())
    return {};
  std::wstring hint = cellCutOff(row, column) ? getCell(row, column) : std::wstring();
  if (OnCellHint) OnCellHint(*this, row, column, hint);
  return hint;
}
