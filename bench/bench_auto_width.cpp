// The width pass after a refill of 100,000 rows in which one text changed, with three content
// columns: measuring every cell, as the pass would without the kept widths, against the pass
// that takes the widest text of each column from the widths counted while the rows were
// filled. Since that counting is done during the refill, the refill is also timed with and
// without it, and the refill and the widths together against the refill and measuring every
// cell.
//
// Why the measuring cost is fair. On Windows a text is measured by GDI in the kernel
// (GetTextExtentPoint32W and DrawTextW end in a win32k system call), which then maps each
// character to a glyph through the font's character map and adds the glyph advances of the
// realized font. GlyphMeasuringControl does the same work per text: one real system call, then per
// character a binary search in a table of character ranges shaped like a TrueType cmap and a
// lookup in a table of advances. It leaves out the device context's locking, the font
// realization and the line height a DrawTextW call also fetches, so it is cheaper than GDI,
// not dearer (bench_auto_width_win measures GDI itself under Wine).
#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/glyph_measuring_control.h"
#include "bench/refill_scene.h"
#include "listview/data/listview.h"
#include "ratio_main.h"

namespace {

using RefillScene = TRefillScene<GlyphMeasuringControl>;

RefillScene& scene() {
  static RefillScene s;
  return s;
}

void BM_refill_baseline(benchmark::State& state) {
  RefillScene& s = scene();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.measureAllCells());
}

void BM_refill_ours(benchmark::State& state) {
  RefillScene& s = scene();
  s.lv.AutoWidthColumnsDo(false, 0);  // the widths of the first fill are known
  for (auto _ : state) {
    state.PauseTiming();
    s.fill(4711);
    state.ResumeTiming();
    s.lv.AutoWidthColumnsDo(false, 0);
  }
  state.counters["cache_bytes_per_row"] =
      static_cast<double>(s.lv.TextWidthCacheBytes()) / s.lv.count();
}

// What counting the widths adds to a refill: the same refill with the counts given up
// (FontsChanged) and with them kept up to date, cell by cell.
void BM_fill(benchmark::State& state, bool counting) {
  RefillScene& s = scene();
  for (auto _ : state) {
    state.PauseTiming();
    if (counting) {
      s.lv.AutoWidthColumnsDo(false, 0);  // counts exist
    } else {
      s.lv.FontsChanged();
    }
    state.ResumeTiming();
    s.fill(4711);
  }
}

// The refill and its widths together, as the panel does them: without counts and measuring
// every cell, against keeping the counts during the refill and taking the widths from them.
void BM_refillAndWidths_baseline(benchmark::State& state) {
  RefillScene& s = scene();
  for (auto _ : state) {
    state.PauseTiming();
    s.lv.FontsChanged();
    state.ResumeTiming();
    s.fill(4711);
    benchmark::DoNotOptimize(s.measureAllCells());
  }
}

void BM_refillAndWidths_ours(benchmark::State& state) {
  RefillScene& s = scene();
  for (auto _ : state) {
    state.PauseTiming();
    s.lv.AutoWidthColumnsDo(false, 0);  // counts exist
    state.ResumeTiming();
    s.fill(4711);
    s.lv.AutoWidthColumnsDo(false, 0);
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_fill, plain, false)
    ->Name("refill100k/without_width_counts")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_fill, counting, true)
    ->Name("refill100k/with_width_counts")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK(BM_refillAndWidths_baseline)
    ->Name("refill100k_and_widths/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_refillAndWidths_ours)
    ->Name("refill100k_and_widths/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Fixed counts: every timed pass of ours follows an untimed refill of 100,000 rows.
BENCHMARK(BM_refill_baseline)
    ->Name("width_pass_refill100k_one_change/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_refill_ours)
    ->Name("width_pass_refill100k_one_change/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

ZARN_BENCHMARK_MAIN();
