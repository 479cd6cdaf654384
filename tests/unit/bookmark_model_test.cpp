// Collecting bookmarks from the editor and binding notes to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"
#include "support/ini_file.h"
#include "support/text.h"

using namespace host;
using testing::ElementsAre;

namespace {

std::vector<int> lines(const ttab& tab) {
  std::vector<int> out;
  for (const auto& b : tab.bookmarks)
    out.push_back(b.line);
  return out;
}

class Collection : public testing::Test {
 protected:
  void start(std::string text, std::vector<int> marks) {
    scene.start({{L"C:\\dir\\doc.txt", std::move(text), std::move(marks)}});
    settings.Tabs = 1;  // every modification collects
    settings.ReactTxtChanges = 0;
  }
  ttab& tab() { return *findTab(scene.host.document(0, 0).bufferId); }
  // Scope current tab, panel hidden: neither marker nor text changes collect.
  void collectNothing() {
    settings.Tabs = 0;
    scene.thePanel().visible = false;
  }

  PluginScene scene;
};

// The record of the current document holds exactly the editor's marker 20 lines, each with its
// handle the line's first marker 20 and the others in moreHandles, all live.
void expectRecordMatchesEditor(PluginScene& scene) {
  const sim::Document& doc = scene.host.currentDocument(scene.host.currentView());
  ptab tab = findTab(doc.bufferId);
  ASSERT_NE(tab, nullptr);
  std::vector<int> marked;
  for (int line = 0; line < doc.lineCount(); ++line) {
    if (!PluginScene::bookmarkHandles(doc, line).empty()) marked.push_back(line + 1);
  }
  ASSERT_EQ(lines(*tab), marked);
  for (const auto& b : tab->bookmarks) {
    const std::vector<int> handles = PluginScene::bookmarkHandles(doc, b.line - 1);
    EXPECT_EQ(b.handle, handles.at(0)) << "line " << b.line;
    EXPECT_EQ(b.moreHandles, std::vector<int>(handles.begin() + 1, handles.end()))
        << "line " << b.line;
  }
}

TEST_F(Collection, ReadsTrimmedUtf8LinesNumberedFromOne) {
  start(
      "first line\r\n   \t \r\n\tZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85  \n"
      "x\xFFy\nlast",
      {0, 1, 2, 3, 4});
  ttab& t = tab();
  EXPECT_EQ(t.filename, L"doc.txt");
  EXPECT_EQ(t.fullFilename, L"C:\\dir\\doc.txt");
  EXPECT_EQ(t.view, 0);
  ASSERT_EQ(t.bookmarks.size(), 5u);
  EXPECT_EQ(lines(t), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(t.bookmarks[0].text, L"first line");
  EXPECT_EQ(t.bookmarks[1].text, L"");
  EXPECT_EQ(t.bookmarks[2].text, L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105");
  EXPECT_EQ(t.bookmarks[3].text, L"x\uFFFDy");
  EXPECT_EQ(t.bookmarks[4].text, L"last");
  for (const auto& b : t.bookmarks) {
    EXPECT_EQ(b.tab, &t);
    EXPECT_EQ(b.index, 0);
    EXPECT_EQ(scene.host.send(current.editor, SCI_MARKERLINEFROMHANDLE, b.handle, 0), b.line - 1);
  }
}

TEST_F(Collection, LineWithTheMarkerTwiceIsOneBookmarkOnItsFirstMarker) {
  start("a\nb\n", {1, 1});
  ASSERT_EQ(tab().bookmarks.size(), 1u);
  const Window editor = current.editor;
  ASSERT_EQ(scene.host.send(editor, SCI_MARKERNUMBERFROMLINE, 1, 1), kBookmarkMarker);
  EXPECT_EQ(tab().bookmarks[0].handle, scene.host.send(editor, SCI_MARKERHANDLEFROMLINE, 1, 0));
  EXPECT_THAT(tab().bookmarks[0].moreHandles,
              ElementsAre(scene.host.send(editor, SCI_MARKERHANDLEFROMLINE, 1, 1)));
  // Another marker in front of it does not make the line a second bookmark.
  scene.host.addMarker(0, 1, 3);
  EXPECT_EQ(tab().bookmarks.size(), 1u);
  expectRecordMatchesEditor(scene);
}

TEST_F(Collection, RecollectionReadsTheMarkersOfChangedLinesOnly) {
  std::string text;
  std::vector<int> marks;
  for (int i = 0; i < 50; ++i) {
    text += "line " + std::to_string(i) + "\n";
    marks.push_back(i);
  }
  start(text, marks);
  EXPECT_FALSE(panel->Tab2Bookmarks());
  // Nothing edited and no marker changed since the last collection: the editor is not asked.
  scene.host.clearLog();
  EXPECT_FALSE(panel->Tab2Bookmarks());
  EXPECT_EQ(scene.host.log().size(), 0u);
  // A new marker on the empty last line: that line alone is read, whatever the number of
  // bookmarks: whether it carries a marker 20, its markers (its marker 20 with its handle, then
  // the end of its list) and its length (no bytes for the empty line).
  collectNothing();
  scene.host.addMarker(0, 50);
  scene.host.clearLog();
  EXPECT_TRUE(panel->Tab2Bookmarks());
  EXPECT_EQ(scene.host.log().size(), 1u + 3 + 1);
  expectRecordMatchesEditor(scene);
  // A bookmark removed and set again while nothing collected: the marker reports named its
  // line, and only that line's markers are read (its marker 20, then the end of its list).
  collectNothing();
  scene.host.toggleBookmark(0, 10);
  scene.host.toggleBookmark(0, 10);
  scene.host.clearLog();
  panel->UpdatePanel(true, 0);
  EXPECT_EQ(scene.count(SCI_MARKERNUMBERFROMLINE), 2);
  expectRecordMatchesEditor(scene);
}

TEST(HandlesAfterCollection, AreTheLiveMarkersOfTheirLinesWhateverHappenedUnseen) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> marks;
    bool collectsOnChanges;  // else nothing collects until the final update
    std::function<void(sim::HostSim&)> steps;
  } cases[] = {
      {"ToggledOffAndOnWhileNothingCollects",
       "a\nb\nc\n",
       {1},
       false,
       [](sim::HostSim& h) {
         h.deleteMarker(0, 1);
         h.addMarker(0, 1);
       }},
      // The upper line's marker joins the lower line, in front of the lower's own; deleting
      // one marker 20 there removes the first.
      {"UpperOfTwoBookmarksDeletedThenOneMarkerOfTheLine",
       "a\nb\nc\n",
       {0, 1},
       true,
       [](sim::HostSim& h) {
         h.deleteLines(0, 0, 1);
         h.send(h.handles().views[0], SCI_MARKERDELETE, 0, kBookmarkMarker);
       }},
      // "x", "a", "a": the first "a" joins "x", and the second "a" takes its line number.
      {"LineJoinedUpLeavesTheSameTextOnTheSameLine",
       "x\na\na\n",
       {0, 1, 2},
       true,
       [](sim::HostSim& h) { h.deleteText(0, 1, 2); }},
      {"ReplaceAllJoinsLinesWithoutReports",
       "x\na\na\n",
       {0, 1, 2},
       true,
       [](sim::HostSim& h) { h.replaceAll(0, "x\na", "x"); }},
      {"DeleteAllAndSetAgainWhileNothingCollects",
       "a\nb\nc\n",
       {0, 2},
       false,
       [](sim::HostSim& h) {
         h.send(h.handles().views[0], SCI_MARKERDELETEALL, kBookmarkMarker, 0);
         h.addMarker(0, 0);
         h.addMarker(0, 2);
       }},
      {"ReportedLinesMovedByLaterEdits",
       "a\na\na\na\na\n",
       {1, 3},
       false,
       [](sim::HostSim& h) {
         h.deleteMarker(0, 3);
         h.insertLines(0, 0, "a\n");
         h.addMarker(0, 4);
         h.deleteLines(0, 0, 1);
         h.deleteMarker(0, 1);
         h.addMarker(0, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PluginScene scene;
    scene.start({{L"C:\\doc.txt", c.text, c.marks}});
    settings.ReactTxtChanges = 0;
    settings.Tabs = c.collectsOnChanges ? 1 : 0;
    scene.thePanel().visible = false;
    c.steps(scene.host);
    panel->UpdatePanel(true, 0);
    expectRecordMatchesEditor(scene);
  }
}

TEST(HandlesAfterCollection, SlotLoopEndsWhateverTheEditorAnswers) {
  struct Case {
    const char* name;
    std::function<LResult(unsigned msg, LParam slot)> answer;
  } cases[] = {
      // An editor that does not know the slot messages answers 0 for every slot.
      {"IgnoresTheSlotMessages", [](unsigned, LParam) { return LResult{0}; }},
      {"AnswersTheSameMarker20ForEverySlot",
       [](unsigned msg, LParam) { return msg == SCI_MARKERNUMBERFROMLINE ? LResult{20} : 7; }},
      {"AnswersANewMarker20ForEverySlot",
       [](unsigned msg, LParam slot) { return msg == SCI_MARKERNUMBERFROMLINE ? 20 : slot + 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PluginScene scene;
    scene.start({{L"C:\\doc.txt", "a\nb\n", {1}}});
    settings.Tabs = 1;
    InterceptingSeam editor(scene.host, [&](Window, unsigned msg, WParam, LParam slot) {
      return msg == SCI_MARKERNUMBERFROMLINE || msg == SCI_MARKERHANDLEFROMLINE
                 ? std::optional<LResult>(c.answer(msg, slot))
                 : std::nullopt;
    });
    ScopedSeam seam(&editor);
    scene.host.addMarker(0, 0);  // both lines are read: the first is new, the second moved on
    EXPECT_EQ(findTab(current.bufferid)->bookmarks.size(), 2u);
    EXPECT_LT(editor.answered, 20000);
  }
}

TEST(TabRecords, ADocumentNeverShowsTheNoteOfTheRecordItsSlotHeld) {
  // Two documents with the same bookmarked line; the one with the note leaves its cache slot
  // without the cache being told: moved, or closed while the host was shutting down.
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "moved");
    PluginScene scene;
    scene.start({{L"C:\\a.txt", "same\n", {0}}, {L"C:\\b.txt", "same\n", {0}}});
    const sim::BufferId a = scene.host.document(0, 0).bufferId;
    const sim::BufferId b = scene.host.document(0, 1).bufferId;
    scene.host.activate(0, 0);
    findTab(a)->bookmarks.at(0).setNote(L"on a");
    const pNote onA = notes.at(0).get();
    if (closed) {
      scene.host.shutDown(false);
      scene.host.close(a);
      HostNotification cancel{};
      cancel.code = NPPN_CANCELSHUTDOWN;
      dispatchNotification(cancel);
    } else {
      scene.host.moveTab(0, 1, 0);
    }
    scene.host.activate(0, 0);  // b, in the slot that held a's record
    ptab tabB = findTab(b);
    ASSERT_NE(tabB, nullptr);
    EXPECT_EQ(viewTabs[0].at(0).get(), tabB);
    EXPECT_EQ(tabB->fullFilename, L"C:\\b.txt");
    EXPECT_EQ(tabB->bookmarks.at(0).note, nullptr);
    if (closed) {
      EXPECT_EQ(findTab(a), nullptr);
      EXPECT_EQ(onA->BufferID, 0u);  // unbound, and kept
      EXPECT_EQ(notes.size(), 1u);
    } else {
      scene.host.activate(0, 1);
      ASSERT_NE(findTab(a), nullptr);
      EXPECT_EQ(viewTabs[0].at(1).get(), findTab(a));
      EXPECT_EQ(findTab(a)->bookmarks.at(0).note, onA);
    }
  }
}

TEST(TabRecords, ClosingADocumentFreesItsRecordAndUnbindsItsNotes) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "a\n", {0}}, {L"C:\\b.txt", "b\n", {}}});
  const sim::BufferId a = scene.host.document(0, 0).bufferId;
  scene.host.activate(0, 0);
  findTab(a)->bookmarks.at(0).setNote(L"on a");
  const int fills = scene.thePanel().fills;
  scene.host.close(a);
  EXPECT_EQ(findTab(a), nullptr);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->BufferID, 0u);
  EXPECT_EQ(notes[0]->handle, 0);
  EXPECT_GT(scene.thePanel().fills, fills);  // no row may point into the freed record
}

