// Columns: the shown column's defaults and setters, copying to and from records, the order
// table and its invariants, and the column batch's owed refreshes.
#include <gtest/gtest.h>

#include <random>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

// The invariants every column operation keeps.
void expectInvariants(const TListViewZarn& lv) {
  // The table maps a shown position to the number of a default record, and the record's order
  // field maps back. With B hidden out of A B C the table is {0, 2} and the records hold 0, -1, 1.
  const auto& order = lv.ColumnsOrder.order;
  // A failed ASSERT leaves only this function, and the calling test goes on. It still guards the
  // lines below, which use the table's entries as indexes.
  ASSERT_EQ(static_cast<int>(order.size()), lv.Columns.Count());
  for (std::size_t p = 0; p < order.size(); ++p) {
    ASSERT_GE(order[p], 0);
    ASSERT_LT(order[p], static_cast<int>(lv.defaults.columns.size()));
    EXPECT_EQ(lv.defaults.columns[static_cast<std::size_t>(order[p])].order, static_cast<int>(p));
  }
  for (std::size_t d = 0; d < lv.defaults.columns.size(); ++d) {
    if (std::find(order.begin(), order.end(), static_cast<int>(d)) == order.end()) {
      EXPECT_EQ(lv.defaults.columns[d].order, -1) << "default " << d;
    }
  }
  // The list keeps contentFitColumns as a running count, so it is compared with a fresh count over
  // the shown columns. A path that adds, removes or changes a column without adjusting it shows up
  // here.
  int content = 0;
  for (int i = 0; i < lv.Columns.Count(); ++i)
    content += isContentMode(lv.Columns[i]->AutoWidth());
  EXPECT_EQ(lv.contentFitColumns, content);
}

}  // namespace

TEST(ListColumns, NewColumnDefaults) {
  TListViewZarn lv;
  TListColumnZarn* c = lv.Columns.Add();
  EXPECT_EQ(c->AlignHeader(), taCenter);
  EXPECT_EQ(c->Alignment(), taLeftJustify);
  EXPECT_EQ(c->AlignImage(), imgLeft);
  EXPECT_EQ(c->AutoWidth(), aScale);
  EXPECT_EQ(c->Sorted(), sNone);
  EXPECT_EQ(c->SortOrder(), 0);
  EXPECT_EQ(c->DataType(), cDefault);
  EXPECT_FALSE(c->Disabled());
  EXPECT_FALSE(c->Edit());
  EXPECT_TRUE(c->Enumerated().empty());
  EXPECT_EQ(c->fIndex, 0);
  EXPECT_EQ(lv.Columns.Add()->fIndex, 1);
  expectInvariants(lv);
}

// The expected changes split the modes in two: aContent, aScaleContent, aContentHeader and
// aScaleContentHeader are counted, while aNone, aScale and aHeader are not. Only a step from one
// group to the other moves the counter.
TEST(ListColumns, ContentCounterFollowsAutoWidthModes) {
  struct Case {
    tAutoWidth from, to;
    int change;
  } cases[] = {{aContent, aScaleContentHeader, 0},
               {aContent, aScale, -1},
               {aNone, aHeader, 0},
               {aHeader, aContentHeader, 1},
               {aScaleContent, aNone, -1}};
  for (const auto& c : cases) {
    TListViewZarn lv;
    TListColumnZarn* col = lv.Columns.Add();
    col->SetAutoWidth(c.from);
    // Read after the starting mode is set, so that the difference covers the second change alone.
    const int before = lv.contentFitColumns;
    col->SetAutoWidth(c.to);
    EXPECT_EQ(lv.contentFitColumns - before, c.change) << int(c.from) << "->" << int(c.to);
  }
  // A content column that goes away, and one that arrives from a record.
  ListScene s({L"A", L"B"});
  s.lv.Columns[0]->SetAutoWidth(aContent);
  tcolumn rec;
  rec.AutoWidth = aScaleContent;
  s.lv.Columns[1]->copyFromTColumn(rec);
  EXPECT_EQ(s.lv.contentFitColumns, 2);
  // Deleting the counted first column must bring the counter from 2 down to 1, which the check
  // below finds by counting again.
  s.lv.Columns.Delete(0);
  expectInvariants(s.lv);
}

