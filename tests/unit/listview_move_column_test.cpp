// Moving a column: its settings and cells go to the new position, the columns it passes shift,
// and the sort keys stay on the settings they were made on, in their priority.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

int PositionOf(const TListViewZarn& lv, const std::wstring& caption) {
  for (int p = 0; p < lv.Columns.Count(); ++p) {
    if (lv.Columns[p]->Caption() == caption) return p;
  }
  return -1;
}

// Name, Num (integers) and Tag; sorted on Num ascending, then on Name descending. Num compared
// as text, or Tag instead of either key, would give another order.
struct SortedScene : ListScene {
  SortedScene() : ListScene({L"Name", L"Num", L"Tag"}) {
    lv.defaults.columns[1].dataType = cInteger;
    lv.Columns[1]->FDataType = cInteger;
    rows({{L"b", L"10", L"x"},
          {L"a", L"9", L"z"},
          {L"c", L"10", L"y"},
          {L"d", L"9", L"w"},
          {L"e", L"100", L"v"}});
    lv.sort(false, 1, sAsc);
    lv.sort(true, 0, sDesc);
    lv.OnColumnAfterDrag = [this](TListViewZarn&, int oldPos, int newPos) {
      moves.push_back({oldPos, newPos});
    };
  }
  std::vector<std::wstring> names() const { return shown(PositionOf(lv, L"Name")); }
  std::vector<std::pair<int, int>> moves;
};

const std::vector<std::wstring> kSortedNames{L"d", L"a", L"c", L"b", L"e"};

TEST(ListMoveColumn, SortKeysFollowTheirColumnsWithTheirPriority) {
  const struct {
    int from, to;
    std::vector<std::wstring> captions;
  } cases[] = {
      {0, 2, {L"Num", L"Tag", L"Name"}},
      {2, 0, {L"Tag", L"Name", L"Num"}},
      {1, 2, {L"Name", L"Tag", L"Num"}},
      {1, 0, {L"Num", L"Name", L"Tag"}},
  };
  for (const auto& c : cases) {
    SortedScene s;
    ASSERT_EQ(s.names(), kSortedNames);
    s.lv.moveColumn(c.from, c.to);
    const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to);
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(s.lv.Columns[p]->Caption(), c.captions[static_cast<std::size_t>(p)]) << what;
    EXPECT_EQ(s.moves, (std::vector<std::pair<int, int>>{{c.from, c.to}})) << what;

    const int num = PositionOf(s.lv, L"Num");
    const int name = PositionOf(s.lv, L"Name");
    ASSERT_EQ(s.lv.sortColumns.size(), 2u) << what;
    EXPECT_EQ(s.lv.sortColumns[0], s.lv.Columns[num]) << what;
    EXPECT_EQ(s.lv.sortColumns[1], s.lv.Columns[name]) << what;
    EXPECT_EQ(s.lv.Columns[num]->Sorted(), sAsc) << what;
    EXPECT_EQ(s.lv.Columns[name]->Sorted(), sDesc) << what;
    EXPECT_EQ(s.lv.Columns[PositionOf(s.lv, L"Tag")]->Sorted(), sNone) << what;
    EXPECT_EQ(s.lv.getCell(0, num), L"9") << what;  // the cells moved with the caption

    s.lv.sort(true);
    EXPECT_EQ(s.names(), kSortedNames) << what << ", sorted again";
  }
}

TEST(ListMoveColumn, AMoveOntoItsOwnPlaceChangesNothing) {
  SortedScene s;
  const std::vector<int> order = s.lv.ColumnsOrder.order;
  s.lv.moveColumn(1, 1);
  EXPECT_TRUE(s.moves.empty());
  EXPECT_EQ(s.lv.ColumnsOrder.order, order);
  EXPECT_EQ(s.lv.Columns[1]->Caption(), L"Num");
  EXPECT_EQ(s.lv.sortColumns[0], s.lv.Columns[1]);
}

}  // namespace
