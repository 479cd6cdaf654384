// The panel's form without its window: showing and hiding in the docking manager, the close
// button, docking and floating, the list's mouse and key events, and the deletions they run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

class PanelForm : public PanelFixture {
 protected:
  int bookmarkCount(const sim::Document& d) const {
    int n = 0;
    for (int line = 0; line < d.lineCount(); ++line)
      n += static_cast<int>(PluginScene::bookmarkHandles(d, line).size());
    return n;
  }
  // A press and release of a mouse button on row `row` (-1: below the rows), as the list reports
  // them; `popupOpened` when the list's menu opened while the button was held.
  void click(TListViewZarn::TMouseButton button, int row, bool popupOpened = false) {
    TListViewZarn& lv = *panel().lv;
    lv.clickInfo.row = row;
    lv.mouseDown(button);
    if (popupOpened) panel().openPopup(scene.platform);
    lv.mouseUp(button);
    scene.host.runPosted();
  }
  // The control moved its selection to `item`, after a key or for the program.
  void controlSelects(int item) {
    TListViewZarn& lv = *panel().lv;
    for (int i = 0; i < lv.count(); ++i)
      if (lv.Rows->getRow(i)->selected() && i != item)
        lv.ItemChanged(i, lvis::kSelected | lvis::kFocused, 0, lvif::kState);
    lv.ItemChanged(item, 0, lvis::kSelected | lvis::kFocused, lvif::kState);
  }
  bool panelChecked() { return scene.host.menuChecks()[cmdIdOf(panelItem)]; }
};

TEST_F(PanelForm, AQuickRightClickDeletesTheRowsBookmarkAndHoldingUntilThePopupDoesNot) {
  start({{L"C:\\a.txt", numberedLines(10), {2, 5, 8}}});
  ASSERT_TRUE(panel().Visible());
  ASSERT_EQ(panel().lv->count(), 3);
  click(TListViewZarn::mbRight, 1, /*popupOpened=*/true);
  EXPECT_EQ(bookmarkCount(doc()), 3);
  EXPECT_EQ(panel().lv->count(), 3);
  click(TListViewZarn::mbRight, -1);
  EXPECT_EQ(bookmarkCount(doc()), 3);
  click(TListViewZarn::mbRight, 1);
  EXPECT_EQ(bookmarkCount(doc()), 2);
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(), 5).empty());
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 3||3|a.txt", L"line 9||9|a.txt"));
}