TEST_F(Collection, RemovedAndAddedBookmarksAreChanges) {
  start("a\nb\nc\nd\n", {0, 2});
  scene.host.addMarker(0, 3);
  EXPECT_EQ(lines(tab()), (std::vector<int>{1, 3, 4}));
  scene.host.deleteMarker(0, 0);
  EXPECT_EQ(lines(tab()), (std::vector<int>{3, 4}));
  scene.host.send(current.editor, SCI_MARKERDELETEALL, kBookmarkMarker, 0);
  EXPECT_TRUE(tab().bookmarks.empty());
  EXPECT_FALSE(panel->Tab2Bookmarks());
}

TEST_F(Collection, SwitchingOrNotReadyCollectsNothing) {
  start("a\n", {0});
  switching = true;
  scene.host.addMarker(0, 0);
  switching = false;
  EXPECT_EQ(tab().bookmarks.size(), 1u);
  ready = false;
  EXPECT_FALSE(panel->Tab2Bookmarks());
}

TEST_F(Collection, TabSlotsGrowToTheViewsDocumentCount) {
  scene.start({{L"C:\\a.txt", "a\n", {0}}, {L"C:\\b.txt", "b\n", {}}, {L"C:\\c.txt", "c\n", {0}}});
  // Only the last, current document was collected; its slot made room for all three.
  EXPECT_EQ(viewTabs[0].size(), 3u);
  EXPECT_EQ(viewTabs[0][0], nullptr);
  ASSERT_NE(viewTabs[0][2], nullptr);
  EXPECT_EQ(viewTabs[0][2]->getIndex(), 2);
  EXPECT_EQ(findTab(scene.host.document(0, 2).bufferId), viewTabs[0][2].get());
  EXPECT_EQ(findTab(scene.host.document(0, 0).bufferId), nullptr);
}

