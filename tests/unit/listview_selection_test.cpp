// The selection mirror: rows and selectedRows follow the control's notifications only.
#include <gtest/gtest.h>

#include <functional>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

struct SelectionScene : ListScene {
  SelectionScene() : ListScene({L"L"}) {
    rows({{L"B"}, {L"A"}, {L"C"}, {L"D"}});
    lv.OnSelectItem = [this](TListViewZarn&, int item, tRow* row, bool selected) {
      events.push_back(std::to_string(item) + (row ? "" : "*") + (selected ? "+" : "-"));
    };
  }
  tRow* row(const wchar_t* text) {
    for (tRow* r : lv.orignRows.fRows)
      if (r->getColumn(0).txt() == text) return r;
    return nullptr;
  }
  std::vector<std::string> events;
};

}  // namespace

TEST(ListSelection, AfterAResortOnlyTheLastSelectedRowStaysSelectedAndFocused) {
  SelectionScene s;
  s.row(L"B")->setSelected(true);
  s.row(L"A")->setSelected(true);
  s.row(L"C")->setSelected(true);
  EXPECT_EQ(s.lv.Selected(), s.row(L"C"));
  EXPECT_EQ(s.lv.SelCount(), 3);
  EXPECT_EQ(s.lv.ItemFocused(), 2);
  s.lv.sort(false, 0, sAsc);  // A B C D
  EXPECT_EQ(s.lv.SelCount(), 1);
  EXPECT_EQ(s.lv.Selected(), s.row(L"C"));
  EXPECT_TRUE(s.row(L"C")->selected());
  EXPECT_FALSE(s.row(L"A")->selected());
  EXPECT_EQ(s.lv.ItemFocused(), 2);
  EXPECT_TRUE(s.row(L"C")->focused());
  EXPECT_EQ(s.control.state(2), lvis::kSelected | lvis::kFocused);
  EXPECT_EQ(s.control.state(0), 0u);
}

TEST(ListSelection, SelectionFollowsItsRowsWhenRowsAreDeletedOrAdded) {
  // Unsorted: deleting a row above the selected one moves it up a position.
  ListScene s({L"L"});
  s.rows({{L"A"}, {L"B"}, {L"C"}, {L"D"}});
  s.lv.Rows->getRow(2)->setSelected(true);
  s.lv.beginDataUpdate();
  s.lv.orignRows.Delete(0);
  s.lv.endDataUpdate(-1, -1, true);
  ASSERT_EQ(s.lv.SelCount(), 1);
  EXPECT_EQ(s.lv.selectedRows[0], s.lv.Rows->getRow(1));
  EXPECT_EQ(s.control.state(1) & lvis::kSelected, lvis::kSelected);
  EXPECT_EQ(s.control.state(2) & lvis::kSelected, 0u);

  // Sorted: rows added in front push the selected row past the old item count.
  ListScene t({L"L"});
  t.rows({{L"c"}, {L"d"}, {L"e"}});
  t.lv.sort(false, 0, sAsc);
  t.lv.Rows->getRow(0)->setSelected(true);
  t.rows({{L"a1"}, {L"a2"}, {L"a3"}, {L"a4"}, {L"a5"}});
  ASSERT_EQ(t.lv.SelCount(), 1);
  EXPECT_EQ(t.lv.getCell(5, 0), L"c");
  EXPECT_EQ(t.lv.selectedRows[0], t.lv.Rows->getRow(5));
  EXPECT_EQ(t.control.state(5) & lvis::kSelected, lvis::kSelected);
}

TEST(ListSelection, AssigningNoRowDeselectsAll) {
  SelectionScene s;
  for (const wchar_t* t : {L"B", L"A", L"C"})
    s.row(t)->setSelected(true);
  s.lv.SetSelected(nullptr);
  EXPECT_EQ(s.lv.SelCount(), 0);
  for (tRow* r : s.lv.orignRows.fRows)
    EXPECT_FALSE(r->selected());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(s.control.state(i) & lvis::kSelected, 0u);
}

