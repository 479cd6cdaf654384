// The panel with a document cloned into both views: the rows, the deletions and the notes are
// those of the document current in the view that is current, and closing one view's tab of the
// clone (or moving it to the other view) keeps everything of a document still open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

class Clones : public PanelFixture {
 protected:
  // a.txt and b.txt in the main view; a.txt cloned into the second view, which is current,
  // while the main view shows b.txt.
  void startWithCloneCurrentInTheSecondView() {
    start({{L"C:\\a.txt", "a1\na2\na3\n", {0}}, {L"C:\\b.txt", "b1\nb2\n", {1}}});
    scene.host.activate(0, 0);
    ASSERT_TRUE(scene.host.cloneToOtherView());
    scene.host.activate(0, 1);
    scene.host.activate(1, 0);
    ASSERT_EQ(scene.host.currentView(), 1);
    ASSERT_EQ(scene.host.currentDocument(0).path, L"C:\\b.txt");
  }
  sim::BufferId a() { return doc(1, 0).bufferId; }
  std::vector<int> bookmarkedLines(const sim::Document& d) {
    std::vector<int> lines;
    for (int l = 0; l < d.lineCount(); ++l) {
      if (!PluginScene::bookmarkHandles(d, l).empty()) lines.push_back(l);
    }
    return lines;
  }
};

TEST_F(Clones, TheCloneCurrentInTheSecondViewListsItsOwnBookmarks) {
  startWithCloneCurrentInTheSecondView();
  settings.Tabs = 0;
  EXPECT_EQ(current.view, 1);
  EXPECT_EQ(current.editor, scene.host.handles().views[1]);
  EXPECT_THAT(panel().rows(), ElementsAre(L"a1||1|a.txt"));
  // A bookmark toggled in the clone shows at once.
  scene.host.toggleBookmark(1, 2);
  EXPECT_THAT(panel().rows(), ElementsAre(L"a1||1|a.txt", L"a3||3|a.txt"));
  // Deleting a row's bookmark deletes it in the clone's document, not in the one the main view
  // shows.
  panel().deleteBookmark(*tpanel::rowBookmark(panel().lv->Rows->getRow(0)), true);
  EXPECT_THAT(bookmarkedLines(*scene.host.find(a())), ElementsAre(2));
  EXPECT_THAT(bookmarkedLines(doc(0, 1)), ElementsAre(1));
  EXPECT_THAT(panel().rows(), ElementsAre(L"a3||3|a.txt"));
}

TEST_F(Clones, EditsInTheCloneAreReadFromTheViewThatIsCurrent) {
  startWithCloneCurrentInTheSecondView();
  settings.Tabs = 1;
  settings.ReactTxtChanges = 500;
  scene.host.insertLines(1, 0, "new\n");
  scene.timer().fire();
  const ptab tab = findTab(a());
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->bookmarks.size(), 1u);
  EXPECT_EQ(tab->bookmarks[0].line, 2);
  // Shown in both views, the document is edited through the main view: both editors report it,
  // and the record reads the change either way.
  scene.host.activate(0, 0);
  scene.host.insertLines(0, 0, "more\n");
  scene.timer().fire();
  EXPECT_EQ(findTab(a())->bookmarks.at(0).line, 3);
  EXPECT_EQ(findTab(a())->bookmarks.at(0).text, L"a1");
}

// Closing one view's tab of the clone, or moving the document to the other view: the host says
// before-close although the document stays open. A clone closed in the background is followed
// by no activation at all: what the panel shows right after the close is what it keeps.
TEST(CloneTabs, ClosingOrMovingOneKeepsTheRecordRowsAndNotes) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move to other view" : "close the clone in the background");
    PluginScene scene;
    scene.withList = true;
    scene.start({{L"C:\\a.txt", "a1\na2\n", {0, 1}}, {L"C:\\b.txt", "b1\n", {0}}});
    settings.Tabs = 1;
    settings.ReactTxtChanges = 0;
    scene.visitAllTabs();
    scene.host.activate(0, 0);
    ListPanel& list = scene.listPanel();
    const sim::BufferId id = scene.host.document(0, 0).bufferId;
    const ptab record = findTab(id);
    record->bookmarks[1].setNote(L"kept");
    panel->saveNotes();
    list.Bookmarks2Panel(false);
    const tNote* note = notes.at(0).get();
    if (move) {
      ASSERT_TRUE(scene.host.moveToOtherView());
      EXPECT_EQ(scene.host.currentView(), 1);
    } else {
      ASSERT_TRUE(scene.host.cloneToOtherView());
      scene.host.activate(0, 0);
      ASSERT_TRUE(scene.host.close(id, 1));
      EXPECT_EQ(scene.host.currentView(), 0);
    }
    ASSERT_NE(scene.host.find(id), nullptr);
    EXPECT_EQ(findTab(id), record);
    EXPECT_EQ(note->BufferID, id);
    EXPECT_EQ(record->bookmarks.at(1).note, note);
    EXPECT_THAT(list.rows(),
                testing::UnorderedElementsAre(L"a1||1|a.txt", L"a2|kept|2|a.txt", L"b1||1|b.txt"));
    EXPECT_NE(scene.readIni().find("kept"), std::string::npos);
    // Each record goes where the host has its tab at the next collection.
    list.UpdatePanel(true, 0);
    scene.visitAllTabs();
    for (int view = 0; view < 2; ++view) {
      for (std::size_t i = 0; i < viewTabs[view].size(); ++i) {
        if (!viewTabs[view][i]) continue;
        EXPECT_EQ(viewTabs[view][i]->bufferid,
                  scene.host.document(view, static_cast<int>(i)).bufferId);
      }
    }
    EXPECT_EQ(findTab(id)->bookmarks.at(1).note, note);
  }
}

// Closing the last tab of a clone closes the document: then its record goes.
TEST_F(Clones, ClosingBothTabsOfACloneForgetsTheDocument) {
  start({{L"C:\\a.txt", "a1\n", {0}}, {L"C:\\b.txt", "b1\n", {0}}});
  settings.Tabs = 1;
  scene.host.activate(0, 0);
  const sim::BufferId id = doc(0, 0).bufferId;
  ASSERT_TRUE(scene.host.cloneToOtherView());
  ASSERT_TRUE(scene.host.close(id, 1));
  EXPECT_NE(findTab(id), nullptr);
  ASSERT_TRUE(scene.host.close(id, 0));
  EXPECT_EQ(scene.host.find(id), nullptr);
  EXPECT_EQ(findTab(id), nullptr);
  EXPECT_THAT(panel().rows(), ElementsAre(L"b1||1|b.txt"));
}

}  // namespace
