// Undoing the panel's deletions against the simulator: Ctrl+Z brings back the bookmarks and
// notes of the last deletion (a quick right click, Delete, Delete all), on the lines holding
// their text, in whichever tab and view they were; Ctrl+Y deletes them again; the list's menu
// offers "Undo delete" with the count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

constexpr unsigned kDelete = 0x2E;

// The panel with its real list, as PanelFixture has it, in a scene of its own so that a table
// of cases can start each afresh.
class UndoScene {
 public:
  UndoScene() { scene.withList = true; }
  void start(std::vector<sim::HostSim::StartupDocument> docs) {
    scene.start(docs);
    settings.ReactTxtChanges = 0;
    panel().UpdatePanel(true, 0);
  }
  ListPanel& panel() { return scene.listPanel(); }
  sim::Document& doc(int view = 0, int index = 0) { return scene.host.document(view, index); }
  // a.txt (current) and b.txt in view 0, c.txt in view 1; every tab visited and listed; a note
  // on a.txt's line 5.
  void startThreeTabs() {
    start({{L"C:\\work\\a.txt", numberedLines(10), {1, 4}},
           {L"C:\\work\\b.txt", numberedLines(5), {2}},
           {L"D:\\other\\c.txt", numberedLines(8), {6}, 1}});
    scene.visitAllTabs();
    settings.Tabs = 1;
    scene.host.activate(0, 0);
    scene.host.runPosted();
    panel().Bookmarks2Panel(false);
    tpanel::rowBookmark(list().Rows->getRow(1))->setNote(L"the loop");
    panel().saveNotes();
    panel().Bookmarks2Panel(false);
    ASSERT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 5|the loop|5|a.txt",
                                            L"line 3||3|b.txt", L"line 7||7|c.txt"));
  }
  TListViewZarn& list() { return *panel().lv; }
  void press(unsigned key, TShiftState shift = 0) {
    list().KeyDown(key, shift);
    scene.host.runPosted();
  }
  void quickRightClick(int row) {
    list().clickInfo.row = row;
    list().mouseDown(TListViewZarn::mbRight);
    list().mouseUp(TListViewZarn::mbRight);
    scene.host.runPosted();
  }
  void select(std::initializer_list<int> rows) {
    for (int i : rows)
      list().Rows->getRow(i)->setSelected(true);
  }
  std::vector<std::vector<int>> marks() {
    std::vector<std::vector<int>> all;
    for (auto [view, index] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
      std::vector<int> lines;
      const sim::Document& d = doc(view, index);
      for (int line = 0; line < d.lineCount(); ++line) {
        if (!PluginScene::bookmarkHandles(d, line).empty()) lines.push_back(line);
      }
      all.push_back(lines);
    }
    return all;
  }

  PluginScene scene;
};

class PanelUndo : public testing::Test, public UndoScene {};

