// The plug-in's shell: its command table, the host-ready steps and what each notification and
// editor modification sets off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/commands.h"
#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

// Each test builds its own PluginScene, runs the plug-in's functions against a simulated host, and
// then looks at what came out: the log of messages the host received, the calls and fills the
// recording panel counted, the timer, or the plug-in's globals such as settings, current and
// viewTabs. An ini file has to be written before the scene starts, because the start takes its
// values from there, while a direct change to settings comes after the start. Tests that count
// messages clear the log just before the action, so that the traffic of the start stays out of the
// count.
std::wstring itemName(const TFuncItem& item) {
  std::wstring name;
  // Each UTF-16 unit is widened on its own, which is exact for names like those in the table; a
  // surrogate pair would stay two elements. The loop has no length limit and relies on the
  // terminating zero.
  for (const char16_t* c = item.ItemName; *c != u'\0'; ++c)
    name.push_back(static_cast<wchar_t>(*c));
  return name;
}

TEST(CommandTable, HasTwentyFiveItemsWithSeparatorsAndDefaultShortcuts) {
  PluginScene scene;
  // Set before the table is built, because the check marks expected below follow from these
  // values: Autohide ticks item 1, and Tabs=1 ticks item 5, the second of the scope items 4 to 6.
  settings.Autohide = true;
  settings.Tabs = 1;
  int count = 0;
  TFuncItem* items = buildFuncItems(&count);
  ASSERT_EQ(count, 25);
  // The four separators split the 25 items into groups of 3, 3, 5, 9 and 1 commands. A separator
  // has neither a function nor a shortcut, so nothing can run it.
  for (int pos : {3, 7, 13, 23}) {
    EXPECT_EQ(itemName(items[pos]), L"-") << pos;
    EXPECT_EQ(items[pos].Func, nullptr) << pos;
    EXPECT_EQ(items[pos].ShortcutKey, nullptr) << pos;
  }
  struct {
    int pos;
    const wchar_t* name;
    bool checked;
    TShortcutKey key;  // Key 0: no shortcut
  } expected[] = {
      {0, L"Bookmarks panel", true, {1, 1, 0, 118}},
      {1, L"Autohide", true, {}},
      {2, L"Hide after select", false, {}},
      {4, L"Current tab", false, {}},
      {5, L"Visited tabs", true, {}},
      {6, L"All tabs", false, {}},
      {8, L"Note", false, {1, 1, 0, 117}},
      {9, L"Update panel", false, {1, 1, 0, 116}},
      {10, L"Panel/Notepad switch", false, {0, 1, 0, 13}},
      {11, L"Previous bookmark", false, {1, 0, 0, 189}},
      {12, L"Next bookmark", false, {1, 0, 0, 187}},
      {14, L"Bookmark1", false, {1, 1, 0, 49}},
      {22, L"Bookmark9", false, {1, 1, 0, 57}},
      {24, L"Options", false, {}},
  };
  for (const auto& e : expected) {
    const TFuncItem& item = items[e.pos];
    EXPECT_EQ(itemName(item), e.name);
    EXPECT_EQ(item.Checked, e.checked ? 1 : 0) << e.pos;
    EXPECT_NE(item.Func, nullptr) << e.pos;
    // The scene is neither loaded nor started here, so no host has given out command ids yet.
    EXPECT_EQ(item.CmdID, 0) << e.pos;
    // A command without a shortcut must hold a null pointer, not a pointer to a zeroed key. In the
    // other branch the ASSERT comes first because the lines after it dereference the pointer.
    if (e.key.Key == 0) {
      EXPECT_EQ(item.ShortcutKey, nullptr) << e.pos;
    } else {
      ASSERT_NE(item.ShortcutKey, nullptr) << e.pos;
      EXPECT_EQ(item.ShortcutKey->IsCtrl, e.key.IsCtrl) << e.pos;
      EXPECT_EQ(item.ShortcutKey->IsAlt, e.key.IsAlt) << e.pos;
      EXPECT_EQ(item.ShortcutKey->IsShift, e.key.IsShift) << e.pos;
      EXPECT_EQ(item.ShortcutKey->Key, e.key.Key) << e.pos;
    }
  }
  // cmdIdOf() is asked with these indexes, so they must agree with the positions in the table
  // above; an item inserted in the table shifts every index behind it.
  EXPECT_EQ(panelItem, 0);
  EXPECT_EQ(autohideItem, 1);
  EXPECT_EQ(hideAfterSelectItem, 2);
  EXPECT_THAT(scopeItems, ElementsAre(4, 5, 6));
  // The host keeps the pointers: a second request hands out the same table.
  EXPECT_EQ(buildFuncItems(&count), items);
}

