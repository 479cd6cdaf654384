// The panel's rows: built from the collected tabs, and leading back to their bookmarks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

using PanelList = PanelFixture;

TEST_F(PanelList, OneRowPerBookmarkWithItsTextNoteLineAndFile) {
  start({{L"C:\\dir\\a.txt", "one\ntwo\n   three  \nfour\nfive\nsix\n\tseven\n", {2, 6}}});
  ASSERT_EQ(panel().rows().size(), 2u);
  findTab(doc().bufferId)->bookmarks[1].setNote(L"remember");
  // The note is set on the collected bookmark, not on the row, so the list shows it only after
  // this fill.
  panel().Bookmarks2Panel(false);
  EXPECT_THAT(panel().rows(), ElementsAre(L"three||3|a.txt", L"seven|remember|7|a.txt"));
  EXPECT_EQ(panel().lv->Rows->getRow(0)->getColumn(pcFullfilename).txt(), L"C:\\dir\\a.txt");
}

TEST_F(PanelList, RowsFollowTheScope) {
  start({{L"C:\\a.txt", "a1\na2\n", {0}},
         {L"C:\\b.txt", "b1\nb2\n", {1}},
         {L"C:\\c.txt", "c\n", {0}, 1}});
  // Scope 1 lists the visited tabs, so each one has to be activated before its bookmark can
  // appear.
  scene.visitAllTabs();
  settings.Tabs = 0;
  panel().Bookmarks2Panel(false);
  // Each tab holds one bookmark, so a single row means a single tab was listed.
  EXPECT_EQ(panel().rows().size(), 1u);
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  // View 0 before view 1, tabs in tab-bar order.
  EXPECT_THAT(panel().rows(), ElementsAre(L"a1||1|a.txt", L"b2||2|b.txt", L"c||1|c.txt"));
}

TEST_F(PanelList, NothingIsFilledWithThePanelAndAutohideOff) {
  start({{L"C:\\a.txt", "a\nb\n", {0, 1}}});
  settings.EnablePanel = false;
  settings.Autohide = false;
  // The start filled the list; emptying it first makes a count of 0 prove that the update added
  // nothing.
  panel().lv->clear();
  panel().UpdatePanel(true, 0);
  EXPECT_EQ(panel().lv->count(), 0);
}

TEST_F(PanelList, AutohideHidesAnEmptyListAndShowsWithoutTakingTheFocus) {
  start({{L"C:\\a.txt", "a\nb\n", {}}});
  settings.Autohide = true;
  panel().visible = true;
  panel().Bookmarks2Panel(false);
  EXPECT_FALSE(panel().visible);
  // The focus is put in the editor before the marker arrives, so a show that took it for the list
  // would be noticed.
  scene.platform.focus = current.editor;
  scene.host.addMarker(0, 1);
  panel().UpdatePanel(false, 0);
  EXPECT_TRUE(panel().visible);
  EXPECT_EQ(scene.platform.focus, current.editor);
}

// The line jumped to, and the first visible line, for a click on the row of a bookmark.
struct JumpCase {
  int line;  // 0-based
  std::uint8_t screenPosition;
  int firstVisible;
};

TEST_F(PanelList, AClickJumpsToTheLineAtTheTopOrTheCentre) {
  const JumpCase cases[] = {{2, 0, 2}, {80, 0, 80}, {2, 1, 0}, {80, 1, 80 - 15}};
  start({{L"C:\\a.txt", numberedLines(200), {2, 80}}});
  scene.host.setLinesOnScreen(0, 31);
  for (const JumpCase& c : cases) {
    settings.ScreenPosition = c.screenPosition;
    panel().gotoRow(c.line == 2 ? 0 : 1, false);
    EXPECT_EQ(doc().caretLine, c.line) << c.line << "/" << int(c.screenPosition);
    EXPECT_EQ(doc().firstVisibleLine, c.firstVisible) << c.line << "/" << int(c.screenPosition);
  }
  // A click does not touch the selection.
  EXPECT_EQ(panel().lv->SelCount(), 0);
}

TEST_F(PanelList, AJumpOpensTheFoldAroundTheBookmark) {
  start({{L"C:\\a.txt", numberedLines(40), {20}}});
  scene.host.fold(0, 10, 30);
  panel().gotoRow(0, false);
  // The caret alone would not prove the jump, as it could sit on a line still hidden in the fold
  // from 10 to 30.
  EXPECT_TRUE(scene.host.lineVisible(doc(), 20));
  EXPECT_EQ(doc().caretLine, 20);
}