TEST(ListColumns, AutoWidthChangeRunsTheWidthPassUnlessLoading) {
  // Each pass notes the free width it was given.
  ListScene s({L"A"});
  s.lv.ClientWidth = 300;
  // The value -1 cannot come from a pass over a client 300 wide, so it serves as the mark that no
  // pass has run.
  s.lv.lastClientAutoWidth = -1;
  s.lv.Columns[0]->SetAutoWidth(aContent);
  EXPECT_EQ(s.lv.lastClientAutoWidth, 300);
  s.lv.lastClientAutoWidth = -1;
  s.lv.Columns[0]->SetAutoWidth(aNone);  // no pass for aNone
  s.lv.loading = true;
  s.lv.Columns[0]->SetAutoWidth(aHeader);
  // One check covers both setters above: neither the change to aNone nor the change made while
  // loading may have touched the mark.
  EXPECT_EQ(s.lv.lastClientAutoWidth, -1);
}

TEST(ListColumns, RecordsCarryCaptionAsNameAndCopyBack) {
  ListScene s({L"Note"});
  TListColumnZarn* c = s.lv.Columns[0];
  c->SetWidth(120);
  c->SetEnumerated({L"x"});
  tcolumn rec;
  c->copy2tcolumn(rec);
  EXPECT_EQ(rec.caption, L"Note");
  EXPECT_EQ(rec.name, L"Note");
  EXPECT_EQ(rec.width, 120);
  EXPECT_EQ(rec.AlignHeader, taCenter);
  EXPECT_EQ(rec.enumerated, (std::vector<std::wstring>{L"x"}));

  // Every field changed here differs from what the column holds, so each assertion after the copy
  // sees a real change. The list is emptied to tell replacing from merging.
  tcolumn other = rec;
  other.caption = L"Remark";
  other.enumerated.clear();
  other.sorted = sDesc;
  other.width = 80;
  s.control.log.clear();
  c->copyFromTColumn(other);
  EXPECT_EQ(c->Caption(), L"Remark");
  EXPECT_EQ(c->Sorted(), sDesc);
  EXPECT_TRUE(s.lv.sortColumns.empty());  // fields only: no re-sort
  EXPECT_EQ(c->Width(), 80);
  EXPECT_TRUE(c->Enumerated().empty());  // an empty list empties the target
  // The copy changes the shown column's caption but leaves the name in its default record, so the
  // name still identifies the column after it is retitled.
  EXPECT_EQ(s.lv.defaults.columns[0].name, L"Note");
  EXPECT_EQ(s.control.countOf("UpdateColumn(0)"), 2);  // caption, width

  // A column with no names copied over a record with names empties the record's list.
  s.lv.Columns[0]->copy2tcolumn(rec);
  EXPECT_TRUE(rec.enumerated.empty());
  // Records never share their lists.
  tcolumn a;
  a.enumerated = {L"1"};
  tcolumn b = a;
  b.enumerated.push_back(L"2");
  EXPECT_EQ(a.enumerated.size(), 1u);
}

TEST(ListColumns, WidthStaysWithinMinimumAndMaximum) {
  ListScene s({L"A"});
  TListColumnZarn* c = s.lv.Columns[0];
  // The 50 is the fake control's answer, not a default held by the column.
  EXPECT_EQ(c->Width(), 50);  // no stored width: the control is asked
  c->SetMinWidth(30);
  c->SetMaxWidth(60);
  // A width outside the limits is moved to the nearer one instead of being refused: 10 becomes 30,
  // and 100 becomes 60.
  c->SetWidth(10);
  EXPECT_EQ(c->Width(), 30);
  c->SetWidth(100);
  EXPECT_EQ(c->Width(), 60);
}

