// The control owns the selection; the rows and selectedRows follow it from the control's
// notifications, whether the list asked for the change or the user made it with the keyboard.
#include "tests/win/list_window_fixture_win.h"

namespace listwin {
namespace {

class ListWindowSelection : public ListWindowTest {
 protected:
  void Make(bool multiSelect) {
    lv.MultiSelect = multiSelect;
    MakeList({L"A"});
    AddRows(20, 1);
    lv.OnSelectItem = [this](TListViewZarn&, int item, tRow*, bool selected) {
      events.push_back(selected ? item : -2 - item);
    };
  }
  void Key(int key, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(list(), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    SendMessageW(list(), WM_KEYUP, static_cast<WPARAM>(key), 0xC0000001);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  std::vector<int> selectedPositions() const {
    std::vector<int> out;
    for (tRow* row : lv.selectedRows)
      out.push_back(row->rowIndex(false));
    return out;
  }
  bool controlSelected(int item) const {
    return SendMessageW(list(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) != 0;
  }

  std::vector<int> events;  // item selected, or -2 - item deselected
};

TEST_F(ListWindowSelection, TheArrowKeysMoveTheSelectionOfTheRows) {
  Make(false);
  lv.Rows->getRow(4)->setSelected(true);
  EXPECT_EQ(selectedPositions(), std::vector<int>{4});
  EXPECT_EQ(lv.ItemFocused(), 4);
  Key(VK_DOWN);
  EXPECT_TRUE(controlSelected(5));
  EXPECT_EQ(selectedPositions(), std::vector<int>{5});
  EXPECT_EQ(lv.ItemFocused(), 5);
  EXPECT_TRUE(lv.Rows->getRow(5)->selected());
  EXPECT_FALSE(lv.Rows->getRow(4)->selected());
  // The control reports the deselection of row 4 alone, or of every item (-1).
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], 4);
  EXPECT_TRUE(events[1] == -2 - 4 || events[1] == -2 - -1) << events[1];
  EXPECT_EQ(events[2], 5);
}

TEST_F(ListWindowSelection, ARangeSelectedWithShiftReachesEveryRowOfIt) {
  Make(true);
  lv.Rows->getRow(2)->setSelected(true);
  Key(VK_END, true);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(lv.Rows->getRow(i)->selected(), i >= 2) << i;
  EXPECT_EQ(lv.SelCount(), 18);
  EXPECT_EQ(lv.ItemFocused(), 19);
}

}  // namespace
}  // namespace listwin
