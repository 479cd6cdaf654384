// Painting one page of the list costs the same whatever the number of rows: the page of a
// list of 1,000,000 rows, scrolled to its middle, against the page of a list of 100 rows,
// painted alternately in the same run (median of 20 paints each).
#include <windows.h>

#include <string>

#include "ratio.h"
#include "tests/win/list_window_win.h"

namespace {

void fill(ListWindow& w, int rows) {
  w.columns({{L"Text", 160}, {L"Note", 100}, {L"Line", 60}, {L"File", 90}});
  w.lv.SetZebra(true);
  w.lv.beginDataUpdate();
  for (int i = 0; i < rows; ++i) {
    const std::wstring n = std::to_wstring(i);
    w.lv.add(
        {L"if (x) return " + n, L"note " + n.substr(0, 2), n, L"main" + n.substr(0, 1) + L".cpp"});
  }
  w.lv.endDataUpdate(-1, -1, false);
  w.lv.Rows->getRow(rows / 2)->setSelected(true);
  w.lv.MakeVisibleRow(rows / 2, false);
  w.paint();
}

void paintPage(HWND list) {
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

int main() {
  ListWindow few({.left = 10});
  ListWindow many({.left = 450});
  fill(few, 100);
  fill(many, 1000000);
  const int page = ListView_GetCountPerPage(many.list);
  const bench::PairTiming t = bench::TimePair(
      20, nullptr, [&] { paintPage(few.list); }, [&] { paintPage(many.list); });
  bench::RatioReport report;
  const double extra = (t.ours / t.baseline - 1) * 100;
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "page of %d rows: %.3f ms with 100 rows, %.3f ms with 1,000,000 (%+.0f%%)", page,
                t.baseline * 1e3, t.ours * 1e3, extra);
  report.note("paint one page, 1,000,000 rows vs 100", figure, t.ours <= t.baseline * 1.2);
  return report.exitCode();
}