TEST_F(PanelList, AJumpToAnotherTabActivatesItAndKeepsTheFocusInThePanel) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}, {L"C:\\b.txt", numberedLines(50), {40}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  scene.host.activate(0, 0);
  panel().Bookmarks2Panel(false);
  scene.platform.focus = ListPanel::kListWindow;
  const int activations = scene.count(NPPM_ACTIVATEDOC);
  panel().gotoRow(1, true);
  EXPECT_EQ(scene.host.activeIndex(0), 1);
  EXPECT_EQ(scene.host.currentDocument(0).caretLine, 40);
  EXPECT_EQ(scene.platform.focus, ListPanel::kListWindow);
  ASSERT_NE(panel().lv->Selected(), nullptr);
  EXPECT_EQ(panel().lv->Selected()->rowIndex(false), 1);
  // The selection the jump made is marked as the program's: its selection event jumps no second
  // time, and takes the mark.
  EXPECT_EQ(scene.count(NPPM_ACTIVATEDOC), activations + 1);
  EXPECT_EQ(lastInput, 0);
}

TEST_F(PanelList, HideAfterSelectHidesThePanelAfterTheJump) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}});
  panel().visible = true;
  settings.HideAfterSelect = true;
  panel().gotoRow(0, true);
  EXPECT_FALSE(panel().visible);
  // The caret shows that hiding did not cut the jump short.
  EXPECT_EQ(doc().caretLine, 1);
}

TEST_F(PanelList, TheSelectionStaysOnItsBookmarkAcrossARefill) {
  start({{L"C:\\a.txt", numberedLines(20), {3, 7, 12}}});
  panel().gotoRow(1, true);
  scene.host.insertLines(0, 0, "new\nnew\n");
  scene.host.addMarker(0, 0);
  panel().UpdatePanel(false, 0);
  ASSERT_EQ(panel().lv->count(), 4);
  ASSERT_EQ(panel().lv->SelCount(), 1);
  EXPECT_EQ(panel().lv->Selected()->getColumn(pcLine).txt(), L"10");
}

TEST_F(PanelList, EverySelectedRowStaysSelectedAcrossARefillThatRebuildsTheRows) {
  start({{L"C:\\a.txt", numberedLines(20), {3, 7, 12, 15}}});
  panel().lv->MultiSelect = true;
  panel().lv->Rows->getRow(2)->setSelected(true);  // line 13
  panel().lv->Rows->getRow(0)->setSelected(true);  // line 4, selected last
  // Rows 0 and 2 become 1 and 3, so a selection restored by index would land on the wrong
  // bookmarks.
  scene.host.addMarker(0, 0);                      // a new row in front of them
  panel().UpdatePanel(false, 0);
  ASSERT_EQ(panel().lv->count(), 5);
  ASSERT_EQ(panel().lv->SelCount(), 2);
  EXPECT_TRUE(panel().lv->Rows->getRow(1)->selected());
  EXPECT_TRUE(panel().lv->Rows->getRow(3)->selected());
  EXPECT_EQ(panel().lv->Selected()->getColumn(pcLine).txt(), L"4");
  EXPECT_EQ(panel().lv->ItemFocused(), 1);
}

TEST_F(PanelList, ARowWhoseTabWasClosedUnseenDoesNothing) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}, {L"C:\\b.txt", "c\nd\n", {0}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().lv->count(), 2);
  scanning = true;  // no refill while the tab goes
  scene.host.close(doc(0, 1).bufferId);
  scanning = false;
  const int caret = scene.host.currentDocument(0).caretLine;
  panel().gotoRow(1, true);  // the closed tab's row: under ASan a use after free if followed
  EXPECT_EQ(scene.host.currentDocument(0).caretLine, caret);
  // The row of the open tab must still lead to its bookmark after the dead row was refused.
  panel().gotoRow(0, false);
  EXPECT_EQ(scene.host.currentDocument(0).caretLine, 1);
}

