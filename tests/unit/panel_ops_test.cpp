// The panel following the host's tab operations (close, move, rename, Save As, Replace All) and
// the notes typed into its list, down to the settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include "fake_cell_editor_view.h"
#include "listview/data/listview.h"
#include "plugin/commands.h"
#include "plugin_scene.h"

#include "support/text.h"

using namespace host;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// How a note is kept in the file.
std::string stored(const std::wstring& caption, int line, const std::wstring& path) {
  return text::toUtf8(noteValue(caption, line, path));
}

class PanelOps : public PanelFixture {
 protected:
  void start(std::vector<sim::HostSim::StartupDocument> docs) {
    PanelFixture::start(std::move(docs));
    panel().lv->Editor.SetView(&editor);
  }
  void select(int row) {
    panel().lv->SetSelected(nullptr);
    panel().lv->Rows->getRow(row)->setSelected(true);
  }
  // Types a note into row `row` through the Note command, and Enter.
  void typeNote(int row, std::wstring text) {
    panel().visible = true;
    select(row);
    const int opened = editor.opened;
    noteCmd();
    if (editor.opened == opened) return;
    editor.typed = std::move(text);
    panel().lv->Editor.Enter();
  }
  // The cache entries of a view by file name, "-" for an empty one.
  std::vector<std::wstring> cacheOrder(int view = 0) {
    std::vector<std::wstring> names;
    for (const auto& tab : viewTabs[view])
      names.push_back(tab ? tab->filename : L"-");
    return names;
  }

  FakeEditorView editor;  // outlives the list
};

// --- Notes typed into the list -------------------------------------------------------------

// What is typed into a row's note, what the cell shows afterwards and what the file keeps.
struct NoteCase {
  const wchar_t* typed;
  const wchar_t* shown;  // also the caption stored; empty: no note
};

TEST_F(PanelOps, TheNoteCommandTypingAndEnterWriteTheNoteToTheFile) {
  const NoteCase cases[] = {
      {L"remember", L"remember"},
      {L"  two\tparts ", L"two parts"},  // kept on one line without surrounding blanks
      {L"", L""},                        // an empty note removes it
  };
  start({{L"C:\\dir\\a.txt", numberedLines(9), {1, 3}}});
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.typed));
    const std::string before = scene.readIni();
    typeNote(1, c.typed);
    EXPECT_EQ(panel().lv->getCell(1, panel().lv->default2column(pcNote)), c.shown);
    const tbookmark& b = findTab(doc().bufferId)->bookmarks[1];
    EXPECT_EQ(b.note ? b.note->caption : L"", c.shown);
    if (*c.shown != 0) {
      EXPECT_THAT(scene.readIni(), HasSubstr(stored(c.shown, 4, L"C:\\dir\\a.txt")));
    } else {
      EXPECT_THAT(before, HasSubstr("two parts"));
      EXPECT_THAT(scene.readIni(), Not(HasSubstr("two parts")));
    }
  }
  // Each time the refill shows what the file holds.
  panel().Bookmarks2Panel(false);
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 4||4|a.txt"));
}

TEST_F(PanelOps, WithTheNoteColumnHiddenTheTextCellTakesTheNote) {
  start({{L"C:\\a.txt", numberedLines(5), {2}}});
  panel().lv->Columns.Delete(panel().lv->default2column(pcNote));
  ASSERT_LT(panel().lv->default2column(pcNote), 0);
  typeNote(0, L"in the text cell");
  EXPECT_EQ(editor.opened, 1);
  EXPECT_THAT(scene.readIni(), HasSubstr(stored(L"in the text cell", 3, L"C:\\a.txt")));
  EXPECT_EQ(panel().lv->getCell(0, panel().lv->default2column(pcText)), L"in the text cell");
  // Removing it brings the line's text back into the cell.
  typeNote(0, L"");
  EXPECT_EQ(panel().lv->getCell(0, panel().lv->default2column(pcText)), L"line 3");
  EXPECT_EQ(findTab(doc().bufferId)->bookmarks[0].note, nullptr);
}