TEST_F(PanelForm, ARightClickOnABookmarkOfAnotherTabComesBackToTheCurrentTab) {
  start({{L"C:\\a.txt", "a\nb\n", {1}}, {L"C:\\b.txt", numberedLines(5), {3}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  scene.host.activate(0, 0);
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().lv->count(), 2);
  click(TListViewZarn::mbRight, 1);
  EXPECT_EQ(bookmarkCount(doc(0, 1)), 0);
  EXPECT_EQ(bookmarkCount(doc(0, 0)), 1);
  EXPECT_EQ(scene.host.activeIndex(0), 0);
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
}

TEST_F(PanelForm, ARowWhoseMarkerIsGoneDeletesNothingAndTheRowsAreRefreshed) {
  start({{L"C:\\a.txt", numberedLines(10), {2, 5}}});
  ASSERT_EQ(panel().lv->count(), 2);
  // The editor's own "clear all bookmarks" while nothing collected.
  switching = true;
  scene.host.deleteMarker(0, 5);
  switching = false;
  ASSERT_EQ(panel().lv->count(), 2);
  const int deletes = scene.count(SCI_MARKERDELETE);
  click(TListViewZarn::mbRight, 1);
  EXPECT_EQ(scene.count(SCI_MARKERDELETE), deletes);
  EXPECT_EQ(bookmarkCount(doc()), 1);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 3||3|a.txt"));
}

struct MiddleClickCase {
  bool answerYes;
  std::uint8_t scope;
  int leftInA, leftInB;  // a.txt is current, b.txt has been visited
};

TEST_F(PanelForm, AMiddleClickAsksBeforeDeletingEveryBookmarkOfTheScope) {
  const MiddleClickCase cases[] = {{false, 1, 2, 1}, {true, 0, 0, 1}, {true, 1, 0, 0}};
  for (const MiddleClickCase& c : cases) {
    PluginScene fresh;
    fresh.withList = true;
    fresh.start({{L"C:\\a.txt", numberedLines(6), {1, 4}}, {L"C:\\b.txt", "x\ny\n", {0}}});
    fresh.visitAllTabs();
    settings.ReactTxtChanges = 0;
    settings.Tabs = c.scope;
    fresh.host.activate(0, 0);
    ListPanel& p = fresh.listPanel();
    p.Bookmarks2Panel(false);
    fresh.platform.answerYes = c.answerYes;
    p.lv->clickInfo.row = -1;  // anywhere in the list
    const int collections = fresh.count(SCI_MARKERNEXT);
    p.lv->mouseDown(TListViewZarn::mbMiddle);
    p.lv->mouseUp(TListViewZarn::mbMiddle);
    fresh.host.runPosted();
    const std::string what = (c.answerYes ? "yes, scope " : "no, scope ") + std::to_string(c.scope);
    EXPECT_THAT(fresh.platform.questions, ElementsAre(L"Delete all bookmarks?")) << what;
    EXPECT_EQ(bookmarkCount(fresh.host.document(0, 0)), c.leftInA) << what;
    EXPECT_EQ(bookmarkCount(fresh.host.document(0, 1)), c.leftInB) << what;
    EXPECT_EQ(p.lv->count(), c.scope == 0 ? c.leftInA : c.leftInA + c.leftInB) << what;
    // The current document stays current.
    EXPECT_EQ(fresh.host.activeIndex(0), 0) << what;
    EXPECT_EQ(current.bufferid, fresh.host.document(0, 0).bufferId) << what;
    EXPECT_FALSE(switching) << what;
    // The activations and deletions collect nothing: the tabs are emptied as they go.
    EXPECT_EQ(fresh.count(SCI_MARKERNEXT), collections) << what;
  }
}

TEST_F(PanelForm, ArrowKeysJumpAsTheSelectionMovesAndAProgramSelectionDoesNot) {
  start({{L"C:\\a.txt", numberedLines(40), {3, 20, 30}}});
  lastInput = 1;  // a key went down in the list
  controlSelects(1);
  EXPECT_EQ(doc().caretLine, 20);
  EXPECT_EQ(lastInput, 0);
  lastInput = 1;
  controlSelects(2);
  EXPECT_EQ(doc().caretLine, 30);
  // A click selects too, but the click itself jumps; the selection event does not.
  lastInput = 3;
  controlSelects(0);
  EXPECT_EQ(doc().caretLine, 30);
  lastInput = 5;
  controlSelects(1);
  EXPECT_EQ(doc().caretLine, 30);
  panel().lv->clickInfo.row = 0;
  panel().lvClick();
  EXPECT_EQ(doc().caretLine, 3);
}

TEST_F(PanelForm, EnterAndADoubleClickGiveTheFocusToTheEditor) {
  start({{L"C:\\a.txt", numberedLines(5), {3}}});
  for (const char* how : {"enter", "double click"}) {
    scene.platform.focus = ListPanel::kListWindow;
    if (std::string(how) == "enter") {
      panel().lv->OnKeyDown(*panel().lv, 13, 0);
    } else {
      panel().lv->OnDblClick(*panel().lv);
    }
    EXPECT_EQ(scene.platform.focus, current.editor) << how;
  }
  scene.platform.focus = ListPanel::kListWindow;
  panel().lv->OnKeyDown(*panel().lv, 40, 0);  // the down arrow keeps it
  EXPECT_EQ(scene.platform.focus, ListPanel::kListWindow);
}

TEST_F(PanelForm, TheFirstShowRegistersTheFormAndLaterOnesDoNot) {
  start({{L"C:\\a.txt", "a\n", {0}}});
  panel().hidePanel();
  panel().showPanel(false);
  ASSERT_EQ(scene.count(NPPM_DMMREGASDCKDLG), 1);
  ASSERT_EQ(scene.host.dockedWindows().size(), 1u);
  const sim::DockedWindow& docked = scene.host.dockedWindows()[0];
  EXPECT_EQ(docked.window, ListPanel::kFormWindow);
  EXPECT_EQ(docked.name(), L"BookmarksZarn");
  EXPECT_EQ(docked.moduleName(), L"BookmarksZarn.dll");
  EXPECT_EQ(docked.dlgId, panelItem);
  EXPECT_EQ(docked.mask, kDockBottom | DWS_USEOWNDARKMODE | DWS_ADDINFO);
  EXPECT_TRUE(docked.visible);
  EXPECT_TRUE(panel().docked);  // the host reported where it put the panel
  EXPECT_TRUE(panel().lv->DragColumns());
  EXPECT_THAT(panel().shownAs, ElementsAre(true, false, true));
  EXPECT_EQ(scene.platform.focus, ListPanel::kListWindow);
}

// The dock caption counts the rows each fill listed; the host reads the count through the
// pointer of the registration, which stays the panel's one buffer, and redraws on 2056.
TEST_F(PanelForm, TheDockCaptionCountsTheListedBookmarksThroughEveryFill) {
  std::vector<int> twelve;
  for (int line = 0; line < 12; ++line)
    twelve.push_back(line);
  start({{L"C:\\a.txt", numberedLines(20), twelve}, {L"C:\\b.txt", numberedLines(10), {3, 7}}});
  const sim::DockedWindow* docked = scene.host.dockedWindow(ListPanel::kFormWindow);
  ASSERT_NE(docked, nullptr);
  const wchar_t* const buffer = docked->addInfoPointer;
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(docked->captionText(), L"BookmarksZarn - 2 bookmarks");
  EXPECT_EQ(scene.host.containerCaption(docked->container), L"BookmarksZarn - 2 bookmarks");

  struct Step {
    const char* what;
    std::function<void()> act;
    const wchar_t* caption;
    bool told;  // NPPM_DMMUPDATEDISPINFO went to the host
  };
  const Step steps[] = {
      {"one deleted", [&] { scene.host.deleteMarker(0, 3); }, L"BookmarksZarn - 1 bookmark", true},
      {"the last deleted", [&] { scene.host.deleteMarker(0, 7); }, L"BookmarksZarn", true},
      {"one added", [&] { scene.host.addMarker(0, 5); }, L"BookmarksZarn - 1 bookmark", true},
      {"another tab", [&] { scene.host.activate(0, 0); }, L"BookmarksZarn - 12 bookmarks", true},
      {"the visited tabs", [&] { ASSERT_TRUE(scene.host.runCommand(cmdIdOf(scopeItems[1]))); },
       L"BookmarksZarn - 13 bookmarks", true},
      // Lines move, the rows are filled again, the count stays: nothing to tell the host.
      {"a line typed above", [&] { scene.host.insertLines(0, 0, "new\n"); },
       L"BookmarksZarn - 13 bookmarks", false},
      {"the current tab", [&] { ASSERT_TRUE(scene.host.runCommand(cmdIdOf(scopeItems[0]))); },
       L"BookmarksZarn - 12 bookmarks", true},
  };
  for (const Step& step : steps) {
    const int told = scene.count(NPPM_DMMUPDATEDISPINFO);
    const int draws = docked->captionDraws;
    step.act();
    scene.host.runPosted();
    EXPECT_EQ(docked->captionText(), step.caption) << step.what;
    EXPECT_EQ(scene.count(NPPM_DMMUPDATEDISPINFO) - told, step.told ? 1 : 0) << step.what;
    EXPECT_EQ(docked->captionDraws - draws, step.told ? 1 : 0) << step.what;
    // Always the same buffer, the one the registration handed over.
    EXPECT_EQ(docked->addInfoPointer, buffer) << step.what;
  }
  EXPECT_EQ(scene.count(NPPM_DMMREGASDCKDLG), 1);
  for (const sim::LoggedMessage& m : scene.host.messages(NPPM_DMMUPDATEDISPINFO)) {
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(m.lParam, reinterpret_cast<LParam>(ListPanel::kFormWindow));
    EXPECT_EQ(m.window, hostHandles.host);
  }
}

// Hidden, the panel still writes its count when the list is filled, and the host, which does not
// redraw a hidden panel, shows that count when the panel is shown again.
TEST_F(PanelForm, AHiddenPanelsCountIsWrittenAndShownWhenThePanelIsShownAgain) {
  start({{L"C:\\a.txt", numberedLines(10), {1, 2}}});
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(scopeItems[1])));  // collected while hidden too
  const sim::DockedWindow* docked = scene.host.dockedWindow(ListPanel::kFormWindow);
  ASSERT_NE(docked, nullptr);
  ASSERT_EQ(docked->captionText(), L"BookmarksZarn - 2 bookmarks");
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(panelItem)));
  ASSERT_FALSE(docked->visible);
  scene.host.addMarker(0, 5);
  scene.host.runPosted();
  const int draws = docked->captionDraws;
  scene.host.clearLog();
  // The panel command fills the list while the panel is still hidden, then shows it.
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(panelItem)));
  scene.host.runPosted();
  ASSERT_TRUE(docked->visible);
  EXPECT_EQ(std::wstring(docked->addInfoPointer), L"3 bookmarks");
  EXPECT_EQ(docked->captionText(), L"BookmarksZarn - 3 bookmarks");
  // The show read the new count, and only the show drew.
  EXPECT_EQ(docked->captionDraws - draws, 1);
  EXPECT_EQ(scene.count(NPPM_DMMSHOW), 1);
}

