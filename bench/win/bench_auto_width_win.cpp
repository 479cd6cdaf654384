// The width pass after a refill of 100,000 rows in which one text changed, measured with GDI
// itself: every cell of the three content columns measured with DrawTextW, as the pass would
// without the kept widths, against the pass that takes each column's widest text from the
// widths counted during the refill; and the refill and the widths together.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/refill_scene.h"
#include "listview/data/listview.h"
#include "ratio.h"
#include "tests/unit/fake_list_control.h"

namespace {

// A control that measures as the list's window does: a single line without prefix
// processing, in the list's 12-pixel Verdana, in a device context of the screen.
class GdiMeasuringControl : public FakeListControl {
 public:
  explicit GdiMeasuringControl(TListViewZarn& lv) : FakeListControl(lv) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                        L"Verdana");
    old_ = SelectObject(dc_, font_);
  }
  ~GdiMeasuringControl() override {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  GdiMeasuringControl(const GdiMeasuringControl&) = delete;
  GdiMeasuringControl& operator=(const GdiMeasuringControl&) = delete;

  int TextWidth(const std::wstring& text, bool) const override {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return r.right - r.left;
  }

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

using RefillScene = TRefillScene<GdiMeasuringControl>;

}  // namespace

int main() {
  RefillScene s;
  s.lv.AutoWidthColumnsDo(false, 0);
  bench::RatioReport report;
  int sink = 0;
  // The pass alone: every refill (untimed) changes one text.
  report.add("width_pass_refill100k_one_change (GDI)",
             bench::TimePair(
                 5, [&] { s.fill(4711); }, [&] { sink += s.measureAllCells(); },
                 [&] { s.lv.AutoWidthColumnsDo(false, 0); }),
             20);
  // The refill and its widths together: without counts and measuring every cell, against
  // counting the widths during the refill and taking them from the counts. The counts are
  // built, and the texts measured once, before each run (untimed).
  report.add("refill100k_and_widths (GDI)",
             bench::TimePair(
                 5, [&] { s.lv.AutoWidthColumnsDo(false, 0); },
                 [&] {
                   s.lv.FontsChanged();
                   s.fill(4711);
                   sink += s.measureAllCells();
                 },
                 [&] {
                   s.fill(4711);
                   s.lv.AutoWidthColumnsDo(false, 0);
                 }),
             0);
  std::printf("(widths %d, %d, %d)\n", s.lv.Columns[1]->Width(), s.lv.Columns[2]->Width(),
              s.lv.Columns[3]->Width());
  return sink > 0 ? report.exitCode() : 1;
}