// --- Notes ------------------------------------------------------------------------------------

class Notes : public Collection {
 protected:
  // A note written on the bookmark at `line` (from 1) of the current document.
  tNote* noteOn(int line, const std::wstring& caption) {
    for (auto& b : tab().bookmarks) {
      if (b.line == line) {
        b.setNote(caption);
        panel->saveNotes();
        return b.note;
      }
    }
    return nullptr;
  }
  const tbookmark* bookmarkWith(const tNote* note) {
    for (auto& b : tab().bookmarks) {
      if (b.note == note) return &b;
    }
    return nullptr;
  }
};

TEST_F(Notes, FollowTheirBookmarkWhenLinesAreInsertedAndDeletedAbove) {
  start("zero\none\ntwo\nthree\n", {1, 3});
  tNote* note = noteOn(4, L"remember");
  ASSERT_NE(note, nullptr);
  scene.host.insertLines(0, 0, "new a\nnew b\n");
  ASSERT_NE(bookmarkWith(note), nullptr);
  EXPECT_EQ(bookmarkWith(note)->text, L"three");
  EXPECT_EQ(note->line, 6);
  // The moved line was written, so a restart finds the note where it now is.
  EXPECT_NE(scene.readIni().find("remember\xE2\x96\x88"
                                 "6\xE2\x96\x88"),
            std::string::npos);

  scene.host.deleteLines(0, 0, 3);
  EXPECT_EQ(bookmarkWith(note)->text, L"three");
  EXPECT_EQ(note->line, 3);
  // The bookmark that had no note has none.
  EXPECT_EQ(tab().bookmarks[0].note, nullptr);
}