TEST_F(PanelForm, ShowingAndHidingSetEnablePanelAndTheMenuCheck) {
  start({{L"C:\\a.txt", "a\n", {0}}});
  scene.host.runPosted();
  EXPECT_TRUE(panelChecked());
  panel().hidePanel();
  scene.host.runPosted();
  EXPECT_FALSE(settings.EnablePanel);
  EXPECT_FALSE(panelChecked());
  EXPECT_FALSE(scene.host.dockedWindows()[0].visible);
  panel().showPanel(true);
  scene.host.runPosted();
  EXPECT_TRUE(settings.EnablePanel);
  EXPECT_TRUE(panelChecked());
  EXPECT_EQ(scene.platform.focus, current.editor);
}

TEST_F(PanelForm, AutohideHidesAnEmptyTabAndAMarkerShowsItWhileTheEditorKeepsTheFocus) {
  start({{L"C:\\a.txt", "a\nb\n", {}}, {L"C:\\b.txt", "c\n", {0}}});
  settings.Autohide = true;
  scene.host.activate(0, 1);
  scene.host.runPosted();
  ASSERT_TRUE(panel().Visible());
  scene.host.activate(0, 0);
  scene.host.runPosted();
  EXPECT_FALSE(panel().Visible());
  EXPECT_FALSE(scene.host.dockedWindows()[0].visible);
  EXPECT_FALSE(settings.EnablePanel);  // follows visibility, also when autohide hides
  EXPECT_FALSE(panelChecked());
  scene.platform.focus = current.editor;
  scene.host.addMarker(0, 1);
  scene.host.runPosted();
  EXPECT_TRUE(panel().Visible());
  EXPECT_TRUE(scene.host.dockedWindows()[0].visible);
  EXPECT_TRUE(panelChecked());
  EXPECT_EQ(scene.platform.focus, current.editor);
  EXPECT_THAT(panel().rows(), ElementsAre(L"b||2|a.txt"));
  EXPECT_EQ(scene.count(NPPM_DMMREGASDCKDLG), 1);
}