TEST(HostStart, ReadyAsksForMarkerChangesMarksTheScopeAndShowsThePanel) {
  PluginScene scene;
  scene.writeIni("[Settings]\r\nTabs=1\r\n");
  scene.start({{L"C:\\a.txt", "one\ntwo\n", {1}}});
  RecordingPanel& panel = scene.thePanel();

  auto flags = scene.host.messages(NPPM_ADDSCNMODIFIEDFLAGS);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_TRUE(flags[0].posted);
  EXPECT_EQ(flags[0].lParam, 515);
  // The three scope items form one radio group from 4 to 6, and the mark lands on the first item
  // plus Tabs: with Tabs=1 that is 4 + 1 = 5.
  ASSERT_EQ(scene.platform.radio.size(), 1u);
  EXPECT_EQ(scene.platform.radio[0].menu, FakePlatform::kSubMenu);
  EXPECT_EQ(scene.platform.radio[0].first, 4);
  EXPECT_EQ(scene.platform.radio[0].last, 6);
  EXPECT_EQ(scene.platform.radio[0].checked, 5);
  EXPECT_EQ(pluginSubMenu, FakePlatform::kSubMenu);
  // The current document was collected and the panel shown without taking the focus.
  ASSERT_NE(findTab(scene.host.document(0, 0).bufferId), nullptr);
  EXPECT_EQ(findTab(scene.host.document(0, 0).bufferId)->bookmarks.size(), 1u);
  EXPECT_EQ(panel.fills, 1);
  // The argument tells the start apart from the user's own command, which records showPanel(false)
  // in the toggle test below.
  EXPECT_THAT(panel.calls, ElementsAre("showPanel(true)"));

  // The toolbar request came with the bitmap, both icons and the panel command's id.
  ASSERT_EQ(scene.host.toolbarButtons().size(), 1u);
  EXPECT_EQ(scene.host.toolbarButtons()[0].cmdId, cmdIdOf(panelItem));
  EXPECT_EQ(scene.host.toolbarButtons()[0].bitmap, FakePlatform::kBitmap);
  // The comparison of the two ids above would also hold if both were 0, so this makes sure that an
  // id was really assigned.
  EXPECT_NE(cmdIdOf(panelItem), 0);
}

TEST(HostStart, ASettingsDialogIsTakenIntoTheHostsLoopWhileItExists) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "one\n", {}}});
  // Only the addresses of these two variables matter; they serve as distinct window handles.
  int a = 0, b = 0;
  registerModelessDialog(&a, true);
  registerModelessDialog(&b, true);
  // A null handle must leave no entry behind: the list still holds just the two dialogs.
  registerModelessDialog(nullptr, true);
  EXPECT_THAT(scene.host.modelessDialogs(), ElementsAre(&a, &b));
  registerModelessDialog(&a, false);
  EXPECT_FALSE(scene.host.isModelessDialog(&a));
  EXPECT_TRUE(scene.host.isModelessDialog(&b));
  ASSERT_FALSE(scene.host.messages(NPPM_MODELESSDIALOG).empty());
  EXPECT_EQ(scene.host.messages(NPPM_MODELESSDIALOG).back().wParam, kModelessRemove);
}

TEST(HostStart, PanelStaysHiddenWithAutohideOrWhenNotWanted) {
  // Either setting is enough by itself to keep the panel from being shown. Each gets a fresh scene
  // so that neither can hide the effect of the other.
  for (const char* ini : {"[Settings]\r\nAutohide=1\r\n", "[Settings]\r\nEnablePanel=0\r\n"}) {
    PluginScene scene;
    scene.writeIni(ini);
    scene.start();
    EXPECT_TRUE(scene.thePanel().calls.empty()) << ini;
  }
}