TEST_F(Notes, EditedLineTextAndNewBookmarksAboveKeepTheNote) {
  start("a\nb\nc\n", {2});
  tNote* note = noteOn(3, L"n");
  scene.host.insertText(0, scene.host.lineStart(0, 2), "edited ");
  EXPECT_EQ(bookmarkWith(note)->text, L"edited c");
  scene.host.addMarker(0, 0);
  EXPECT_EQ(bookmarkWith(note)->line, 3);
  EXPECT_EQ(tab().bookmarks[0].note, nullptr);
}

TEST_F(Notes, NoteWhoseMarkerIsGoneBindsAgainByLine) {
  start("a\nb\nc\n", {1});
  tNote* note = noteOn(2, L"n");
  scene.host.deleteMarker(0, 1);
  EXPECT_TRUE(tab().bookmarks.empty());
  EXPECT_EQ(note->BufferID, 0u);
  EXPECT_EQ(notes.size(), 1u);
  scene.host.addMarker(0, 1);  // a new bookmark on the note's line
  EXPECT_EQ(bookmarkWith(note), &tab().bookmarks[0]);
}

TEST_F(Notes, BindAfterARestartByPathAndLine) {
  TempDir dir;
  {
    PluginScene first(dir.path());
    first.start({{L"C:\\dir\\doc.txt", "a\nb\nc\n", {0, 2}}});
    ttab& t = *findTab(first.host.document(0, 0).bufferId);
    t.bookmarks[1].setNote(L"on c");
    panel->saveNotes();
  }
  PluginScene second(dir.path());
  ASSERT_EQ(notes.size(), 0u);
  second.start({{L"C:\\other.txt", "x\n", {0}}, {L"C:\\dir\\doc.txt", "a\nb\nc\n", {0, 2}}});
  ASSERT_EQ(notes.size(), 1u);
  ttab& t = *findTab(second.host.document(0, 1).bufferId);
  EXPECT_EQ(t.bookmarks[1].note, notes[0].get());
  EXPECT_EQ(t.bookmarks[0].note, nullptr);
  EXPECT_EQ(notes[0]->BufferID, t.bufferid);
  EXPECT_EQ(notes[0]->handle, t.bookmarks[1].handle);
}

