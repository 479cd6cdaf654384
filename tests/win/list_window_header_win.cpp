// The header drives the list: a click sorts through the column's cycle, a divider drag resizes
// within the column's limits however the drag ends, and a divider double-click toggles the
// column's automatic content width with a hint.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

// Plays mouse messages into the header of a real list and checks what the list makes of them: row
// order, column widths, events and hints. Each test calls Make first, which fills the list and
// connects the counters, then acts through the header and compares the control's own answers with
// the column objects. Tests that repeat an action note the counters beforehand and check the
// difference, since the counts run on through the whole test.
constexpr int kRows = 300;

class ListWindowHeader : public ListWindowTest {
 protected:
  // Column "Name" holds n000 ... n299 in a scrambled order, "Value" the row's position.
  void Make(bool autoWidth = false) {
    MakeList({L"Name", L"Value"}, 100, autoWidth);
    lv.beginDataUpdate();
    for (int r = 0; r < kRows; ++r) {
      wchar_t name[8];
      // 37 and 300 share no factor, so each number from 0 to 299 comes up exactly once: row 1
      // gives n037, row 9 gives 333 % 300, so n033. Without duplicates a sorted list has only one
      // right order.
      swprintf(name, 8, L"n%03d", (r * 37) % kRows);
      lv.add({TValue(std::wstring(name)), TValue(std::to_wstring(r))});
    }
    lv.endDataUpdate(-1, -1, true);
    // Connected after the columns and rows are in, so the calls above add nothing to the records.
    lv.OnColumnClick = [this](TListViewZarn&, TListColumnZarn* column) {
      clicked.push_back(lv.Columns.IndexOf(column));
    };
    lv.OnColumnBeforeResize = [this](TListViewZarn&, int, bool) { ++beforeResize; };
    lv.OnColumnAfterResize = [this](TListViewZarn&, int) { ++afterResize; };
    lv.hooks.saveColumns = [this] { ++saves; };
    Pump();
  }
  HWND header() const { return lv.HeaderHandle(); }
  RECT itemRect(int item) const {
    RECT r{};
    SendMessageW(header(), HDM_GETITEMRECT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&r));
    return r;
  }
  int headerWidth(int item) const {
    const RECT r = itemRect(item);
    return r.right - r.left;
  }
  void send(UINT msg, WPARAM keys, int x, int y) {
    // Goes straight to the header's window procedure in client coordinates. The thread's key state
    // does not change, so held buttons have to be passed in keys.
    SendMessageW(header(), msg, keys, MAKELPARAM(x, y));
  }
  void clickItem(int item) {
    const RECT r = itemRect(item);
    // The middle keeps the press clear of the dividers at the item's edges, where it would start a
    // resize instead of a click.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
    Pump();
  }
  // Presses the divider right of `item` and moves it to `x`; the track stays open.
  void startTrack(int item, int x) {
    const RECT r = itemRect(item);
    const int y = (r.top + r.bottom) / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, r.right, y);
    send(WM_MOUSEMOVE, MK_LBUTTON, x, y);
  }
  void track(int item, int width) {
    const RECT r = itemRect(item);
    // The drag starts on the right edge itself, so the pointer's distance from the left edge is
    // the width asked for: with left at 0 and width 130 the button is released at x 130.
    startTrack(item, r.left + width);
    send(WM_LBUTTONUP, 0, r.left + width, (r.top + r.bottom) / 2);
    Pump();
  }
  // The names of the first rows as the control shows them.
  std::vector<std::wstring> shownNames(int n = 4) const {
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i)
      out.push_back(ItemText(list(), i, 0));
    return out;
  }

  std::vector<int> clicked;
  int beforeResize = 0, afterResize = 0, saves = 0;
};

TEST_F(ListWindowHeader, AClickCyclesAscendingDescendingUnsortedAndTheRowsFollow) {
  Make();
  const std::vector<std::wstring> unsorted = shownNames();
  // Row 1 holds 1 * 37, which proves the list starts in insertion order and not already sorted.
  ASSERT_EQ(unsorted[1], L"n037");
  const std::vector<std::wstring> asc{L"n000", L"n001", L"n002", L"n003"};
  const std::vector<std::wstring> desc{L"n299", L"n298", L"n297", L"n296"};
  // The steps share one list, so each starts from the state the last one left; the fourth shows
  // that the cycle begins again after unsorted.
  struct Step {
    tsorted sorted;
    std::vector<std::wstring> names;
  } steps[] = {{sAsc, asc}, {sDesc, desc}, {sNone, unsorted}, {sAsc, asc}};
  int clicks = 0;
  for (const Step& step : steps) {
    clickItem(0);
    ++clicks;
    EXPECT_EQ(lv.Columns[0]->Sorted(), step.sorted) << clicks;
    EXPECT_EQ(shownNames(), step.names) << clicks;
    // The component's own row 0 has to follow the sort as well as the text the control shows.
    EXPECT_EQ(lv.getCell(0, 0), step.names[0]) << clicks;
  }
  EXPECT_EQ(clicked, std::vector<int>(4, 0));
}

