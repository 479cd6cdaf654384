// Notes across a restart of the host: every bookmark shows the note it showed before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"
#include "support/text.h"

using namespace host;

namespace {

using Shown = std::map<int, std::wstring>;  // line from 1 -> caption ("" for none)

// The bookmark of the current document on `line` (from 1).
tbookmark& bookmarkOn(int line) {
  for (auto& b : findTab(current.bufferid)->bookmarks) {
    if (b.line == line) return b;
  }
  throw std::runtime_error("no bookmark on line " + std::to_string(line));
}

void writeNote(int line, const std::wstring& caption) {
  bookmarkOn(line).setNote(caption);
  panel->saveNotes();
}

// What every document shows, by path, once each tab has been collected.
std::map<std::wstring, Shown> everythingShown(PluginScene& scene) {
  scene.visitAllTabs();
  std::map<std::wstring, Shown> all;
  for (int v = 0; v < 2; ++v) {
    for (int i = 0; i < scene.host.tabCount(v); ++i) {
      const sim::Document& doc = scene.host.document(v, i);
      if (!doc.placeholder) all[doc.path] = scene.shownNotes(doc.bufferId);
    }
  }
  return all;
}

// Runs a first session, restarts the host over the same configuration directory with the
// documents as the editor left them, and answers what each showed before and after.
struct Restart {
  std::map<std::wstring, Shown> before, after;

