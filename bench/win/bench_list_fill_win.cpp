// The fill of the owner-data list against a plain list-view control. Ours: rows of five short
// cells added inside one data batch, which ends with the item count, a sort and one redraw.
// Baseline: the same rows put into a plain (not owner-data) list view item by item with
// LVM_INSERTITEMW and LVM_SETITEMTEXTW, drawing suspended meanwhile, then one redraw.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "listview/window/listview_component_win.h"
#include "ratio.h"

namespace {

// Times two list controls that sit side by side in one popup window and get identical rows. For
// each case main builds the rows once, and the timing helper empties both lists before each timed
// fill. Both fills end by forcing the paint, so drawing counts in both figures. The item counts
// are then read from the windows, and a mismatch ends the program before a ratio is printed.
constexpr int kCells = 5;
using RowTexts = std::array<std::wstring, kCells>;

std::vector<RowTexts> MakeRows(int count) {
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<RowTexts> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int n = order[static_cast<std::size_t>(i)];
    rows[static_cast<std::size_t>(i)] = {L"line " + std::to_wstring(n), n % 5 ? L"" : L"note",
                                         std::to_wstring(n % 9973),
                                         L"file" + std::to_wstring(n % 40) + L".txt", L"x"};
  }
  return rows;
}

// Handles what is already queued and returns without waiting for more, so leftover messages are
// not charged to the next timed fill.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Both fills expect empty lists, so clear() has to run before each of them.
class Scene {
 public:
  Scene() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZarnBenchParent";
    RegisterClassExW(&wc);
    parent_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                              0, 1000, 400, nullptr, nullptr, wc.hInstance, nullptr);
    // Without this the data update could run a width pass, work the plain list has no counterpart
    // for.
    lv.SetAutoWidthColumns(false);
    for (int c = 0; c < kCells; ++c) {
      TListColumnZarn* column = lv.Columns.Add();
      column->SetCaption(L"Column " + std::to_wstring(c));
      column->SetWidth(90);
    }
    TListViewZarnWin::CreateArgs args;
    args.parent = parent_;
    args.bounds = RECT{0, 0, 490, 400};
    lv.Loaded(args);
    lv.sort(false, 0, sAsc);

    plain_ = CreateWindowExW(0, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 500, 0, 490,
                             400, parent_, nullptr, nullptr, nullptr);
    SendMessageW(plain_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT,
                 LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kCells; ++c) {
      std::wstring caption = L"Column " + std::to_wstring(c);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = caption.data();
      column.cx = 90;
      SendMessageW(plain_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c),
                   reinterpret_cast<LPARAM>(&column));
    }
    Pump();
  }
  // The list's own window goes first, while its parent still exists. Destroying the parent then
  // takes the plain list with it, as its child.
  ~Scene() {
    lv.DestroyHandle();
    DestroyWindow(parent_);
  }

  void clear() {
    lv.clear();
    SendMessageW(plain_, LVM_DELETEALLITEMS, 0, 0);
    Pump();
  }

  void fillOurs(const std::vector<RowTexts>& rows) {
    lv.beginDataUpdate();
    std::vector<TValue> values(kCells);
    for (const RowTexts& row : rows) {
      for (int c = 0; c < kCells; ++c)
        values[static_cast<std::size_t>(c)] = TValue(row[static_cast<std::size_t>(c)]);
      lv.add(values);
    }
    lv.endDataUpdate(-1, -1, true);
    // Paints now if anything is invalid; otherwise the paint would wait for the next Pump, outside
    // the timing.
    UpdateWindow(lv.Handle());
  }

  void fillPlain(const std::vector<RowTexts>& rows) {
    SendMessageW(plain_, WM_SETREDRAW, FALSE, 0);
    int i = 0;
    for (const RowTexts& row : rows) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      // Row i lands at index i only because the list starts empty; the cell texts below are
      // addressed by the same index.
      item.iItem = i;
      item.pszText = const_cast<wchar_t*>(row[0].c_str());
      SendMessageW(plain_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      // Cell 0 came with the insert, so each row costs five messages: one insert and four texts.
      for (int c = 1; c < kCells; ++c) {
        LVITEMW sub{};
        sub.iSubItem = c;
        sub.pszText = const_cast<wchar_t*>(row[static_cast<std::size_t>(c)].c_str());
        SendMessageW(plain_, LVM_SETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&sub));
      }
      ++i;
    }
    SendMessageW(plain_, WM_SETREDRAW, TRUE, 0);
    // Nothing was drawn while redraw was off, so the whole client area is invalidated before the
    // single paint.
    InvalidateRect(plain_, nullptr, TRUE);
    UpdateWindow(plain_);
  }

  int oursCount() const {
    return static_cast<int>(SendMessageW(lv.Handle(), LVM_GETITEMCOUNT, 0, 0));
  }
  int plainCount() const { return static_cast<int>(SendMessageW(plain_, LVM_GETITEMCOUNT, 0, 0)); }

  TListViewZarnWin lv;

 private:
  HWND parent_ = nullptr;
  HWND plain_ = nullptr;
};

}  // namespace

// With a row count as its argument it measures that size once, without a target.
int main(int argc, char** argv) {
  // Registers the list-view class, which must exist before Scene creates its windows.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  bench::RatioReport report;
  Scene scene;
  struct Case {
    int rows;
    int repeats;
    double target;
  };
  // The smaller case must be at least 10 times faster or the exit code is 1; a target of 0 only
  // prints the ratio.
  std::vector<Case> cases{{100000, 3, 10}, {1000000, 1, 0}};
  if (argc > 1) cases = {{std::atoi(argv[1]), 1, 0}};
  for (const Case& c : cases) {
    const std::vector<RowTexts> rows = MakeRows(c.rows);
    int oursCount = 0;
    int plainCount = 0;
    const bench::PairTiming t = bench::TimePair(
        c.repeats, [&] { scene.clear(); },
        [&] {
          scene.fillPlain(rows);
          plainCount = scene.plainCount();
        },
        [&] {
          scene.fillOurs(rows);
          oursCount = scene.oursCount();
        });
    // Checks the last repeat's counts, so a fill that dropped rows cannot pass as a fast one.
    if (oursCount != c.rows || plainCount != c.rows) {
      std::printf("fill of %d rows: the lists hold %d and %d items\n", c.rows, oursCount,
                  plainCount);
      return 1;
    }
    report.add("list fill, " + std::to_string(c.rows) + " rows of five cells", t, c.target);
  }
  scene.clear();
  return report.exitCode();
}
