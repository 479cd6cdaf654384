// The heap taken by 100,000 rows of five short cells, per row, with the allocator's own
// overhead included (glibc's count of bytes in use).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "listview/listview.h"
#include "ratio_main.h"

namespace {

void BM_rowMemory(benchmark::State& state) {
  double perRow = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto lv = std::make_unique<TListViewZarn>();
    for (const wchar_t* c : {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"})
      lv->Columns.Add()->SetCaption(c);
    lv->fillDefaultColumns();
    state.ResumeTiming();
    const std::size_t before = mallinfo2().uordblks;
    lv->beginDataUpdate();
    for (int i = 0; i < 100000; ++i) {
      const std::wstring n = std::to_wstring(i);
      lv->add({L"if (x) " + n.substr(0, 3), L"", n, L"main.cpp", L"src\\m" + n + L".c"});
    }
    lv->endDataUpdate(-1, -1, false);
    const std::size_t after = mallinfo2().uordblks;
    perRow = static_cast<double>(after - before) / 100000.0;
    state.PauseTiming();
    lv.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_row"] = perRow;
}

}  // namespace

BENCHMARK(BM_rowMemory)
    ->Name("rows100k_five_short_cells")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

ZARN_BENCHMARK_MAIN();
