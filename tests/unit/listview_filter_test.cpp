// The row filter: which rows are shown and in what order, the selection across a change of
// the filter, rows added while filtered, and the widths of a filtered list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_cell_editor_view.h"
#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

using Texts = std::vector<std::wstring>;

// Rows "b1 a2 c3 a4 b5"; the filter passes rows whose text contains `part`.
struct FilterScene : ListScene {
  FilterScene() : ListScene({L"L"}) {
    rows({{L"b1"}, {L"a2"}, {L"c3"}, {L"a4"}, {L"b5"}});
    lv.OnSelectItem = [this](TListViewZarn&, int, tRow* row, bool selected) {
      if (row != nullptr && !selected) deselected.push_back(row->getColumn(0).txt());
    };
    control.log.clear();
  }
  void filterBy(std::wstring text) {
    part = std::move(text);
    if (!lv.filtered()) {
      lv.SetRowFilter([this](const tRow& row, int) {
        return row.getColumn(0).txt().find(part) != std::wstring::npos;
      });
    } else {
      lv.Refilter();
    }
  }
  tRow* row(const wchar_t* text) {
    for (tRow* r : lv.orignRows.fRows)
      if (r->getColumn(0).txt() == text) return r;
    return nullptr;
  }
  Texts selected() const {
    Texts out;
    for (int i = 0; i < lv.count(); ++i)
      if (lv.Rows->getRow(i)->selected()) out.push_back(lv.getCell(i, 0));
    return out;
  }
  // Items the control selects, by the texts the list shows there.
  Texts controlSelected() const {
    Texts out;
    for (int i = 0; i < lv.count(); ++i)
      if (control.state(i) & lvis::kSelected) out.push_back(lv.getCell(i, 0));
    return out;
  }

  std::wstring part;
  Texts deselected;
};

}  // namespace

TEST(ListFilter, ShowsThePassingRowsInTheirSortOrderAndEveryRowWhenCleared) {
  FilterScene s;
  s.filterBy(L"a");
  EXPECT_EQ(s.shown(), (Texts{L"a2", L"a4"}));
  EXPECT_EQ(s.control.states.size(), 2u);
  EXPECT_EQ(s.lv.orignRows.count(), 5);  // hidden rows are kept

  s.filterBy(L"b");
  EXPECT_EQ(s.shown(), (Texts{L"b1", L"b5"}));
  s.lv.sort(false, 0, sDesc);
  EXPECT_EQ(s.shown(), (Texts{L"b5", L"b1"}));
  s.filterBy(L"");  // passes every row, in the sort order
  EXPECT_EQ(s.shown(), (Texts{L"c3", L"b5", L"b1", L"a4", L"a2"}));

  // The filter is asked with each row's place in the unsorted list, whatever the sort.
  s.lv.SetRowFilter([](const tRow&, int index) { return index % 2 == 0; });
  EXPECT_EQ(s.shown(), (Texts{L"c3", L"b5", L"b1"}));
  s.lv.SetRowFilter(nullptr);
  EXPECT_FALSE(s.lv.filtered());
  EXPECT_EQ(s.shown(), (Texts{L"c3", L"b5", L"b1", L"a4", L"a2"}));
  s.lv.unSort(true);
  EXPECT_EQ(s.shown(), (Texts{L"b1", L"a2", L"c3", L"a4", L"b5"}));
  EXPECT_EQ(s.lv.Rows, &s.lv.orignRows);
  EXPECT_EQ(s.control.states.size(), 5u);
}

TEST(ListFilter, SelectedRowsStayWhileShownAndAHiddenOneLeavesTheSelection) {
  FilterScene s;
  s.lv.MultiSelect = true;
  s.row(L"a2")->setSelected(true);
  s.row(L"a4")->setSelected(true);
  s.row(L"c3")->setSelected(true);

  s.filterBy(L"a");  // c3 is hidden: it leaves the selection, and the control's item with it
  EXPECT_EQ(s.selected(), (Texts{L"a2", L"a4"}));
  EXPECT_EQ(s.controlSelected(), (Texts{L"a2", L"a4"}));
  EXPECT_EQ(s.lv.SelCount(), 2);
  EXPECT_EQ(s.deselected, (Texts{L"c3"}));
  EXPECT_FALSE(s.row(L"c3")->selected());

  s.lv.SetRowFilter(nullptr);  // every row back, the selection as it was left
  EXPECT_EQ(s.shown(), (Texts{L"b1", L"a2", L"c3", L"a4", L"b5"}));
  EXPECT_EQ(s.selected(), (Texts{L"a2", L"a4"}));
  EXPECT_EQ(s.controlSelected(), (Texts{L"a2", L"a4"}));
  EXPECT_EQ(s.lv.Selected(), s.row(L"a4"));
}

