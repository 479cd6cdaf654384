// The hint over the panel's cells: the whole text of a cut-off cell, and a bookmark's note with
// it where the note is not fully in view.
#include <gtest/gtest.h>

#include "listview/data/listview.h"
#include "plugin_scene.h"
#include "support/text.h"

namespace {

// The recording control's columns are 100 pixels wide, which leaves 94 for a text: 15
// characters of 6 pixels fit, 16 do not.
class PanelHint : public PanelFixture {
 protected:
  void SetUp() override {
    start({{L"C:\\dir\\a.txt",
            "short\n"
            "this line is far too long for its cell\n"
            "short too\n"
            "short again\n"
            "another line much too long to fit\n",
            {0, 1, 2, 3, 4}}});
    std::vector<tbookmark>& b = findTab(doc().bufferId)->bookmarks;
    b[2].setNote(L"memo");
    b[3].setNote(L"a note far too long for its cell");
    b[4].setNote(L"memo");
    panel().Bookmarks2Panel(false);
    panel().lv->ClientWidth = 1000;
  }
  std::wstring hint(int row, int column) {
    TListViewZarn& lv = *panel().lv;
    return lv.cellHint(row, lv.default2column(column));
  }
};

}  // namespace

TEST_F(PanelHint, TheNoteComesWithTheTextWhereItIsNotFullyShown) {
  ASSERT_EQ(panel().lv->count(), 5);
  const struct {
    int row;
    int column;
    const wchar_t* hint;
  } cases[] = {
      // Without a note: the whole text, only where it is cut off.
      {0, pcText, L""},
      {1, pcText, L"this line is far too long for its cell"},
      {1, pcLine, L""},
      // With a note that shows in full, the text cell has nothing to add unless it is cut off.
      {2, pcText, L""},
      {2, pcNote, L""},
      {4, pcText, L"another line much too long to fit\nmemo"},
      // A note cut off in its cell: the text cell shows it, the note cell has the note alone.
      {3, pcText, L"short again\na note far too long for its cell"},
      {3, pcNote, L"a note far too long for its cell"},
      // A cell of a row with a note that fits its cell gets no hint.
      {3, pcLine, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hint(c.row, c.column), c.hint) << c.row << "," << c.column;
}

TEST_F(PanelHint, WithTheNoteColumnHiddenEveryNotedTextCellShowsItsNote) {
  TListViewZarn& lv = *panel().lv;
  lv.Columns.Delete(lv.default2column(pcNote));
  ASSERT_LT(lv.default2column(pcNote), 0);
  EXPECT_EQ(hint(0, pcText), L"");
  EXPECT_EQ(hint(2, pcText), L"short too\nmemo");
  EXPECT_EQ(hint(3, pcText), L"short again\na note far too long for its cell");
}

TEST_F(PanelHint, ACutOffCellOfANotedRowShowsItsTextAndTheNote) {
  // A file name too long for its cell, in every row.
  scene.host.rename(doc().bufferId, L"C:\\dir\\a rather long file name.txt");
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().lv->count(), 5);
  EXPECT_EQ(hint(0, pcFilename), L"a rather long file name.txt");
  EXPECT_EQ(hint(2, pcFilename), L"a rather long file name.txt\nmemo");
}

// A row whose bookmark went while the rows were not filled again has no note to show.
TEST_F(PanelHint, ARowThatOutlivedItsBookmarkShowsOnlyItsText) {
  TListViewZarn& lv = *panel().lv;
  lv.Columns.Delete(lv.default2column(pcNote));
  scanning = true;
  findTab(doc().bufferId)->bookmarks.clear();
  scanning = false;
  EXPECT_EQ(hint(2, pcText), L"");
  EXPECT_EQ(hint(1, pcText), L"this line is far too long for its cell");
}
