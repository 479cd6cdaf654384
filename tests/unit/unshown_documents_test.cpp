// Documents read without showing them: the all-tabs scan through the private editor, the
// activation pass left for tabs never shown, the documents let go when their buffers go, and
// the document left at a quick tab switch collected at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/commands.h"
#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class UnshownDocuments : public PanelFixture {
 protected:
  // Three documents in view 0 and two in view 1, each bookmarked, every one shown since the host
  // was ready; view 0 current on b, view 1 showing e, both scrolled and with the caret moved.
  void startInBothViews() {
    start({{L"C:\\a.txt", numberedLines(80), {2}},
           {L"C:\\b.txt", numberedLines(80), {10, 60}},
           {L"C:\\c.txt", numberedLines(80), {40}},
           {L"C:\\d.txt", numberedLines(80), {5}, 1},
           {L"C:\\e.txt", numberedLines(80), {70}, 1}});
    scene.visitAllTabs();
    scene.host.activate(1, 1);
    scene.host.activate(0, 1);
    for (int view = 0; view < 2; ++view) {
      sim::Document& shown = scene.host.currentDocument(view);
      shown.caretLine = 33 + view;
      shown.firstVisibleLine = 20 + view;
    }
  }
  std::vector<std::pair<int, int>> activations() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : scene.host.messages(NPPM_ACTIVATEDOC))
      out.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
    return out;
  }
  // What the user sees of the views: which view is current, each view's tab, caret and top line.
  std::vector<int> viewState() {
    std::vector<int> state{scene.host.currentView()};
    for (int view = 0; view < 2; ++view) {
      const sim::Document& shown = scene.host.currentDocument(view);
      state.insert(state.end(),
                   {scene.host.activeIndex(view), shown.caretLine, shown.firstVisibleLine});
    }
    return state;
  }
  const std::vector<sim::PrivateEditor>& privateEditors() const {
    return scene.host.privateEditors();
  }
};

TEST_F(UnshownDocuments, TheAllTabsScanOfDocumentsSeenActivatesNothingAndMovesNoView) {
  startInBothViews();
  const std::vector<int> before = viewState();
  // A marker added in view 1 while view 0 is current reaches no record the plug-in could name:
  // every record reads all its lines at its next collection.
  scene.host.activate(1, 0);
  scene.host.activate(0, 1);
  scene.host.currentDocument(0).caretLine = 33;
  scene.host.currentDocument(0).firstVisibleLine = 20;
  scene.host.activate(1, 1);
  scene.host.currentDocument(1).caretLine = 34;
  scene.host.currentDocument(1).firstVisibleLine = 21;
  scene.host.activate(0, 1);
  scene.host.addMarker(1, 75);
  ASSERT_EQ(viewState(), before);
  scene.host.clearLog();

  setScope(2);
  EXPECT_THAT(activations(), IsEmpty());
  EXPECT_EQ(viewState(), before);
  EXPECT_EQ(current.bufferid, doc(0, 1).bufferId);
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 3||3|a.txt", L"line 11||11|b.txt", L"line 61||61|b.txt",
                          L"line 41||41|c.txt", L"line 6||6|d.txt", L"line 71||71|e.txt",
                          L"line 76||76|e.txt"));
  // One private editor, made once, under the plug-in's own hidden window, reporting nothing.
  ASSERT_EQ(privateEditors().size(), 1u);
  EXPECT_EQ(privateEditors()[0].parent, FakePlatform::kHiddenParent);
  EXPECT_EQ(privateEditors()[0].modEventMask, 0);

  // A second scan finds the same, still without a switch.
  scene.host.clearLog();
  allTabsCmd();
  settings.Tabs = 1;
  setScope(2);
  EXPECT_THAT(activations(), IsEmpty());
  EXPECT_EQ(panel().rows().size(), 7u);
  EXPECT_EQ(privateEditors().size(), 1u);
}

