// The selected rows of the panel's list against the simulator: Ctrl+C and the popup's "Copy"
// put them on the clipboard as text, Ctrl+A selects them all, and Delete deletes their bookmarks
// in whichever tab and view they are, coming back to the current tab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

constexpr unsigned kDelete = 0x2E;

class PanelKeys : public PanelFixture {
 protected:
  // a.txt (current) and b.txt in view 0, c.txt in view 1; every tab visited and listed.
  void startThreeTabs() {
    start({{L"C:\\work\\a.txt", numberedLines(10), {1, 4}},
           {L"C:\\work\\b.txt", numberedLines(5), {2}},
           {L"D:\\other\\c.txt", numberedLines(8), {6}, 1}});
    scene.visitAllTabs();
    settings.Tabs = 1;
    scene.host.activate(0, 0);
    scene.host.runPosted();
    panel().Bookmarks2Panel(false);
    ASSERT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 5||5|a.txt",
                                            L"line 3||3|b.txt", L"line 7||7|c.txt"));
    ASSERT_EQ(current.bufferid, doc(0, 0).bufferId);
  }
  TListViewZarn& list() { return *panel().lv; }
  // Selects these rows, in this order, as the control reports a Ctrl+click on each.
  void select(std::initializer_list<int> rows) {
    for (int i : rows)
      list().Rows->getRow(i)->setSelected(true);
  }
  // The note of the bookmark on row `row`, as typed into its cell, and the rows filled again.
  void giveNote(int row, const std::wstring& text) {
    tpanel::rowBookmark(list().Rows->getRow(row))->setNote(text);
    panel().Bookmarks2Panel(false);
  }
  void press(unsigned key, TShiftState shift = 0) {
    list().KeyDown(key, shift);
    scene.host.runPosted();
  }
  int bookmarks(const sim::Document& d) const {
    int n = 0;
    for (int line = 0; line < d.lineCount(); ++line)
      n += static_cast<int>(PluginScene::bookmarkHandles(d, line).size());
    return n;
  }
  std::vector<std::wstring>& clipboard() { return scene.platform.clipboard; }
};

TEST_F(PanelKeys, CtrlCCopiesTheSelectedRowsInDisplayOrderWithTheirPathsLinesAndNotes) {
  startThreeTabs();
  giveNote(1, L"check the loop");
  // Selected bottom-up: the text still reads top-down.
  select({3, 1, 0});
  press('C', ssCtrl);
  EXPECT_THAT(clipboard(), ElementsAre(L"C:\\work\\a.txt:2: line 2\r\n"
                                       L"C:\\work\\a.txt:5: line 5 \u2014 check the loop\r\n"
                                       L"D:\\other\\c.txt:7: line 7"));
  EXPECT_TRUE(scene.platform.messages.empty());
}

TEST_F(PanelKeys, TheCopiedRowsFollowASortAndLeaveOutARowWhoseBookmarkIsGone) {
  startThreeTabs();
  list().sort(false, list().default2column(pcLine), sDesc);  // lines 7, 5, 3, 2
  ASSERT_THAT(panel().rows(), ElementsAre(L"line 7||7|c.txt", L"line 5||5|a.txt",
                                          L"line 3||3|b.txt", L"line 2||2|a.txt"));
  select({2, 0, 3});
  EXPECT_EQ(panel().selectedRowsText(),
            L"D:\\other\\c.txt:7: line 7\r\n"
            L"C:\\work\\b.txt:3: line 3\r\n"
            L"C:\\work\\a.txt:2: line 2");
  // The bookmark of "line 2" goes while the panel is closed: its row stays until the next fill.
  settings.EnablePanel = false;
  scene.host.deleteMarker(0, 1);
  panel().UpdatePanel(true, 0);
  settings.EnablePanel = true;
  ASSERT_EQ(list().count(), 4);
  EXPECT_EQ(panel().selectedRowsText(),
            L"D:\\other\\c.txt:7: line 7\r\n"
            L"C:\\work\\b.txt:3: line 3");
}

TEST_F(PanelKeys, NothingSelectedCopiesNothingAndABusyClipboardIsTold) {
  startThreeTabs();
  press('C', ssCtrl);
  EXPECT_TRUE(clipboard().empty());
  EXPECT_TRUE(scene.platform.messages.empty());
  select({2});
  // Ctrl+C only: with Shift or Alt as well, or without Ctrl, it is another key.
  for (TShiftState other : {TShiftState(0), ssCtrl | ssShift, ssCtrl | ssAlt})
    press('C', other);
  EXPECT_TRUE(clipboard().empty());
  scene.platform.clipboardBusy = true;
  press('C', ssCtrl);
  EXPECT_TRUE(clipboard().empty());
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(L"clipboard"), std::wstring::npos);
}

TEST_F(PanelKeys, CtrlASelectsEveryRowWithoutJumpingAndCtrlCThenCopiesThemAll) {
  startThreeTabs();
  select({1});
  const int caret = doc().caretLine;
  lastInput = 1;  // the keys went down in the list
  press('A', ssCtrl);
  EXPECT_EQ(list().SelCount(), 4);
  EXPECT_EQ(doc().caretLine, caret);
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
  press('C', ssCtrl);
  ASSERT_EQ(clipboard().size(), 1u);
  EXPECT_EQ(clipboard()[0],
            L"C:\\work\\a.txt:2: line 2\r\n"
            L"C:\\work\\a.txt:5: line 5\r\n"
            L"C:\\work\\b.txt:3: line 3\r\n"
            L"D:\\other\\c.txt:7: line 7");
}

