// Sorting of rows and the stable insertion sort used when saved column records are ordered.
#pragma once

#include <vector>

class TListViewZarn;
class tRow;

// Sorts items[lo..hi] in place; entries the comparer finds equal keep their order. The
// comparer returns a negative number when its first argument comes first.
template <class T, class Comparer>
void insertionSort(std::vector<T>& items, int lo, int hi, Comparer comparer) {
  for (int k = lo + 1; k <= hi; ++k) {
    T x = items[static_cast<std::size_t>(k)];
    int gap = k;
    while (gap > lo && comparer(x, items[static_cast<std::size_t>(gap - 1)]) < 0) {
      items[static_cast<std::size_t>(gap)] = items[static_cast<std::size_t>(gap - 1)];
      --gap;
    }
    items[static_cast<std::size_t>(gap)] = x;
  }
}

namespace rowsort {

// Orders rows by the list view's sort columns: the same order as compareRows gives for every
// two rows it does not find equal, and rows it finds equal keep their order in `rows`. Each
// cell is converted once, to a number or to the locale's sort key.
void stableSort(const TListViewZarn& lv, std::vector<tRow*>& rows);

// The plain quicksort over compareRows, converting the texts again on every comparison and
// leaving equal rows in no defined order. Kept as the measure for stableSort.
void quickSort(const TListViewZarn& lv, std::vector<tRow*>& rows, int L, int R);

}  // namespace rowsort