TEST(ListSelection, OnSelectItemReportsSelectionChangesOnly) {
  SelectionScene s;
  s.lv.Rows->select(1, true, false);
  s.lv.Rows->focus(3);                     // focus only
  s.lv.ItemChanged(2, 0, 0, lvif::kText);  // text only
  s.lv.Rows->select(1, false, false);
  s.lv.Rows->select(-1, true, false);  // every item
  EXPECT_EQ(s.events, (std::vector<std::string>{"1+", "1-", "-1*+"}));
  EXPECT_EQ(s.lv.SelCount(), 4);
  EXPECT_EQ(s.lv.selectedRows, s.lv.Rows->fRows);  // display order
  EXPECT_EQ(s.lv.ItemFocused(), 3);
  s.lv.clearSelected();
  EXPECT_EQ(s.lv.SelCount(), 0);
  EXPECT_EQ(s.control.state(0) & lvis::kSelected, 0u);
  // While loading the control's reports are not mirrored.
  s.events.clear();
  s.lv.loading = true;
  s.lv.Rows->select(0, true, false);
  EXPECT_TRUE(s.events.empty());
  EXPECT_EQ(s.lv.SelCount(), 0);
}

TEST(ListSelection, ChangeAndCheckEventsFollowTheChangedParts) {
  SelectionScene s;
  std::vector<std::string> changes;
  s.lv.OnChange = [&](TListViewZarn&, tRow* r, TItemChange c) {
    changes.push_back(std::to_string(int(c)) + (r ? "" : "*"));
  };
  int checked = 0;
  s.lv.OnItemChecked = [&](TListViewZarn&, tRow*) { ++checked; };
  s.lv.ItemChanged(0, 0, 0, lvif::kText);
  s.lv.ItemChanged(0, 0, 0, lvif::kImage);
  s.lv.ItemChanged(-1, 0, 0, lvif::kState);
  s.lv.ItemChanged(0, 0, 0, lvif::kGroupId);
  s.lv.ItemChanged(0, 1u << 12, 2u << 12, lvif::kState);
  EXPECT_EQ(changes, (std::vector<std::string>{"0", "1", "2*", "2"}));
  EXPECT_EQ(checked, 1);
}

// The control reports a range it has already changed: the mirror follows it without asking the
// control again (a real control would report nothing back).
TEST(ListSelection, RangeStateChangeMirrorsEveryRowOfTheRange) {
  SelectionScene s;
  s.control.log.clear();
  EXPECT_TRUE(s.lv.RangeStateChanged(1, 2, 0, lvis::kSelected));
  EXPECT_EQ(s.lv.SelCount(), 2);
  EXPECT_EQ(s.lv.Selected(), s.lv.Rows->getRow(2));
  EXPECT_EQ(s.events, (std::vector<std::string>{"1+", "2+"}));
  EXPECT_EQ(s.control.countPrefix("SetItemState"), 0);
  s.lv.RangeStateChanged(2, 3, lvis::kSelected, 0);
  EXPECT_EQ(s.lv.selectedRows, std::vector<tRow*>{s.lv.Rows->getRow(1)});
  EXPECT_EQ(s.events.back(), "2-");
}

TEST(ListSelection, CheckOfTheLastSelectedRowGoesToAllSelected) {
  SelectionScene s;
  s.row(L"A")->setChecked(false);
  s.row(L"B")->setSelected(true);
  s.row(L"A")->setSelected(true);
  s.lv.applyCheckToSelected();
  EXPECT_FALSE(s.row(L"B")->checked());
  EXPECT_TRUE(s.row(L"C")->checked());
}

TEST(ListSelection, GeometryComesFromTheControl) {
  SelectionScene s;
  EXPECT_EQ(s.lv.cellRect(2, 0), (TRect{0, 32, 100, 48}));  // from the item's left edge
  EXPECT_EQ(s.lv.cellRect(2, 1), (TRect{120, 32, 200, 48}));
  EXPECT_EQ(s.lv.GetItemAt(5, 40), 2);
  EXPECT_EQ(s.lv.point2Cell(150, 20).subItem, 1);
  EXPECT_EQ(s.lv.TopItem(), 0);
  s.lv.ViewStyle = vsIcon;
  EXPECT_EQ(s.lv.TopItem(), -1);
  s.lv.Rows->getRow(1)->SetPosition(TPoint{3, 4});
  s.lv.Rows->getRow(1)->SetPosition(TPoint{3, 4});  // unchanged: not sent again
  EXPECT_EQ(s.control.countOf("SetItemPosition(1)"), 1);
  s.lv.Rows->getRow(1)->SetGroupID(5);
  s.lv.Rows->getRow(1)->SetGroupID(5);
  EXPECT_EQ(s.control.countOf("SetItemGroup(1,5)"), 1);
}

