// Sorting 100,000 rows by an integer column and then a text column: the quicksort that
// converts both cells on every comparison, against the stable sort over keys converted once.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "listview/data/listview.h"
#include "listview/data/sort.h"
#include "ratio_main.h"

namespace {

struct SortScene {
  TListViewZarn lv;
  SortScene() {
    for (const wchar_t* c : {L"Count", L"Name"})
      lv.Columns.Add()->SetCaption(c);
    lv.fillDefaultColumns();
    std::mt19937 rng(42);
    lv.beginDataUpdate();
    for (int i = 0; i < 100000; ++i) {
      std::wstring name;
      const int length = 5 + static_cast<int>(rng() % 8);
      for (int k = 0; k < length; ++k)
        name += static_cast<wchar_t>((rng() % 4 == 0 ? L'A' : L'a') + rng() % 26);
      // About a hundred rows per number, so the text key decides often.
      lv.add({static_cast<int>(rng() % 1000), name});
    }
    lv.endDataUpdate(-1, -1, false);
    lv.Columns[0]->fsorted = sAsc;
    lv.Columns[1]->fsorted = sAsc;
    lv.sortColumns = {lv.Columns[0], lv.Columns[1]};
  }
};

SortScene& scene() {
  static SortScene s;
  return s;
}

void BM_sortIntThenText_baseline(benchmark::State& state) {
  auto& lv = scene().lv;
  for (auto _ : state) {
    std::vector<tRow*> rows = lv.orignRows.fRows;
    rowsort::quickSort(lv, rows, 0, static_cast<int>(rows.size()) - 1);
    benchmark::DoNotOptimize(rows.data());
  }
}

void BM_sortIntThenText_ours(benchmark::State& state) {
  auto& lv = scene().lv;
  for (auto _ : state) {
    std::vector<tRow*> rows = lv.orignRows.fRows;
    rowsort::stableSort(lv, rows);
    benchmark::DoNotOptimize(rows.data());
  }
}

// The re-sort a data update runs in the list itself: the sort and what goes with it (the rows
// the filter keeps, the selection and focus that follow the rows), with a hundred rows
// selected, against the same baseline.
void BM_resortInTheList(benchmark::State& state, bool filtered) {
  auto& lv = scene().lv;
  for (int i = 0; i < 100; ++i) {
    tRow* row = lv.orignRows.fRows[static_cast<std::size_t>(i * 997)];
    row->fSelected = true;
    lv.selectedRows.push_back(row);
  }
  if (filtered) lv.SetRowFilter([](const tRow&, int index) { return index % 10 != 0; });
  for (auto _ : state) {
    lv.sort(false);
    benchmark::DoNotOptimize(lv.sortRows.fRows.data());
  }
  lv.SetRowFilter(nullptr);
  for (tRow* row : lv.selectedRows)
    row->fSelected = false;
  lv.selectedRows.clear();
}

}  // namespace

BENCHMARK(BM_sortIntThenText_baseline)
    ->Name("sort100k_int_then_text/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sortIntThenText_ours)
    ->Name("sort100k_int_then_text/ours")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_sortIntThenText_baseline)
    ->Name("resort100k_int_then_text_in_the_list/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_resortInTheList, plain, false)
    ->Name("resort100k_int_then_text_in_the_list/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sortIntThenText_baseline)
    ->Name("resort100k_int_then_text_filtered/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_resortInTheList, filtered, true)
    ->Name("resort100k_int_then_text_filtered/ours")
    ->Unit(benchmark::kMillisecond);

ZARN_BENCHMARK_MAIN();