TEST_F(PanelOps, OnlyTheNoteCellOfALiveBookmarkOpensTheEditor) {
  start({{L"C:\\a.txt", numberedLines(5), {2}}, {L"C:\\b.txt", numberedLines(5), {1}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(panel().lv->count(), 2);
  TListViewZarn& lv = *panel().lv;
  const struct {
    int column;  // default index
    bool allowed;
  } cases[] = {{pcText, false}, {pcNote, true}, {pcLine, false}, {pcFilename, false}};
  for (const auto& c : cases) {
    bool allow = true;
    panel().lvBeforeEdit(lv, 0, lv.default2column(c.column), allow);
    EXPECT_EQ(allow, c.allowed) << c.column;
  }
  // b's row outlives b while nothing refills the rows.
  scanning = true;
  scene.host.close(doc(0, 1).bufferId);
  scanning = false;
  bool allow = true;
  panel().lvBeforeEdit(lv, 1, lv.default2column(pcNote), allow);
  EXPECT_FALSE(allow);
  // Typed in before it went: the note goes nowhere, and the cell shows so.
  std::wstring value = L"lost";
  bool editEnd = false;
  std::wstring message;
  panel().lvEdit(lv, 1, lv.default2column(pcNote), value, editEnd, message);
  EXPECT_TRUE(editEnd);
  EXPECT_EQ(value, L"");
  EXPECT_TRUE(notes.empty());
  EXPECT_THAT(scene.readIni(), Not(HasSubstr("lost")));
}

// --- Renames, Save As --------------------------------------------------------------------

// Which document gets a new path, and how the host tells.
struct PathCase {
  const char* name;
  int index;  // of the document in view 0 that gets the path; document 1 is current
  bool saveAs;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class NewPath : public PanelOps, public testing::WithParamInterface<PathCase> {};

TEST_P(NewPath, ANotedDocumentKeepsItsNotesUnderItsNewPath) {
  const PathCase& c = GetParam();
  start({{L"C:\\old\\a.txt", numberedLines(5), {2}}, {L"C:\\old\\b.txt", numberedLines(5), {3}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  const int row = c.index;
  typeNote(row, L"kept");
  const int line = c.index == 0 ? 3 : 4;
  const std::wstring oldPath = c.index == 0 ? L"C:\\old\\a.txt" : L"C:\\old\\b.txt";
  const std::wstring newPath = L"C:\\new\\renamed.txt";
  ASSERT_THAT(scene.readIni(), HasSubstr(stored(L"kept", line, oldPath)));
  const sim::BufferId id = doc(0, c.index).bufferId;
  if (c.saveAs) {
    scene.host.saveAs(id, newPath);
  } else {
    scene.host.rename(id, newPath);
  }
  EXPECT_THAT(scene.readIni(), HasSubstr(stored(L"kept", line, newPath)));
  EXPECT_THAT(scene.readIni(), Not(HasSubstr(stored(L"kept", line, oldPath))));
  EXPECT_EQ(findTab(id)->fullFilename, newPath);
  EXPECT_EQ(panel().lv->Rows->getRow(row)->getColumn(pcFilename).txt(), L"renamed.txt");
  EXPECT_EQ(panel().lv->Rows->getRow(row)->getColumn(pcNote).txt(), L"kept");
  // The other document keeps its own names.
  EXPECT_EQ(findTab(doc(0, 1 - c.index).bufferId)->fullFilename,
            c.index == 0 ? L"C:\\old\\b.txt" : L"C:\\old\\a.txt");
}

INSTANTIATE_TEST_SUITE_P(PanelOps, NewPath,
                         testing::Values(PathCase{"RenameOfTheCurrentDocument", 1, false},
                                         PathCase{"RenameOfADocumentInTheBackground", 0, false},
                                         PathCase{"SaveAs", 1, true}),
                         [](const testing::TestParamInfo<PathCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Moves and closes ----------------------------------------------------------------------

TEST_F(PanelOps, MovingATabFromTheFirstToTheThirdPlaceGivesTheOrder120) {
  start(
      {{L"C:\\0.txt", "zero\n", {0}}, {L"C:\\1.txt", "one\n", {0}}, {L"C:\\2.txt", "two\n", {0}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  scene.host.moveTab(0, 0, 2);
  EXPECT_THAT(cacheOrder(), ElementsAre(L"1.txt", L"2.txt", L"0.txt"));
  EXPECT_THAT(panel().rows(), ElementsAre(L"one||1|1.txt", L"two||1|2.txt", L"zero||1|0.txt"));
}

TEST_F(PanelOps, AMoveBeyondTheCachedTabsExtendsTheCache) {
  start({{L"C:\\0.txt", "zero\n", {0}}});
  ASSERT_EQ(viewTabs[0].size(), 1u);
  // Opened while nothing collects: the cache keeps its size.
  switching = true;
  scene.host.open(0, L"C:\\1.txt", "one\n");
  scene.host.open(0, L"C:\\2.txt", "two\n");
  switching = false;
  scene.host.moveTab(0, 0, 2);
  EXPECT_THAT(cacheOrder(), ElementsAre(L"-", L"-", L"0.txt"));
}

TEST_F(PanelOps, TabsMovedAroundAnUncollectedOneTakeTheHostsPlaces) {
  start({{L"C:\\0.txt", "zero\n", {0}}, {L"C:\\1.txt", "one\n", {0}}, {L"C:\\2.txt", "two\n", {}}});
  scene.host.activate(0, 1);
  scene.host.activate(0, 0);
  ASSERT_THAT(cacheOrder(), ElementsAre(L"0.txt", L"1.txt", L"2.txt"));
  viewTabs[0][2].reset();  // never collected
  scene.host.moveTab(0, 2, 0);
  EXPECT_THAT(cacheOrder(), ElementsAre(L"-", L"0.txt", L"1.txt"));
  // The current tab moved with them: the scope "current tab" still shows it.
  settings.Tabs = 0;
  panel().Bookmarks2Panel(false);
  EXPECT_THAT(panel().rows(), ElementsAre(L"zero||1|0.txt"));
}

TEST_F(PanelOps, AClosedTabLeavesTheCacheAndTheRowsAtOnce) {
  start(
      {{L"C:\\0.txt", "zero\n", {0}}, {L"C:\\1.txt", "one\n", {0}}, {L"C:\\2.txt", "two\n", {0}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().Bookmarks2Panel(false);
  ASSERT_EQ(scene.host.activeIndex(0), 2);
  scene.host.close(doc(0, 0).bufferId);  // in the background: nothing is activated
  EXPECT_THAT(cacheOrder(), ElementsAre(L"1.txt", L"2.txt"));
  EXPECT_THAT(panel().rows(), ElementsAre(L"one||1|1.txt", L"two||1|2.txt"));
  // The current tab moved down with the others.
  settings.Tabs = 0;
  panel().Bookmarks2Panel(false);
  EXPECT_THAT(panel().rows(), ElementsAre(L"two||1|2.txt"));
}

TEST_F(PanelOps, ReplaceAllRefreshesTheTextsOfTheRows) {
  start({{L"C:\\a.txt", "old one\nkeep\nold two\n", {0, 2}}});
  panel().visible = true;
  ASSERT_EQ(scene.host.replaceAll(0, "old", "new"), 2);
  EXPECT_THAT(panel().rows(), ElementsAre(L"new one||1|a.txt", L"new two||3|a.txt"));
}

// --- Notes of a document edited while nothing collects --------------------------------------

// How the user leaves a document after adding lines above its noted bookmark.
struct LeaveCase {
  const char* name;
  std::function<void(sim::HostSim&, sim::BufferId)> leave;
};

TEST(UncollectedNotes, FollowTheirLinesIntoTheFileWhenTheDocumentIsLeft) {
  const LeaveCase cases[] = {
      {"another tab activated", [](sim::HostSim& host, sim::BufferId) { host.activate(0, 1); }},
      {"closed", [](sim::HostSim& host, sim::BufferId id) { host.close(id); }},
      {"host shut down", [](sim::HostSim& host, sim::BufferId) { host.shutDown(); }},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    PluginScene local;
    local.start({{L"C:\\b.txt", "b\n", {}}, {L"C:\\a.txt", numberedLines(9), {4}}});
    // Scope current tab, panel hidden: editing collects nothing.
    settings.Tabs = 0;
    local.host.activate(0, 1);
    const sim::BufferId a = local.host.document(0, 1).bufferId;
    findTab(a)->bookmarks[0].setNote(L"mine");
    panel->saveNotes();
    ASSERT_THAT(local.readIni(), HasSubstr(stored(L"mine", 5, L"C:\\a.txt")));
    local.host.insertLines(0, 0, "x\ny\n");
    local.host.insertText(0, local.host.lineStart(0, 3), "typed");
    local.host.runPosted();
    c.leave(local.host, a);
    EXPECT_THAT(local.readIni(), HasSubstr(stored(L"mine", 7, L"C:\\a.txt")));
    EXPECT_EQ(local.readIni().find(stored(L"mine", 5, L"C:\\a.txt")), std::string::npos);
  }
}

TEST_F(PanelOps, TypingWithoutNewLinesAsksTheEditorNothingForTheNotes) {
  start({{L"C:\\a.txt", numberedLines(9), {4}}});
  findTab(doc().bufferId)->bookmarks[0].setNote(L"mine");
  settings.Tabs = 0;
  scene.host.clearLog();
  scene.host.insertText(0, scene.host.lineStart(0, 1), "abc");
  EXPECT_EQ(scene.count(SCI_MARKERLINEFROMHANDLE), 0);
  scene.host.insertText(0, scene.host.lineStart(0, 1), "\n");
  EXPECT_EQ(scene.count(SCI_MARKERLINEFROMHANDLE), 1);
}

}  // namespace

// --- Refills that write only what changed --------------------------------------------------

TEST_F(PanelOps, TextTypedIntoABookmarkedLineIsReadFromThatLineAlone) {
  std::vector<int> marks;
  for (int i = 0; i < 200; ++i)
    marks.push_back(i * 2);
  start({{L"C:\\a.txt", numberedLines(400), marks}});
  panel().visible = true;
  scene.host.clearLog();
  scene.host.insertText(0, scene.host.lineStart(0, 100) + 4, " fifty");
  EXPECT_EQ(panel().rows().at(50), L"line fifty 101||101|a.txt");
  EXPECT_EQ(scene.count(SCI_GETLINE), 1);
  EXPECT_EQ(scene.count(SCI_MARKERNEXT), 0);
  // Typing between bookmarks reads no line at all.
  scene.host.clearLog();
  scene.host.insertText(0, scene.host.lineStart(0, 101), "x");
  EXPECT_EQ(scene.count(SCI_GETLINE), 0);
}

TEST_F(PanelOps, ARefillInPlaceShowsWhatARebuildShows) {
  start({{L"C:\\a.txt", numberedLines(30), {2, 5, 9, 20}}, {L"C:\\b.txt", numberedLines(10), {1}}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  panel().visible = true;
  panel().Bookmarks2Panel(false);
  std::mt19937 random(20261221);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 120; ++step) {
    const int view = scene.host.currentView();
    const int lines = scene.host.currentDocument(view).lineCount();
    switch (below(7)) {
      case 0:
        scene.host.insertText(view, scene.host.lineStart(view, below(lines)), "typed ");
        break;
      case 1:
        scene.host.insertLines(view, below(lines), "new\n");
        break;
      case 2:
        scene.host.toggleBookmark(view, below(lines));
        break;
      case 3:
        if (panel().lv->count() > 0) typeNote(below(panel().lv->count()), below(2) ? L"n" : L"");
        break;
      case 4:
        scene.host.activate(0, below(2));
        break;
      case 5:
        scene.host.rename(scene.host.currentDocument(view).bufferId,
                          L"C:\\r" + std::to_wstring(step) + L".txt");
        break;
      default:
        scene.host.deleteText(view, scene.host.lineStart(view, below(lines)), 3);
        break;
    }
    panel().UpdatePanel(false, 0);
    const std::vector<std::wstring> inPlace = panel().rows();
    panel().lv->clear();
    panel().Bookmarks2Panel(false);
    ASSERT_EQ(inPlace, panel().rows()) << "step " << step;
  }
}