namespace {

// The control selects exactly the displayed positions of the selected rows, and focuses the
// item the list view names.
void expectControlAgrees(const ListScene& s) {
  ASSERT_EQ(static_cast<int>(s.control.states.size()), s.lv.count());
  for (int i = 0; i < s.lv.count(); ++i)
    EXPECT_EQ((s.control.state(i) & lvis::kSelected) != 0, s.lv.Rows->getRow(i)->selected())
        << "item " << i;
  EXPECT_EQ(s.control.focusedItem(), s.lv.ItemFocused());
}

}  // namespace

TEST(ListSelection, ADataUpdateMovesOnlyTheStatesOfRowsThatMoved) {
  ListScene s({L"L"});
  std::vector<std::vector<std::wstring>> texts;
  for (int i = 0; i < 20000; ++i)
    texts.push_back({L"r" + std::to_wstring(i)});
  s.rows(texts);
  int events = 0;
  s.lv.OnSelectItem = [&](TListViewZarn&, int, tRow*, bool) { ++events; };
  s.lv.Rows->select(-1, true, false);
  s.lv.SetItemFocused(5);
  ASSERT_EQ(s.lv.SelCount(), 20000);
  s.control.log.clear();
  events = 0;
  // One cell written: nothing moved, so nothing is asked and nothing reported.
  s.lv.setCell(100, 0, L"changed");
  EXPECT_EQ(s.control.countPrefix("SetItemState"), 0);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(s.lv.ItemFocused(), 5);
  expectControlAgrees(s);
  // The first row deleted: the other 19,999 move up one item each, in a few requests, and only
  // the row that went is reported. The focus stays on its row.
  s.lv.orignRows.Delete(0);
  EXPECT_LE(s.control.countPrefix("SetItemState"), 4);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(s.lv.SelCount(), 19999);
  EXPECT_EQ(s.lv.ItemFocused(), 4);
  expectControlAgrees(s);

  // Sorted: a cell write that leaves every row in its place keeps the whole selection.
  ListScene t({L"L"});
  t.rows({{L"a"}, {L"c"}, {L"e"}});
  t.lv.sort(false, 0, sAsc);
  t.lv.Rows->getRow(0)->setSelected(true);
  t.lv.Rows->getRow(2)->setSelected(true);
  t.control.log.clear();
  t.lv.setCell(1, 0, L"d");
  EXPECT_EQ(t.lv.SelCount(), 2);
  EXPECT_EQ(t.control.countPrefix("SetItemState"), 0);
  expectControlAgrees(t);
}

TEST(ListSelection, TheFocusedItemGoesWithItsRow) {
  struct Case {
    const char* what;
    int focus;
    std::function<void(TListViewZarn&)> change;
    int focusedAfter;
  } cases[] = {
      {"the focused last row deleted", 3, [](TListViewZarn& lv) { lv.orignRows.Delete(3); }, -1},
      {"the focused row deleted", 1, [](TListViewZarn& lv) { lv.orignRows.Delete(1); }, -1},
      {"a row above the focused one deleted", 2, [](TListViewZarn& lv) { lv.orignRows.Delete(0); },
       1},
      {"the rows re-sorted", 1, [](TListViewZarn& lv) { lv.sort(false, 0, sDesc); }, 2},
      {"the list cleared and refilled in one batch", 1,
       [](TListViewZarn& lv) {
         lv.beginDataUpdate();
         lv.clear();
         for (const wchar_t* t : {L"A", L"B", L"C", L"D"})
           lv.add({t});
         lv.endDataUpdate(-1, -1, true);
       },
       -1},
  };
  for (const Case& c : cases) {
    ListScene s({L"L"});
    s.rows({{L"A"}, {L"B"}, {L"C"}, {L"D"}});
    s.lv.SetItemFocused(c.focus);
    ASSERT_EQ(s.control.focusedItem(), c.focus) << c.what;
    c.change(s.lv);
    EXPECT_EQ(s.lv.ItemFocused(), c.focusedAfter) << c.what;
    expectControlAgrees(s);
  }
}