TEST_F(UnshownDocuments, OnlyTabsNeverShownAreActivatedAndOnlyOnce) {
  // The session's documents come up before the host is ready: only the last one is shown after.
  start({{L"C:\\a.txt", "a\n", {0}},
         {L"C:\\b.txt", "b\n", {0}},
         {L"C:\\c.txt", "c\n", {0}},
         {L"C:\\d.txt", "d\n", {0}, 1}});
  ASSERT_EQ(scene.host.currentView(), 1);
  scene.host.activate(0, 2);  // c, while view 1 shows d
  scene.host.clearLog();
  setScope(2);
  EXPECT_THAT(activations(),
              ElementsAre(std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(0, 2)));
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"a||1|a.txt", L"b||1|b.txt", L"c||1|c.txt", L"d||1|d.txt"));
  scene.host.clearLog();
  settings.Tabs = 1;
  setScope(2);
  EXPECT_THAT(activations(), IsEmpty());
  EXPECT_EQ(panel().rows().size(), 4u);
}

// When no document can be read unseen, the scan is the activating one of before.
struct FallbackCase {
  const char* name;
  bool noHiddenParent;
  unsigned forgotten;  // a host message the host does not know; 0 for none
};

class ScanFallback : public UnshownDocuments, public testing::WithParamInterface<FallbackCase> {};

