// Dragging in the list without a window: the kind of drag a press and a movement make, where
// dropped rows and columns land, and a divider drag's track closing once however it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

// Ten rows "0" ... "9" under three columns 100 pixels wide (the fake's header).
struct DragScene : ListScene {
  // Each cell in the first column holds its row's starting index, so the texts shown after a drop
  // read directly as the new order.
  DragScene() : ListScene({L"A", L"B", L"C"}) {
    std::vector<std::vector<std::wstring>> texts;
    for (int r = 0; r < 10; ++r)
      texts.push_back({std::to_wstring(r), L"b", L"c"});
    rows(texts);
    lv.showHintInCenter = [this](const std::wstring& text, int ms) {
      hints.push_back(text + L"/" + std::to_wstring(ms));
    };
    lv.OnColumnBeforeResize = [this](TListViewZarn&, int, bool) { ++beforeResize; };
    lv.OnColumnAfterResize = [this](TListViewZarn&, int column) { afterResize.push_back(column); };
    lv.OnColumnBeforeDrag = [this](TListViewZarn&, int column, bool) {
      beforeDrag.push_back(column);
    };
  }
  // A left press at (x, y) on `row` (-1 none) in shown column `column`.
  void press(int x, int y, int row, int column) {
    // Only the click record is written and no message is sent. DoStartDrag takes the start of the
    // drag from this record and gets just the present mouse position as its argument.
    lv.clickInfo.pt = TPoint{x, y};
    lv.clickInfo.row = row;
    lv.clickInfo.column = column;
  }
  std::vector<std::wstring> hints;
  int beforeResize = 0;
  std::vector<int> afterResize;
  std::vector<int> beforeDrag;
};

