// Dragging in a real list with the mouse: selected rows dropped on a row land after it, a
// sorted list refuses with a hint, column drags and divider drags end once however they end,
// and a drag with no selected row shows no image.
#include <functional>
#include <string>
#include <vector>

#include "tests/win/list_window_fixture_win.h"
#include "tests/win/message_pump_win.h"

namespace listwin {
namespace {

// Sends mouse and keyboard messages to a real list window and its header, then compares what the
// native controls show with what the list object reports. Tests create their columns and rows
// first, because the points they press are computed from the laid-out cells and header items.
// pressAndMove leaves a drag open so that the state in the middle can be checked; drag, a release
// or an entry of endings() then finishes it. The resize and save counters keep growing within a
// test, so checks compare them with values taken just before a step.
class ListWindowDrag : public ListWindowTest {
 protected:
  // Tests that move the cursor put it back for the tests after them.
  void SetUp() override { GetCursorPos(&cursor_); }
  // The test framework runs this even when an ASSERT has stopped the test body early, so the
  // cursor is put back in that case too.
  void TearDown() override { SetCursorPos(cursor_.x, cursor_.y); }
  // Passing 0 for the rows gives an empty list, for a test that fills it anew in every case.
  void Make(bool multiSelect = true, int rows = 300) {
    lv.MultiSelect = multiSelect;
    MakeList({L"A", L"B"});
    AddRows(rows, 2);
  }
  POINT cellPoint(int row, int column) const {
    const TRect r = lv.cellRect(row, column);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The point is in the list's client coordinates. MAKELPARAM keeps 16 bits of each one, so -300
  // travels as 0xFED4 and is -300 again only when read as a signed value.
  void send(UINT msg, WPARAM keys, POINT p) {
    SendMessageW(list(), msg, keys, MAKELPARAM(p.x, p.y));
  }
  // Presses at `from`, moves in steps to `to` with the button held; the drag stays open.
  void pressAndMove(POINT from, POINT to, WPARAM keys = 0) {
    send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Pump();
    for (int step = 1; step <= 4; ++step) {
      // Multiplying before dividing keeps the integer steps even: a distance of 20 gives offsets
      // 5, 10, 15 and 20. Dividing step by 4 first would give 0 until the last step. The fourth
      // move lands exactly on `to`.
      const POINT p{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4};
      send(WM_MOUSEMOVE, MK_LBUTTON | keys, p);
    }
    Pump();
  }
  void drag(POINT from, POINT to) {
    pressAndMove(from, to);
    send(WM_LBUTTONUP, 0, to);
    Pump();
  }
  // Reads the first column through the window handle, not through the row objects, so a control
  // out of step with the list's data is noticed. Both ends are included: shown(0, 7) gives eight
  // texts.
  std::vector<std::wstring> shown(int first, int last) const {
    std::vector<std::wstring> out;
    for (int i = first; i <= last; ++i)
      out.push_back(ItemText(list(), i, 0));
    return out;
  }
  std::wstring hintText() {
    wchar_t text[128] = {};
    GetWindowTextW(lv.window().HintWindow().hwnd(), text, 128);
    return text;
  }
  HWND header() const { return lv.HeaderHandle(); }
  // The rectangle is in the header's own client coordinates. Tests reuse its x values for points
  // in the list only while the list isn't scrolled sideways; otherwise they map it first.
  RECT headerItem(int item) const {
    RECT r{};
    SendMessageW(header(), HDM_GETITEMRECT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&r));
    return r;
  }
  int shownWidth(int item) const {
    const RECT r = headerItem(item);
    return r.right - r.left;
  }
  // Drags the header's divider right of `item` to make the column `width` wide.
  void headerTrack(int item, int width) {
    // The new width is measured from the item's left edge, not added to the old one. For an item
    // 100 wide and a width of 130, the press is at left + 100 and the release at left + 130.
    const RECT r = headerItem(item);
    const int y = (r.top + r.bottom) / 2;
    SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right, y));
    SendMessageW(header(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.left + width, y));
    SendMessageW(header(), WM_LBUTTONUP, 0, MAKELPARAM(r.left + width, y));
    Pump();
  }
  void countResizes() {
    lv.OnColumnBeforeResize = [this](TListViewZarn&, int, bool) { ++beforeResize; };
    lv.OnColumnAfterResize = [this](TListViewZarn&, int) { ++afterResize; };
    // Tests check only that this count grew, while the count of finished resizes must match
    // exactly.
    lv.hooks.saveColumns = [this] { ++saves; };
  }
  // The ways a drag ends without a drop on the list.
  struct Ending {
    const char* name;
    std::function<void()> end;
  };
  // The entries capture the fixture and look up the window and the capture when they are called,
  // not when the vector is built, so one set works for a drag started later in the loop.
  std::vector<Ending> endings() {
    return {
        {"Escape",
         [this] {
           SendMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 1);
           // In a key-up message, bits 30 and 31 say that the key was down and is now being
           // released; the low word is the repeat count of 1.
           SendMessageW(list(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        // The release goes to the window holding the capture.
        {"dropped outside",
         [this] {
           // A drag begun on the header may have the header as its holder. GetCapture returns null
           // when no window of this thread has the capture, and the release then goes to the list.
           HWND holder = GetCapture() != nullptr ? GetCapture() : list();
           SendMessageW(holder, WM_LBUTTONUP, 0, MAKELPARAM(-300, 900));
         }},
        {"capture lost", [] { ReleaseCapture(); }},
    };
  }

  int beforeResize = 0, afterResize = 0, saves = 0;
  POINT cursor_{};

  bool controlSelected(int item) const {
    // Asks the native control for its own selection state, which is kept apart from the selected
    // flag of the row objects.
    return SendMessageW(list(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) != 0;
  }
};

TEST_F(ListWindowDrag, Rows5And6DroppedOnRow1EndAt2And3) {
  Make();
  lv.Rows->getRow(5)->setSelected(true);
  lv.Rows->getRow(6)->setSelected(true);
  Pump();
  std::vector<std::string> moves;
  lv.OnRowAfterDrag = [&](TListViewZarn&, tRow*, int oldPos, int newPos) {
    moves.push_back(std::to_string(oldPos) + ">" + std::to_string(newPos));
  };

  drag(cellPoint(5, 0), cellPoint(1, 0));

  EXPECT_FALSE(lv.Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(shown(0, 7), (std::vector<std::wstring>{L"r0c0", L"r1c0", L"r5c0", L"r6c0", L"r2c0",
                                                    L"r3c0", L"r4c0", L"r7c0"}));
  // The drop on row 1 inserts from position 2. Moving row 5 up to 2 shifts only rows 2 to 4, so
  // the second row is still at 6 when it moves to 3.
  EXPECT_EQ(moves, (std::vector<std::string>{"5>2", "6>3"}));
  EXPECT_EQ(lv.orignRows.getRow(2)->getColumn(0).txt(), L"r5c0");
  ASSERT_NE(lv.Selected(), nullptr);
  EXPECT_EQ(lv.Selected()->rowIndex(false), 3);
  EXPECT_TRUE(controlSelected(3));
  // Position 2 now holds r5c0, which was selected before the drop, yet the control is expected to
  // have only the last moved row, at 3, selected. Positions 5 and 6 must not keep the selection of
  // the rows that left them.
  for (int i : {1, 2, 5, 6})
    EXPECT_FALSE(controlSelected(i)) << i;
}

TEST_F(ListWindowDrag, RowsLandAtTheTopOverTheHeaderAndAtTheEndBelowTheRows) {
  struct Case {
    const char* name;
    // A function rather than a point, because the cases are set up before the list has its columns
    // and rows; the position is worked out after each refill.
    std::function<POINT()> drop;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"over the header",
       [this] {
         const RECT r = headerItem(0);
         return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
       },
       {L"r5c0", L"r6c0", L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0", L"r7c0", L"r8c0", L"r9c0"}},
      {"below the last row",
       [this] {
         const POINT last = cellPoint(9, 0);
         return POINT{last.x, last.y + 100};
       },
       {L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0", L"r7c0", L"r8c0", L"r9c0", L"r5c0", L"r6c0"}},
  };
  Make(true, 0);
  for (const Case& c : cases) {
    // The previous case left the rows reordered and selected, so each case starts from a fresh
    // list in the original order.
    lv.clear();
    AddRows(10, 2);
    lv.Rows->getRow(5)->setSelected(true);
    lv.Rows->getRow(6)->setSelected(true);
    Pump();
    drag(cellPoint(5, 0), c.drop());
    EXPECT_EQ(shown(0, 9), c.shown) << c.name;
  }
}

TEST_F(ListWindowDrag, InASortedListTheHintShowsAndNothingMoves) {
  Make();
  lv.sort(false, 1, sDesc);
  Pump();
  lv.Rows->getRow(5)->setSelected(true);
  Pump();
  // Taken after the sort, since the displayed order no longer starts with r0.
  const std::vector<std::wstring> before = shown(0, 9);
  int moves = 0;
  lv.OnRowAfterDrag = [&](TListViewZarn&, tRow*, int, int) { ++moves; };

  drag(cellPoint(5, 0), cellPoint(1, 0));

  EXPECT_EQ(hintText(), L"Drag and drop is not allowed when sorting is enabled.");
  EXPECT_TRUE(IsWindowVisible(lv.window().HintWindow().hwnd()));
  EXPECT_EQ(shown(0, 9), before);
  EXPECT_EQ(moves, 0);
  EXPECT_FALSE(lv.Dragging());
  EXPECT_NE(GetCapture(), list());
}

TEST_F(ListWindowDrag, ARowDragShowsTheSelectedRowsImageAndScrollsNearTheBottomEdge) {
  Make();
  lv.Rows->getRow(2)->setSelected(true);
  Pump();
  pressAndMove(cellPoint(2, 0), cellPoint(4, 0));
  ASSERT_TRUE(lv.Dragging());
  EXPECT_EQ(lv.DragType, TListViewZarn::drRow);
  EXPECT_EQ(GetCapture(), list());
  HIMAGELIST image = lv.window().DragImages();
  ASSERT_NE(image, nullptr);
  int width = 0, height = 0;
  ImageList_GetIconSize(image, &width, &height);
  const TRect row = lv.Rows->rect(2, irBounds);
  // With one row selected, the drag image has exactly the size of that row's bounds.
  EXPECT_EQ(width, row.width());
  EXPECT_EQ(height, row.height());
  ASSERT_NE(lv.window().AutoScrollTimer(), nullptr);

  // The cursor near the bottom edge: the rows scroll up under it.
  RECT frame{};
  GetWindowRect(list(), &frame);
  SetCursorPos((frame.left + frame.right) / 2, frame.bottom - 5);
  const int top = lv.TopItem();
  // The wait ends as soon as the top row changes; the limit only stops a list that never scrolls
  // from hanging the test, and the check below then fails.
  pumpUntil([&] { return lv.TopItem() > top; }, 3000);
  EXPECT_GT(lv.TopItem(), top);

  send(WM_LBUTTONUP, 0, POINT{-300, 900});
  Pump();
  EXPECT_FALSE(lv.Dragging());
  EXPECT_EQ(lv.window().DragImages(), nullptr);
  EXPECT_EQ(ItemText(list(), 2, 0), L"r2c0") << "dropped outside: nothing moves";
}

TEST_F(ListWindowDrag, ADragFromARowACtrlPressDeselectedHasNoImageAndMovesNothing) {
  Make();
  lv.Rows->getRow(4)->setSelected(true);
  Pump();
  pressAndMove(cellPoint(4, 0), cellPoint(1, 0), MK_CONTROL);
  EXPECT_EQ(lv.Selected(), nullptr) << "the Ctrl+press took the row out of the selection";
  // A drag still starts with nothing selected. It just has no image to show and no rows to move on
  // release.
  EXPECT_TRUE(lv.Dragging());
  EXPECT_EQ(lv.window().DragImages(), nullptr);
  send(WM_LBUTTONUP, MK_CONTROL, cellPoint(1, 0));
  Pump();
  EXPECT_FALSE(lv.Dragging());
  EXPECT_EQ(shown(0, 5),
            (std::vector<std::wstring>{L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0", L"r5c0"}));
}

TEST_F(ListWindowDrag, ADividerDragBelowTheRowsEndedAnyWayLeavesNoBatchOpenAndTheNextResizeCounts) {
  Make(true, 5);
  countResizes();
  // The drag below goes narrower than this minimum, so its end has a limit to apply.
  lv.Columns[0]->SetMinWidth(40);
  Pump();
  const int y = cellPoint(4, 0).y + 100;  // below the rows
  for (const Ending& e : endings()) {
    lv.Columns[0]->SetWidth(100);
    Pump();
    // The counts are read after the width is reset, so that SetWidth can't be mistaken for a
    // resize made by the drag.
    const int before = beforeResize, after = afterResize, savesAtStart = saves;
    const RECT r = headerItem(0);
    // The press is 2 pixels inside the divider and the mouse ends 10 pixels from the left edge, a
    // shift of 12 - 100 = -88. The column is therefore shown 12 wide during the drag, and 40 once
    // it ends.
    pressAndMove(POINT{r.right - 2, y}, POINT{r.left + 10, y});
    ASSERT_TRUE(lv.Dragging()) << e.name;
    EXPECT_EQ(lv.DragType, TListViewZarn::drColumnDivider) << e.name;
    EXPECT_TRUE(lv.columnsUpdating()) << e.name;
    EXPECT_EQ(shownWidth(0), 12) << e.name << ": the column follows the mouse";
    e.end();
    Pump();
    EXPECT_FALSE(lv.Dragging()) << e.name;
    EXPECT_FALSE(lv.columnsUpdating()) << e.name;
    EXPECT_EQ(beforeResize, before + 1) << e.name;
    EXPECT_EQ(afterResize, after + 1) << e.name;
    EXPECT_EQ(shownWidth(0), 40) << e.name << ": kept within its limits";
    EXPECT_EQ(lv.Columns[0]->Width(), 40) << e.name;
    EXPECT_GT(saves, savesAtStart) << e.name;
    // The next resize is applied, reported and saved.
    const int savesBefore = saves;
    headerTrack(0, 130);
    EXPECT_EQ(shownWidth(0), 130) << e.name;
    EXPECT_EQ(lv.Columns[0]->Width(), 130) << e.name;
    EXPECT_EQ(afterResize, after + 2) << e.name;
    EXPECT_GT(saves, savesBefore) << e.name;
  }
  // Dropped on the list, the column takes the width at the drop, or the width the drag showed
  // when it ended elsewhere; either is saved.
  struct End {
    const char* name;
    std::function<void(POINT)> end;
    int width;
  } ends[] = {
      {"dropped on the list", [this](POINT at) { send(WM_LBUTTONUP, 0, at); }, 170},
      {"Escape", [this](POINT) { SendMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 1); }, 170},
  };
  for (const End& e : ends) {
    lv.Columns[0]->SetWidth(130);
    Pump();
    const int savesBefore = saves, after = afterResize;
    const RECT r = headerItem(0);
    // From right - 2 to right + 38 is a shift of 40, so 130 becomes 170. Escape expects the same
    // 170: it ends the drag without going back to the old width.
    const POINT at{r.right + 38, y};
    pressAndMove(POINT{r.right - 2, y}, at);
    e.end(at);
    Pump();
    EXPECT_FALSE(lv.columnsUpdating()) << e.name;
    EXPECT_EQ(shownWidth(0), e.width) << e.name;
    EXPECT_EQ(lv.Columns[0]->Width(), e.width) << e.name;
    EXPECT_EQ(afterResize, after + 1) << e.name;
    EXPECT_GT(saves, savesBefore) << e.name;
  }
}

TEST_F(ListWindowDrag, AColumnDragEndedAnyWayLeavesNoBatchOpenAndTheNextResizeCounts) {
  Make(true, 5);
  countResizes();
  std::vector<std::pair<int, int>> moved;
  lv.OnColumnAfterDrag = [&](TListViewZarn&, int from, int to) { moved.push_back({from, to}); };
  const int y = cellPoint(4, 0).y + 100;
  const RECT a = headerItem(0), b = headerItem(1);
  struct Road {
    const char* name;
    std::function<void()> start;
  } roads[] = {
      {"dragged in the list",
       [&] {
         pressAndMove(POINT{(a.left + a.right) / 2, y}, POINT{b.left + 20, y});
       }},
      {"dragged by its header item",
       [&] {
         const int hy = (a.top + a.bottom) / 2;
         SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((a.left + a.right) / 2, hy));
         // With columns 100 wide, x runs from 50 to 120 in steps of 10, from the middle of the
         // first item to 20 pixels inside the second.
         for (int x = (a.left + a.right) / 2; x <= b.left + 20; x += 10)
           SendMessageW(header(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, hy));
         Pump();
       }},
  };
  for (const Road& road : roads) {
    for (const Ending& e : endings()) {
      const std::string name = std::string(road.name) + ", " + e.name;
      const int after = afterResize;
      road.start();
      EXPECT_EQ(lv.dragColumn, 0) << name;
      e.end();
      Pump();
      EXPECT_FALSE(lv.Dragging()) << name;
      EXPECT_FALSE(lv.columnsUpdating()) << name;
      // The mouse was over the second column when the drag ended, but without a drop on the list
      // no column may move.
      EXPECT_TRUE(moved.empty()) << name;
      EXPECT_EQ(HeaderText(header(), 0), L"A") << name;
      EXPECT_EQ(GetCapture(), nullptr) << name;
      const int savesBefore = saves;
      headerTrack(0, 120);
      EXPECT_EQ(shownWidth(0), 120) << name;
      EXPECT_EQ(afterResize, after + 1) << name;
      EXPECT_GT(saves, savesBefore) << name;
      // Undoes the resize to 120, so that the rectangles a and b, read once before the loops,
      // still fit the header in the next round.
      lv.Columns[0]->SetWidth(100);
      Pump();
    }
  }
  // Dropped on the second column, the first moves there.
  pressAndMove(POINT{(a.left + a.right) / 2, y}, POINT{b.left + 20, y});
  send(WM_LBUTTONUP, 0, POINT{b.left + 20, y});
  Pump();
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(HeaderText(header(), 1), L"A");
  EXPECT_FALSE(lv.columnsUpdating());
}

TEST_F(ListWindowDrag, ADragTheControlReportsStartsOnceAndTheMovesAfterItAreTheDrags) {
  Make();
  lv.Rows->getRow(5)->setSelected(true);
  lv.Rows->getRow(6)->setSelected(true);
  Pump();
  int starts = 0;
  lv.OnStartDrag = [&](TListViewZarn&) { ++starts; };
  const POINT from = cellPoint(5, 0), to = cellPoint(1, 0);
  send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  // Windows' control detects the drag inside the press and reports it to the parent, with the
  // cursor already moved away.
  POINT screen{from.x, from.y + 30};
  ClientToScreen(list(), &screen);
  SetCursorPos(screen.x, screen.y);
  NMLISTVIEW began{};
  began.hdr.hwndFrom = list();
  began.hdr.idFrom = 100;
  began.hdr.code = LVN_BEGINDRAG;
  began.iItem = 5;
  began.ptAction = from;
  // Sent to the parent, where a list view reports its notifications. The action point is the
  // press, although the cursor is by now 30 pixels lower.
  SendMessageW(parent.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&began));
  ASSERT_TRUE(lv.Dragging());
  EXPECT_EQ(lv.DragType, TListViewZarn::drRow);
  EXPECT_EQ(GetCapture(), list());
  send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x, from.y + 40});
  // A second report during the open drag must be ignored, so the start event is still counted
  // once.
  SendMessageW(parent.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&began));
  EXPECT_EQ(starts, 1);

  send(WM_MOUSEMOVE, MK_LBUTTON, to);
  send(WM_LBUTTONUP, 0, to);
  Pump();
  EXPECT_FALSE(lv.Dragging());
  EXPECT_EQ(shown(0, 4), (std::vector<std::wstring>{L"r0c0", L"r1c0", L"r5c0", L"r6c0", L"r2c0"}));
}

TEST_F(ListWindowDrag, InAListScrolledSidewaysADividerDragResizesTheColumnShownUnderThePress) {
  lv.MultiSelect = true;
  MakeList({L"A", L"B", L"C", L"D", L"E"}, 150);  // 750 pixels in 640: the list scrolls
  AddRows(5, 5);
  SendMessageW(list(), LVM_SCROLL, 130, 0);
  Pump();
  ASSERT_GT(lv.control()->ScrollPosition().x, 0);
  // Header item 1 where the list shows it.
  RECT shown = headerItem(1);
  // Scrolling shifts the header inside the list, so its item coordinates must be converted before
  // they serve as a press point in the list.
  MapWindowPoints(header(), list(), reinterpret_cast<POINT*>(&shown), 2);
  const int y = cellPoint(4, 0).y + 100;
  pressAndMove(POINT{shown.right - 2, y}, POINT{shown.right + 28, y});
  ASSERT_TRUE(lv.Dragging());
  EXPECT_EQ(lv.DragType, TListViewZarn::drColumnDivider);
  EXPECT_EQ(lv.dragColumn, 1);
  send(WM_LBUTTONUP, 0, POINT{shown.right + 28, y});
  Pump();
  // The mouse moved 30 pixels, from right - 2 to right + 28, which takes 150 to 180. The first
  // column is checked as well, to show that the press wasn't matched to a neighbour.
  EXPECT_EQ(lv.Columns[1]->Width(), 180);
  EXPECT_EQ(lv.Columns[0]->Width(), 150);
}

TEST_F(ListWindowDrag, ARowDragStopsAWaitingEditAndHidesAnOpenEditor) {
  Make();
  lv.Columns[0]->SetEdit(true);
  lv.Rows->getRow(5)->setSelected(true);
  Pump();
  lv.EditInterval = 60;
  pressAndMove(cellPoint(5, 0), cellPoint(1, 0));
  ASSERT_TRUE(lv.Dragging());
  pumpFor(250);
  EXPECT_FALSE(lv.Editor.visible()) << "the wait ended with the drag";
  send(WM_LBUTTONUP, 0, cellPoint(1, 0));
  // Waits past the edit interval a second time, since the release could also have started an edit.
  pumpFor(250);
  EXPECT_FALSE(lv.Editor.visible());
  EXPECT_EQ(ItemText(list(), 2, 0), L"r5c0");

  lv.EditInterval = 0;
  // Position 2 holds the row just dropped there. With an interval of 0 this click opens the editor
  // at once, which gives the next drag an open editor to hide.
  send(WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(2, 0));
  send(WM_LBUTTONUP, 0, cellPoint(2, 0));
  Pump();
  ASSERT_TRUE(lv.Editor.visible()) << "opened by the press";
  pressAndMove(cellPoint(2, 0), cellPoint(6, 0));
  EXPECT_TRUE(lv.Dragging());
  EXPECT_FALSE(lv.Editor.visible());
  send(WM_LBUTTONUP, 0, cellPoint(6, 0));
  Pump();
}

TEST_F(ListWindowDrag, AHeaderTrackEndedWithoutItsEndNotificationKeepsAndSavesItsWidth) {
  Make(true, 5);
  countResizes();
  for (const Ending& e : endings()) {
    lv.Columns[0]->SetWidth(100);
    Pump();
    const int savesBefore = saves, after = afterResize;
    const RECT r = headerItem(0);
    const int y = (r.top + r.bottom) / 2;
    // Written out instead of using headerTrack, which always releases on the header; here the
    // ending must come from the list of endings.
    SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right, y));
    SendMessageW(header(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.left + 70, y));
    e.end();
    Pump();
    EXPECT_FALSE(lv.columnsUpdating()) << e.name;
    EXPECT_EQ(afterResize, after + 1) << e.name;
    // Compared with the header's width rather than a fixed 70, because a release far outside can
    // leave another width than Escape does. What matters is that the column and its header agree.
    EXPECT_EQ(lv.Columns[0]->Width(), shownWidth(0)) << e.name;
    EXPECT_GT(saves, savesBefore) << e.name;
  }
}

}  // namespace
}  // namespace listwin