TEST_F(Notes, NotesOfDocumentsNotOpenStayAsTheyAre) {
  scene.writeIni(
      "[Notes]\r\n0=far away\xE2\x96\x88"
      "7\xE2\x96\x88"
      "C:\\closed.txt\r\n");
  start("a\nb\n", {0});
  const std::string before = scene.readIni();
  noteOn(1, L"here");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->caption, L"far away");
  EXPECT_EQ(notes[0]->line, 7);
  EXPECT_EQ(notes[0]->BufferID, 0u);
  EXPECT_NE(scene.readIni().find("0=far away\xE2\x96\x88"
                                 "7\xE2\x96\x88"
                                 "C:\\closed.txt"),
            std::string::npos);
  EXPECT_NE(before, scene.readIni());
}

TEST_F(Notes, EmptyTextRemovesTheNoteFromEveryBookmark) {
  start("a\nb\n", {0, 1});
  tNote* note = noteOn(1, L"x");
  noteOn(2, L"y");
  ASSERT_EQ(notes.size(), 2u);
  tab().bookmarks[0].setNote(L"");
  EXPECT_EQ(tab().bookmarks[0].note, nullptr);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].get(), note);
  EXPECT_EQ(notes[0]->caption, L"y");
}

TEST_F(Notes, NoteFoundByLineNeverTakesABookmarkFromTheNoteFollowingItsMarker) {
  scene.writeIni(
      "[Notes]\r\n0=stale\xE2\x96\x88"
      "4\xE2\x96\x88"
      "C:\\dir\\doc.txt\r\n");
  start("l1\nl2\nl3\nl4\nl5\n", {2});
  ASSERT_EQ(notes.size(), 1u);
  tNote* stale = notes[0].get();
  tNote* mine = noteOn(3, L"mine");
  scene.host.insertLines(0, 0, "new\n");  // "l3" moves onto the stale note's line 4
  ASSERT_NE(bookmarkWith(mine), nullptr);
  EXPECT_EQ(bookmarkWith(mine)->line, 4);
  EXPECT_EQ(stale->BufferID, 0u);
  // The shown note goes in front of the stale one in the file: after a restart it wins.
  EXPECT_EQ(notes[0].get(), mine);
  EXPECT_LT(scene.readIni().find("mine"), scene.readIni().find("stale"));
}

TEST_F(Notes, NoteStaysWithItsMarkerWhenItsLineJoinsTheBookmarkBelow) {
  start("l1\nl2\nl3\nl4\nl5\nl6\n", {1, 2, 3});
  tNote* note = noteOn(2, L"on l2");
  // l1 and l2 go: l2's marker joins l3 (behind l3's own), and l4 comes to the note's old line.
  scene.host.deleteLines(0, 0, 2);
  ASSERT_NE(bookmarkWith(note), nullptr);
  EXPECT_EQ(bookmarkWith(note)->text, L"l3");
  EXPECT_TRUE(bookmarkWith(note)->carries(static_cast<int>(note->handle)));
  EXPECT_EQ(note->line, 1);
  EXPECT_EQ(tab().bookmarks.at(1).text, L"l4");
  EXPECT_EQ(tab().bookmarks.at(1).note, nullptr);
}

TEST_F(Notes, NotesOfJoinedLinesStayBoundAndTheFirstMarkersNoteShows) {
  start("a\nb\nc\nd\n", {1, 2});
  tNote* onB = noteOn(2, L"on b");
  tNote* onC = noteOn(3, L"on c");
  // "b" goes: c's marker, then b's, on the line that holds "c".
  scene.host.deleteLines(0, 1, 1);
  ASSERT_EQ(tab().bookmarks.size(), 1u);
  EXPECT_EQ(tab().bookmarks[0].note, onC);
  EXPECT_EQ(onB->BufferID, tab().bufferid);  // still with its marker, not shown
  EXPECT_TRUE(tab().bookmarks[0].carries(static_cast<int>(onB->handle)));
  EXPECT_EQ(onB->line, 2);
  // Deleting one marker 20 there removes the first: b's is left, and its note shows.
  scene.host.send(current.editor, SCI_MARKERDELETE, 1, kBookmarkMarker);
  EXPECT_EQ(tab().bookmarks[0].note, onB);
  EXPECT_EQ(onC->BufferID, 0u);
  EXPECT_EQ(notes.size(), 2u);
  // With that note cleared, the note stored with the line shows, as it would after a restart.
  tab().bookmarks[0].setNote(L"");
  EXPECT_EQ(tab().bookmarks[0].note, onC);
}

