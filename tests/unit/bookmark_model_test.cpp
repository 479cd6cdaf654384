// Collecting bookmarks from the editor and binding notes to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;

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
  int collections() const { return scene.count(SCI_MARKERNEXT); }

  PluginScene scene;
};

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
  // Another marker in front of it does not make the line a second bookmark.
  scene.host.addMarker(0, 1, 3);
  EXPECT_EQ(tab().bookmarks.size(), 1u);
}

TEST_F(Collection, UnchangedDocumentIsNoChange) {
  start("a\nb\nc\n", {0, 2});
  ASSERT_TRUE(panel != nullptr);
  EXPECT_FALSE(panel->Tab2Bookmarks());
  // Three messages per bookmark and one to find the end.
  scene.host.clearLog();
  EXPECT_FALSE(panel->Tab2Bookmarks());
  EXPECT_EQ(scene.host.log().size(), 7u);
}

TEST_F(Collection, SameLinesInAnotherBufferOfTheSlotAreNoChange) {
  start("a\nb\n", {1});
  ttab& t = tab();
  current.bufferid = 0x4242;  // the slot now holds another document with the same bookmark
  EXPECT_FALSE(panel->Tab2Bookmarks());
  EXPECT_EQ(t.bufferid, 0x4242u);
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
  tNote* mine = noteOn(3, L"mine");
  scene.host.insertLines(0, 0, "new\n");  // "l3" moves onto the stale note's line 4
  ASSERT_NE(bookmarkWith(mine), nullptr);
  EXPECT_EQ(bookmarkWith(mine)->line, 4);
  EXPECT_EQ(notes[0]->caption, L"stale");
  EXPECT_EQ(notes[0]->BufferID, 0u);
}

TEST_F(Notes, DeletingANotedLineLeavesOneNoteOnTheJoinedBookmarkAndKeepsTheOther) {
  start("a\nb\nc\nd\n", {1, 2});
  tNote* onB = noteOn(2, L"on b");
  tNote* onC = noteOn(3, L"on c");
  // The editor moves the deleted line's marker onto "c", in front of c's own.
  scene.host.deleteLines(0, 1, 1);
  ASSERT_EQ(tab().bookmarks.size(), 1u);
  const tbookmark& joined = tab().bookmarks[0];
  EXPECT_EQ(joined.text, L"c");
  ASSERT_NE(joined.note, nullptr);
  int boundToIt = 0;
  for (const auto& n : notes)
    boundToIt += n->BufferID == tab().bufferid && n->handle == joined.handle;
  EXPECT_EQ(boundToIt, 1);
  EXPECT_EQ(notes.size(), 2u);  // the other note is kept, unbound
  EXPECT_TRUE(joined.note == onB || joined.note == onC);
  const tNote* other = joined.note == onB ? onC : onB;
  EXPECT_EQ(other->BufferID, 0u);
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

TEST(NoteBinding, BindsManyNotesByPathAndLine) {
  // Many notes over many bookmarks of one document, each on its own line.
  PluginScene scene;
  ttab tab;
  tab.bufferid = 7;
  tab.fullFilename = L"C:\\big.txt";
  for (int i = 0; i < 20000; ++i)
    tab.bookmarks.push_back({L"t", i + 1, 0, i + 100, &tab, nullptr});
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