TEST_F(PanelForm, TheCloseButtonHidesThePanelOnceWithoutTogglingItBack) {
  for (bool autohide : {false, true}) {
    PluginScene fresh;
    fresh.withList = true;
    fresh.writeIni(autohide ? "[Settings]\nAutohide=1\n" : "[Settings]\n");
    fresh.start({{L"C:\\a.txt", "a\nb\n", {0}}});
    fresh.host.runPosted();
    ListPanel& p = fresh.listPanel();
    ASSERT_TRUE(p.Visible()) << autohide;
    p.shownAs.clear();
    const int commands = fresh.count(NPPM_MENUCOMMAND);
    // The panel's own hide steps run inside the notification, so the host finds it hidden.
    fresh.host.closeDockedWindow(ListPanel::kFormWindow);
    fresh.host.runPosted();
    EXPECT_FALSE(p.Visible()) << autohide;
    EXPECT_THAT(p.shownAs, ElementsAre(false)) << autohide;
    EXPECT_EQ(fresh.count(NPPM_MENUCOMMAND), commands) << autohide;
    EXPECT_FALSE(settings.EnablePanel) << autohide;
    EXPECT_FALSE(fresh.host.menuChecks()[cmdIdOf(panelItem)]) << autohide;
    EXPECT_FALSE(fresh.host.dockedWindows()[0].visible) << autohide;
    // Kept as the panel command keeps it: only while Autohide is off.
    const bool written = fresh.readIni().find("EnablePanel=0") != std::string::npos;
    EXPECT_EQ(written, !autohide) << autohide;

    // Ctrl+Alt+F7, the panel command, shows it again.
    ASSERT_TRUE(fresh.host.runCommand(cmdIdOf(panelItem)));
    fresh.host.runPosted();
    EXPECT_TRUE(p.Visible()) << autohide;
    EXPECT_TRUE(settings.EnablePanel) << autohide;
    EXPECT_TRUE(fresh.host.menuChecks()[cmdIdOf(panelItem)]) << autohide;
    EXPECT_TRUE(fresh.host.dockedWindows()[0].visible) << autohide;
  }
}