TEST(ListDragDrop, DroppedRowsLandAfterTheTargetInTheOrderTheyWereSelected) {
  struct Case {
    const char* name;
    std::vector<int> selected;  // in the order of selection
    // An index into the order before the drop, with -1 for the place in front of the first row. In
    // the case "down", rows 2 and 3 go after row 7 and end at 6 and 7, because their own leaving
    // moves row 7 up to 5.
    int target;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"up", {5, 6}, 1, {L"0", L"1", L"5", L"6", L"2", L"3", L"4", L"7", L"8", L"9"}},
      {"down", {2, 3}, 7, {L"0", L"1", L"4", L"5", L"6", L"7", L"2", L"3", L"8", L"9"}},
      {"onto the first selected",
       {2, 3},
       2,
       {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
      {"onto the last selected",
       {2, 3},
       3,
       {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
      {"at the end", {1, 4}, 9, {L"0", L"2", L"3", L"5", L"6", L"7", L"8", L"9", L"1", L"4"}},
      {"in front of all", {4, 7}, -1, {L"4", L"7", L"0", L"1", L"2", L"3", L"5", L"6", L"8", L"9"}},
      {"apart, from both sides",
       {8, 0},
       4,
       {L"1", L"2", L"3", L"4", L"8", L"0", L"5", L"6", L"7", L"9"}},
      {"apart, selected upwards",
       {5, 1},
       3,
       {L"0", L"2", L"3", L"5", L"1", L"4", L"6", L"7", L"8", L"9"}},
  };
  for (const Case& c : cases) {
    DragScene s;
    // Holds the rows themselves, since their indexes change with the drop.
    std::vector<tRow*> picked;
    for (int i : c.selected) {
      picked.push_back(s.lv.Rows->getRow(i));
      picked.back()->setSelected(true);
    }
    ASSERT_EQ(s.lv.SelCount(), static_cast<int>(c.selected.size())) << c.name;
    std::vector<tRow*> reported;
    s.lv.OnRowAfterDrag = [&](TListViewZarn& lv, tRow* row, int oldPos, int newPos) {
      reported.push_back(row);
      // Checked while the event runs, so the reported position must be true at that moment for
      // each row, not just after the last one has moved.
      EXPECT_EQ(lv.Rows->getRow(newPos), row) << c.name << " " << oldPos;
    };

    s.lv.dropRows(c.target);

    EXPECT_EQ(s.shown(), c.shown) << c.name;
    EXPECT_EQ(reported, picked) << c.name;
    EXPECT_FALSE(s.lv.dataUpdating()) << c.name;
    // The last selected row stays selected and focused where it landed, in the control too.
    const int at = picked.back()->rowIndex(false);
    ASSERT_EQ(s.lv.SelCount(), 1) << c.name;
    EXPECT_EQ(s.lv.Selected(), picked.back()) << c.name;
    EXPECT_EQ(s.control.state(at), lvis::kSelected | lvis::kFocused) << c.name;
    // The control keeps its states by item index, so a moved row can leave a selection behind at
    // its old place. In the case "up" the last selected row ends at 3, and items 2, 5 and 6 must
    // be clear.
    for (int i = 0; i < s.lv.count(); ++i) {
      const unsigned expected = i == at ? lvis::kSelected : 0u;
      EXPECT_EQ(s.control.state(i) & lvis::kSelected, expected) << c.name << " " << i;
    }
  }
}

TEST(ListDragDrop, NothingMovesInASortedListOrWithoutASelection) {
  DragScene s;
  s.lv.dropRows(3);
  EXPECT_EQ(s.shown()[0], L"0");
  // The first drop failed for want of a selection. From here a row is selected, so the sorting is
  // the only thing left to stop the move.
  s.lv.sort(false, 0, sDesc);
  const std::vector<std::wstring> sortedOrder = s.shown();
  s.lv.Rows->getRow(7)->setSelected(true);
  s.lv.dropRows(0);
  EXPECT_EQ(s.shown(), sortedOrder);
}

// Closeness to a column edge is looked at before the direction. With columns 100 wide the
// tolerance is 7 pixels: a press at 95 is 5 from the right edge of column 0, and one at 205 is 5
// past the left edge of column 2, which is the divider of column 1. At x 3 there is no column
// before the first, so the column itself is dragged. Elsewhere on a row, the larger of the two
// movements decides: 3 across and 24 down drags the row.
TEST(ListDragDrop, APressAndAMovementMakeTheirKindOfDrag) {
  struct Case {
    const char* name;
    TPoint press;
    int row, column;
    TPoint now;
    bool started;
    TListViewZarn::tDragType type;
    int dragColumn;
  } cases[] = {
      {"mostly down from a row", {50, 56}, 3, 0, {53, 80}, true, TListViewZarn::drRow, -1},
      {"mostly sideways from a row", {150, 56}, 3, 1, {180, 60}, true, TListViewZarn::drColumn, 1},
      {"below the rows", {150, 300}, -1, 1, {150, 330}, true, TListViewZarn::drColumn, 1},
      {"near a right edge", {95, 300}, -1, 0, {120, 300}, true, TListViewZarn::drColumnDivider, 0},
      {"near a left edge: the previous column",
       {205, 56},
       3,
       2,
       {230, 58},
       true,
       TListViewZarn::drColumnDivider,
       1},
      {"near the first column's left edge",
       {3, 300},
       -1,
       0,
       {30, 300},
       true,
       TListViewZarn::drColumn,
       0},
      {"no row, no column", {400, 300}, -1, -1, {430, 300}, false, TListViewZarn::drColumn, -1},
  };
  for (const Case& c : cases) {
    DragScene s;
    // Cleared first, so that the column read below was set by this drag.
    s.lv.dragColumn = -1;
    s.press(c.press.x, c.press.y, c.row, c.column);
    EXPECT_EQ(s.lv.DoStartDrag(c.now), c.started) << c.name;
    EXPECT_EQ(s.lv.Dragging(), c.started) << c.name;
    // For a refused drag the type and the column in the table are mere fillers and are not
    // compared.
    if (!c.started) continue;
    EXPECT_EQ(s.lv.DragType, c.type) << c.name;
    if (c.type == TListViewZarn::drRow) continue;
    EXPECT_EQ(s.lv.dragColumn, c.dragColumn) << c.name;
    const bool divider = c.type == TListViewZarn::drColumnDivider;
    // A divider drag opens a column batch at its start and holds it until the drag ends, while a
    // column drag opens none.
    EXPECT_EQ(s.lv.columnsUpdating(), divider) << c.name;
    EXPECT_EQ(s.beforeResize, divider ? 1 : 0) << c.name;
    EXPECT_EQ(s.beforeDrag, divider ? std::vector<int>{} : std::vector<int>{c.column}) << c.name;
    // The column follows the mouse from the width it had at the press.
    if (divider) {
      // Asking with the press position itself must give the starting width. If the distance
      // between mouse and edge were lost, the column would jump at the first movement.
      EXPECT_EQ(s.lv.dividerWidth(c.press.x), 100) << c.name;
    }
  }
}

TEST(ListDragDrop, RefusedDragsLeaveNothingStarted) {
  struct Case {
    const char* name;
    std::function<void(DragScene&)> setUp;
    bool sortedHint;
  } cases[] = {
      {"rows may not be dragged", [](DragScene& s) { s.lv.DragRows = false; }, false},
      {"sorted", [](DragScene& s) { s.lv.sort(false, 1, sAsc); }, true},
      {"designing", [](DragScene& s) { s.lv.designing = true; }, false},
  };
  for (const Case& c : cases) {
    DragScene s;
    c.setUp(s);
    // Without the setup this would start a row drag, 2 pixels across and 34 down from a row, so a
    // refusal comes from the setup alone.
    s.press(50, 56, 3, 0);
    EXPECT_FALSE(s.lv.DoStartDrag(TPoint{52, 90})) << c.name;
    EXPECT_FALSE(s.lv.Dragging()) << c.name;
    // Only the sorted list explains its refusal. The number after the slash is the time in
    // milliseconds passed to the hint.
    EXPECT_EQ(s.hints, c.sortedHint
                           ? std::vector<std::wstring>{L"Drag and drop is not allowed when "
                                                       L"sorting is enabled./3000"}
                           : std::vector<std::wstring>{})
        << c.name;
  }
  DragScene s;
  s.lv.SetDragColumns(false);
  // The press is 50 pixels from both edges and moves sideways, so it asks for a column drag and
  // not for a divider. The event before a drag must stay silent too.
  s.press(150, 56, 3, 1);
  EXPECT_FALSE(s.lv.DoStartDrag(TPoint{190, 56})) << "columns may not be dragged";
  EXPECT_TRUE(s.beforeDrag.empty());
}

// A fifth of 34 is 6.8 and is used as it is, a fifth of 40 is 8 and is cut to 7, and a fifth of 3
// is 0.6 and is raised to 1. Even a column of width 0 can therefore be caught by its edge.
TEST(ListDragDrop, TheEdgeToleranceIsAFifthOfTheWidthWithinOneToSevenPixels) {
  struct Case {
    int width;
    float tolerance;
  } cases[] = {{40, 7.0f}, {3, 1.0f}, {0, 1.0f}, {20, 4.0f}, {34, 6.8f}, {500, 7.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TListViewZarn::columnEdgeTolerance(c.width), c.tolerance) << c.width;
}

TEST(ListDragDrop, ADividerDragClosesItsTrackOnceWithinTheLimitsHoweverItEnds) {
  struct Case {
    const char* name;
    // Chooses which number counts. On the list the width comes from dropX: 157 + 3 = 160, while 7
    // + 3 = 10 is raised to the minimum of 30 and 403 is cut to 250. Elsewhere dropX is ignored,
    // hence the far-off 900, and shownWidth is kept within the same limits.
    bool onTarget;
    int dropX, shownWidth, width;
  } cases[] = {
      // Pressed at x 97 on a column 100 wide: the width is x + 3.
      {"dropped on the list", true, 157, 0, 160},
      {"dropped on the list below the minimum", true, 7, 0, 30},
      {"dropped on the list past the maximum", true, 400, 0, 250},
      {"ended elsewhere: the width the drag gave it", false, 900, 140, 140},
      {"ended elsewhere below the minimum", false, 900, 12, 30},
  };
  for (const Case& c : cases) {
    DragScene s;
    s.lv.Columns[0]->SetMinWidth(30);
    s.lv.Columns[0]->SetMaxWidth(250);
    s.press(97, 300, -1, 0);
    ASSERT_TRUE(s.lv.DoStartDrag(TPoint{140, 301})) << c.name;
    ASSERT_TRUE(s.lv.columnsUpdating()) << c.name;
    EXPECT_EQ(s.lv.DoEndDrag(c.onTarget, c.dropX, 300, c.shownWidth), c.width) << c.name;
    EXPECT_FALSE(s.lv.columnsUpdating()) << c.name;
    EXPECT_FALSE(s.lv.Dragging()) << c.name;
    EXPECT_EQ(s.lv.Columns[0]->Width(), c.width) << c.name;
    EXPECT_EQ(s.afterResize, std::vector<int>{0}) << c.name;
    // A second end finds nothing open.
    s.lv.DoEndDrag(false, 0, 0, 0);
    EXPECT_EQ(s.afterResize.size(), 1u) << c.name;
    // The count must be exactly 0. A second end that closed the batch again would upset the
    // balance for later batches.
    EXPECT_EQ(s.lv.columnsUpdatingCount, 0) << c.name;
  }
}

TEST(ListDragDrop, AColumnDropLandsOnTheColumnUnderItOrAtTheNearerEnd) {
  // A position inside the header is divided by the column width, so 299 gives 2. Left of the
  // header the first position is taken, and right of it the last.
  struct Case {
    int x, position;
  } cases[] = {{150, 1}, {0, 0}, {299, 2}, {-5, 0}, {350, 2}};
  DragScene s;
  for (const Case& c : cases)
    EXPECT_EQ(s.lv.columnDropTarget(c.x, 100), c.position) << c.x;

  std::vector<std::pair<int, int>> moved;
  s.lv.OnColumnAfterDrag = [&](TListViewZarn&, int from, int to) { moved.push_back({from, to}); };
  s.press(50, 300, -1, 0);
  ASSERT_TRUE(s.lv.DoStartDrag(TPoint{90, 300}));
  // The drop moves the column and DoEndDrag then closes the drag, in that order. The single pair
  // {0, 2} shows that the end does not move it a second time.
  s.lv.DragDrop(250, 300);
  s.lv.DoEndDrag(true, 250, 300, 0);
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(s.lv.Columns[2]->Caption(), L"A");
  EXPECT_FALSE(s.lv.columnsUpdating());
}

}  // namespace