TEST_F(Notes, ManyNotesKeepTheLinesOfTheirMarkersAcrossEntersBeforeAnyRefresh) {
  // 30 noted bookmarks, then two more whose lines are joined: one line with two markers 20,
  // each with its note.
  std::string text;
  std::vector<int> marks;
  for (int i = 0; i < 80; ++i) {
    text += "l" + std::to_string(i) + "\n";
    if (i >= 2 && i < 62 && i % 2 == 0) marks.push_back(i);
  }
  marks.push_back(70);
  marks.push_back(71);
  start(text, marks);
  for (int line : marks)
    ASSERT_NE(noteOn(line + 1, L"note " + std::to_wstring(line)), nullptr);
  scene.host.deleteLines(0, 70, 1);  // l70 goes: its marker joins l71's line
  ASSERT_EQ(tab().bookmarks.back().moreHandles.size(), 1u);
  ASSERT_EQ(notes.size(), marks.size());

  // The refresh waits, so nothing collects: only the lines read for the notes move them.
  settings.ReactTxtChanges = 500;
  scene.host.clearLog();
  scene.host.insertText(0, scene.host.lineStart(0, 1), "\n");   // Enter above them all
  scene.host.insertText(0, scene.host.lineStart(0, 30), "\n");  // among them
  scene.host.insertText(0, scene.host.lineStart(0, 30), "\n");
  scene.host.deleteText(0, scene.host.lineStart(0, 30), 1);  // and Backspace
  // The editor answers a handle's line by searching every line: not once per note per Enter.
  EXPECT_EQ(scene.count(SCI_MARKERLINEFROMHANDLE), 0);
  scene.host.shutDown(true);  // the host is about to close: the notes take their lines

  const sim::Document& doc = scene.host.document(0, 0);
  std::map<int, int> lineOfHandle;
  for (int line = 0; line < doc.lineCount(); ++line) {
    for (int handle : PluginScene::bookmarkHandles(doc, line))
      lineOfHandle[handle] = line + 1;
  }
  std::map<std::wstring, int> lineOf;  // by caption
  for (const auto& owned : notes) {
    SCOPED_TRACE(text::toUtf8(owned->caption));
    ASSERT_EQ(lineOfHandle.count(static_cast<int>(owned->handle)), 1u);
    EXPECT_EQ(owned->line, lineOfHandle[static_cast<int>(owned->handle)]);
    lineOf[owned->caption] = owned->line;
  }
  EXPECT_EQ(lineOf[L"note 2"], 4);  // below the first Enter
  // Both notes of the joined line (l71's, two Enters and one line gone since) are written
  // with its line.
  EXPECT_EQ(lineOf[L"note 70"], 73);
  EXPECT_EQ(lineOf[L"note 71"], 73);
  const std::string ini = scene.readIni();
  for (const char* note : {"note 70", "note 71"}) {
    EXPECT_NE(ini.find(std::string(note) + "\xE2\x96\x88"
                                           "73\xE2\x96\x88"),
              std::string::npos)
        << note;
  }
}

TEST_F(Notes, NoteFollowsItsMarkerThroughAReplaceAll) {
  start("x\na\na\n", {0, 1, 2});
  tNote* note = noteOn(3, L"second a");
  // The first "a" joins "x" without a single modification report.
  EXPECT_EQ(scene.host.replaceAll(0, "x\na", "x"), 1);
  ASSERT_NE(bookmarkWith(note), nullptr);
  EXPECT_EQ(bookmarkWith(note)->line, 2);
  EXPECT_EQ(note->line, 2);
  expectRecordMatchesEditor(scene);
}

TEST_F(Notes, BookmarkSetAgainOnItsLineKeepsItsNoteWhenLinesMoveLater) {
  start("a\nb\nc\n", {1});
  tNote* note = noteOn(2, L"n");
  settings.Tabs = 0;  // current tab, panel hidden: marker changes do no work
  scene.host.deleteMarker(0, 1);
  scene.host.addMarker(0, 1);
  settings.Tabs = 1;
  EXPECT_FALSE(panel->Tab2Bookmarks());
  scene.host.insertLines(0, 0, "x\n");
  ASSERT_NE(bookmarkWith(note), nullptr);
  EXPECT_EQ(bookmarkWith(note)->line, 3);
}

TEST_F(Notes, NoteBoundToABufferNoTabHoldsBindsAgainByPath) {
  start("a\nb\n", {1});
  auto stray = std::make_unique<tNote>();
  stray->caption = L"from a closed tab";
  stray->fullfilename = L"C:\\dir\\doc.txt";
  stray->line = 2;
  stray->BufferID = 0xBAD;  // its close went unnoticed
  stray->handle = 99;
  notes.push_back(std::move(stray));
  scene.host.addMarker(0, 0);
  EXPECT_EQ(tab().bookmarks[1].note, notes[0].get());
}

