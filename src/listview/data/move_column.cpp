// Moving a shown column to another position. The column objects stay where they are and their
// settings shift between them, so whatever holds a column object by identity (the sort keys)
// must be pointed at the object its settings moved to.
#include <cstddef>
#include <vector>

#include "listview/data/listview.h"

namespace {

// Where the settings of the column at position `p` end up when the column at `oldPos` moves to
// `newPos`: the moved one lands at `newPos`, the ones it passes shift one place towards
// `oldPos`.
int PositionAfterMove(int p, int oldPos, int newPos) {
  if (p == oldPos) return newPos;
  if (oldPos < newPos && p > oldPos && p <= newPos) return p - 1;
  if (newPos < oldPos && p >= newPos && p < oldPos) return p + 1;
  return p;
}

}  // namespace

void TListViewZarn::moveColumn(int oldPos, int newPos) {
  if (oldPos == newPos) return;
  const int n = Columns.Count();
  if (oldPos < 0 || oldPos >= n || newPos < 0 || newPos >= n) return;

  // Taken before the settings move: afterwards the objects no longer tell whose key they were.
  std::vector<int> keyPositions;
  keyPositions.reserve(sortColumns.size());
  for (const TListColumnZarn* key : sortColumns)
    keyPositions.push_back(key->Index());

  BeginColumnsUpdate(true);
  tcolumn moving;
  Columns[oldPos]->copy2tcolumn(moving);
  const int d = ColumnsOrder.order[static_cast<std::size_t>(oldPos)];
  const int step = oldPos < newPos ? 1 : -1;
  for (int i = oldPos; i != newPos; i += step) {
    Columns[i]->Assign(*Columns[i + step]);
    ColumnsOrder.set(i, ColumnsOrder.order[static_cast<std::size_t>(i + step)]);
  }
  Columns[newPos]->copyFromTColumn(moving);
  ColumnsOrder.set(newPos, d);

  // Same keys in the same priority, each on the object now holding its settings.
  for (std::size_t k = 0; k < sortColumns.size(); ++k) {
    const int p = keyPositions[k];
    if (p >= 0) sortColumns[k] = Columns[PositionAfterMove(p, oldPos, newPos)];
  }
  EndColumnsUpdate(true, false);
  saveColumns();
  if (OnColumnAfterDrag) OnColumnAfterDrag(*this, oldPos, newPos);
}
