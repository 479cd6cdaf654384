// The click record, the whole-item fetch and the view port over a recording control.
#include <gtest/gtest.h>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

// Packs a position the way a mouse message carries it, x in the low 16 bits and y in the high 16.
// The casts to unsigned and the masks keep a negative x from spilling into y: Point(-3, -20) gives
// 0xFFECFFFD, so the reader has to take each half back as a signed 16-bit number.
constexpr std::intptr_t Point(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<unsigned>(y) & 0xFFFF) << 16 |
                                    (static_cast<unsigned>(x) & 0xFFFF));
}

// A control scrolled by a fixed amount.
class ScrolledControl : public FakeListControl {
 public:
  using FakeListControl::FakeListControl;
  TPoint ScrollPosition() const override { return scroll; }
  TPoint scroll;
};

struct ClickScene {
  // The control is bound to the list before the columns are added, which needs lv to be declared
  // ahead of control, since members are built in the order of their declaration.
  ClickScene() : control(lv) {
    for (const wchar_t* c : {L"A", L"B", L"C"})
      lv.Columns.Add()->SetCaption(c);
    lv.fillDefaultColumns();
  }
  TListViewZarn lv;
  ScrolledControl control;
};

TEST(ListClickInfo, ButtonsFollowPressesAndReleasesAndKeysComeWithEachMessage) {
  struct Step {
    unsigned msg;
    unsigned keyFlags;
    bool alt;
    TShiftState buttons;
  };
  // The steps build on each other: a button stays in the expected set until its own release, while
  // Shift, Ctrl and Alt count only for the message that brings them. The second step has ssLeft
  // from the first, but no ssShift.
  const Step steps[] = {
      {wm::kLButtonDown, wm::kMkShift, false, ssLeft | ssShift},
      {wm::kRButtonDown, wm::kMkControl, true, ssLeft | ssRight | ssCtrl | ssAlt},
      {wm::kLButtonDblClk, 0, false, ssLeft | ssRight},
      {wm::kLButtonUp, 0, false, ssRight},
      {wm::kMButtonDown, 0, false, ssRight | ssMiddle},
      {wm::kRButtonUp, wm::kMkShift, false, ssMiddle | ssShift},
      {wm::kMButtonUp, 0, false, 0},
  };
  // One scene serves all the steps, because a fresh one would forget the buttons still held.
  ClickScene s;
  for (const Step& step : steps) {
    s.lv.getClickInfo(TClickMessage::Mouse(step.msg, step.keyFlags, Point(250, 35), step.alt),
                      false);
    EXPECT_EQ(s.lv.clickInfo.buttons, step.buttons) << std::hex << step.msg;
    EXPECT_EQ(s.lv.clickInfo.button, step.msg);
  }
  // The fake control's cells are 100 pixels wide and 16 high.
  EXPECT_EQ(s.lv.clickInfo.pt, (TPoint{250, 35}));
  // Row 35 / 16 = 2 and column 250 / 100 = 2, both rounded down.
  EXPECT_EQ(s.lv.clickInfo.row, 2);
  EXPECT_EQ(s.lv.clickInfo.column, 2);
}

TEST(ListClickInfo, ItemClickNotificationsAreReleasesWithTheirOwnKeyFlags) {
  ClickScene s;
  // This press leaves the right button held, so the next check also shows that the notification
  // takes ssRight out again.
  s.lv.getClickInfo(TClickMessage::Mouse(wm::kRButtonDown, 0, Point(5, 5), false), false);
  s.lv.getClickInfo(TClickMessage::ItemClick(true, TPoint{120, 20}, wm::kLvkfAlt | wm::kLvkfShift),
                    false);
  EXPECT_EQ(s.lv.clickInfo.button, wm::kRButtonUp);
  EXPECT_EQ(s.lv.clickInfo.buttons, ssAlt | ssShift);
  EXPECT_EQ(s.lv.clickInfo.row, 1);
  EXPECT_EQ(s.lv.clickInfo.column, 1);
  s.lv.getClickInfo(TClickMessage::ItemClick(false, TPoint{0, 0}, wm::kLvkfControl), false);
  EXPECT_EQ(s.lv.clickInfo.button, wm::kLButtonUp);
  EXPECT_EQ(s.lv.clickInfo.buttons, ssCtrl);
}