TEST(ListSelection, TheOldItemsFocusLossReportedLastLeavesTheNewFocus) {
  SelectionScene s;
  s.lv.ItemChanged(1, 0, lvis::kFocused, lvif::kState);
  s.lv.ItemChanged(2, 0, lvis::kFocused, lvif::kState);
  s.lv.ItemChanged(1, lvis::kFocused, 0, lvif::kState);
  EXPECT_EQ(s.lv.ItemFocused(), 2);
  s.lv.ItemChanged(2, lvis::kFocused, 0, lvif::kState);
  EXPECT_EQ(s.lv.ItemFocused(), -1);
}

TEST(ListSelection, CtrlASelectsEveryShownRowOfAMultiSelectListAndKeepsTheFocus) {
  struct Case {
    const char* what;
    bool multiSelect;
    bool controlReports;  // the control reports the change of every item
    bool sorted;
  } cases[] = {{"multi-select", true, true, false},
               {"multi-select, silent control", true, false, false},
               {"multi-select, sorted", true, true, true},
               {"single-select", false, true, false}};
  for (const Case& c : cases) {
    SelectionScene s;
    s.lv.MultiSelect = c.multiSelect;
    s.control.reportsEveryItem = c.controlReports;
    if (c.sorted) s.lv.sort(false, 0, sAsc);  // A B C D
    std::vector<unsigned> keys;
    s.lv.OnKeyDown = [&keys](TListViewZarn&, unsigned key, TShiftState) { keys.push_back(key); };
    s.lv.Rows->getRow(1)->setSelected(true);
    s.events.clear();
    s.lv.KeyDown('A', ssCtrl);
    // The owner hears the key either way.
    EXPECT_EQ(keys, std::vector<unsigned>{'A'}) << c.what;
    if (!c.multiSelect) {
      EXPECT_EQ(s.lv.SelCount(), 1) << c.what;
      EXPECT_TRUE(s.events.empty()) << c.what;
      EXPECT_EQ(s.control.countOf("SetItemState(-1,2,2)"), 0) << c.what;
      continue;
    }
    // In display order, the last shown row last: it is the one Selected names.
    EXPECT_EQ(s.lv.selectedRows, s.lv.Rows->fRows) << c.what;
    for (int i = 0; i < s.lv.count(); ++i) {
      EXPECT_TRUE(s.lv.Rows->getRow(i)->selected()) << c.what << " row " << i;
      EXPECT_EQ(s.control.state(i) & lvis::kSelected, lvis::kSelected) << c.what << " item " << i;
    }
    EXPECT_EQ(s.events, std::vector<std::string>{"-1*+"}) << c.what;
    EXPECT_EQ(s.lv.ItemFocused(), 1) << c.what;
    EXPECT_EQ(s.control.focusedItem(), 1) << c.what;
    // Selecting every row again changes nothing and says nothing.
    s.lv.KeyDown('A', ssCtrl);
    EXPECT_EQ(s.events.size(), 1u) << c.what;
  }
}

TEST(ListSelection, OnlyCtrlAAloneSelectsEveryRow) {
  const TShiftState others[] = {0, ssShift, ssAlt, ssCtrl | ssShift, ssCtrl | ssAlt};
  for (TShiftState shift : others) {
    SelectionScene s;
    s.lv.MultiSelect = true;
    s.lv.KeyDown('A', shift);
    EXPECT_EQ(s.lv.SelCount(), 0) << shift;
  }
  SelectionScene s;
  s.lv.MultiSelect = true;
  s.lv.KeyDown('C', ssCtrl);
  EXPECT_EQ(s.lv.SelCount(), 0);
  // A mouse button held does not count as a modifier.
  s.lv.KeyDown('A', ssCtrl | ssLeft);
  EXPECT_EQ(s.lv.SelCount(), 4);
}
