// Menu items: automatic checks and radio groups, positions among visible items, and the split
// of long menus into columns.
#include <gtest/gtest.h>

#include <vector>

#include "support/menu_item.h"

namespace {

std::vector<int> breaks(const TMenuItem& menu) {
  std::vector<int> at;
  for (int i = 0; i < menu.Count(); ++i)
    if (menu.Items(i).Break()) at.push_back(i);
  return at;
}

}  // namespace

TEST(MenuItem, ClickTogglesAutoCheckAndRadioItemsKeepOneCheckedPerGroup) {
  auto menu = TMenuItem::Create();
  TMenuItem& toggle = menu->Add(L"Zebra");
  toggle.SetAutoCheck(true);
  TMenuItem* radio[3];
  for (int i = 0; i < 3; ++i) {
    radio[i] = &menu->Add(L"R" + std::to_wstring(i));
    radio[i]->SetRadioItem(true);
    radio[i]->SetAutoCheck(true);
    radio[i]->SetGroupIndex(1);
  }
  TMenuItem& otherGroup = menu->Add(L"Other");
  otherGroup.SetRadioItem(true);
  otherGroup.SetGroupIndex(2);
  otherGroup.SetChecked(true);
  radio[0]->SetChecked(true);

  toggle.Click();
  EXPECT_TRUE(toggle.Checked());
  toggle.Click();
  EXPECT_FALSE(toggle.Checked());

  radio[2]->Click();
  EXPECT_FALSE(radio[0]->Checked());
  EXPECT_TRUE(radio[2]->Checked());
  EXPECT_TRUE(otherGroup.Checked());
  EXPECT_FALSE(toggle.Checked());
  // Clicking the checked radio item leaves it checked: the group never loses its choice.
  radio[2]->Click();
  EXPECT_TRUE(radio[2]->Checked());

  int clicks = 0;
  toggle.OnClick = [&](TMenuItem&) { ++clicks; };
  toggle.SetEnabled(false);
  toggle.Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(toggle.Checked());
}

TEST(MenuItem, HandlerMayRemoveItsOwnItemFromTheMenu) {
  auto menu = TMenuItem::Create();
  TMenuItem& item = menu->Add(L"Profile");
  item.SetAutoCheck(true);
  std::wstring seen;
  item.OnClick = [&](TMenuItem& sender) {
    menu->Clear();  // the menu is rebuilt from inside the handler
    seen = sender.Caption();
  };
  item.Click();
  EXPECT_EQ(seen, L"Profile");
  EXPECT_EQ(menu->Count(), 0);
}

TEST(MenuItem, VisibleIndexCountsOnlyVisibleSiblings) {
  auto menu = TMenuItem::Create();
  TMenuItem& a = menu->Add(L"a");
  TMenuItem& hidden = menu->Add(L"hidden");
  TMenuItem& b = menu->Add(L"b");
  hidden.SetVisible(false);
  EXPECT_EQ(visibleIndex(a), 0);
  EXPECT_EQ(visibleIndex(b), 1);
  EXPECT_EQ(visibleIndex(hidden), -1);
  EXPECT_EQ(visibleIndex(*menu), -1);
}

TEST(MenuItem, LongMenusSplitIntoColumnsAtTheScreenHeight) {
  struct Case {
    const char* name;
    int items, imagesHeight, menuItemHeight;
    std::vector<int> hidden, presetBreaks, expected;
  } cases[] = {
      // 60 items of 20 px on a 1000 px screen: the 50th starts the second column.
      {"plain", 60, 0, 20, {}, {}, {49}},
      {"third column", 120, 0, 20, {}, {}, {49, 98}},
      // With images an item is the images' height + 7 high, whatever the menu item height.
      {"images", 60, 13, 50, {}, {}, {49}},
      // Hidden items take no room.
      {"hidden", 60, 0, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {59}},
      // An item that already starts a column starts the count again.
      {"preset", 60, 0, 20, {}, {10}, {10, 59}},
  };
  for (const auto& c : cases) {
    auto menu = TMenuItem::Create();
    for (int i = 0; i < c.items; ++i)
      menu->Add(std::to_wstring(i));
    for (int i : c.hidden)
      menu->Items(i).SetVisible(false);
    for (int i : c.presetBreaks)
      menu->Items(i).SetBreak(true);
    split2columns(*menu, c.imagesHeight, 1000, c.menuItemHeight);
    EXPECT_EQ(breaks(*menu), c.expected) << c.name;
  }
}

TEST(MenuItem, SubmenusSplitLikeTheirParent) {
  auto menu = TMenuItem::Create();
  TMenuItem& columns = menu->Add(L"Columns");
  for (int i = 0; i < 60; ++i)
    columns.Add(std::to_wstring(i));
  split2columns(*menu, 0, 1000, 20);
  EXPECT_EQ(breaks(*menu), std::vector<int>{});
  EXPECT_EQ(breaks(columns), std::vector<int>{49});
}