TEST(ListClickInfo, PointsLeftOfOrAboveTheWindowAreNegative) {
  ClickScene s;
  s.lv.getClickInfo(TClickMessage::Mouse(wm::kLButtonDown, 0, Point(-3, -20), false), false);
  EXPECT_EQ(s.lv.clickInfo.pt, (TPoint{-3, -20}));
  EXPECT_EQ(s.lv.getCursorInfo(Point(-1, 40), false).pt, (TPoint{-1, 40}));
}

TEST(ListClickInfo, AHeaderClickNamesTheHeaderItemAndKeepsTheCellColumn) {
  ClickScene s;
  // Sets row 2 and column 1 for the header click to leave alone. That click, at x 215, lies over
  // the third column, so a column of 2 afterwards would mean it had been overwritten.
  s.lv.getClickInfo(TClickMessage::Mouse(wm::kLButtonDown, 0, Point(150, 40), false), false);
  s.lv.getClickInfo(TClickMessage::Mouse(wm::kLButtonUp, 0, Point(215, 5), false), true);
  EXPECT_EQ(s.lv.clickInfo.row, 2);
  EXPECT_EQ(s.lv.clickInfo.column, 1);
  EXPECT_EQ(s.lv.getCursorInfo(Point(15, 5), true).item, 0);
}

TEST(ListClickInfo, TheViewPortIsTheClientAreaShiftedByTheScroll) {
  ClickScene s;
  s.lv.ClientWidth = 300;
  s.lv.ClientHeight = 200;
  s.control.scroll = TPoint{40, 12};
  EXPECT_EQ(s.lv.ViewPort(), (TRect{40, 12, 340, 212}));
}

TEST(ListOwnerData, AWholeItemHoldsTheShownCellsInTheirPositions) {
  ClickScene s;
  s.lv.beginDataUpdate();
  tRow* first = s.lv.add({L"a", L"b", L"c"}, {4, -1, 6});
  s.lv.add({L"x", L"y", L"z"});
  s.lv.endDataUpdate(-1, -1, false);
  s.lv.Columns.Add()->SetCaption(L"D");  // the rows have no cell for it
  // Hides B while the rows keep its cell, so a shown position and a cell number differ from here
  // on: position 1 must read cell 2, and position 2 asks for cell 3, which gives an empty text and
  // image -1.
  s.lv.Columns.Delete(1);                // shows A C D
  int data = 0;
  first->data = &data;
  first->stateIndex = 1;
  s.lv.SetCheckboxes(true);
  TListItem item;
  ASSERT_TRUE(s.lv.OwnerDataFetch(0, item));
  EXPECT_EQ(item.caption, L"a");
  EXPECT_EQ(item.imageIndex, 4);
  EXPECT_EQ(item.subItems, (std::vector<std::wstring>{L"c", L""}));
  EXPECT_EQ(item.subItemImages, (std::vector<int>{6, -1}));
  EXPECT_TRUE(item.checked);
  EXPECT_EQ(item.data, &data);
  // The same item is used again on purpose: the second row has to overwrite the check mark and the
  // data pointer left by the first.
  ASSERT_TRUE(s.lv.OwnerDataFetch(1, item));
  EXPECT_EQ(item.subItems, (std::vector<std::wstring>{L"z", L""}));
  EXPECT_FALSE(item.checked);
  EXPECT_EQ(item.data, nullptr);
  EXPECT_FALSE(s.lv.OwnerDataFetch(2, item));
}

}  // namespace