TEST(HostStart, BeforeReadyActivationsOnlyRecordTheBuffer) {
  PluginScene scene;
  // load() without startUp() leaves the plug-in loaded but not ready, so the document opened and
  // marked next arrives too early to be collected.
  scene.load();
  sim::BufferId id = scene.host.open(0, L"C:\\a.txt", "x\n");
  scene.host.addMarker(0, 0);
  EXPECT_EQ(scene.count(SCI_MARKERNEXT), 0);
  EXPECT_EQ(scene.count(NPPM_GETPOSFROMBUFFERID), 0);
  EXPECT_EQ(scene.thePanel().fills, 0);
  scene.host.startUp();  // the recorded buffer is the one ready collects
  EXPECT_EQ(current.bufferid, id);
  ASSERT_NE(findTab(id), nullptr);
  // The marker was set before the plug-in was ready and no notification about it is repeated; it
  // is found because the collection at ready reads the marked lines from the editor.
  EXPECT_EQ(findTab(id)->bookmarks.size(), 1u);
}

TEST(HostStart, MarkerIsDefinedInBothViewsFromTheSettings) {
  PluginScene scene;
  scene.writeIni("[Settings]\r\nMarker=3\r\nBackgroundMarker=255\r\nForegroundMarker=-1\r\n");
  scene.start();
  for (int view = 0; view < 2; ++view) {
    const sim::MarkerStyle& style = scene.host.markerStyle(view, kBookmarkMarker);
    EXPECT_EQ(style.symbol, 3) << view;
    EXPECT_EQ(style.back, 255) << view;
    EXPECT_EQ(style.fore, 0) << view;  // -1 left the editor's own
    // None of the three ini keys sets the alpha value, so 70 is what the marker gets without a
    // setting of its own.
    EXPECT_EQ(style.alpha, 70) << view;
  }
  EXPECT_EQ(scene.count(SCI_MARKERSETFORE), 0);
  auto defines = scene.host.messages(SCI_MARKERDEFINE);
  ASSERT_EQ(defines.size(), 2u);
  EXPECT_EQ(defines[0].window, scene.host.handles().views[0]);
  EXPECT_EQ(defines[1].window, scene.host.handles().views[1]);
  EXPECT_TRUE(defines[0].posted);
}

// Compares field by field, so a failure names the field that moved. The checks are EXPECTs and let
// the calling test go on.
void expectSame(const tCurrentTab& a, const tCurrentTab& b) {
  EXPECT_EQ(a.bufferid, b.bufferid);
  EXPECT_EQ(a.view, b.view);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.editor, b.editor);
}

TEST(HostStart, UnknownBufferLeavesTheCurrentDocumentAsItWas) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "x\n", {}}});
  // A copy of the global, not a reference, so later changes to current show up in the comparison.
  const tCurrentTab before = current;
  bufferActivated(0xDEAD);
  // The fields of current keep describing the last known document, yet both calls return false.
  // Code that needs the active document must therefore look at these results and not only at
  // current.
  EXPECT_FALSE(updateCurrent());
  EXPECT_FALSE(currentIsActive());
  expectSame(current, before);
}

TEST(HostStart, ActivationOfAnUnknownBufferLeavesTheCollectedTabsAlone) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "a\nb\n", {0}}});
  // With this scope and a delay of 0, marker and text changes would normally collect at once. If
  // the cached tab stays as it was, the unknown buffer is the reason and not the settings.
  settings.Tabs = 1;
  settings.ReactTxtChanges = 0;
  const sim::BufferId a = scene.host.document(0, 0).bufferId;
  const tCurrentTab before = current;
  HostNotification n{};
  n.hwndFrom = scene.host.handles().host;
  // The notification is filled in by hand, with the host's own window as the sender, because the
  // sender counts as well as the code.
  n.code = NPPN_BUFFERACTIVATED;
  n.idFrom = 0xDEAD;
  dispatchNotification(n);
  // Every other road to a collection: a marker change, a save, "Update panel", the timer.
  scene.host.addMarker(0, 1);
  scene.host.save(a);
  updatePanelCmd();
  // A refresh asked for with a delay would only happen when the timer fires, so the timer is fired
  // by hand before anything is compared.
  panel->UpdatePanel(false, 100);
  scene.timer().fire();
  expectSame(current, before);
  ASSERT_EQ(viewTabs[0].size(), 1u);
  EXPECT_EQ(viewTabs[0][0]->bufferid, a);
  EXPECT_EQ(viewTabs[0][0]->fullFilename, L"C:\\a.txt");
  EXPECT_EQ(viewTabs[0][0]->bookmarks.size(), 1u);
  // Once the host activates a document it knows, collection goes on.
  scene.host.activate(0, 0);
  EXPECT_EQ(findTab(a)->bookmarks.size(), 2u);
}

