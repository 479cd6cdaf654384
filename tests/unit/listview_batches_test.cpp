// The data batch: one update for a whole batch, the redrawn range, the re-sort, and the width
// pass when a scroll bar is about to appear.
#include <gtest/gtest.h>

#include "fake_list_control.h"
#include "listview/data/listview.h"

TEST(ListDataBatch, ClosingABatchRedrawsFromTheFirstRow) {
  ListScene s({L"A"});
  s.rows({{L"c"}, {L"a"}, {L"b"}, {L"x"}, {L"y"}, {L"z"}, {L"q"}, {L"r"}, {L"s"}, {L"t"}});
  s.lv.Columns[0]->fsorted = sAsc;
  s.lv.sortColumns = {s.lv.Columns[0]};
  s.control.log.clear();
  s.lv.beginDataUpdate();
  s.lv.beginDataUpdate();
  s.lv.add({L"b2"});  // no traffic inside the batch
  s.lv.endDataUpdate(5, 7, false);
  EXPECT_TRUE(s.control.log.empty());
  s.lv.endDataUpdate(2, 3, false);
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"SetItemCount(11,3)", "RedrawItems(0,7)"}));
  EXPECT_EQ(s.lv.Rows, &s.lv.orignRows);  // only the final resort counts: none
  EXPECT_EQ(s.lv.getCell(10, 0), L"b2");

  s.control.log.clear();
  s.lv.beginDataUpdate();
  s.lv.endDataUpdate(-1, -1, true);
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"SetItemCount(11,3)", "RedrawItems(0,10)"}));
  EXPECT_EQ(s.lv.getCell(0, 0), L"a");
  EXPECT_EQ(s.lv.getCell(2, 0), L"b2");
}

TEST(ListDataBatch, WidthPassFollowsThePageBoundary) {
  ListScene s({L"A"});
  s.control.perPage = 2;
  s.lv.ClientWidth = 300;
  s.lv.cxVSCROLL = 17;
  // Each pass notes the free width it was given; -1 stays when no pass ran. The one scaled
  // column takes all of it but a pixel.
  struct Step {
    int rowsAfter;
    int passWidth;
    int columnWidth;
  } steps[] = {
      {1, 300, 299},  // within a page before and after
      {3, 283, 282},  // a scroll bar is about to appear
      {4, -1, 282},   // more than a page, no content columns
      {1, -1, 282},   // the scroll bar goes away: the client width change decides
  };
  for (const auto& step : steps) {
    s.lv.lastClientAutoWidth = -1;
    s.lv.beginDataUpdate();
    while (s.lv.count() < step.rowsAfter)
      s.lv.orignRows.add();
    while (s.lv.count() > step.rowsAfter)
      s.lv.orignRows.Delete(0);
    s.lv.endDataUpdate(-1, -1, false);
    EXPECT_EQ(s.lv.lastClientAutoWidth, step.passWidth) << step.rowsAfter;
    EXPECT_EQ(s.lv.Columns[0]->Width(), step.columnWidth) << step.rowsAfter;
  }
  s.lv.Columns[0]->SetAutoWidth(aContent);
  s.lv.beginDataUpdate();
  s.lv.orignRows.add();
  s.lv.orignRows.add();
  s.lv.orignRows.add();
  s.lv.endDataUpdate(-1, -1, false);  // 1 -> 4: appears
  s.lv.lastClientAutoWidth = -1;
  s.lv.orignRows.add();  // 4 -> 5 with a content column
  EXPECT_EQ(s.lv.lastClientAutoWidth, 300);
  s.lv.SetAutoWidthColumns(false);
  s.lv.lastClientAutoWidth = -1;
  s.lv.orignRows.add();
  EXPECT_EQ(s.lv.lastClientAutoWidth, -1);
}

TEST(ListDataBatch, ClearKeepsTheSortColumns) {
  ListScene s({L"A"});
  s.rows({{L"b"}, {L"a"}});
  s.lv.sort(false, 0, sAsc);
  s.lv.Rows->getRow(0)->setSelected(true);
  s.lv.clear();
  EXPECT_EQ(s.lv.count(), 0);
  EXPECT_EQ(s.lv.SelCount(), 0);
  EXPECT_EQ(s.lv.sortColumns.size(), 1u);
  s.rows({{L"d"}, {L"c"}});
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"c", L"d"}));
}

TEST(ListDataBatch, RowsAddedToASortedListWithoutAResortShowAfterTheSortedRows) {
  ListScene s({L"L"});
  s.rows({{L"c"}, {L"a"}, {L"b"}});
  s.lv.sort(false, 0, sAsc);
  s.lv.beginDataUpdate();
  s.lv.add({L"z"});
  s.lv.add({L"y"});
  s.lv.add({L"d"});
  s.lv.orignRows.Delete(4);  // "y" goes again before it was shown
  s.control.log.clear();
  s.lv.endDataUpdate(-1, -1, false);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b", L"c", L"z", L"d"}));
  EXPECT_EQ(s.control.log.front(), "SetItemCount(5,3)");
  s.lv.sort(true);  // the next sort places them
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b", L"c", L"d", L"z"}));
}
