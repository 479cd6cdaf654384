// The panel meeting its own refresh where Windows runs it: inside every modal loop (a message
// box, a question, the popup menu, the options dialog), and while the note editor is open; and
// what its deletions and copies do when the rows are older than the editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fake_cell_editor_view.h"
#include "listview/data/listview.h"
#include "plugin/commands.h"
#include "plugin_scene.h"
#include "support/text.h"

using namespace host;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr unsigned kDelete = 0x2E;

// a.txt with bookmarks on lines 2, 5 and 6, listed and shown; text changes refresh after 500 ms.
class Reentry : public PanelFixture {
 public:
  using PanelFixture::doc;
  using PanelFixture::panel;
  using PanelFixture::scene;

  void startA() {
    start({{L"C:\\a.txt", numberedLines(10), {1, 4, 5}}});
    settings.ReactTxtChanges = 500;
    panel().lv->Editor.SetView(&editor);
    ASSERT_TRUE(panel().Visible());
    ASSERT_THAT(panel().rows(),
                ElementsAre(L"line 2||2|a.txt", L"line 5||5|a.txt", L"line 6||6|a.txt"));
  }
  // Deletes the line end between lines 5 and 6: the two bookmarked lines become one, with both
  // markers 20 on it, and the refresh waits for the typing pause. The rows it will fill are not
  // the rows listed now.
  void joinLines() {
    scene.host.deleteText(0, scene.host.lineStart(0, 5) - 1, 1);
    ASSERT_TRUE(scene.timer().Enabled());
  }
  static std::vector<std::wstring> joinedRows() {
    return {L"line 2||2|a.txt", L"line 5line 6||5|a.txt"};
  }
  // Deletes line 1: every bookmark moves up a line, and the rows show the old numbers until the
  // refresh.
  void deleteFirstLine() {
    scene.host.deleteText(0, 0, scene.host.lineStart(0, 1));
    ASSERT_TRUE(scene.timer().Enabled());
  }
  void select(std::initializer_list<int> rows) {
    panel().lv->SetSelected(nullptr);
    for (int i : rows)
      panel().lv->Rows->getRow(i)->setSelected(true);
  }
  void press(unsigned key, TShiftState shift = 0) {
    panel().lv->KeyDown(key, shift);
    scene.host.runPosted();
  }
  void middleClick() {
    panel().lv->clickInfo.row = 0;
    panel().lv->mouseDown(TListViewZarn::mbMiddle);
    panel().lv->mouseUp(TListViewZarn::mbMiddle);
    scene.host.runPosted();
  }
  // Whatever refresh is still waiting runs, as the message loop would run it.
  void waitForTheRefresh() {
    for (int i = 0; i < 3 && scene.timer().Enabled(); ++i)
      scene.timer().fire();
    EXPECT_FALSE(scene.timer().Enabled());
  }
  // The settings file cannot be written from now on: a directory stands where it was.
  void makeTheFileUnwritable() {
    const std::filesystem::path ini = fileio::toFsPath(scene.iniPath());
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
  }
  int bookmarkCount() {
    int n = 0;
    for (int line = 0; line < doc().lineCount(); ++line)
      n += static_cast<int>(PluginScene::bookmarkHandles(doc(), line).size());
    return n;
  }

  FakeEditorView editor;  // outlives the list
};

// --- The principle: nothing collects or fills inside a modal loop ---------------------------

// How each of the panel's modal loops is opened; `inside` runs in the loop.
struct ModalLoop {
  const char* name;
  std::function<void(Reentry&, const std::function<void()>& inside)> open;
};

void PrintTo(const ModalLoop& c, std::ostream* os) {
  *os << c.name;
}

const ModalLoop kModalLoops[] = {
    {"the message of a busy clipboard",
     [](Reentry& t, const std::function<void()>& inside) {
       t.scene.platform.clipboardBusy = true;
       t.scene.platform.duringModalLoop = inside;
       t.select({0});
       t.press('C', ssCtrl);
       EXPECT_EQ(t.scene.platform.messages.size(), 1u);
     }},
    {"the question of Delete, answered No",
     [](Reentry& t, const std::function<void()>& inside) {
       t.scene.platform.duringModalLoop = inside;
       t.select({0, 1});
       t.press(kDelete);
       EXPECT_THAT(t.scene.platform.questions, ElementsAre(L"Delete 2 bookmarks?"));
     }},
    {"the question of the middle click, answered No",
     [](Reentry& t, const std::function<void()>& inside) {
       t.scene.platform.duringModalLoop = inside;
       t.middleClick();
       EXPECT_THAT(t.scene.platform.questions, ElementsAre(L"Delete all bookmarks?"));
     }},
    {"the options dialog",
     [](Reentry& t, const std::function<void()>& inside) {
       t.scene.platform.onShowOptions = [&](ToptionsForm&) { inside(); };
       optionsCmd();
       EXPECT_EQ(t.scene.platform.optionsOwners.size(), 1u);
     }},
    {"the popup menu",
     [](Reentry& t, const std::function<void()>& inside) {
       t.panel().openPopup(t.scene.platform, [&](TMenuItem&) { inside(); });
     }},
};