TEST(HostStart, ActivatingTheSecondViewMakesItsEditorCurrent) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "x\n", {}}});
  scene.host.open(1, L"C:\\b.txt", "b\n");
  EXPECT_EQ(current.view, 1);
  // The index counts within its view, so the first tab of the second view is 0 just like a.txt in
  // the first.
  EXPECT_EQ(current.index, 0);
  EXPECT_EQ(current.editor, scene.host.handles().views[1]);
}

// --- Editor modifications ----------------------------------------------------------------------

struct ModificationCase {
  const char* name;
  int tabs;
  bool autohide;
  bool visible;
  // Goes into ReactTxtChanges: -1 ignores typed text, 0 refreshes at once, and a larger value is
  // the wait in milliseconds. Marker changes do not depend on it; the first case collects with -1.
  int react;
  bool marker;     // a marker change, else typed text
  bool otherView;  // reported by the view that is not current
  bool collectsNow;
  unsigned delayedMs;  // 0: no delayed refresh
};

class Modification : public testing::TestWithParam<ModificationCase> {};

TEST_P(Modification, RefreshesAsTheSettingsSay) {
  const ModificationCase& c = GetParam();
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "one\ntwo\n", {}}});
  scene.host.open(1, L"C:\\b.txt", "b\n");
  // Opening b.txt made the second view current. Going back makes view 0 the current one and view 1
  // the other view that some cases edit.
  scene.host.activate(0, 0);
  // The settings are changed only after the documents are set up, so they apply to the single edit
  // below.
  settings.Tabs = static_cast<std::uint8_t>(c.tabs);
  settings.Autohide = c.autohide;
  settings.ReactTxtChanges = c.react;
  scene.thePanel().visible = c.visible;
  scene.host.clearLog();
  const int view = c.otherView ? 1 : 0;
  if (c.marker) {
    scene.host.addMarker(view, 0);
  } else {
    scene.host.insertText(view, 0, "typed");
  }
  // A collection asks for the marked lines, or for the lines of what was typed.
  EXPECT_EQ(scene.count(SCI_MARKERNEXT) + scene.count(SCI_LINEFROMPOSITION) > 0, c.collectsNow);
  EXPECT_EQ(scene.timer().Enabled(), c.delayedMs != 0);
  if (c.delayedMs != 0) {
    EXPECT_EQ(scene.timer().Interval(), c.delayedMs);
  }
}

// In the current view, a marker change collects at once if the scope goes beyond the current tab,
// Autohide is on or the panel is visible. Typed text needs the wider scope or a visible panel,
// Autohide alone is not enough, and then follows the delay: 700 with a visible panel collects
// nothing now and starts a 700 ms timer. Changes in the other view do nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, Modification,
    testing::Values(
        ModificationCase{"MarkerWithScopeVisitedTabs", 1, false, false, -1, true, false, true, 0},
        ModificationCase{"MarkerWithAutohide", 0, true, false, 2000, true, false, true, 0},
        ModificationCase{"MarkerWithPanelVisible", 0, false, true, 2000, true, false, true, 0},
        ModificationCase{"MarkerCurrentTabHiddenPanel", 0, false, false, 2000, true, false, false,
                         0},
        ModificationCase{"TextWaitsForTheDelay", 1, false, false, 1500, false, false, false, 1500},
        ModificationCase{"TextWithPanelVisible", 0, false, true, 700, false, false, false, 700},
        ModificationCase{"TextAtOnceWithDelayZero", 2, false, false, 0, false, false, true, 0},
        ModificationCase{"TextIgnoredWhenSwitchedOff", 1, false, true, -1, false, false, false, 0},
        ModificationCase{"TextCurrentTabHiddenPanel", 0, true, false, 2000, false, false, false, 0},
        ModificationCase{"OtherViewMarker", 1, false, true, 2000, true, true, false, 0},
        ModificationCase{"OtherViewText", 1, false, true, 2000, false, true, false, 0}),
    [](const testing::TestParamInfo<ModificationCase>& info) {
      // The name becomes part of the test's name, so each case needs a unique one made of letters,
      // digits or underscores.
      return std::string(info.param.name);
    });