TEST(ListColumns, OrderTableExamples) {
  ListScene s({L"A", L"B", L"C", L"D"});
  auto& order = s.lv.ColumnsOrder;
  auto& d = s.lv.defaults.columns;
  ASSERT_EQ(order.order, (std::vector<int>{0, 1, 2, 3}));
  // Deleting a shown column closes the gap in the table but keeps its default record. C and D move
  // up to positions 1 and 2, and B's record stays with order -1, ready to be shown again.
  s.lv.Columns.Delete(1);
  EXPECT_EQ(order.order, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(d[1].order, -1);
  EXPECT_EQ(d[2].order, 1);
  EXPECT_EQ(d[3].order, 2);
  EXPECT_EQ(s.lv.Columns[1]->Caption(), L"C");
  // Showing B again: its number goes into the table first, so Add makes no new record.
  EXPECT_EQ(order.add(1), 1);
  // The table now has four entries for three shown columns, and the new column takes the one left
  // over, default 1. Without the entry added first, Add would append a record of its own and the
  // size check below would find 5. The copy then brings back B's caption.
  s.lv.Columns.Add()->copyFromTColumn(d[1]);
  EXPECT_EQ(order.order, (std::vector<int>{0, 2, 3, 1}));
  EXPECT_EQ(d[1].order, 3);
  EXPECT_EQ(d.size(), 4u);
  EXPECT_EQ(s.lv.Columns[3]->Caption(), L"B");
  // Looks up the shown position of a default number, the reverse of reading the table. A number
  // that is not in the table gives -1.
  EXPECT_EQ(s.lv.default2column(1), 3);
  EXPECT_EQ(s.lv.default2column(9), -1);
  expectInvariants(s.lv);

  // With -1 the table picks the number itself, one above its largest: {0, 2} gives 3, not the free
  // 1, which may belong to a hidden column. An empty table has a maximum of -1, so its first
  // number is 0.
  tColumnsOrder bare;
  bare.order = {0, 2};
  EXPECT_EQ(bare.add(-1), 3);
  EXPECT_EQ(bare.order, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(tColumnsOrder().max(), -1);
  EXPECT_EQ(tColumnsOrder().add(-1), 0);
}

TEST(ListColumns, InvariantsHoldThroughRandomHidingAndShowing) {
  // The fixed seed makes each run take the same steps, so a failure can be repeated.
  std::mt19937 rng(7);
  ListScene s({L"A", L"B", L"C", L"D", L"E", L"F"});
  for (int step = 0; step < 300; ++step) {
    auto& order = s.lv.ColumnsOrder;
    std::vector<int> hidden;
    for (int dn = 0; dn < 6; ++dn)
      if (s.lv.defaults.columns[static_cast<std::size_t>(dn)].order < 0) hidden.push_back(dn);
    const int pick = static_cast<int>(rng() % 3);
    // At least one column stays shown, which keeps the divisor of the position picked in the last
    // branch above zero.
    if (pick == 0 && s.lv.Columns.Count() > 1) {
      s.lv.Columns.Delete(static_cast<int>(rng() % static_cast<unsigned>(s.lv.Columns.Count())));
    } else if (pick == 1 && !hidden.empty()) {
      const int dn = hidden[rng() % hidden.size()];
      // The table entry has to come before Columns.Add, or Add would create a seventh default
      // record instead of showing this one.
      order.add(dn);
      s.lv.Columns.Add()->copyFromTColumn(s.lv.defaults.columns[static_cast<std::size_t>(dn)]);
    } else {
      // Reached for a pick of 2, and also when a hide or a show was picked but not possible, so
      // every step does something.
      const int p = static_cast<int>(rng() % static_cast<unsigned>(s.lv.Columns.Count()));
      s.lv.Columns[p]->SetAutoWidth(static_cast<tAutoWidth>(rng() % 8));
    }
    expectInvariants(s.lv);
    // The shown column at p carries the caption of default order[p].
    for (int p = 0; p < s.lv.Columns.Count(); ++p)
      ASSERT_EQ(
          s.lv.Columns[p]->Caption(),
          s.lv.defaults.columns[static_cast<std::size_t>(order.order[static_cast<std::size_t>(p)])]
              .caption);
  }
}

// Inside a batch the list only notes which columns are owed a refresh and pays when the batch
// ends. The parts of this test share one scene and clear the log in between, so each starts from
// the columns the last one left.
TEST(ListColumns, ChangesInsideABatchAreReplayedOnceAtTheEnd) {
  ListScene s({L"A", L"B", L"C"});
  s.lv.BeginColumnsUpdate(true);
  s.lv.Columns[1]->SetCaption(L"b");
  // Column 1 changes twice but is owed one refresh, which carries both the new caption and the new
  // width.
  s.lv.Columns[1]->SetWidth(70);
  s.lv.Columns[2]->SetImageIndex(3);
  EXPECT_EQ(s.control.countPrefix("UpdateColumn"), 0);
  // Ending with true puts the replay between SetRedraw(0) and SetRedraw(1) and repaints
  // afterwards. The later batch that ends with false logs the column updates alone.
  s.lv.EndColumnsUpdate(true, false);
  EXPECT_EQ(s.control.log,
            (std::vector<std::string>{"SetRedraw(0)", "UpdateColumn(1)", "UpdateColumn(2)",
                                      "SetRedraw(1)", "InvalidateAndUpdate"}));
  EXPECT_EQ(s.control.header[1].caption, L"b");
  EXPECT_EQ(s.control.header[1].width, 70);

  // A change of the whole collection inside the batch refreshes every column once.
  s.control.log.clear();
  s.lv.BeginColumnsUpdate(false);
  s.lv.Columns[0]->SetCaption(L"a");
  // A null column stands for the whole collection. Column 1, which no setter touched, is refreshed
  // as well, and columns 0 and 2 are not refreshed a second time for their own captions.
  s.lv.Columns.Update(nullptr);
  s.lv.Columns[2]->SetCaption(L"c");
  s.lv.EndColumnsUpdate(false, false);
  EXPECT_EQ(s.control.log,
            (std::vector<std::string>{"UpdateColumn(0)", "UpdateColumn(1)", "UpdateColumn(2)"}));

  // Adding and deleting inside an outer batch rebuild the columns once, at its end.
  s.control.log.clear();
  s.lv.BeginColumnsUpdate(true);
  s.lv.Columns.Add()->SetCaption(L"D");
  // Three columns plus one minus one leaves three, hence RebuildColumns(3) at the end. The rebuild
  // also covers the caption set on D, so no single column update is owed.
  s.lv.Columns.Delete(0);
  EXPECT_EQ(s.control.countPrefix("RebuildColumns"), 0);
  s.lv.EndColumnsUpdate(true, false);
  EXPECT_EQ(s.control.countOf("RebuildColumns(3)"), 1);
  EXPECT_EQ(s.control.countOf("DeleteColumn(0)"), 1);
  EXPECT_EQ(s.control.countPrefix("UpdateColumn"), 0);
  EXPECT_EQ(s.lv.columnsUpdatingCount, 0);

  // Outside a batch a change goes to the control at once; a hidden list is not redrawn.
  s.control.log.clear();
  // Hiding the control removes the redraw calls from the log but not the column calls, so the
  // header is still right when the list is shown.
  s.control.visible = false;
  s.lv.Columns[0]->SetCaption(L"x");
  s.lv.Columns.Add();
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"UpdateColumn(0)", "RebuildColumns(4)"}));
}

TEST(ListColumns, RedrawSettersWaitForTheBatch) {
  ListScene s({L"A"});
  TListColumnZarn* c = s.lv.Columns[0];
  c->SetAlignHeader(taLeftJustify);
  c->SetAlignImage(imgRight);
  c->SetAlignment(taCenter);
  EXPECT_EQ(s.control.log,
            (std::vector<std::string>{"RedrawHeader", "RedrawHeader", "Repaint", "Repaint"}));
  s.control.log.clear();
  s.lv.BeginColumnsUpdate(false);
  c->SetAlignHeader(taRightJustify);
  c->SetAlignment(taRightJustify);
  // Unlike column updates, the redraws asked for inside a batch are not replayed: a batch that
  // ends without a redraw leaves the log empty.
  s.lv.EndColumnsUpdate(false, false);
  EXPECT_TRUE(s.control.log.empty());
}