TEST(PanelUndoTable, EachKindOfDeletionIsUndoneAndRedoneInTheTabsWhereItWas) {
  struct Case {
    const char* name;
    std::function<void(UndoScene&)> remove;
    std::vector<std::wstring> after;
  };
  const Case cases[] = {
      {"a quick right click",
       [](UndoScene& t) { t.quickRightClick(1); },
       {L"line 2||2|a.txt", L"line 3||3|b.txt", L"line 7||7|c.txt"}},
      {"Delete on rows of two views",
       [](UndoScene& t) {
         t.scene.platform.answerYes = true;
         t.select({1, 3});
         t.press(kDelete);
       },
       {L"line 2||2|a.txt", L"line 3||3|b.txt"}},
      {"Delete all",
       [](UndoScene& t) {
         t.scene.platform.answerYes = true;
         t.list().clickInfo.row = -1;
         t.list().mouseDown(TListViewZarn::mbMiddle);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoScene t;
    t.startThreeTabs();
    const std::vector<std::wstring> before = t.panel().rows();
    const auto marked = t.marks();
    c.remove(t);
    ASSERT_EQ(t.panel().rows(), c.after);
    const auto deletedMarks = t.marks();
    // Another tab is current when the user undoes.
    t.scene.host.activate(0, 1);
    t.press('Z', ssCtrl);
    EXPECT_EQ(t.panel().rows(), before);
    EXPECT_EQ(t.marks(), marked);
    EXPECT_EQ(current.bufferid, t.doc(0, 1).bufferId);  // the current tab stays current
    EXPECT_EQ(t.scene.host.currentView(), 0);
    t.press('Y', ssCtrl);
    EXPECT_EQ(t.marks(), deletedMarks);
    t.press('Z', ssCtrl);
    EXPECT_EQ(t.marks(), marked);
    EXPECT_EQ(t.panel().rows(), before);
    // Nothing more to undo: a further Ctrl+Z changes nothing.
    t.press('Z', ssCtrl);
    EXPECT_EQ(t.marks(), marked);
  }
}

TEST_F(PanelUndo, ABookmarkComesBackOnTheLineThatHoldsItsTextNow) {
  startThreeTabs();
  quickRightClick(1);  // line 5, with its note
  scene.host.insertLines(0, 0, "added 1\nadded 2\n");
  press('Z', ssCtrl);
  EXPECT_EQ(PluginScene::bookmarkHandles(doc(), 6).size(), 1u);  // "line 5" is the 7th line now
  EXPECT_EQ(scene.shownNotes(doc().bufferId)[7], L"the loop");
}

TEST_F(PanelUndo, ADeletionUndoneAfterItsFileWasClosedComesBackWhenItIsOpenedAgain) {
  startThreeTabs();
  settings.KeepBookmarks = true;
  quickRightClick(1);
  ASSERT_TRUE(scene.host.close(doc(0, 0).bufferId));
  press('Z', ssCtrl);
  const sim::BufferId id = scene.host.open(0, L"C:\\work\\a.txt", numberedLines(10));
  scene.host.runPosted();
  EXPECT_EQ(PluginScene::bookmarkHandles(scene.host.document(0, 1), 4).size(), 1u);
  EXPECT_EQ(scene.shownNotes(id)[5], L"the loop");
}

TEST_F(PanelUndo, TheMenusUndoDeleteTellsTheCountAndUndoes) {
  startThreeTabs();
  auto undoItem = [](TMenuItem& items) -> TMenuItem& { return items.Items(1); };
  panel().openPopup(scene.platform, [&](TMenuItem& items) {
    EXPECT_EQ(undoItem(items).Caption(), L"Undo delete");
    EXPECT_FALSE(undoItem(items).Enabled());
  });
  scene.platform.answerYes = true;
  select({0, 2});
  press(kDelete);
  ASSERT_EQ(panel().lv->count(), 2);
  panel().openPopup(scene.platform, [&](TMenuItem& items) {
    EXPECT_EQ(undoItem(items).Caption(), L"Undo delete (2 bookmarks)");
    EXPECT_TRUE(undoItem(items).Enabled());
    EXPECT_NE(undoItem(items).Tag(), 0);  // choosing it closes the menu
  });
  // A chosen item that closes the menu runs once the menu is gone.
  undoItem(*panel().popup).Click();
  EXPECT_EQ(panel().lv->count(), 4);
  quickRightClick(0);
  panel().openPopup(scene.platform, [&](TMenuItem& items) {
    EXPECT_EQ(undoItem(items).Caption(), L"Undo delete (1 bookmark)");
  });
}

}  // namespace

namespace {

// b.txt, shown in the other view, changes while a.txt is current: its rows wait for the next
// look at it, and among lines of the same text a deletion must name the lines the bookmarks
// are on now, or the undo puts them back a line off.
TEST(PanelUndoTable, ADeletionOfRowsWhoseDocumentChangedUnseenIsUndoneOnTheLinesTheyWereOn) {
  const std::pair<const char*, std::function<void(UndoScene&)>> deletions[] = {
      {"Ctrl+A and Delete",
       [](UndoScene& t) {
         t.press('A', ssCtrl);
         t.press(kDelete);
       }},
      {"Delete all",
       [](UndoScene& t) {
         t.list().clickInfo.row = -1;
         t.list().mouseDown(TListViewZarn::mbMiddle);
       }},
  };
  for (const auto& [name, remove] : deletions) {
    SCOPED_TRACE(name);
    UndoScene t;
    t.start({{L"C:\\work\\a.txt", numberedLines(4), {1}},
             {L"C:\\work\\c.txt", numberedLines(3), {}},
             {L"C:\\work\\b.txt", "x\nx\nx\nx\n", {1}, 1}});
    t.scene.visitAllTabs();
    settings.Tabs = 1;
    t.scene.host.activate(0, 0);
    t.scene.host.runPosted();
    t.panel().Bookmarks2Panel(false);
    ASSERT_EQ(t.list().count(), 2);
    t.scene.host.insertLines(1, 0, "x\n");  // b.txt's bookmark is on its third line now
    t.scene.host.runPosted();
    const auto before = t.marks();
    ASSERT_EQ(before[2], std::vector<int>{2});
    t.scene.platform.answerYes = true;
    lastInput = 1;
    remove(t);
    ASSERT_EQ(t.marks(), (std::vector<std::vector<int>>{{}, {}, {}}));
    t.press('Z', ssCtrl);
    EXPECT_EQ(t.marks(), before);
  }
}

}  // namespace

namespace {

// With text changes not followed, the rows keep the lines of their last collection: a deletion
// still names the lines its bookmarks are on, and its undo puts them back there.
TEST_F(PanelUndo, ADeletionWhileTextChangesAreNotFollowedIsUndoneOnTheLinesTheyWereOn) {
  start({{L"C:\\work\\a.txt", "x\nx\nx\nx\n", {1}}});
  settings.ReactTxtChanges = -1;
  ASSERT_EQ(list().count(), 1);
  scene.host.insertLines(0, 0, "x\n");
  scene.host.runPosted();
  ASSERT_EQ(PluginScene::bookmarkHandles(doc(), 2).size(), 1u);
  ASSERT_EQ(panel().rows(), std::vector<std::wstring>{L"x||2|a.txt"});  // as last collected
  list().selectAll();
  press(kDelete);
  ASSERT_TRUE(PluginScene::bookmarkHandles(doc(), 2).empty());
  press('Z', ssCtrl);
  EXPECT_EQ(PluginScene::bookmarkHandles(doc(), 2).size(), 1u);
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(), 1).empty());
}

}  // namespace

namespace {

// The line that holds the deleted bookmark's text was bookmarked again meanwhile: the undo adds
// no marker there, and the note still comes back to it.
TEST_F(PanelUndo, ANoteComesBackToALineBookmarkedAgainMeanwhile) {
  start({{L"C:\\work\\a.txt", "x\ny\nz\n", {1}}});
  tpanel::rowBookmark(list().Rows->getRow(0))->setNote(L"why");
  panel().saveNotes();
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().rows(), std::vector<std::wstring>{L"y|why|2|a.txt"});
  quickRightClick(0);
  scene.host.insertLines(0, 0, "new\n");
  scene.host.toggleBookmark(0, 2);  // "y", on the third line now
  scene.host.runPosted();
  ASSERT_EQ(panel().rows(), std::vector<std::wstring>{L"y||3|a.txt"});
  press('Z', ssCtrl);
  EXPECT_EQ(PluginScene::bookmarkHandles(doc(), 2).size(), 1u);
  EXPECT_EQ(panel().rows(), std::vector<std::wstring>{L"y|why|3|a.txt"});
}

}  // namespace