TEST_F(Notes, CaptionsAreKeptOnOneLineWithoutSurroundingBlanks) {
  start("a\nb\nc\n", {0, 1, 2});
  noteOn(1, L"  padded \t");
  noteOn(2, L"two\r\nlines");
  noteOn(3, L"  \t ");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->caption, L"padded");
  EXPECT_EQ(notes[1]->caption, L"two  lines");
  EXPECT_EQ(tab().bookmarks[2].note, nullptr);
  TMemIniFile back(scene.iniPath());
  EXPECT_EQ(back.ReadString(L"Notes", L"1", L""),
            L"two  lines\u2588"
            L"2\u2588C:\\dir\\doc.txt");
}

// Edits that wait for the refresh timer: the record learns of them only from the reports.
class NotesAcrossARefresh : public testing::Test {
 protected:
  void start(std::vector<sim::HostSim::StartupDocument> docs) {
    scene.start(std::move(docs));
    settings.Tabs = 1;
    settings.ReactTxtChanges = 500;
    panel->UpdatePanel(true, 0);
  }
  ttab& tabOf(int view, int index = 0) {
    return *findTab(scene.host.document(view, index).bufferId);
  }
  tNote* noteOn(ttab& tab, int line, const std::wstring& caption) {
    for (auto& b : tab.bookmarks) {
      if (b.line != line) continue;
      b.setNote(caption);
      panel->saveNotes();
      return b.note;
    }
    return nullptr;
  }
  // The line the notes file holds for the caption.
  int storedLine(const std::wstring& caption) {
    TMemIniFile file(scene.iniPath());
    for (int i = 0;; ++i) {
      const std::wstring value = file.ReadString(kNotesSection, std::to_wstring(i), L"");
      if (value.empty()) return -1;
      for (const auto& n : notes) {
        if (n->caption == caption && value == noteValue(n->caption, n->line, n->fullfilename))
          return n->line;
      }
    }
  }

  TempDir dir;
  PluginScene scene{dir.path()};
};

// Typing on the line above, joining the noted empty line onto it and typing back: the join is
// where the typing left it, and the joined line's markers are read again at the refresh.
TEST(JoinedLine, ItsMarkersAreReadAgainAfterTypingInFrontOfTheJoin) {
  for (const bool zMarked : {false, true}) {
    SCOPED_TRACE(zMarked ? "z bookmarked" : "z not bookmarked");
    PluginScene scene;
    std::vector<int> marks{0, 1};
    if (zMarked) marks.push_back(2);
    scene.start({{L"C:\\dir\\j.txt", "ab\n\nz", marks}});
    settings.Tabs = 1;
    settings.ReactTxtChanges = 500;
    panel->UpdatePanel(true, 0);
    ttab& tab = *findTab(scene.host.document(0, 0).bufferId);
    tab.bookmarks[1].setNote(L"N");
    tNote* note = tab.bookmarks[1].note;
    scene.host.insertText(0, 2, "cc");  // "abcc"
    scene.host.deleteText(0, 4, 1);     // Delete at the end: the empty line joins
    scene.host.deleteText(0, 3, 1);     // Backspace twice
    scene.host.deleteText(0, 2, 1);
    scene.timer().fire();
    expectRecordMatchesEditor(scene);
    ASSERT_EQ(tab.bookmarks.front().line, 1);
    EXPECT_NE(note->BufferID, 0u);
    EXPECT_TRUE(tab.bookmarks.front().carries(static_cast<int>(note->handle)));
    EXPECT_EQ(tab.bookmarks.front().note, note);
    EXPECT_EQ(note->line, 1);
    if (zMarked) {
      EXPECT_EQ(tab.bookmarks.back().note, nullptr);
    }
  }
}

// Lines joined onto a line that ends in CR LF, then text typed between the CR and the LF at the
// position of the join: that position now begins the next line, and the joined markers are on
// the line of the CR.
TEST(JoinedLine, ItsMarkersAreReadAgainAfterTypingBetweenItsCrAndLf) {
  PluginScene scene;
  scene.start({{L"C:\\dir\\j.txt", "b\r\n \n\nq", {0, 2}}});
  settings.Tabs = 1;
  settings.ReactTxtChanges = 500;
  panel->UpdatePanel(true, 0);
  scene.host.deleteText(0, 2, 3);    // "b\r\nq": the two lines below join "b"
  scene.host.insertText(0, 2, "a");  // "b\ra\nq"
  scene.timer().fire();
  expectRecordMatchesEditor(scene);
  EXPECT_EQ(PluginScene::bookmarkHandles(scene.host.document(0, 0), 0).size(), 2u);
}

