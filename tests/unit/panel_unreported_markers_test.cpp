// Marker changes the editor reports badly or not at all: a reload clears every marker with only
// an activation reported, Mark All bookmarks lines with only indicator changes reported, Clear
// all reports line -1 and Inverse one change per line. The rows follow each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

class Unreported : public PanelFixture {
 protected:
  void startAB() {
    start({{L"C:\\a.txt", "find\nb\nfind c\nd\n", {1}}, {L"C:\\b.txt", "x\ny\n", {0}}});
    settings.Tabs = 1;
    settings.ReactTxtChanges = 0;
    scene.visitAllTabs();
    scene.host.activate(0, 0);
    panel().visible = true;
    panel().Bookmarks2Panel(false);
    ASSERT_THAT(panel().rows(), ElementsAre(L"b||2|a.txt", L"x||1|b.txt"));
  }
  // Walks over the bookmarks: each begins with SCI_MARKERNEXT from line 0.
  int walks() const {
    int n = 0;
    for (const auto& m : scene.host.messages(SCI_MARKERNEXT))
      n += m.wParam == 0 ? 1 : 0;
    return n;
  }
};

// Reloaded while current (the host reports the current buffer activated again) or in the
// background (it becomes current).
class Reload : public Unreported, public testing::WithParamInterface<bool> {};

TEST_P(Reload, TheRowsAreThoseOfTheReloadedDocument) {
  startAB();
  // Nothing kept to put back: the reloaded document's own markers alone.
  settings.KeepBookmarks = false;
  if (!GetParam()) scene.host.activate(0, 1);
  ASSERT_TRUE(scene.host.reload(doc(0, 0).bufferId, "reloaded\nfrom disk\n"));
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
  EXPECT_THAT(panel().rows(), ElementsAre(L"x||1|b.txt"));
  // A bookmark set afterwards is the reloaded document's.
  scene.host.toggleBookmark(0, 1);
  EXPECT_THAT(panel().rows(), ElementsAre(L"from disk||2|a.txt", L"x||1|b.txt"));
  const ptab tab = findTab(doc(0, 0).bufferId);
  EXPECT_EQ(tab->bookmarks.at(0).handle, PluginScene::bookmarkHandles(doc(0, 0), 1).at(0));
}

INSTANTIATE_TEST_SUITE_P(CurrentOrNot, Reload, testing::Bool());

// A change not collected yet when the document is left and then reloaded: text typed within a
// line (it moves no line), or a bookmark toggled while the panel was hidden and listed the
// current tab alone (its collection would read only the toggled line). The reload is still
// noticed.
class ReloadAfter : public Unreported, public testing::WithParamInterface<bool> {};

TEST_P(ReloadAfter, AChangeNotYetCollected) {
  startAB();
  settings.KeepBookmarks = false;  // nothing kept to put back
  settings.ReactTxtChanges = 500;
  if (GetParam()) {
    scene.host.insertText(0, scene.host.lineStart(0, 1), "typed ");
    scene.host.activate(0, 1);
  } else {
    settings.Tabs = 0;
    panel().visible = false;
    scene.host.toggleBookmark(0, 3);
    scene.host.activate(0, 1);
  }
  ASSERT_TRUE(scene.host.reload(doc(0, 0).bufferId, "reloaded\n"));
  panel().visible = true;
  panel().UpdatePanel(true, 0);
  if (GetParam()) {
    EXPECT_THAT(panel().rows(), ElementsAre(L"x||1|b.txt"));
  } else {
    EXPECT_THAT(panel().rows(), ElementsAre());
  }
}

INSTANTIATE_TEST_SUITE_P(TypedOrToggled, ReloadAfter, testing::Bool());

TEST_F(Unreported, LinesBookmarkedByMarkAllShowWithinTheRefreshInterval) {
  startAB();
  const int walksBefore = walks();
  EXPECT_EQ(scene.host.markAll(0, "find"), 2);
  // Nothing is read while Mark All reports its matches.
  EXPECT_EQ(walks(), walksBefore);
  EXPECT_THAT(panel().rows(), ElementsAre(L"b||2|a.txt", L"x||1|b.txt"));
  ASSERT_TRUE(scene.timer().Enabled());
  scene.timer().fire();
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"find||1|a.txt", L"b||2|a.txt", L"find c||3|a.txt", L"x||1|b.txt"));
  // Marking lines that are bookmarked already asks two questions per line and reads nothing.
  scene.host.clearLog();
  EXPECT_EQ(scene.host.markAll(0, "find"), 2);
  scene.timer().fire();
  EXPECT_EQ(walks(), 0);
  EXPECT_EQ(scene.count(SCI_GETLINE), 0);
  EXPECT_EQ(scene.count(SCI_MARKERGET), 2);
}

TEST_F(Unreported, MarksNotYetShownAreRightAfterATabSwitchBack) {
  startAB();
  scene.host.markAll(0, "find");
  scene.host.activate(0, 1);  // before the refresh
  scene.host.activate(0, 0);
  panel().UpdatePanel(false, 0);
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"find||1|a.txt", L"b||2|a.txt", L"find c||3|a.txt", L"x||1|b.txt"));
}

TEST_F(Unreported, ClearAllReadsTheWholeDocumentAndInverseIsReadOnce) {
  start({{L"C:\\a.txt", numberedLines(200), {1, 2, 3}}});
  settings.Tabs = 1;
  settings.ReactTxtChanges = 0;
  panel().visible = true;
  // Clear all bookmarks: one report for every line.
  send(current.editor, SCI_MARKERDELETEALL, kBookmarkMarker, 0);
  EXPECT_THAT(panel().rows(), ElementsAre());
  // Inverse: one report per line, 200 of them; read in a few walks, not 200.
  scene.host.clearLog();
  scene.host.inverseBookmarks(0);
  scene.timer().fire();
  EXPECT_LE(walks(), static_cast<int>(tpanel::kImmediateMarkerReports) + 1);
  EXPECT_EQ(panel().lv->count(), 201);  // every line, the empty last one too
  const ptab tab = findTab(doc().bufferId);
  for (const auto& b : tab->bookmarks)
    EXPECT_EQ(b.handle, PluginScene::bookmarkHandles(doc(), b.line - 1).at(0));
  // A single toggle afterwards still shows at once.
  scene.host.toggleBookmark(0, 0);
  EXPECT_EQ(panel().lv->count(), 200);
}

}  // namespace