TEST(Modification, BurstOfTextChangesRefreshesOnceAfterTheLast) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "one\n", {0}}});
  settings.Tabs = 1;
  settings.ReactTxtChanges = 500;
  scene.host.clearLog();
  scene.host.insertText(0, 0, "a");
  scene.host.insertText(0, 0, "b");
  EXPECT_EQ(scene.timer().starts, 2);  // every change restarts the wait
  EXPECT_EQ(scene.count(SCI_LINEFROMPOSITION), 0);
  scene.timer().fire();
  EXPECT_FALSE(scene.timer().Enabled());
  // Both insertions went in at position 0, so "b" stands before "a" and the line "one" reads
  // "baone". The single refresh sees both changes.
  EXPECT_EQ(findTab(current.bufferid)->bookmarks.at(0).text, L"baone");
  scene.timer().fire();  // stopped: nothing more
  // One collection: the lines typed into (from and to), and the one bookmark's line read.
  EXPECT_EQ(scene.count(SCI_LINEFROMPOSITION), 2);
  EXPECT_EQ(scene.count(SCI_GETLINE), 1);
}

TEST(Modification, ReplaceAllRefreshesLikeATextChangeOfItsBuffer) {
  struct {
    const char* name;
    int tabs;
    bool visible;
    bool otherBuffer;  // the replacement was in the view that is not current
    bool delayed;
  } cases[] = {
      {"VisitedTabs", 1, false, false, true},
      {"PanelVisible", 0, true, false, true},
      {"CurrentTabHiddenPanel", 0, false, false, false},
      {"OtherView", 1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PluginScene scene;
    scene.start({{L"C:\\a.txt", "one two\n", {0}}});
    scene.host.open(1, L"C:\\b.txt", "one\n");
    scene.host.activate(0, 0);
    settings.Tabs = static_cast<std::uint8_t>(c.tabs);
    settings.ReactTxtChanges = 300;
    scene.thePanel().visible = c.visible;
    // Enabled() has to speak for the replacement alone, so a wait left over from the setup is
    // stopped first.
    scene.timer().Stop();
    EXPECT_EQ(scene.host.replaceAll(c.otherBuffer ? 1 : 0, "one", "three"), 1);
    EXPECT_EQ(scene.timer().Enabled(), c.delayed);
    if (c.delayed) {
      scene.timer().fire();
      // The text is compared only after the wait has run out, when "one two" has been read again
      // as "three two".
      EXPECT_EQ(findTab(current.bufferid)->bookmarks.at(0).text, L"three two");
    }
  }
}

TEST(Modification, ForeignNotificationsAndShutdownAreHandled) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "one\n", {}}});
  settings.Tabs = 1;
  scene.host.clearLog();
  // The code is unsigned, so -300 wraps to 4294966996; such a value from a foreign window must
  // pass without effect.
  scene.host.notifyForeign(static_cast<std::uint32_t>(-300));
  scene.host.notifyForeign(SCN_MODIFIED);  // same code, another window
  EXPECT_EQ(scene.count(SCI_MARKERNEXT), 0);
  // This call takes ready away and shutDown(true) gives it back. In between, even a marker change
  // that would collect at once with Tabs=1 asks the editor nothing.
  scene.host.shutDown(false);
  EXPECT_FALSE(ready);
  scene.host.addMarker(0, 0);
  EXPECT_EQ(scene.count(SCI_MARKERNEXT), 0);
  scene.host.shutDown(true);
  EXPECT_TRUE(ready);
}