TEST_F(ListWindowHeader, ACtrlClickAddsTheColumnToTheSort) {
  Make();
  clickItem(1);
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit marks a key as down in this thread's key table. The click message carries no
  // MK_CONTROL, so the table is the only sign of Ctrl, and it must be cleared before the last
  // click.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  clickItem(0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  ASSERT_EQ(lv.sortColumns.size(), 2u);
  // The column clicked first stays the leading sort key; the one added with Ctrl comes after it.
  EXPECT_EQ(lv.sortColumns[0], lv.Columns[1]);
  EXPECT_EQ(lv.sortColumns[1], lv.Columns[0]);
  clickItem(0);  // without Ctrl: the column alone
  ASSERT_EQ(lv.sortColumns.size(), 1u);
  EXPECT_EQ(lv.sortColumns[0], lv.Columns[0]);
}

TEST_F(ListWindowHeader, WithoutUserSortAClickOnlyReportsTheColumn) {
  Make();
  lv.AllowUserSort = false;
  const std::vector<std::wstring> unsorted = shownNames();
  clickItem(1);
  clickItem(0);
  EXPECT_EQ(shownNames(), unsorted);
  EXPECT_EQ(lv.Columns[0]->Sorted(), sNone);
  EXPECT_TRUE(lv.sortColumns.empty());
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

TEST_F(ListWindowHeader, ADividerDragStaysWithinTheColumnsLimits) {
  Make();
  struct Case {
    // A limit of 0 means none: with both at 0 a drag to 400 gives 400, while a maximum of 150 cuts
    // the same drag to 150.
    int minWidth, maxWidth, dragTo, width;
  } cases[] = {{60, 0, 10, 60}, {0, 150, 400, 150}, {0, 0, 400, 400}, {60, 150, 120, 120}};
  for (const Case& c : cases) {
    lv.Columns[0]->SetMinWidth(c.minWidth);
    lv.Columns[0]->SetMaxWidth(c.maxWidth);
    // Undoes the width left by the previous case. 100 lies within the limits of every case, so the
    // drag alone meets them.
    lv.Columns[0]->SetWidth(100);
    Pump();
    // Taken after the width was set by code, so only the drag is counted.
    const int after = afterResize;
    track(0, c.dragTo);
    EXPECT_EQ(headerWidth(0), c.width) << c.dragTo;
    EXPECT_EQ(lv.Columns[0]->Width(), c.width) << c.dragTo;
    EXPECT_EQ(afterResize, after + 1) << c.dragTo;
    EXPECT_FALSE(lv.columnsUpdating()) << c.dragTo;
  }
  // Over all cases, every announced resize was also completed.
  EXPECT_EQ(beforeResize, afterResize);
}

TEST_F(ListWindowHeader, ATrackEndedAnyWayLeavesNoBatchOpenAndTheNextResizeCounts) {
  Make();
  lv.Columns[0]->SetMinWidth(40);
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"Escape",
       [&] {
         // Escape goes to the list window, not to the header that is being dragged.
         SendMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 1);
         SendMessageW(list(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
       }},
      {"dropped outside", [&] { send(WM_LBUTTONUP, 0, -300, 900); }},
      {"capture lost", [&] { ReleaseCapture(); }},
  };
  for (const Case& c : cases) {
    const int before = beforeResize, after = afterResize;
    // Asks for a width of 10, below the minimum of 40, so the limit has to hold even when the drag
    // is broken off.
    startTrack(0, itemRect(0).left + 10);
    EXPECT_TRUE(lv.columnsUpdating()) << c.name;
    c.end();
    Pump();
    EXPECT_FALSE(lv.columnsUpdating()) << c.name;
    EXPECT_EQ(beforeResize, before + 1) << c.name;
    EXPECT_EQ(afterResize, after + 1) << c.name;
    // Only the lower bound is checked, as the three endings need not leave the same width.
    EXPECT_GE(headerWidth(0), 40) << c.name;
    // The next drag is applied, reported and saved.
    const int savesBefore = saves;
    track(0, 130);
    EXPECT_EQ(headerWidth(0), 130) << c.name;
    EXPECT_EQ(lv.Columns[0]->Width(), 130) << c.name;
    EXPECT_EQ(afterResize, after + 2) << c.name;
    EXPECT_GT(saves, savesBefore) << c.name;
  }
}