struct FloatCase {
  const char* what;
  bool topLevel;
  bool isHost;
  bool captionDropped;
};

TEST_F(PanelForm, FloatingTakesTheCaptionOffTheFloatingContainerOnly) {
  const FloatCase cases[] = {{"floating container", true, false, true},
                             {"host window", true, true, false},
                             {"child window", false, false, false}};
  start({{L"C:\\a.txt", "a\n", {0}}});
  void* const dockParent = reinterpret_cast<void*>(0xD0C);
  void* const frame = reinterpret_cast<void*>(0xF7A);
  for (const FloatCase& c : cases) {
    void* grand = c.isHost ? hostHandles.host : frame;
    scene.platform.parents = {{ListPanel::kFormWindow, dockParent}, {dockParent, grand}};
    scene.platform.topLevel.clear();
    if (c.topLevel) scene.platform.topLevel.insert(grand);
    scene.platform.captionsDropped.clear();
    panel().container = ListPanel::kFormWindow;
    panel().dockingNotification(DMN_FLOAT | (4u << 16));
    EXPECT_FALSE(panel().docked) << c.what;
    EXPECT_FALSE(panel().lv->DragColumns()) << c.what;
    EXPECT_EQ(scene.platform.captionsDropped.size(), c.captionDropped ? 1u : 0u) << c.what;
    EXPECT_EQ(panel().container, c.captionDropped ? grand : ListPanel::kFormWindow) << c.what;
    panel().dockingNotification(DMN_DOCK | (3u << 16));
    EXPECT_TRUE(panel().docked) << c.what;
    EXPECT_TRUE(panel().lv->DragColumns()) << c.what;
  }
}

TEST_F(PanelForm, DraggingWithTheLeftButtonMovesTheFloatingPanelOnly) {
  start({{L"C:\\a.txt", "a\n", {0}}});
  void* const frame = reinterpret_cast<void*>(0xF7A);
  scene.platform.parents = {{ListPanel::kFormWindow, reinterpret_cast<void*>(0xD0C)},
                            {reinterpret_cast<void*>(0xD0C), frame}};
  scene.platform.topLevel = {frame};
  TListViewZarn& lv = *panel().lv;
  // Docked: a press installs no move handler.
  ASSERT_TRUE(panel().docked);
  lv.clickInfo.row = 0;
  lv.mouseDown(TListViewZarn::mbLeft);
  EXPECT_FALSE(lv.OnMouseMove);
  lv.mouseUp(TListViewZarn::mbLeft);

  panel().dockingNotification(DMN_FLOAT | (4u << 16));
  lv.mouseDown(TListViewZarn::mbLeft);
  ASSERT_TRUE(lv.OnMouseMove);
  lv.OnMouseMove(lv, 0, 5, 5);  // no button held
  lv.OnMouseMove(lv, ssLeft, 6, 5);
  const auto moves = scene.host.messages(0x0112);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, frame);
  EXPECT_EQ(moves[0].wParam, 0xF012u);
  lv.mouseUp(TListViewZarn::mbLeft);
  EXPECT_FALSE(lv.OnMouseMove);
}

TEST_F(PanelForm, ThePanelRunsTheShortcutsTheUserSetForItsCommands) {
  start({{L"C:\\a.txt", "a\n", {0}}});
  ASSERT_TRUE(panel().Visible());
  constexpr std::uint8_t kF7 = 118;
  EXPECT_FALSE(panel().runOwnShortcut(kF7, true, false, false));  // not the panel's key
  EXPECT_TRUE(panel().Visible());
  EXPECT_TRUE(panel().runOwnShortcut(kF7, true, true, false));  // Ctrl+Alt+F7
  EXPECT_FALSE(panel().Visible());
  // The user gave the panel command another key: the default one runs nothing any more.
  scene.host.setShortcut(cmdIdOf(panelItem), TShortcutKey{1, 0, 1, 'P'});
  EXPECT_FALSE(panel().runOwnShortcut(kF7, true, true, false));
  EXPECT_FALSE(panel().Visible());
  EXPECT_TRUE(panel().runOwnShortcut('P', true, false, true));
  EXPECT_TRUE(panel().Visible());
}

}  // namespace