TEST_P(ScanFallback, ActivatesEveryOtherTabAndListsThemAll) {
  scene.platform.noHiddenParent = GetParam().noHiddenParent;
  if (GetParam().forgotten != 0) scene.host.forgetMessage(GetParam().forgotten);
  startInBothViews();
  const std::vector<int> before = viewState();
  scene.host.clearLog();
  setScope(2);
  // View 1 first, ending on e where it was; then view 0's other tabs, and b current again.
  EXPECT_THAT(activations(),
              ElementsAre(std::make_pair(1, 0), std::make_pair(1, 1), std::make_pair(0, 0),
                          std::make_pair(0, 2), std::make_pair(0, 1)));
  EXPECT_EQ(scene.host.currentView(), before[0]);
  EXPECT_EQ(scene.host.activeIndex(0), before[1]);
  EXPECT_EQ(scene.host.activeIndex(1), before[4]);
  EXPECT_EQ(panel().rows().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFallback,
    testing::Values(FallbackCase{"NoHiddenWindow", true, 0},
                    FallbackCase{"NoPrivateEditor", false, NPPM_CREATESCINTILLAHANDLE},
                    FallbackCase{"NoBufferByPosition", false, NPPM_GETBUFFERIDFROMPOS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnshownDocuments, ADocumentIsLetGoWhenItsBufferGoesNotBefore) {
  startInBothViews();
  setScope(2);  // the private editor has shown every document but the current one
  const sim::BufferId c = doc(0, 2).bufferId;
  const std::uintptr_t document = scene.host.documentOf(c);
  EXPECT_EQ(scene.host.documentReferences(document), 3);  // the host's, ours, the editor's
  scene.host.close(c);
  EXPECT_EQ(scene.host.documentReferences(document), 0);
  EXPECT_FALSE(panel().documents.known(c));
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 3||3|a.txt", L"line 11||11|b.txt", L"line 61||61|b.txt",
                          L"line 6||6|d.txt", L"line 71||71|e.txt"));
}

TEST_F(UnshownDocuments, TheReplacedUntitledTabsDocumentIsLetGoAtTheNextScan) {
  start({});
  scene.host.activate(0, 0);  // the host's first untitled tab, shown
  const sim::BufferId untitled = doc(0, 0).bufferId;
  const std::uintptr_t document = scene.host.documentOf(untitled);
  ASSERT_TRUE(panel().documents.known(untitled));
  scene.host.open(0, L"C:\\a.txt", "a\n");  // takes its place, with no close notification
  EXPECT_EQ(scene.host.documentReferences(document), 1);
  setScope(2);
  EXPECT_EQ(scene.host.documentReferences(document), 0);
  EXPECT_FALSE(panel().documents.known(untitled));
  EXPECT_THAT(panel().rows(), IsEmpty());
}

// --- A quick switch after an edit, scope visited tabs ------------------------------------------

struct QuickSwitchCase {
  const char* name;
  std::function<void(sim::HostSim&)> edit;  // on a.txt, current in view 0
  std::vector<std::wstring> aRows;
};

class QuickSwitch : public UnshownDocuments, public testing::WithParamInterface<QuickSwitchCase> {};

TEST_P(QuickSwitch, TheDocumentLeftIsListedRightAtOnce) {
  start({{L"C:\\a.txt", numberedLines(10), {4, 8}}, {L"C:\\b.txt", numberedLines(3), {1}}});
  scene.host.activate(0, 0);
  setScope(1);
  scene.host.activate(0, 1);
  scene.host.activate(0, 0);
  settings.ReactTxtChanges = 2000;
  GetParam().edit(scene.host);
  ASSERT_TRUE(scene.timer().Enabled());
  scene.host.clearLog();
  scene.host.activate(0, 1);  // within the reaction interval
  std::vector<std::wstring> expected = GetParam().aRows;
  expected.push_back(L"line 2||2|b.txt");
  EXPECT_EQ(panel().rows(), expected);
  // Read unseen: no switch back to a, and only what the edit touched.
  EXPECT_THAT(activations(), IsEmpty());
  EXPECT_LE(scene.count(SCI_GETLINE), 2);
  scene.timer().fire();
  EXPECT_EQ(panel().rows(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickSwitch,
    testing::Values(QuickSwitchCase{"LineInsertedAbove",
                                    [](sim::HostSim& h) { h.insertLines(0, 2, "new\n"); },
                                    {L"line 5||6|a.txt", L"line 9||10|a.txt"}},
                    QuickSwitchCase{"LineDeletedAbove",
                                    [](sim::HostSim& h) { h.deleteLines(0, 0, 1); },
                                    {L"line 5||4|a.txt", L"line 9||8|a.txt"}},
                    QuickSwitchCase{
                        "TypedIntoTheBookmarkedLine",
                        [](sim::HostSim& h) { h.insertText(0, h.lineStart(0, 8) + 6, "0"); },
                        {L"line 5||5|a.txt", L"line 90||9|a.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnshownDocuments, AQuickSwitchInTheCurrentTabScopeLeavesTheDocumentLeftForLater) {
  start({{L"C:\\a.txt", numberedLines(10), {4}}, {L"C:\\b.txt", numberedLines(3), {1}}});
  scene.host.activate(0, 0);
  settings.ReactTxtChanges = 2000;
  scene.host.insertLines(0, 0, "new\n");
  scene.host.clearLog();
  scene.host.activate(0, 1);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|b.txt"));
  EXPECT_EQ(scene.host.messages(SCI_SETDOCPOINTER).size(), 0u);
  scene.host.activate(0, 0);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 5||6|a.txt"));
}

}  // namespace

namespace {

// Deleting rows of documents that are not current, and undoing it, changes their markers
// through the private editor: no tab of either view moves.
TEST_F(UnshownDocuments, DeletionsInOtherDocumentsAndTheirUndoMoveNoTab) {
  startInBothViews();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  // a, b (current, two), c, d, e: one row each but b's two.
  ASSERT_EQ(panel().lv->count(), 6);
  const std::vector<int> before = viewState();
  scene.host.clearLog();
  auto rowOf = [&](const std::wstring& file) {
    for (int i = 0; i < panel().lv->count(); ++i) {
      if (panel().lv->getCell(i, pcFilename) == file) return i;
    }
    return -1;
  };
  // A quick right click on c's row, then Delete on a's and d's rows.
  panel().lv->clickInfo.row = rowOf(L"c.txt");
  panel().lv->mouseDown(TListViewZarn::mbRight);
  panel().lv->mouseUp(TListViewZarn::mbRight);
  scene.platform.answerYes = true;
  panel().lv->Rows->getRow(rowOf(L"a.txt"))->setSelected(true);
  panel().lv->Rows->getRow(rowOf(L"d.txt"))->setSelected(true);
  panel().lv->KeyDown(0x2E, 0);
  scene.host.runPosted();
  EXPECT_EQ(panel().lv->count(), 3);
  for (auto [view, index] : {std::pair{0, 0}, {0, 2}, {1, 0}})
    EXPECT_THAT(scene.host.document(view, index)
                    .markers.at(index == 2 ? 40
                                : view     ? 5
                                           : 2),
                IsEmpty());
  // Both deletions come back, one undo each.
  panel().lv->KeyDown('Z', ssCtrl);
  panel().lv->KeyDown('Z', ssCtrl);
  scene.host.runPosted();
  EXPECT_EQ(panel().lv->count(), 6);
  EXPECT_EQ(scene.host.document(0, 2).markers.at(40).size(), 1u);
  EXPECT_EQ(scene.host.document(1, 0).markers.at(5).size(), 1u);
  EXPECT_THAT(activations(), IsEmpty());
  EXPECT_EQ(viewState(), before);
}

}  // namespace