TEST_F(ListWindowHeader, ADividerDoubleClickTogglesContentWidthWithAHint) {
  Make(true);
  lv.Columns[0]->SetCaption(L"Text");
  // The default of column "Value" is itself fitted to its content.
  lv.column2default(lv.Columns[1])->AutoWidth = aContent;
  lv.Columns[1]->SetAutoWidth(aContent);
  // The cases build on each other: column 0 goes on and off again, column 1 starts fitted and goes
  // off and on. Switching off gives aScale even for column 1, whose default is aContent.
  struct Case {
    int item;
    tAutoWidth mode;
    const wchar_t* hint;
  } cases[] = {
      {0, aContent, L"AutoContent ON for column \"Text\""},
      {0, aScale, L"AutoContent OFF for column \"Text\""},
      {1, aScale, L"AutoContent OFF for column \"Value\""},
      {1, aContent, L"AutoContent ON for column \"Value\""},
  };
  for (const Case& c : cases) {
    const int savesBefore = saves;
    const RECT r = itemRect(c.item);
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, r.right, (r.top + r.bottom) / 2);
    send(WM_LBUTTONUP, 0, r.right, (r.top + r.bottom) / 2);
    Pump();
    EXPECT_EQ(lv.Columns[c.item]->AutoWidth(), c.mode) << c.hint;
    HWND hint = lv.window().HintWindow().hwnd();
    // Stops the test here, since the text and visibility checks below need a window.
    ASSERT_NE(hint, nullptr);
    wchar_t text[128] = {};
    GetWindowTextW(hint, text, 128);
    EXPECT_STREQ(text, c.hint);
    EXPECT_TRUE(IsWindowVisible(hint)) << c.hint;
    EXPECT_GT(saves, savesBefore) << c.hint;
  }
}

TEST_F(ListWindowHeader, WithoutAutomaticWidthsADividerDoubleClickFitsTheContentOnce) {
  Make(false);
  lv.setCell(7, 0, L"a rather long name that does not fit");
  // Far too narrow for the long text in row 7, so a width above 150 can only come from the
  // double-click.
  lv.Columns[0]->SetWidth(40);
  Pump();
  const RECT r = itemRect(0);
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, r.right, (r.top + r.bottom) / 2);
  send(WM_LBUTTONUP, 0, r.right, (r.top + r.bottom) / 2);
  Pump();
  EXPECT_GT(headerWidth(0), 150);
  EXPECT_EQ(headerWidth(0), lv.measureColumnWidth(0, aContent));
  // The mode is still aScale: the width was fitted once and does not go on following the content.
  EXPECT_EQ(lv.Columns[0]->AutoWidth(), aScale);
}

// A header font of its own, set as the settings dialog sets it: the header is at once as tall
// as its font needs (as tall as the header lays itself out for it), larger or smaller, and the
// rows start below it.
TEST_F(ListWindowHeader, AHeaderFontOfItsOwnGetsAHeaderOfItsHeightAtOnce) {
  Make();
  int moves = 0;
  lv.window().OnWindowPosChanged = [&](TListViewZarn&, WINDOWPOS&) { ++moves; };
  lv.SetHeaderFontEnable(true);
  for (int height : {-11, -22, -34, -16}) {
    TFontData font;
    font.assignFrom(lv.HeaderFontEnabled);
    font.height = height;
    lv.SetHeaderFont(font);
    Pump();
    RECT client{};
    GetClientRect(list(), &client);
    WINDOWPOS wanted{};
    HDLAYOUT layout{&client, &wanted};
    SendMessageW(header(), HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    RECT shown{};
    GetWindowRect(header(), &shown);
    const int shownHeight = shown.bottom - shown.top;
    EXPECT_EQ(shownHeight, wanted.cy) << height;
    // Tall enough for the captions' letters.
    HDC dc = GetDC(header());
    const auto shownFont = reinterpret_cast<HFONT>(SendMessageW(header(), WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, shownFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(header(), dc);
    EXPECT_GE(shownHeight, metrics.tmHeight) << height;
    RECT firstRow{};
    firstRow.left = LVIR_BOUNDS;
    SendMessageW(list(), LVM_GETITEMRECT, static_cast<WPARAM>(ListView_GetTopIndex(list())),
                 reinterpret_cast<LPARAM>(&firstRow));
    EXPECT_GE(firstRow.top, shownHeight) << height;
  }
  // The list did not move: its owner heard of nothing.
  EXPECT_EQ(moves, 0);
}

}  // namespace
}  // namespace listwin