TEST(ListFilter, RowsAddedWhileFilteredAreShownOnlyWhenTheyPass) {
  for (bool resort : {true, false}) {
    SCOPED_TRACE(resort ? "data update with resort" : "data update without");
    FilterScene s;
    s.filterBy(L"a");
    s.lv.beginDataUpdate();
    s.lv.add({TValue(L"a6")});
    s.lv.add({TValue(L"c7")});
    s.lv.endDataUpdate(-1, -1, resort);
    EXPECT_EQ(s.shown(), (Texts{L"a2", L"a4", L"a6"}));
    EXPECT_EQ(s.control.states.size(), 3u);
    EXPECT_EQ(s.lv.orignRows.count(), 7);
  }
}

TEST(ListFilter, AChangedCellIsTakenByTheNextRefilter) {
  FilterScene s;
  s.filterBy(L"a");
  s.row(L"b1")->getColumn(0).setTxt(L"ab1");
  s.lv.Refilter();
  EXPECT_EQ(s.shown(), (Texts{L"ab1", L"a2", L"a4"}));
}

TEST(ListFilter, ContentWidthsCountTheHiddenRowsSoColumnsKeepTheirWidths) {
  FilterScene s;
  s.lv.Columns[0]->SetAutoWidth(aContent);
  s.control.textWidths[L"b1"] = 200;
  s.control.textWidths[L"a2"] = 40;
  s.control.textWidths[L"a4"] = 40;
  s.lv.ClientWidth = 1000;
  s.lv.AutoWidthColumnsDo(false, 0);
  const int before = s.lv.Columns[0]->Width();
  ASSERT_GE(before, 200);
  s.filterBy(L"a");
  s.lv.AutoWidthColumnsDo(false, 0);
  EXPECT_EQ(s.lv.Columns[0]->Width(), before);
}

TEST(ListFilter, RowsCannotBeDraggedWhileFiltered) {
  FilterScene s;
  std::wstring hint;
  s.lv.showHintInCenter = [&](const std::wstring& text, int) { hint = text; };
  s.filterBy(L"a");
  s.lv.clickInfo.row = 0;
  s.lv.clickInfo.pt = TPoint{10, 10};
  EXPECT_FALSE(s.lv.DoStartDrag(TPoint{10, 40}));
  EXPECT_EQ(hint, L"Drag and drop is not allowed while rows are filtered.");
  s.row(L"a2")->setSelected(true);
  s.lv.dropRows(1);
  EXPECT_EQ(s.shown(), (Texts{L"a2", L"a4"}));
}

TEST(ListFilterEditor, ANewFilterStoresTheOpenEditAndAHiddenRowClosesItsEditor) {
  FilterScene s;
  FakeEditorView view;
  s.lv.Editor.SetView(&view);
  s.lv.Columns[0]->SetEdit(true);
  s.lv.ClientWidth = 400;
  s.lv.ClientHeight = 300;

  s.lv.editCell(1, 0);  // a2
  ASSERT_TRUE(s.lv.Editor.visible());
  view.typed = L"a2 edited";
  s.filterBy(L"b");
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_NE(s.row(L"a2 edited"), nullptr);
  EXPECT_EQ(s.shown(), (Texts{L"b1", L"b5"}));

  // A data update hides the edited row: its editor closes and stores nothing.
  s.lv.editCell(1, 0);  // b5
  ASSERT_TRUE(s.lv.Editor.visible());
  view.typed = L"lost";
  s.row(L"b5")->getColumn(0).setTxt(L"c5");
  s.lv.DataUpdate(-1, -1, true);
  EXPECT_FALSE(s.lv.Editor.visible());
  EXPECT_EQ(s.row(L"lost"), nullptr);
  EXPECT_EQ(s.shown(), (Texts{L"b1"}));
  s.lv.Editor.SetView(nullptr);
}