  Restart(const std::vector<sim::HostSim::StartupDocument>& documents,
          const std::function<void(PluginScene&)>& session) {
    TempDir dir;
    std::vector<sim::HostSim::StartupDocument> left;
    {
      PluginScene first(dir.path());
      first.start(documents);
      settings.Tabs = 1;  // every change is collected at once
      settings.ReactTxtChanges = 0;
      session(first);
      before = everythingShown(first);
      left = first.session();
    }
    PluginScene second(dir.path());
    second.start(left);
    after = everythingShown(second);
  }
};

TEST(Restart, EveryBookmarkShowsTheNoteItShowedBefore) {
  const std::wstring path = L"C:\\dir\\doc.txt";
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> marks;
    std::function<void(PluginScene&)> session;
    Shown expected;
  } cases[] = {
      // A's bookmark is removed (A stays, unbound, with line 5); B's bookmark moves onto
      // line 5. Both are stored with line 5.
      {"NoteOfARemovedBookmarkMeetsAMovedNote",
       "l1\nl2\nl3\nl4\nl5\nl6\nl7\n",
       {2, 4},
       [](PluginScene& s) {
         writeNote(5, L"A");
         writeNote(3, L"B");
         s.host.toggleBookmark(0, 4);
         s.host.insertLines(0, 0, "n1\nn2\n");
       },
       {{5, L"B"}}},
      // A's line is deleted: its marker joins B's line, behind B's marker.
      {"NotedLineAboveANotedBookmarkDeleted",
       "l1\nl2\nl3\nl4\nl5\nl6\n",
       {3, 4},
       [](PluginScene& s) {
         writeNote(4, L"A");
         writeNote(5, L"B");
         s.host.deleteLines(0, 3, 1);
       },
       {{4, L"B"}}},
      // Then B's marker is deleted: A shows, and no line of any note moved.
      {"ShownNoteChangesWithoutALineMoving",
       "l1\nl2\nl3\nl4\nl5\nl6\n",
       {3, 4},
       [](PluginScene& s) {
         writeNote(4, L"A");
         writeNote(5, L"B");
         s.host.deleteLines(0, 3, 1);
         s.host.send(current.editor, SCI_MARKERDELETE, 3, kBookmarkMarker);
       },
       {{4, L"A"}}},
      // A note cleared on a line where a note of a removed bookmark is stored: that one shows.
      {"ClearedNoteLeavesItsLineToTheStoredOne",
       "l1\nl2\nl3\nl4\n",
       {1, 2},
       [](PluginScene& s) {
         writeNote(2, L"A");
         writeNote(3, L"B");
         s.host.toggleBookmark(0, 1);
         s.host.deleteLines(0, 0, 1);  // B's bookmark onto A's line 2
         writeNote(2, L"");
       },
       {{2, L"A"}}},
      {"NoteOnABookmarkWithoutOtherNotes",
       "a\nb\n",
       {1},
       [](PluginScene&) { writeNote(2, L"plain"); },
       {{2, L"plain"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart restart({{path, c.text, c.marks}}, c.session);
    EXPECT_EQ(restart.before.at(path), c.expected);
    EXPECT_EQ(restart.after.at(path), restart.before.at(path));
  }
}

TEST(Restart, NotesFollowARenamedDocument) {
  for (const bool inTheBackground : {false, true}) {
    SCOPED_TRACE(inTheBackground ? "in the background" : "current");
    Restart restart({{L"C:\\old.txt", "a\nb\n", {1}}, {L"C:\\other.txt", "a\nb\n", {1}}},
                    [&](PluginScene& s) {
                      s.host.activate(0, 0);
                      writeNote(2, L"renamed with it");
                      if (inTheBackground) s.host.activate(0, 1);
                      s.host.rename(s.host.document(0, 0).bufferId, L"C:\\new.txt");
                    });
    EXPECT_EQ(restart.after.at(L"C:\\new.txt"), (Shown{{2, L"renamed with it"}}));
    EXPECT_EQ(restart.after.at(L"C:\\other.txt"), (Shown{{2, L""}}));
  }
}

TEST(Restart, LongPathsKeepTheirNotesApart) {
  // Paths that do not fit the host's 260-unit buffer, the same but for their last characters.
  const std::wstring dir = L"C:\\" + std::wstring(280, L'd') + L"\\";
  Restart restart({{dir + L"one.txt", "a\nb\n", {0}}, {dir + L"two.txt", "a\nb\n", {0}}},
                  [](PluginScene& s) {
                    s.host.activate(0, 0);
                    writeNote(1, L"first");
                    EXPECT_EQ(findTab(current.bufferid)->fullFilename, s.host.document(0, 0).path);
                    s.host.activate(0, 1);
                    writeNote(1, L"second");
                  });
  EXPECT_EQ(restart.after.at(dir + L"one.txt"), (Shown{{1, L"first"}}));
  EXPECT_EQ(restart.after.at(dir + L"two.txt"), (Shown{{1, L"second"}}));
}

TEST(Restart, NoteIsNeverBoundByAnEmptyPath) {
  // A note stored without a path, and a document whose path the host cannot tell.
  PluginScene scene;
  scene.load();
  auto orphan = std::make_unique<tNote>();
  orphan->caption = L"orphan";
  orphan->line = 1;
  notes.push_back(std::move(orphan));
  scene.host.startUp({{L"", "a\n", {0}}});
  ASSERT_NE(findTab(current.bufferid), nullptr);
  EXPECT_EQ(findTab(current.bufferid)->fullFilename, L"");
  EXPECT_EQ(findTab(current.bufferid)->bookmarks.at(0).note, nullptr);
  EXPECT_EQ(notes.at(0)->BufferID, 0u);
}

}  // namespace

namespace {

// Windows compares paths without regard to case: a note stored with one spelling belongs to
// the file the host opens with another, and is written back as the host spells the path.
TEST(Restart, NotesFindTheirFileUnderAnotherLetterCase) {
  struct Case {
    const wchar_t* stored;
    const wchar_t* opened;
    bool found;
  } cases[] = {
      {L"C:\\Dir\\a.txt", L"c:\\dir\\A.TXT", true},
      {L"C:\\Caf\u00e9\\\u00e9t\u00e9.txt", L"C:\\CAF\u00c9\\\u00c9T\u00c9.TXT", true},
      {L"C:\\\u0434\u043e\u043c\\\u00ff.txt", L"C:\\\u0414\u041e\u041c\\\u0178.txt", true},
      {L"C:\\\u03c3\u03bf\u03c6\u03b9\u03b1.txt", L"C:\\\u03a3\u039f\u03a6\u0399\u0391.txt", true},
      {L"C:\\Dir\\a.txt", L"C:\\Dir\\b.txt", false},
      // Ordinal upper-casing, not a locale's rules: no dotless i, no sharp s as SS.
      {L"C:\\\u0131.txt", L"C:\\I.txt", false},
      {L"C:\\stra\u00dfe.txt", L"C:\\STRASSE.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.opened));
    PluginScene scene;
    scene.writeIni(
        "[Notes]\r\n0=kept\xE2\x96\x88"
        "2\xE2\x96\x88" +
        text::toUtf8(c.stored) + "\r\n");
    scene.start({{c.opened, "a\nb\nc\n", {1}}});
    settings.ReactTxtChanges = 0;
    panel->UpdatePanel(true, 0);
    EXPECT_EQ(scene.shownNotes(current.bufferid), (Shown{{2, c.found ? L"kept" : L""}}));
    TMemIniFile file(scene.iniPath());
    const std::wstring stored = file.ReadString(L"Notes", L"0", L"");
    EXPECT_EQ(stored.substr(stored.rfind(L'\u2588') + 1), c.found ? c.opened : c.stored);
  }
}

}  // namespace
