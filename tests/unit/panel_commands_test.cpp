// The commands that move through the panel's list, hand the focus between the list and the
// editor, open the note editor, and scan all tabs; run as the host runs them, by command id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_cell_editor_view.h"
#include "listview/data/listview.h"
#include "plugin/commands.h"
#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

// Positions in the command table.
constexpr int kNoteCommand = 8;
constexpr int kSwitchCommand = 10;
constexpr int kPreviousCommand = 11;
constexpr int kNextCommand = 12;
constexpr int kBookmark1Command = 14;

class PanelCommands : public PanelFixture {
 protected:
  bool run(int position) { return scene.host.runCommand(cmdIdOf(position)); }
  // The selected row's display index, -1 for none.
  int selectedRow() {
    const tRow* row = panel().lv->Selected();
    return row ? row->rowIndex(false) : -1;
  }
  void select(int row) {
    panel().lv->SetSelected(nullptr);
    if (row >= 0) panel().lv->Rows->getRow(row)->setSelected(true);
  }
};

// A jump from a selected row (-1: none) to the row it lands on, with the caret on its line.
struct StepCase {
  int selected;
  int command;
  int landsOn;
};

TEST_F(PanelCommands, NextAndPreviousWrapAndStartAtTheEndsWithoutASelection) {
  const StepCase cases[] = {
      {1, kNextCommand, 2},     {3, kNextCommand, 0},  {0, kPreviousCommand, 3},
      {2, kPreviousCommand, 1}, {-1, kNextCommand, 0}, {-1, kPreviousCommand, 3},
  };
  const int lines[] = {2, 5, 9, 14};
  start({{L"C:\\a.txt", numberedLines(20), {2, 5, 9, 14}}});
  ASSERT_EQ(panel().lv->count(), 4);
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.selected << " by " << c.command);
    select(c.selected);
    doc().caretLine = 19;
    ASSERT_TRUE(run(c.command));
    EXPECT_EQ(selectedRow(), c.landsOn);
    EXPECT_EQ(panel().lv->SelCount(), 1);
    EXPECT_EQ(doc().caretLine, lines[c.landsOn]);
  }
}

TEST_F(PanelCommands, BookmarkNJumpsToRowNAndPastTheLastRowDoesNothing) {
  start({{L"C:\\a.txt", numberedLines(20), {2, 5, 9, 14}}});
  select(-1);
  ASSERT_TRUE(run(kBookmark1Command + 3));  // Bookmark4
  EXPECT_EQ(selectedRow(), 3);
  EXPECT_EQ(doc().caretLine, 14);
  doc().caretLine = 0;
  scene.host.clearLog();
  ASSERT_TRUE(run(kBookmark1Command + 4));  // Bookmark5 with four rows
  EXPECT_EQ(selectedRow(), 3);
  EXPECT_EQ(doc().caretLine, 0);
  EXPECT_EQ(scene.count(SCI_GOTOLINE), 0);
}

TEST_F(PanelCommands, NextAfterARefillContinuesFromTheSelectedBookmark) {
  start({{L"C:\\a.txt", numberedLines(20), {2, 5, 9, 14}}});
  panel().visible = true;  // so that edits refresh it
  ASSERT_TRUE(run(kNextCommand));
  ASSERT_TRUE(run(kNextCommand));
  ASSERT_EQ(doc().caretLine, 5);
  // A typing pause refills the list, with a new bookmark above the selected one.
  scene.host.insertLines(0, 0, "new\n");
  scene.host.addMarker(0, 0);
  ASSERT_EQ(panel().lv->count(), 5);
  ASSERT_TRUE(run(kNextCommand));
  EXPECT_EQ(doc().caretLine, 10);  // line 9 of before, one line further down
  EXPECT_EQ(selectedRow(), 3);
}

TEST_F(PanelCommands, NextOnARowWhoseTabWasClosedWhileThePanelWasHiddenDoesNothing) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}, {L"C:\\b.txt", "c\nd\n", {0}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().lv->count(), 2);
  select(0);
  // The panel switched off: nothing refills the rows while the tab goes.
  settings.EnablePanel = false;
  settings.Autohide = false;
  scene.host.activate(0, 1);
  scene.host.close(doc(0, 1).bufferId);
  ASSERT_EQ(panel().lv->count(), 2);
  scene.host.clearLog();
  ASSERT_TRUE(run(kNextCommand));  // the closed tab's row: a use after free if followed
  EXPECT_EQ(selectedRow(), 1);
  EXPECT_EQ(scene.count(NPPM_ACTIVATEDOC), 0);
  EXPECT_EQ(scene.count(SCI_GOTOLINE), 0);
  ASSERT_TRUE(run(kNextCommand));  // the live one still jumps
  EXPECT_EQ(scene.host.currentDocument(0).caretLine, 1);
}

TEST_F(PanelCommands, TheSwitchPressedTwiceMovesTheFocusListEditorList) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}});
  panel().visible = true;
  scene.platform.focus = ListPanel::kListWindow;
  ASSERT_TRUE(run(kSwitchCommand));
  EXPECT_EQ(scene.platform.focus, current.editor);
  ASSERT_TRUE(run(kSwitchCommand));
  EXPECT_EQ(scene.platform.focus, ListPanel::kListWindow);
}

