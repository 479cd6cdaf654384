// Changing the sort, re-sorting, and the comparison of two rows by the sort columns.
#include "listview/data/sort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "listview/data/listview.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

constexpr double kFloatFallback = 2.2250738585072014E-308;  // sorts between 0 and positives
constexpr double kDateFallback = -657434.0;                 // 1 January 100
// Integers are read in 64 bits; text that is none sorts below every one of them.
constexpr long long kIntegerFallback = INT64_MIN;

}  // namespace

void TListViewZarn::orderSortColumns() {
  std::stable_sort(sortColumns.begin(), sortColumns.end(),
                   [](const TListColumnZarn* a, const TListColumnZarn* b) {
                     return a->SortOrder() < b->SortOrder();
                   });
}

double TListViewZarn::compareRows(const tRow* a, const tRow* b) const {
  double result = 0;
  for (const TListColumnZarn* c : sortColumns) {
    const int p = c->Index();
    const int cell = p >= 0 && p < ColumnsOrder.count() ? column2default(p) : -1;
    const std::string_view ta = a->cellText(cell);
    const std::string_view tb = b->cellText(cell);
    if (ta == tb) {
      result = 0;
    } else {
      switch (c->DataType()) {
        case cInteger: {
          const long long ia = value::parseInteger(ta).value_or(kIntegerFallback);
          const long long ib = value::parseInteger(tb).value_or(kIntegerFallback);
          result = ia < ib ? -1 : ia > ib ? 1 : 0;
          break;
        }
        case cFloat:
          result = value::parseFloat(ta, locale()).value_or(kFloatFallback) -
                   value::parseFloat(tb, locale()).value_or(kFloatFallback);
          break;
        case cDate: {
          auto da = value::parseDateTime(text::fromUtf8(ta), locale());
          auto db = value::parseDateTime(text::fromUtf8(tb), locale());
          result = (da ? da->value : kDateFallback) - (db ? db->value : kDateFallback);
          break;
        }
        default:
          result = locale().Compare(text::fromUtf8(ta), text::fromUtf8(tb));
          break;
      }
    }
    if (c->Sorted() == sDesc) result = -result;
    if (std::isnan(result)) return 0;
    if (result != 0) return result;
  }
  return result;
}

void TListViewZarn::sort(bool additive, int column, tsortcmd sortcmd) {
  if (column < 0 || column >= Columns.Count()) return;
  sort(additive, Columns[column], sortcmd);
}

void TListViewZarn::sort(bool additive, TListColumnZarn* column, tsortcmd sortcmd) {
  if (!additive) {
    bool reset = false;
    for (TListColumnZarn* other : sortColumns) {
      if (other == column) continue;
      other->fsorted = sNone;
      other->fSortOrder = 0;
      reset = true;
    }
    sortColumns.assign(1, column);
    if (reset && HandleAllocated()) control_->RedrawHeader();
  }
  if (sortcmd == sNext) {
    column->fsorted = column->fsorted == sNone ? sAsc : column->fsorted == sAsc ? sDesc : sNone;
  } else {
    column->fsorted = sortcmd;
  }
  auto it = std::find(sortColumns.begin(), sortColumns.end(), column);
  if (column->fsorted == sNone && it != sortColumns.end()) {
    sortColumns.erase(it);
    column->fSortOrder = 0;
  } else if (column->fsorted != sNone && it == sortColumns.end()) {
    sortColumns.push_back(column);
  }
  sort(true);
  saveColumns();
}

void TListViewZarn::sort(bool dataUpdate) {
  if (sortColumns.empty()) {
    unSort(dataUpdate);
    return;
  }
  showRows(true);
  if (dataUpdate) DataUpdate(-1, -1, false);
}

void TListViewZarn::unSort(bool dataUpdate) {
  for (TListColumnZarn* c : sortColumns) {
    c->fsorted = sNone;
    c->fSortOrder = 0;
  }
  sortColumns.clear();
  if (HandleAllocated()) control_->RedrawHeader();
  showRows(true);
  if (dataUpdate) DataUpdate(-1, -1, false);
}

void TListViewZarn::HeaderClick(int column, bool ctrl) {
  if (AllowUserSort) sort(ctrl, column, sNext);
  ColumnClick(column);
}

namespace rowsort {

void quickSort(const TListViewZarn& lv, std::vector<tRow*>& rows, int L, int R) {
  auto at = [&](int k) -> tRow*& { return rows[static_cast<std::size_t>(k)]; };
  while (L < R) {
    if (R - L == 1) {
      if (lv.compareRows(at(L), at(R)) > 0) std::swap(at(L), at(R));
      return;
    }
    const tRow* pivot = at(L + (R - L) / 2);
    int i = L, j = R;
    do {
      while (lv.compareRows(at(i), pivot) < 0)
        ++i;
      while (lv.compareRows(at(j), pivot) > 0)
        --j;
      if (i <= j) {
        if (i != j) std::swap(at(i), at(j));
        ++i;
        --j;
      }
    } while (i <= j);
    // The smaller part is sorted by recursion, the larger one by the loop.
    if (R - i < j - L) {
      if (i < R) quickSort(lv, rows, i, R);
      R = j;
    } else {
      if (L < j) quickSort(lv, rows, L, j);
      L = i;
    }
  }
}

}  // namespace rowsort