// a.txt is left with an edit not collected (its note takes its marker's line), then changed by
// a Replace All while the other view is current, which brings the lines back to those of its
// record: the note still goes with its bookmark, in the panel, in the file and after a restart.
TEST_F(NotesAcrossARefresh, ANoteKeepsItsBookmarksLineThroughAReplaceAllInADocumentNotCurrent) {
  start({{L"C:\\dir\\a.txt", "x\ny\nz\nw\n", {1, 2}}, {L"C:\\dir\\b.txt", "b\n", {}, 1}});
  scene.host.activate(0, 0);
  tNote* note = noteOn(tabOf(0), 3, L"N");
  ASSERT_NE(note, nullptr);
  scene.host.deleteLines(0, 0, 1);  // y and z move up a line
  scene.host.activate(1, 0);        // within the refresh interval
  ASSERT_GT(scene.host.replaceAll(0, "y", "q\ny"), 0);
  scene.host.activate(0, 0);
  ttab& a = tabOf(0);
  expectRecordMatchesEditor(scene);
  ASSERT_EQ(a.bookmarks.size(), 2u);
  EXPECT_EQ(a.bookmarks[1].text, L"z");
  EXPECT_EQ(a.bookmarks[1].note, note);
  EXPECT_EQ(note->line, 3);
  EXPECT_EQ(storedLine(L"N"), 3);

  auto session = scene.session();
  PluginScene again(dir.path());
  again.start(session);
  again.visitAllTabs();
  const ttab& restarted = *findTab(again.host.document(0, 0).bufferId);
  ASSERT_EQ(restarted.bookmarks.size(), 2u);
  EXPECT_EQ(restarted.bookmarks[0].note, nullptr);
  ASSERT_NE(restarted.bookmarks[1].note, nullptr);
  EXPECT_EQ(restarted.bookmarks[1].note->caption, L"N");
}

// The tabs moved and `current` did not follow (the panel's move handler here only records the
// call), while the records were put where the host has their documents (as after a clone's tab
// closed). Collecting then must not take the current document's stale place for its own: the
// document whose tab is there keeps its record and its notes.
TEST(TabRecords, ACollectionWithAStaleCurrentPlaceKeepsTheRecordWhoseSlotItIs) {
  PluginScene scene;
  scene.start({{L"C:\\a.txt", "a\n", {0}}, {L"C:\\b.txt", "b\n", {0}}});
  settings.Tabs = 1;
  scene.visitAllTabs();
  scene.host.activate(0, 0);
  const sim::BufferId a = scene.host.document(0, 0).bufferId;
  findTab(a)->bookmarks[0].setNote(L"on a");
  scene.host.activate(0, 1);
  ASSERT_TRUE(scene.host.moveTab(0, 1, 0));  // b first, a second; current still says 0/1
  std::swap(viewTabs[0][0], viewTabs[0][1]);
  ASSERT_EQ(current.index, 1);
  panel->UpdatePanel(true, 0);
  ASSERT_NE(findTab(a), nullptr);
  EXPECT_EQ(notes.at(0)->BufferID, a);
  EXPECT_EQ(findTab(a)->bookmarks.at(0).note, notes.at(0).get());
  EXPECT_EQ(current.index, 0);
  EXPECT_EQ(viewTabs[0].at(1).get(), findTab(a));
}

TEST(NoteBinding, BindsManyNotesByPathAndLine) {
  // Many notes over many bookmarks of one document, each on its own line.
  PluginScene scene;
  ttab tab;
  tab.bufferid = 7;
  tab.fullFilename = L"C:\\big.txt";
  for (int i = 0; i < 20000; ++i)
    tab.bookmarks.push_back({L"t", i + 1, 0, i + 100, &tab, nullptr, {}});
  for (int i = 0; i < 2000; ++i) {
    auto n = std::make_unique<tNote>();
    n->caption = L"n";
    n->fullfilename = L"C:\\big.txt";
    n->line = i * 10 + 1;
    notes.push_back(std::move(n));
  }
  EXPECT_FALSE(tab.assignNotes());
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(tab.bookmarks[i * 10].note, notes[i].get()) << i;
    EXPECT_EQ(notes[i]->handle, i * 10 + 100);
  }
}

}  // namespace