TEST_F(PanelList, AMarkerClearedUnseenIsNotJumpedToAndTheRowsAreRefreshed) {
  start({{L"C:\\a.txt", numberedLines(10), {5, 8}}});
  settings.Tabs = 0;
  panel().visible = false;  // marker changes collect nothing while hidden
  scene.host.deleteMarker(0, 5);
  scene.host.setLinesOnScreen(0, 4);
  panel().gotoRow(0, false);
  EXPECT_EQ(doc().caretLine, 0);
  EXPECT_EQ(doc().firstVisibleLine, 0);
  EXPECT_EQ(doc().markers.at(0).size(), 0u);  // no marker -1 deleted, nothing added
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 9||9|a.txt"));
}

}  // namespace

TEST(PanelListSelection, SelectedRowsStaySelectedAcrossARefillWhenTwoDocumentsShareHandles) {
  // Marker handles are per document: a.txt and b.txt carry handles 1 to 4 alike. A bookmark
  // added above the others in a.txt rebuilds every row; with two bookmarks of a.txt gone as
  // well, the rows after them come out of step with the last fill's.
  struct {
    const char* name;
    std::vector<int> selected;  // rows, in the order they are selected; empty: Ctrl+A
  } cases[] = {
      {"CtrlA", {}},
      {"EveryRowButOne", {0, 1, 2, 3, 4, 6, 7}},
      {"TheSecondDocumentsRows", {4, 5, 6, 7}},
      {"TwoRowsOfTheSecondDocumentBackwards", {6, 4}},
      {"RowsOfBothOutOfOrder", {5, 0, 7, 2}},
  };
  const std::vector<int> removals[] = {{}, {7, 12}};  // lines of a.txt's bookmarks, from 0
  for (const std::vector<int>& removed : removals) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << removed.size() << " removed");
      PluginScene scene;
      scene.withList = true;
      scene.start({{L"C:\\a.txt", numberedLines(20), {3, 7, 12, 15}},
                   {L"C:\\b.txt", numberedLines(20), {3, 7, 12, 15}}});
      scene.visitAllTabs();
      scene.host.activate(0, 0);
      settings.Tabs = 1;
      settings.ReactTxtChanges = 0;
      ListPanel& panel = scene.listPanel();
      panel.UpdatePanel(true, 0);
      TListViewZarn& list = *panel.lv;
      ASSERT_EQ(list.count(), 8);
      ASSERT_EQ(current.bufferid, scene.host.document(0, 0).bufferId);
      if (c.selected.empty()) {
        list.KeyDown('A', ssCtrl);
      } else {
        for (int row : c.selected)
          list.Rows->getRow(row)->setSelected(true);
      }
      // The selected rows' cells, in the order of the selection.
      const auto selection = [&] {
        std::vector<std::wstring> out;
        for (const tRow* row : list.selectedRows)
          out.push_back(row->getColumn(pcText).txt() + L"|" + row->getColumn(pcFilename).txt());
        return out;
      };
      std::vector<std::wstring> expected = selection();
      ASSERT_EQ(expected.size(), c.selected.empty() ? 8u : c.selected.size());

      // The changes made while nothing collects (scope current tab, the panel hidden), then
      // one refill.
      settings.Tabs = 0;
      panel.visible = false;
      scene.host.addMarker(0, 0);
      for (int line : removed) {
        scene.host.deleteMarker(0, line);
        const std::wstring gone = L"line " + std::to_wstring(line + 1) + L"|a.txt";
        expected.erase(std::remove(expected.begin(), expected.end(), gone), expected.end());
      }
      settings.Tabs = 1;
      panel.visible = true;
      panel.UpdatePanel(false, 0);

      ASSERT_EQ(list.count(), 9 - static_cast<int>(removed.size()));
      EXPECT_EQ(list.getCell(0, pcText), L"line 1");
      EXPECT_EQ(selection(), expected);
      for (int i = 0; i < list.count(); ++i) {
        const bool selected = list.Rows->getRow(i)->selected();
        EXPECT_EQ(selected, std::count(list.selectedRows.begin(), list.selectedRows.end(),
                                       list.Rows->getRow(i)) == 1)
            << "row " << i;
        EXPECT_EQ(panel.control.state(i) & lvis::kSelected, selected ? lvis::kSelected : 0u)
            << "item " << i;
      }
      EXPECT_FALSE(list.Rows->getRow(0)->selected());  // the new bookmark's row
      ASSERT_FALSE(list.selectedRows.empty());
      EXPECT_EQ(list.ItemFocused(), list.selectedRows.back()->rowIndex(false));
    }
  }
}
