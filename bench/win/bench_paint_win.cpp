// Painting one page of the list costs the same whatever the number of rows: the page of a
// list of 1,000,000 rows, scrolled to its middle, against the page of a list of 100 rows,
// painted alternately in the same run (median of 20 paints each).
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <memory>
#include <string>

#include "listview/window/listview_component_win.h"
#include "ratio.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A list of `rows` rows in `parent` at `left`. The rows come before the window, as when a
// panel fills its list before showing it.
std::unique_ptr<TListViewZarnWin> makeList(HWND parent, int left, int rows) {
  auto lv = std::make_unique<TListViewZarnWin>();
  lv->SetAutoWidthColumns(false);
  lv->SetZebra(true);
  const wchar_t* captions[] = {L"Text", L"Note", L"Line", L"File"};
  const int widths[] = {160, 100, 60, 90};
  for (int c = 0; c < 4; ++c) {
    TListColumnZarn* column = lv->Columns.Add();
    column->SetCaption(captions[c]);
    column->SetWidth(widths[c]);
  }
  lv->beginDataUpdate();
  for (int i = 0; i < rows; ++i) {
    const std::wstring n = std::to_wstring(i);
    lv->add(
        {L"if (x) return " + n, L"note " + n.substr(0, 2), n, L"main" + n.substr(0, 1) + L".cpp"});
  }
  lv->endDataUpdate(-1, -1, false);
  TListViewZarnWin::CreateArgs args;
  args.parent = parent;
  args.bounds = RECT{left, 10, left + 420, 270};
  lv->Loaded(args);
  lv->Rows->getRow(rows / 2)->setSelected(true);
  lv->MakeVisibleRow(rows / 2, false);
  Pump();
  return lv;
}

void paintPage(HWND list) {
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

int main() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZarnPaintBench";
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300,
                                nullptr, nullptr, wc.hInstance, nullptr);
  auto few = makeList(parent, 10, 100);
  auto many = makeList(parent, 450, 1000000);
  const int page = ListView_GetCountPerPage(many->Handle());
  const bench::PairTiming t = bench::TimePair(
      20, nullptr, [&] { paintPage(few->Handle()); }, [&] { paintPage(many->Handle()); });
  bench::RatioReport report;
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "page of %d rows: %.3f ms with 100 rows, %.3f ms with 1,000,000 (%+.0f%%)", page,
                t.baseline * 1e3, t.ours * 1e3, (t.ours / t.baseline - 1) * 100);
  report.note("paint one page, 1,000,000 rows vs 100", figure, t.ours <= t.baseline * 1.2);
  few.reset();
  many.reset();
  DestroyWindow(parent);
  return report.exitCode();
}