TEST(Notifications, TabEventsReachThePanel) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "x\n", {}}, {L"C:\\b.txt", "y\n", {}}});
  RecordingPanel& panel = scene.thePanel();
  // The start has already recorded a call to show the panel, which would otherwise head the list
  // checked below.
  panel.calls.clear();
  sim::BufferId a = scene.host.document(0, 0).bufferId;
  scene.host.rename(a, L"C:\\c.txt");
  scene.host.moveTab(0, 0, 1);
  settings.ColorsNPP = true;
  scene.host.changeStyles(0xFFFFFF, 0);
  // The tab is closed by its buffer id, which still fits after the rename and the move have
  // changed its path and place.
  scene.host.close(a);
  EXPECT_THAT(panel.calls, ElementsAre("renameTab", "moveTab", "ColorsNPP(true)", "deleteTab"));
}

TEST(Notifications, ActivationWithScopeCurrentTabAlwaysRefills) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "x\n", {}}, {L"C:\\b.txt", "y\n", {}}});
  RecordingPanel& panel = scene.thePanel();
  const int before = panel.fills;
  scene.host.activate(0, 0);  // nothing new to collect, still a fill
  scene.host.activate(0, 1);
  EXPECT_EQ(panel.fills, before + 2);
  settings.Tabs = 1;
  scene.host.activate(0, 0);
  // Both tabs have been collected by now, so with the visited tabs as scope, switching between
  // them changes nothing in the list and no fill is added.
  EXPECT_EQ(panel.fills, before + 2);
}

// --- Commands that work on settings alone ----------------------------------------------------

TEST(Commands, TogglesWriteTheSettingsAndPostTheirCheckMarks) {
  PluginScene scene;
  scene.start();
  RecordingPanel& panel = scene.thePanel();
  scene.host.clearLog();
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(autohideItem)));
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(hideAfterSelectItem)));
  auto checks = scene.host.messages(NPPM_SETMENUITEMCHECK);
  ASSERT_EQ(checks.size(), 2u);
  // The messages are logged in the order of the commands, so the first belongs to Autohide and the
  // second to the hide-after-select item.
  EXPECT_EQ(checks[0].wParam, static_cast<WParam>(cmdIdOf(autohideItem)));
  EXPECT_EQ(checks[0].lParam, 1);
  EXPECT_EQ(checks[1].wParam, static_cast<WParam>(cmdIdOf(hideAfterSelectItem)));
  EXPECT_TRUE(settings.Autohide);
  EXPECT_TRUE(settings.HideAfterSelect);
  EXPECT_NE(scene.readIni().find("Autohide=1"), std::string::npos);
  EXPECT_NE(scene.readIni().find("HideAfterSelect=1"), std::string::npos);
  EXPECT_GE(panel.fills, 1);
}

TEST(Commands, ChoosingTheActiveScopeDoesNothing) {
  PluginScene scene;
  scene.start();
  RecordingPanel& panel = scene.thePanel();
  const int fills = panel.fills;
  scene.platform.radio.clear();
  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(scopeItems[0])));
  EXPECT_EQ(panel.fills, fills);
  EXPECT_TRUE(scene.platform.radio.empty());
  // The scene began without an ini file, so its absence shows that the command saved nothing.
  EXPECT_FALSE(fileio::fileExists(scene.iniPath()));

  ASSERT_TRUE(scene.host.runCommand(cmdIdOf(scopeItems[1])));
  EXPECT_EQ(settings.Tabs, 1);
  EXPECT_EQ(panel.fills, fills + 1);
  ASSERT_EQ(scene.platform.radio.size(), 1u);
  EXPECT_EQ(scene.platform.radio[0].checked, scopeItems[1]);
  EXPECT_NE(scene.readIni().find("Tabs=1"), std::string::npos);
}

TEST(Commands, PanelToggleWaitsForReadyAndShowsOrHides) {
  PluginScene scene;
  scene.load();
  RecordingPanel& panel = scene.thePanel();
  panelCmd();
  EXPECT_TRUE(settings.EnablePanel);  // not ready: nothing happened
  scene.host.startUp();
  panel.calls.clear();
  panelCmd();  // visible after the start: hides
  EXPECT_FALSE(settings.EnablePanel);
  panelCmd();
  EXPECT_THAT(panel.calls, ElementsAre("hidePanel", "showPanel(false)"));
  // The panel was switched off and on again, and each step changes the setting; the file must hold
  // the last state.
  EXPECT_NE(scene.readIni().find("EnablePanel=1"), std::string::npos);
}

}  // namespace
