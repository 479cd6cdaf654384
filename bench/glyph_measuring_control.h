// A list control for benchmarks that measures texts at about the cost of GDI: one real system
// call per text, then per character a binary search in a table of character ranges shaped like
// a TrueType cmap and a lookup in a table of advances (see bench_auto_width.cpp for why that
// is fair).
#pragma once

#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listview/data/listview.h"
#include "tests/unit/fake_list_control.h"

class GlyphMeasuringControl : public FakeListControl {
 public:
  explicit GlyphMeasuringControl(TListViewZarn& lv) : FakeListControl(lv) {
    // 128 ranges of 12 characters each from U+0020 with gaps between them, glyphs numbered
    // in order, advances of 4 to 11 pixels.
    for (unsigned k = 0; k < 128; ++k) {
      const unsigned first = 0x20 + k * 16;
      ranges_.push_back(Range{first, first + 11, k * 12});
    }
    for (unsigned g = 0; g < 128 * 12; ++g)
      advances_.push_back(static_cast<unsigned char>(4 + (g * 2654435761u >> 29)));
  }

  int TextWidth(const std::wstring& text, bool) const override {
    // The kernel transition of the real call.
    benchmark::DoNotOptimize(syscall(SYS_getppid));
    int width = 0;
    for (wchar_t ch : text) {
      const auto c = static_cast<unsigned>(ch);
      auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                                 [](unsigned v, const Range& r) { return v < r.first; });
      unsigned glyph = 0;  // the missing-glyph box
      if (it != ranges_.begin() && c <= (it - 1)->last)
        glyph = (it - 1)->glyph + c - (it - 1)->first;
      width += advances_[glyph];
    }
    return width;
  }

 private:
  struct Range {
    unsigned first;
    unsigned last;
    unsigned glyph;
  };
  std::vector<Range> ranges_;
  std::vector<unsigned char> advances_;
};
