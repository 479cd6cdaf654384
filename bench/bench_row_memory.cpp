// The heap taken by 100,000 rows of five short cells, per row, with the allocator's own
// overhead included (glibc's count of bytes in use): the rows alone, and the rows shown in a
// control with three columns fitted to their content after a width pass, which keeps the
// widths of the texts it measured.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "listview/data/listview.h"
#include "ratio_main.h"
#include "tests/unit/fake_list_control.h"

namespace {

std::unique_ptr<TListViewZarn> fiveColumns() {
  auto lv = std::make_unique<TListViewZarn>();
  for (const wchar_t* c : {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"})
    lv->Columns.Add()->SetCaption(c);
  lv->fillDefaultColumns();
  return lv;
}

void fill(TListViewZarn& lv) {
  lv.beginDataUpdate();
  for (int i = 0; i < 100000; ++i) {
    const std::wstring n = std::to_wstring(i);
    lv.add({L"if (x) " + n.substr(0, 3), i % 10 == 0 ? L"todo " + n : L"", n,
            L"file" + std::to_wstring(i / 1000) + L".cpp", L"src\\m" + n + L".c"});
  }
  lv.endDataUpdate(-1, -1, false);
}

void BM_rowMemory(benchmark::State& state) {
  double perRow = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto lv = fiveColumns();
    state.ResumeTiming();
    const std::size_t before = mallinfo2().uordblks;
    fill(*lv);
    const std::size_t after = mallinfo2().uordblks;
    perRow = static_cast<double>(after - before) / 100000.0;
    state.PauseTiming();
    lv.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_row"] = perRow;
}

// The fake control keeps four bytes of state per item, as a list-view keeps none for an
// owner-data item; they are counted, so the figure errs high.
void BM_rowMemoryWithWidths(benchmark::State& state) {
  double perRow = 0;
  double cachePerRow = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto lv = fiveColumns();
    auto control = std::make_unique<FakeListControl>(*lv);
    for (int c : {1, 2, 3})
      lv->Columns[c]->SetAutoWidth(aContentHeader);
    lv->ClientWidth = 1200;
    state.ResumeTiming();
    const std::size_t before = mallinfo2().uordblks;
    fill(*lv);  // the data update runs the width pass
    const std::size_t after = mallinfo2().uordblks;
    perRow = static_cast<double>(after - before) / 100000.0;
    cachePerRow = static_cast<double>(lv->TextWidthCacheBytes()) / 100000.0;
    state.PauseTiming();
    control.reset();
    lv.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_row"] = perRow;
  state.counters["width_cache_bytes_per_row"] = cachePerRow;
}

}  // namespace

BENCHMARK(BM_rowMemory)
    ->Name("rows100k_five_short_cells")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_rowMemoryWithWidths)
    ->Name("rows100k_five_short_cells_shown_widths_measured")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

ZARN_BENCHMARK_MAIN();
