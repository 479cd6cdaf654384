// The hint over a cell of the panel's list: the list offers the whole text of a cut-off cell;
// a bookmark's note comes with it, since the "Note" column is narrow or hidden more often than
// not.
#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/panel.h"

void tpanel::lvCellHint(int row, int column, std::wstring& hint) {
  if (row < 0 || row >= lv->count()) return;
  const tbookmark* b = rowBookmark(lv->Rows->getRow(row));
  if (b == nullptr || b->note == nullptr) return;
  const std::wstring& note = b->note->caption;
  const int d = defaultColumnAt(column);
  if (d == pcNote) return;  // the note's own cell: the note alone, when it is cut off
  bool show = lv->cellCutOff(row, column);
  if (d == pcText && !show) {
    const int noteColumn = lv->default2column(pcNote);
    show = noteColumn < 0 || lv->cellCutOff(row, noteColumn);
  }
  hint = show ? lv->getCell(row, column) + L"\n" + note : std::wstring();
}