TEST_F(PanelKeys, ThePopupsCopyComesFirstOnceAndIsDisabledWithNothingSelected) {
  startThreeTabs();
  TMenuItem& items = *panel().popup;
  // The list's own items, as its menu builds them.
  items.Add(L"Header");
  items.Add(L"Columns");
  panel().lvPopup();
  // Copy first, then the undo of deletions; the closed files and the filter box last.
  ASSERT_EQ(items.Count(), 8);
  EXPECT_EQ(items.Items(6).Caption(), L"Closed files");
  EXPECT_EQ(items.Items(7).Caption(), L"Filter box");
  EXPECT_EQ(items.Items(0).Caption(), L"Copy");
  EXPECT_EQ(items.Items(1).Caption(), L"Undo delete");
  EXPECT_TRUE(items.Items(2).IsLine());
  EXPECT_EQ(items.Items(3).Caption(), L"Header");
  EXPECT_FALSE(items.Items(0).Enabled());
  // Opened again with the same items (reopened after a click that keeps it open).
  select({2, 3});
  panel().lvPopup();
  ASSERT_EQ(items.Count(), 8);
  EXPECT_TRUE(items.Items(0).Enabled());
  EXPECT_NE(items.Items(0).Tag(), 0);  // choosing it closes the menu
  items.Items(0).Click();
  EXPECT_THAT(clipboard(), ElementsAre(L"C:\\work\\b.txt:3: line 3\r\nD:\\other\\c.txt:7: line 7"));
}

TEST_F(PanelKeys, DeleteDeletesTheSelectedRowsBookmarkWithoutAQuestion) {
  startThreeTabs();
  select({1});
  press(kDelete);
  EXPECT_TRUE(scene.platform.questions.empty());
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(), 4).empty());
  EXPECT_EQ(bookmarks(doc()), 1);
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 2||2|a.txt", L"line 3||3|b.txt", L"line 7||7|c.txt"));
  // Delete with a modifier is another key.
  select({0});
  for (TShiftState other : {ssShift, ssCtrl, ssAlt})
    press(kDelete, other);
  EXPECT_EQ(bookmarks(doc()), 1);
  // Nothing selected: nothing to delete.
  list().SetSelected(nullptr);
  press(kDelete);
  EXPECT_EQ(bookmarks(doc()), 1);
  EXPECT_TRUE(scene.platform.questions.empty());
}

TEST_F(PanelKeys, DeleteAsksBeforeDeletingSeveralRowsAcrossTabsAndViewsAndComesBack) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    PluginScene fresh;
    fresh.withList = true;
    fresh.start({{L"C:\\work\\a.txt", numberedLines(10), {1, 4}},
                 {L"C:\\work\\b.txt", numberedLines(5), {2}},
                 {L"D:\\other\\c.txt", numberedLines(8), {6}, 1}});
    settings.ReactTxtChanges = 0;
    fresh.visitAllTabs();
    settings.Tabs = 1;
    fresh.host.activate(0, 0);
    fresh.host.runPosted();
    ListPanel& p = fresh.listPanel();
    p.Bookmarks2Panel(false);
    ASSERT_EQ(p.lv->count(), 4);
    // a.txt:5, b.txt:3 and c.txt:7, the last in the other view.
    for (int row : {3, 1, 2})
      p.lv->Rows->getRow(row)->setSelected(true);
    fresh.platform.answerYes = yes;
    fresh.platform.focus = ListPanel::kListWindow;
    p.lv->KeyDown(kDelete, 0);
    fresh.host.runPosted();
    EXPECT_THAT(fresh.platform.questions, ElementsAre(L"Delete 3 bookmarks?"));
    EXPECT_EQ(bookmarks(fresh.host.document(0, 0)), yes ? 1 : 2);
    EXPECT_EQ(bookmarks(fresh.host.document(0, 1)), yes ? 0 : 1);
    EXPECT_EQ(bookmarks(fresh.host.document(1, 0)), yes ? 0 : 1);
    if (yes) {
      EXPECT_THAT(p.rows(), ElementsAre(L"line 2||2|a.txt"));
    } else {
      EXPECT_EQ(p.lv->count(), 4);
    }
    // a.txt is current again, in view 0, and the list kept the focus.
    EXPECT_EQ(fresh.host.currentView(), 0);
    EXPECT_EQ(fresh.host.activeIndex(0), 0);
    EXPECT_EQ(current.bufferid, fresh.host.document(0, 0).bufferId);
    EXPECT_EQ(fresh.platform.focus, ListPanel::kListWindow);
    EXPECT_FALSE(switching);
  }
}

}  // namespace

namespace {

// c.txt, shown in the other view, loses its bookmark while a.txt is current: its row stays until
// the deletion reads c.txt again, and the question counts only the bookmarks that are still there.
TEST_F(PanelKeys, TheQuestionCountsTheBookmarksThatAreStillThere) {
  startThreeTabs();
  scene.host.activate(1, 0);
  scene.host.runPosted();
  scene.host.activate(0, 0);  // a.txt again, c.txt shown in the other view
  scene.host.runPosted();
  panel().Bookmarks2Panel(false);
  scene.host.deleteMarker(1, 6, kBookmarkMarker);  // c.txt's bookmark goes
  scene.host.runPosted();
  ASSERT_EQ(list().count(), 4);
  scene.platform.answerYes = true;
  select({0, 3});
  press(kDelete);
  EXPECT_TRUE(scene.platform.questions.empty()) << "one bookmark is left to delete";
  EXPECT_EQ(bookmarks(doc()), 1);
  select({0, 1, 2});
  press(kDelete);
  EXPECT_THAT(scene.platform.questions, ElementsAre(L"Delete 2 bookmarks?"));
}

}  // namespace