TEST_F(PanelCommands, TheSwitchShowsAHiddenPanelAndGivesItsListTheFocus) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}});
  panel().visible = false;
  panel().lv->clear();
  scene.platform.focus = current.editor;
  ASSERT_TRUE(run(kSwitchCommand));
  EXPECT_TRUE(panel().visible);
  EXPECT_EQ(panel().lv->count(), 1);  // filled before it shows
  EXPECT_EQ(scene.platform.focus, ListPanel::kListWindow);
}

TEST_F(PanelCommands, TheNoteCommandEditsTheSelectedRowsNoteOnlyInAShownPanel) {
  start({{L"C:\\a.txt", numberedLines(5), {1, 3}}});
  FakeEditorView editor;
  panel().lv->Editor.SetView(&editor);
  panel().visible = false;
  select(1);
  ASSERT_TRUE(run(kNoteCommand));
  panel().visible = true;
  select(-1);
  ASSERT_TRUE(run(kNoteCommand));
  EXPECT_EQ(editor.opened, 0);
  select(1);
  ASSERT_TRUE(run(kNoteCommand));
  EXPECT_EQ(editor.opened, 1);
  EXPECT_TRUE(editor.shown);
  EXPECT_EQ(panel().lv->Editor.row, 1);
  EXPECT_EQ(panel().lv->Editor.column, panel().lv->default2column(pcNote));
  panel().lv->Editor.close();
  panel().lv->Editor.SetView(nullptr);
}

// --- The all-tabs scan ---------------------------------------------------------------------

class AllTabsScan : public PanelCommands {
 protected:
  // Activations the plug-in asked for, as (view, index).
  std::vector<std::pair<int, int>> activations() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : scene.host.messages(NPPM_ACTIVATEDOC))
      out.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
    return out;
  }
};

TEST_F(AllTabsScan, ListsBothViewsAndLeavesBothCurrentDocumentsAsTheyWere) {
  start({{L"C:\\a.txt", "a\n", {0}},
         {L"C:\\b.txt", "b\n", {0}},
         {L"C:\\c.txt", "c\n", {0}},
         {L"C:\\d.txt", "d\n", {0}, 1},
         {L"C:\\e.txt", "e\n", {0}, 1}});
  scene.host.activate(1, 0);
  scene.host.activate(0, 1);  // view 0 current, showing b; view 1 showing d
  scene.host.clearLog();
  setScope(2);
  EXPECT_THAT(panel().rows(), ElementsAre(L"a||1|a.txt", L"b||1|b.txt", L"c||1|c.txt",
                                          L"d||1|d.txt", L"e||1|e.txt"));
  EXPECT_EQ(scene.host.currentView(), 0);
  EXPECT_EQ(scene.host.activeIndex(0), 1);
  EXPECT_EQ(scene.host.activeIndex(1), 0);
  EXPECT_EQ(current.bufferid, doc(0, 1).bufferId);
  // One per document, one to bring view 1 back to d; view 0 ends on b by itself.
  EXPECT_EQ(activations().size(), 6u);
  EXPECT_THAT(scene.platform.hints, ElementsAre(L"Please wait..."));
  EXPECT_EQ(scene.platform.hintsShown, 0);
}

TEST_F(AllTabsScan, SkipsAHiddenSecondView) {
  start({{L"C:\\a.txt", "a\n", {0}}, {L"C:\\b.txt", "b\n", {0}}});
  ASSERT_FALSE(scene.host.viewVisible(1));
  ASSERT_EQ(scene.host.tabCount(1), 1);  // its placeholder, counted by the host
  scene.host.activate(0, 0);
  scene.host.clearLog();
  setScope(2);
  EXPECT_THAT(activations(), ElementsAre(std::make_pair(0, 1), std::make_pair(0, 0)));
  EXPECT_THAT(panel().rows(), ElementsAre(L"a||1|a.txt", L"b||1|b.txt"));
  EXPECT_FALSE(scene.host.viewVisible(1));
  EXPECT_EQ(scene.host.activeIndex(0), 0);
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
}

TEST(AllTabsScanFills, OnceWithTheHintUpWhileItActivates) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "a\n", {0}}, {L"C:\\b.txt", "b\n", {0}}, {L"C:\\c.txt", "", {}, 1}});
  int hintUpAtEachActivation = 0;
  int activationsSeen = 0;
  InterceptingSeam watch(scene.host, [&](Window, unsigned msg, WParam, LParam) {
    if (msg == NPPM_ACTIVATEDOC) {
      ++activationsSeen;
      hintUpAtEachActivation += scene.platform.hintsShown;
    }
    return std::optional<LResult>();
  });
  ScopedSeam seam(&watch);
  RecordingPanel& panel = scene.thePanel();
  const int fillsBefore = panel.fills - panel.fillsWhileScanning;
  setScope(2);
  EXPECT_EQ(panel.fills - panel.fillsWhileScanning - fillsBefore, 1);
  EXPECT_GT(activationsSeen, 0);
  EXPECT_EQ(hintUpAtEachActivation, activationsSeen);
  EXPECT_EQ(scene.platform.hintsShown, 0);
  EXPECT_FALSE(scanning);
}

}  // namespace