class EachModalLoop : public Reentry, public testing::WithParamInterface<ModalLoop> {};

TEST_P(EachModalLoop, ARefreshThatComesDueInsideWaitsUntilTheLoopHasEnded) {
  startA();
  bool ranInside = false;
  GetParam().open(*this, [&] {
    ranInside = true;
    joinLines();
    // The wait runs out while the loop runs, as often as Windows likes.
    scene.timer().fire();
    scene.timer().fire();
    EXPECT_THAT(panel().rows(),
                ElementsAre(L"line 2||2|a.txt", L"line 5||5|a.txt", L"line 6||6|a.txt"));
  });
  ASSERT_TRUE(ranInside);
  // Back in the message loop the held refresh runs at its next tick.
  EXPECT_EQ(bookmarkCount(), 3);
  ASSERT_TRUE(scene.timer().Enabled());
  EXPECT_EQ(panel().rows().size(), 3u);
  waitForTheRefresh();
  EXPECT_EQ(panel().rows(), joinedRows());
}

TEST_P(EachModalLoop, AFillAskedForInsideIsHeldAndDoneAfterwards) {
  startA();
  GetParam().open(*this, [&] {
    // The editor sets a bookmark while the loop runs: its marker change asks for a refresh at
    // once.
    scene.host.addMarker(0, 8);
    EXPECT_EQ(panel().rows().size(), 3u);
  });
  waitForTheRefresh();
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 5||5|a.txt",
                                          L"line 6||6|a.txt", L"line 9||9|a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Panel, EachModalLoop, testing::ValuesIn(kModalLoops),
                         [](const testing::TestParamInfo<ModalLoop>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// --- What the interrupted operations do ------------------------------------------------------

TEST_F(Reentry, DeletingSeveralRowsWhileTheQuestionRunsARefreshDeletesTheirBookmarks) {
  startA();
  // The rows of "line 2" and "line 6"; while the question is open the lines join and the
  // refresh comes due.
  select({0, 2});
  scene.platform.answerYes = true;
  scene.platform.duringModalLoop = [this] { joinLines(); };
  press(kDelete);
  EXPECT_THAT(scene.platform.questions, ElementsAre(L"Delete 2 bookmarks?"));
  // "line 6" went with every marker 20 of the line it joined.
  EXPECT_EQ(bookmarkCount(), 0);
  waitForTheRefresh();
  EXPECT_THAT(panel().rows(), IsEmpty());
}

TEST_F(Reentry, DeleteAllWhileTheQuestionRunsARefreshDeletesEveryBookmark) {
  startA();
  scene.platform.answerYes = true;
  scene.platform.duringModalLoop = [this] { joinLines(); };
  middleClick();
  EXPECT_EQ(bookmarkCount(), 0);
  waitForTheRefresh();
  EXPECT_THAT(panel().rows(), IsEmpty());
}

TEST_F(Reentry, ANoteWhoseSaveFailsWhileARefreshIsDueStaysOnItsBookmark) {
  startA();
  joinLines();
  makeTheFileUnwritable();
  // A slow click on the note cell of "line 6", whose marker comes first on the joined line: the
  // refresh lists one row fewer.
  panel().lv->editCell(2, panel().lv->default2column(pcNote));
  ASSERT_EQ(editor.opened, 1);
  editor.typed = L"check";
  // The failed write's message runs the refresh that was due.
  panel().lv->Editor.Enter();
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_THAT(scene.platform.messages[0], HasSubstr(L"could not be saved"));
  EXPECT_FALSE(panel().lv->Editor.visible());
  const tbookmark* b = tpanel::rowBookmark(panel().lv->Rows->getRow(2));
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->note, nullptr);
  EXPECT_EQ(b->note->caption, L"check");
  waitForTheRefresh();
  EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt", L"line 5line 6|check|5|a.txt"));
  EXPECT_EQ(scene.platform.messages.size(), 1u);  // told once
}

// --- An open note editor when the rows go ------------------------------------------------------

struct RowsGo {
  const char* name;
  std::function<void(Reentry&)> refill;
};

void PrintTo(const RowsGo& c, std::ostream* os) {
  *os << c.name;
}

class TheRowsGo : public Reentry, public testing::WithParamInterface<RowsGo> {};

TEST_P(TheRowsGo, WhatWasTypedIntoTheNoteEditorIsStoredFirst) {
  startA();
  joinLines();
  // A slow click on the note cell of "line 6", whose marker comes first on the joined line.
  panel().lv->editCell(2, panel().lv->default2column(pcNote));
  ASSERT_EQ(editor.opened, 1);
  editor.typed = L"keep me";
  ASSERT_TRUE(panel().lv->Editor.visible());
  GetParam().refill(*this);
  EXPECT_FALSE(panel().lv->Editor.visible());
  EXPECT_THAT(scene.readIni(), HasSubstr("keep me"));
  ASSERT_GE(panel().rows().size(), 2u);
  EXPECT_EQ(panel().rows()[1], L"line 5line 6|keep me|5|a.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Panel, TheRowsGo,
    testing::Values(RowsGo{"TheRefreshTimer", [](Reentry& t) { t.scene.timer().fire(); }},
                    RowsGo{"ABookmarkSetInTheEditor",
                           [](Reentry& t) {
                             t.scene.host.addMarker(0, 8);
                             EXPECT_EQ(t.panel().rows().size(), 3u);
                           }},
                    RowsGo{"UpdatePanel", [](Reentry&) { updatePanelCmd(); }}),
    [](const testing::TestParamInfo<RowsGo>& info) { return std::string(info.param.name); });

// Lines 5 and 6 joined while the note editor is open on one of their rows: what was typed is
// the note of that row's marker, kept when the refill stores it, and the note of the line's
// other marker stays; the joined row shows the note of its first marker that has one ("line
// 6"'s marker comes first on the joined line).
TEST(ReentryTable, ANoteTypedForALineJoinedWithAnotherIsTheNoteOfItsOwnMarker) {
  struct Case {
    const char* name;
    int edited;  // row
    int noted;   // row given the note "other" before the join, -1 none
    std::set<std::wstring> kept;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"line 5 typed into, its marker second", 1, -1, {L"typed"}, L"typed"},
      {"line 5 typed into, line 6 noted", 1, 2, {L"other", L"typed"}, L"other"},
      {"line 6 typed into, line 5 noted", 2, 1, {L"other", L"typed"}, L"typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginScene fresh;
    fresh.withList = true;
    fresh.start({{L"C:\\a.txt", numberedLines(10), {1, 4, 5}}});
    settings.ReactTxtChanges = 500;
    ListPanel& p = fresh.listPanel();
    FakeEditorView view;
    p.lv->Editor.SetView(&view);
    p.UpdatePanel(true, 0);
    ASSERT_EQ(p.rows().size(), 3u);
    if (c.noted >= 0) {
      tpanel::rowBookmark(p.lv->Rows->getRow(c.noted))->setNote(L"other");
      p.Bookmarks2Panel(false);
    }
    fresh.host.deleteText(0, fresh.host.lineStart(0, 5) - 1, 1);
    ASSERT_TRUE(fresh.timer().Enabled());
    p.lv->editCell(c.edited, p.lv->default2column(pcNote));
    ASSERT_EQ(view.opened, 1);
    view.typed = L"typed";
    fresh.timer().fire();
    EXPECT_FALSE(p.lv->Editor.visible());
    EXPECT_THAT(fresh.readIni(), HasSubstr("typed"));
    std::set<std::wstring> kept;
    for (const auto& n : notes)
      kept.insert(n->caption);
    EXPECT_EQ(kept, c.kept);
    EXPECT_THAT(p.rows(), ElementsAre(L"line 2||2|a.txt",
                                      std::wstring(L"line 5line 6|") + c.shown + L"|5|a.txt"));
    p.lv->Editor.SetView(nullptr);
  }
}

TEST_F(Reentry, TheNoteCommandRunsTheWaitingRefreshBeforeTheEditorOpens) {
  startA();
  joinLines();
  select({2});
  noteCmd();
  EXPECT_FALSE(scene.timer().Enabled());
  EXPECT_EQ(panel().rows(), joinedRows());
  ASSERT_TRUE(panel().lv->Editor.visible());
  EXPECT_EQ(panel().lv->Editor.row, 1);
  editor.typed = L"typed at leisure";
  panel().lv->Editor.Enter();
  EXPECT_EQ(panel().rows()[1], L"line 5line 6|typed at leisure|5|a.txt");
}

// --- Commands that read the rows run the waiting refresh first ------------------------------

struct ReadingCommand {
  const char* name;
  std::function<void(Reentry&)> run;
  std::function<void(Reentry&)> check;
};

void PrintTo(const ReadingCommand& c, std::ostream* os) {
  *os << c.name;
}

class EachReadingCommand : public Reentry, public testing::WithParamInterface<ReadingCommand> {};

TEST_P(EachReadingCommand, SeesTheLinesTheEditorHasNow) {
  startA();
  select({1});
  deleteFirstLine();
  scene.host.clearLog();
  GetParam().run(*this);
  GetParam().check(*this);
  EXPECT_FALSE(scene.timer().Enabled());
}

const ReadingCommand kReadingCommands[] = {
    {"CtrlC", [](Reentry& t) { t.press('C', ssCtrl); },
     [](Reentry& t) {
       EXPECT_THAT(t.scene.platform.clipboard, ElementsAre(L"C:\\a.txt:4: line 5"));
     }},
    {"PopupCopy",
     [](Reentry& t) {
       t.panel().openPopup(t.scene.platform);
       // Chosen with the left button: its handler runs once the menu has closed.
       t.panel().popup->Items(0).Click();
     },
     [](Reentry& t) {
       EXPECT_THAT(t.scene.platform.clipboard, ElementsAre(L"C:\\a.txt:4: line 5"));
     }},
    {"Next", [](Reentry&) { nextBookmarkCmd(); },
     [](Reentry& t) {
       EXPECT_THAT(t.panel().rows(),
                   ElementsAre(L"line 2||1|a.txt", L"line 5||4|a.txt", L"line 6||5|a.txt"));
       EXPECT_EQ(t.panel().lv->Selected(), t.panel().lv->Rows->getRow(2));
       EXPECT_EQ(t.doc().caretLine, 4);
     }},
    {"Previous", [](Reentry&) { previousBookmarkCmd(); },
     [](Reentry& t) {
       EXPECT_EQ(t.panel().lv->Selected(), t.panel().lv->Rows->getRow(0));
       EXPECT_EQ(t.panel().rows()[0], L"line 2||1|a.txt");
       EXPECT_EQ(t.doc().caretLine, 0);
     }},
    {"Bookmark3", [](Reentry&) { gotoNumber(3); },
     [](Reentry& t) {
       EXPECT_EQ(t.panel().rows()[2], L"line 6||5|a.txt");
       EXPECT_EQ(t.doc().caretLine, 4);
     }},
    {"Delete", [](Reentry& t) { t.press(kDelete); },
     [](Reentry& t) {
       EXPECT_THAT(t.panel().rows(), ElementsAre(L"line 2||1|a.txt", L"line 6||5|a.txt"));
       // Found on the line the fresh row names, without asking the editor to search for it.
       EXPECT_EQ(t.scene.count(SCI_MARKERLINEFROMHANDLE), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Panel, EachReadingCommand, testing::ValuesIn(kReadingCommands),
                         [](const testing::TestParamInfo<ReadingCommand>& info) {
                           return std::string(info.param.name);
                         });

// --- Copied text -------------------------------------------------------------------------------

TEST_F(Reentry, CopiedRowsCarryNoControlCharactersButTheirLineBreaks) {
  // A NUL, a C1 control (U+0085) and a tab inside bookmarked lines.
  start({{L"C:\\a.txt", std::string("a\0b\tc\nx\xC2\x85y\nz\n", 13), {0, 1}}});
  ASSERT_EQ(panel().lv->count(), 2);
  select({0, 1});
  press('C', ssCtrl);
  ASSERT_EQ(scene.platform.clipboard.size(), 1u);
  EXPECT_EQ(scene.platform.clipboard[0], L"C:\\a.txt:1: a b\tc\r\nC:\\a.txt:2: x y");
}

// --- Deletions and the two views ---------------------------------------------------------------

struct Deletion {
  const char* name;
  std::function<void(Reentry&)> run;  // deletes the bookmark of d.txt (row 2), perhaps more
};

void PrintTo(const Deletion& c, std::ostream* os) {
  *os << c.name;
}

class EachDeletion : public Reentry, public testing::WithParamInterface<Deletion> {};

TEST_P(EachDeletion, BringsBackTheDocumentEachViewShowed) {
  // a.txt current in view 0; view 1 shows c.txt, and d.txt behind it.
  start({{L"C:\\a.txt", numberedLines(5), {1}},
         {L"C:\\c.txt", numberedLines(5), {2}, 1},
         {L"C:\\d.txt", numberedLines(5), {3}, 1}});
  scene.visitAllTabs();
  settings.Tabs = 1;
  scene.host.activate(1, 0);
  scene.host.activate(0, 0);
  scene.host.runPosted();
  panel().Bookmarks2Panel(false);
  ASSERT_THAT(panel().rows(),
              ElementsAre(L"line 2||2|a.txt", L"line 3||3|c.txt", L"line 4||4|d.txt"));
  scene.platform.answerYes = true;
  GetParam().run(*this);
  EXPECT_TRUE(PluginScene::bookmarkHandles(scene.host.document(1, 1), 3).empty());
  EXPECT_EQ(scene.host.currentView(), 0);
  EXPECT_EQ(scene.host.activeIndex(0), 0);
  EXPECT_EQ(scene.host.activeIndex(1), 0);
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
  EXPECT_FALSE(switching);
}

INSTANTIATE_TEST_SUITE_P(Panel, EachDeletion,
                         testing::Values(Deletion{"RightClick",
                                                  [](Reentry& t) {
                                                    t.panel().lv->clickInfo.row = 2;
                                                    t.panel().lv->mouseDown(TListViewZarn::mbRight);
                                                    t.panel().lv->mouseUp(TListViewZarn::mbRight);
                                                  }},
                                         Deletion{"Delete",
                                                  [](Reentry& t) {
                                                    t.select({2});
                                                    t.press(kDelete);
                                                  }},
                                         Deletion{"DeleteSeveral",
                                                  [](Reentry& t) {
                                                    t.select({1, 2});
                                                    t.press(kDelete);
                                                  }},
                                         Deletion{"DeleteAll", [](Reentry& t) { t.middleClick(); }},
                                         Deletion{"DeleteAllShown",
                                                  [](Reentry& t) {
                                                    t.panel().setFilter(L"d.txt");
                                                    t.middleClick();
                                                  }}),
                         [](const testing::TestParamInfo<Deletion>& info) {
                           return std::string(info.param.name);
                         });

// --- A line that carries marker 20 twice ------------------------------------------------------

struct JoinedDeletion {
  const char* name;
  std::function<void(Reentry&)> run;  // deletes the bookmark of the joined line (row 1)
  bool line2Stays;
};

void PrintTo(const JoinedDeletion& c, std::ostream* os) {
  *os << c.name;
}

class EachJoinedDeletion : public Reentry, public testing::WithParamInterface<JoinedDeletion> {};

TEST_P(EachJoinedDeletion, DeletesEveryMarker20OfTheLine) {
  startA();
  joinLines();
  waitForTheRefresh();
  ASSERT_EQ(panel().rows(), joinedRows());
  ASSERT_EQ(PluginScene::bookmarkHandles(doc(), 4).size(), 2u);
  scene.platform.answerYes = true;
  GetParam().run(*this);
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(), 4).empty());
  EXPECT_EQ(PluginScene::bookmarkHandles(doc(), 1).size(), GetParam().line2Stays ? 1u : 0u);
  if (GetParam().line2Stays) {
    EXPECT_THAT(panel().rows(), ElementsAre(L"line 2||2|a.txt"));
  } else {
    EXPECT_THAT(panel().rows(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panel, EachJoinedDeletion,
    testing::Values(JoinedDeletion{"RightClick",
                                   [](Reentry& t) {
                                     t.panel().lv->clickInfo.row = 1;
                                     t.panel().lv->mouseDown(TListViewZarn::mbRight);
                                     t.panel().lv->mouseUp(TListViewZarn::mbRight);
                                     t.scene.host.runPosted();
                                   },
                                   true},
                    JoinedDeletion{"Delete",
                                   [](Reentry& t) {
                                     t.select({1});
                                     t.press(kDelete);
                                   },
                                   true},
                    JoinedDeletion{"DeleteSeveral",
                                   [](Reentry& t) {
                                     t.select({0, 1});
                                     t.press(kDelete);
                                   },
                                   false},
                    JoinedDeletion{"DeleteAllShown",
                                   [](Reentry& t) {
                                     t.panel().setFilter(L"line 6");
                                     t.middleClick();
                                     EXPECT_THAT(t.scene.platform.questions,
                                                 ElementsAre(L"Delete the shown bookmark?"));
                                     t.panel().setFilter(L"");
                                   },
                                   true}),
    [](const testing::TestParamInfo<JoinedDeletion>& info) {
      return std::string(info.param.name);
    });

}  // namespace
