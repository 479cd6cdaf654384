// BookmarksZarn.ini: the settings with their defaults and ranges, and the notes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin_scene.h"
#include "support/text.h"

using namespace host;

namespace {

// The scene's constructor has already put a fresh tSettings into the global, so these values hold
// whether a missing file leaves the struct alone or fills it from the reader's own defaults.
TEST(SettingsFile, DefaultsWithoutAFile) {
  PluginScene scene;
  scene.start();
  EXPECT_EQ(settings.Marker, 30);
  EXPECT_EQ(settings.BackgroundMarker, 0xFF0000);
  EXPECT_EQ(settings.ForegroundMarker, 0);
  EXPECT_EQ(settings.TransparencyMarker, 70);
  EXPECT_EQ(settings.ReactTxtChanges, 2000);
  EXPECT_TRUE(settings.EnablePanel);
  EXPECT_FALSE(settings.Autohide);
  EXPECT_FALSE(settings.HideAfterSelect);
  EXPECT_FALSE(settings.ColorsNPP);
  EXPECT_EQ(settings.ScreenPosition, 0);
  EXPECT_EQ(settings.Tabs, 0);
  EXPECT_TRUE(settings.FilterBox);
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(fileio::fileExists(scene.iniPath()));  // created by the first write only
}

TEST(SettingsFile, RoundTripKeepsEverySettingAndWritesColorsNppInItsOwnCase) {
  TempDir dir;
  // These values differ from the defaults checked above in every field, so a setting that is not
  // written or not read back shows up as its default and fails the test.
  tSettings changed;
  changed.ReactTxtChanges = -1;
  changed.Marker = -1;
  // As a signed 32-bit number this is the bit pattern 0xFF000005, so the colour has to pass
  // through the file with its minus sign intact.
  changed.BackgroundMarker = -16777211;
  changed.ForegroundMarker = 0x123456;
  changed.TransparencyMarker = 255;
  changed.HideAfterSelect = true;
  changed.Autohide = true;
  changed.EnablePanel = false;
  changed.ColorsNPP = true;
  changed.ScreenPosition = 1;
  changed.Tabs = 2;
  changed.FilterBox = false;
  {
    // The block ends this scene before the next one is built. Both work on the same globals
    // (settings, notes, panel, platform), and only the directory is meant to carry anything
    // across.
    PluginScene first(dir.path());
    first.load();
    // Assigned after load(), because the constructor resets the global settings and loading reads
    // them again from the file.
    settings = changed;
    ASSERT_TRUE(panel->saveSettings());
    const std::string text = first.readIni();
    // rfind with position 0 can match only at the start, so this checks that the byte-order mark
    // and the section header come first.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[Settings]\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nColorsNPP=1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("colorsNPP"), std::string::npos);
  }
  PluginScene second(dir.path());
  second.load();
  EXPECT_EQ(settings.ReactTxtChanges, -1);
  EXPECT_EQ(settings.Marker, -1);
  EXPECT_EQ(settings.BackgroundMarker, -16777211);
  EXPECT_EQ(settings.ForegroundMarker, 0x123456);
  EXPECT_EQ(settings.TransparencyMarker, 255);
  EXPECT_TRUE(settings.HideAfterSelect);
  EXPECT_TRUE(settings.Autohide);
  EXPECT_FALSE(settings.EnablePanel);
  EXPECT_TRUE(settings.ColorsNPP);
  EXPECT_EQ(settings.ScreenPosition, 1);
  EXPECT_EQ(settings.Tabs, 2);
  EXPECT_FALSE(settings.FilterBox);
}

TEST(SettingsFile, HandEditedValuesOutOfRangeReadAsDefaults) {
  struct {
    const char* line;
    // Evaluated after start(), when the global holds what was read. Most cases lie just past an
    // accepted bound: the round trip above keeps Marker=-1, Tabs=2 and TransparencyMarker=255,
    // while -2, 3 and 256 fall back. Tabs=258 would become a valid 2 if it were cut to a byte
    // before the range check.
    std::function<bool()> isDefault;
  } cases[] = {
      {"Tabs=3", [] { return settings.Tabs == 0; }},
      {"Tabs=-1", [] { return settings.Tabs == 0; }},
      {"Tabs=258", [] { return settings.Tabs == 0; }},
      {"ScreenPosition=2", [] { return settings.ScreenPosition == 0; }},
      {"Marker=32", [] { return settings.Marker == 30; }},
      {"Marker=-2", [] { return settings.Marker == 30; }},
      {"TransparencyMarker=256", [] { return settings.TransparencyMarker == 70; }},
      {"TransparencyMarker=-5", [] { return settings.TransparencyMarker == 70; }},
      {"ReactTxtChanges=soon", [] { return settings.ReactTxtChanges == 2000; }},
      {"EnablePanel=yes", [] { return settings.EnablePanel; }},
      {"Autohide=7", [] { return settings.Autohide; }},  // any integer but 0 is true
  };
  for (const auto& c : cases) {
    PluginScene scene;
    // The section name is in lower case here and still has to be found. Autohide=7 proves it,
    // since its expected true is not the default and can only come from the file.
    scene.writeIni(std::string("[settings]\r\n") + c.line + "\r\n");
    scene.start();
    EXPECT_TRUE(c.isDefault()) << c.line;
  }
  // An out-of-range scope never marks a menu item outside the scope items.
  PluginScene scene;
  scene.writeIni("[Settings]\r\nTabs=9\r\n");
  scene.start();
  // Fatal on purpose: the next line indexes the first recorded call, which exists only if the menu
  // was marked.
  ASSERT_EQ(scene.platform.radio.size(), 1u);
  EXPECT_EQ(scene.platform.radio[0].checked, scopeItems[0]);
}

TEST(NotesFile, KeysStopAtTheFirstGapAndBadEntriesAreSkipped) {
  PluginScene scene;
  // An entry is caption, line and path, parted by U+2588, in UTF-8 the bytes E2 96 88. The
  // literals break after \x88 because a hex escape swallows the hex digits that follow it. Entries
  // 0, 1 and 5 load. Entry 2 lacks a field, 3 has no number and 4 has no caption, so they are
  // passed over without ending the read. Key 6 is absent, which ends it before key 7.
  scene.writeIni(
      "[Notes]\r\n"
      "0=first\xE2\x96\x88"
      "3\xE2\x96\x88"
      "C:\\a.txt\r\n"
      "1=has \xE2\x96\x88 inside\xE2\x96\x88"
      "12\xE2\x96\x88"
      "C:\\b.txt\r\n"
      "2=two fields\xE2\x96\x88"
      "C:\\c.txt\r\n"
      "3=not a line\xE2\x96\x88x\xE2\x96\x88"
      "C:\\d.txt\r\n"
      "4=\xE2\x96\x88"
      "5\xE2\x96\x88"
      "C:\\empty caption.txt\r\n"
      "5=last\xE2\x96\x88"
      "9\xE2\x96\x88"
      "C:\\e.txt\r\n"
      "7=after a gap\xE2\x96\x88"
      "1\xE2\x96\x88"
      "C:\\f.txt\r\n");
  scene.load();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0]->caption, L"first");
  EXPECT_EQ(notes[0]->line, 3);
  EXPECT_EQ(notes[0]->fullfilename, L"C:\\a.txt");
  EXPECT_EQ(notes[1]->caption, L"has \u2588 inside");
  EXPECT_EQ(notes[1]->line, 12);
  EXPECT_EQ(notes[1]->fullfilename, L"C:\\b.txt");
  EXPECT_EQ(notes[2]->caption, L"last");
  for (const auto& n : notes) {
    // load() opens no documents, so a note fresh from the file is not yet tied to a buffer or to a
    // marker in the editor.
    EXPECT_EQ(n->BufferID, 0u);
    EXPECT_EQ(n->handle, 0);
  }
}

// Key 2 is missing, so reading stops there and the well-formed entry under key 3 does not count.
TEST(NotesFile, KeysZeroOneThreeLoadTwoNotes) {
  PluginScene scene;
  scene.writeIni(
      "[Notes]\r\n0=a\xE2\x96\x88"
      "1\xE2\x96\x88p\r\n1=b\xE2\x96\x88"
      "2\xE2\x96\x88p\r\n"
      "3=d\xE2\x96\x88"
      "4\xE2\x96\x88p\r\n");
  scene.load();
  EXPECT_EQ(notes.size(), 2u);
}

TEST(NotesFile, WrittenNotesReadBackAndEmptyNotesLeaveNoKeys) {
  TempDir dir;
  {
    PluginScene first(dir.path());
    first.load();
    for (const wchar_t* caption : {L"plain", L"with \u2588 block", L"\u65E5\u672C"}) {
      auto n = std::make_unique<tNote>();
      n->caption = caption;
      n->line = 42;
      n->fullfilename = L"C:\\dir\\\u00E9t\u00E9.txt";
      notes.push_back(std::move(n));
    }
    ASSERT_TRUE(panel->saveNotes());
  }
  {
    PluginScene second(dir.path());
    second.load();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1]->caption, L"with \u2588 block");
    EXPECT_EQ(notes[2]->caption, L"\u65E5\u672C");
    EXPECT_EQ(notes[2]->line, 42);
    EXPECT_EQ(notes[2]->fullfilename, L"C:\\dir\\\u00E9t\u00E9.txt");
    // Saving an empty list has to remove the three keys written before; any left behind would
    // bring deleted notes back at the next load.
    notes.clear();
    ASSERT_TRUE(panel->saveNotes());
    EXPECT_EQ(second.readIni().find("0="), std::string::npos);
  }
}

TEST(SettingsFile, EditorColoursFromTheFileReachThePanelWhenItIsCreated) {
  PluginScene scene;
  scene.writeIni("[Settings]\r\nColorsNPP=1\r\n");
  scene.start();
  // withList is false, so the scene built a RecordingPanel; with the real list, the cast in
  // thePanel() would throw.
  EXPECT_THAT(scene.thePanel().calls, testing::Contains("ColorsNPP(true)"));
}

TEST(SettingsFile, AFileThatCannotBeReadIsNeverOverwritten) {
  PluginScene scene;
  // Something is there that cannot be read as a file: the notes it may hold must survive.
  std::filesystem::create_directories(fileio::toFsPath(scene.iniPath()));
  scene.start();
  // The user is told once, during start-up. The refused saves below return false without a further
  // message, which is why the count is checked again after them.
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(L"could not be read"), std::wstring::npos);
  EXPECT_FALSE(panel->saveSettings());
  EXPECT_FALSE(panel->saveNotes());
  EXPECT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(fileio::toFsPath(scene.iniPath())));
}

TEST(SettingsFile, FailedWriteKeepsTheOldFileAndTellsTheUserOnce) {
  PluginScene scene;
  scene.writeIni("[Settings]\r\nTabs=1\r\n");
  scene.start();
  // Read after start(), so that the later comparison covers the failed saves alone.
  const std::string before = scene.readIni();
  {
    // Writes fail until the block ends. Three failures in a row, from both kinds of save, may
    // produce only one message.
    fileio::ScopedWriteFailure diskFull;
    settings.Tabs = 2;
    EXPECT_FALSE(panel->saveSettings());
    EXPECT_FALSE(panel->saveSettings());
    EXPECT_FALSE(panel->saveNotes());
  }
  EXPECT_EQ(scene.readIni(), before);
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(scene.iniPath()), std::wstring::npos);
  // Everything else goes on: the next write succeeds.
  EXPECT_TRUE(panel->saveSettings());
  // The failed save left the new value in memory, so the next successful one writes Tabs=2 and the
  // change is not lost.
  EXPECT_NE(scene.readIni().find("Tabs=2"), std::string::npos);
}

}  // namespace

namespace {

// Turns each wide character into one 16-bit unit, so the text must stay within the Basic
// Multilingual Plane where wchar_t is wider. U+2588 becomes 88 25 in little-endian order and 25 88
// in big-endian. No byte-order mark is added; the callers prepend their own.
std::string utf16(const std::wstring& text, bool bigEndian) {
  std::string out;
  for (char16_t u : std::u16string(text.begin(), text.end())) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    // The braces make a string of exactly these two chars, keeping the zero high byte of ASCII
    // characters.
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

}  // namespace

// Editors save the file in other encodings than the plug-in writes; settings and notes must
// come through, or the next write would replace them with defaults and no notes.
TEST(SettingsFile, FilesSavedByOtherEditorsKeepSettingsAndNotes) {
  const std::wstring file =
      L"[Settings]\r\nTabs=2\r\n[Notes]\r\n0=caf\u00e9\u25887\u2588C:\\d\\x.txt\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16, little-endian", "\xFF\xFE" + utf16(file, false)},
      {"UTF-16, big-endian", "\xFE\xFF" + utf16(file, true)},
      {"UTF-16 without a byte-order mark", utf16(file, false)},
      {"a doubled byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + text::toUtf8(file)},
      {"UTF-16 with a doubled mark", "\xFF\xFE" + utf16(L"\uFEFF" + file, false)},
  };
  for (const auto& c : cases) {
    PluginScene scene;
    scene.writeIni(c.bytes);
    scene.start();
    EXPECT_EQ(settings.Tabs, 2) << c.what;
    ASSERT_EQ(notes.size(), 1u) << c.what;
    EXPECT_EQ(notes[0]->caption, L"caf\u00e9") << c.what;
    EXPECT_EQ(notes[0]->fullfilename, L"C:\\d\\x.txt") << c.what;
    // No message means the file did not count as unreadable, a state in which later saves would be
    // refused.
    EXPECT_TRUE(scene.platform.messages.empty()) << c.what;
  }
}

TEST(SettingsFile, LinesThatAreNotUtf8ReadInTheAnsiCodePage) {
  PluginScene scene;
  // A note typed in a Latin-1 editor into a file the plug-in wrote.
  scene.writeIni(
      "\xEF\xBB\xBF[Notes]\r\n"
      "0=\xE2\x82\xAC utf-8\xE2\x96\x88"
      "1\xE2\x96\x88"
      "C:\\x.txt\r\n"
      "1=Ren\xE9\xE2\x96\x88"
      "2\xE2\x96\x88"
      "C:\\Caf\xE9\\y.txt\r\n");
  scene.start();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->caption, L"\u20ac utf-8");
  EXPECT_EQ(notes[1]->caption, L"Ren\u00e9");
  EXPECT_EQ(notes[1]->fullfilename, L"C:\\Caf\u00e9\\y.txt");

  // Building this scene resets the globals while the first one still exists, so everything about
  // the first must be checked before this point.
  PluginScene ansi;
  ansi.writeIni(
      "[Notes]\r\n0=Ren\xE9\x7C"
      "2\x7C"
      "C:\\Caf\xE9\\y.txt\r\n[Settings]\r\nTabs=1\r\n");
  ansi.start();
  EXPECT_EQ(settings.Tabs, 1);
  EXPECT_EQ(ansi.readIni().find("Caf\xC3\xA9"), std::string::npos);
  TMemIniFile ini(ansi.iniPath());
  EXPECT_EQ(ini.ReadString(L"Notes", L"0", L""), L"Ren\u00e9|2|C:\\Caf\u00e9\\y.txt");
}

TEST(SettingsFile, AFileThatIsNoIniTextIsNeverOverwritten) {
  // The explicit lengths 16 and 8 keep the embedded zero bytes, at which a plain literal would be
  // cut off. The last sample opens with FF FE like UTF-16, but is UTF-32.
  for (const std::string& bytes :
       {std::string("just some text\r\nand more\r\n"), std::string("[Notes]\r\n0=a\0b\r\n", 16),
        std::string("\xFF\xFE\0\0[\0\0\0", 8)}) {
    PluginScene scene;
    scene.writeIni(bytes);
    scene.start();
    ASSERT_EQ(scene.platform.messages.size(), 1u);
    EXPECT_NE(scene.platform.messages[0].find(L"could not be read"), std::wstring::npos);
    EXPECT_FALSE(panel->saveSettings());
    EXPECT_FALSE(panel->saveNotes());
    EXPECT_EQ(scene.platform.messages.size(), 1u);
    // Compares raw bytes, so even a rewrite with equivalent content would fail.
    EXPECT_EQ(scene.readIni(), bytes);
  }
}

// Captions and paths may both contain the delimiter; the format still tells them apart.
TEST(NotesFile, EveryNoteWrittenReadsBack) {
  // Neither the first nor the last number between delimiters can simply be taken as the line. In
  // the second case the last one is the 5 inside the path, where 3 is right; in the third, 7
  // belongs to the caption and 9 to the path, and 5 is right.
  struct Case {
    const wchar_t* caption;
    int line;
    const wchar_t* path;
  } cases[] = {
      {L"plain", 12, L"C:\\dir\\file.txt"},
      {L"note", 3,
       L"C:\\a\u2588"
       L"5\u2588b\\c.txt"},
      {L"a\u2588"
       L"7\u2588C:\\x",
       5,
       L"C:\\y\u2588"
       L"9\u2588z.txt"},
      {L"\u2588\u2588", -1,
       L"\\\\server\\share\\\u2588"
       L"1\u2588.txt"},
      {L"long", 2,
       L"\\\\?\\D:\\very\u2588"
       L"4\u2588long.txt"},
      {L"unsaved \u2588 3", 8, L"new 1"},
      {L"empty path", 1, L""},
  };
  for (const auto& c : cases) {
    std::wstring caption, path;
    int line = 0;
    // Fatal, because after a failed parse the outputs would say nothing about the format.
    ASSERT_TRUE(parseNoteValue(noteValue(c.caption, c.line, c.path), caption, line, path))
        << text::toUtf8(c.path);
    EXPECT_EQ(caption, c.caption) << text::toUtf8(c.path);
    EXPECT_EQ(line, c.line) << text::toUtf8(c.path);
    EXPECT_EQ(path, c.path);
  }
}

namespace {

const std::string kBlock = "\xE2\x96\x88";  // the delimiter in UTF-8

std::string noteLine(int key, const std::string& caption, int line, const std::string& path) {
  return std::to_string(key) + "=" + caption + kBlock + std::to_string(line) + kBlock + path;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

void addNote(const std::wstring& caption, int line, const std::wstring& path) {
  auto n = std::make_unique<tNote>();
  n->caption = caption;
  n->line = line;
  n->fullfilename = path;
  notes.push_back(std::move(n));
}

std::vector<std::wstring> captions() {
  std::vector<std::wstring> out;
  for (const auto& n : notes)
    out.push_back(n->caption);
  return out;
}

}  // namespace

// What the notes reader skips (as it may) is still the user's: the next note write keeps it as
// it was, and does so again at every later write.
TEST(NotesFile, EntriesTheReaderSkipsSurviveEveryNoteWrite) {
  const std::string a = noteLine(0, "a", 1, "C:\\a.txt");
  struct Case {
    const char* what;
    std::string notes;
    std::size_t read;
    std::vector<std::string> kept;
    std::size_t readAfterWrite;  // the gap is closed by the renumbered notes
  } cases[] = {
      {"keys 0, 1, 3",
       a + "\r\n" + noteLine(1, "b", 2, "C:\\a.txt") + "\r\n" + noteLine(3, "d", 4, "C:\\a.txt") +
           "\r\n",
       2,
       {noteLine(3, "d", 4, "C:\\a.txt")},
       4},
      {"a repeated [Notes] header",
       a + "\r\n[Other]\r\nx=1\r\n[Notes]\r\n" + noteLine(1, "x", 9, "C:\\x.txt") + "\r\n",
       1,
       {"[Notes]", noteLine(1, "x", 9, "C:\\x.txt")},
       2},
      {"a repeated key",
       a + "\r\n" + noteLine(0, "dup", 5, "C:\\b.txt") + "\r\n",
       1,
       {noteLine(0, "dup", 5, "C:\\b.txt")},
       2},
      {"an entry the reader cannot parse",
       a + "\r\n1=two fields" + kBlock + "C:\\c.txt\r\n" + noteLine(2, "c", 3, "C:\\c.txt") +
           "\r\n",
       2,
       {"1=two fields" + kBlock + "C:\\c.txt"},
       3},
      {"keys of a newer version",
       a + "\r\nversion=2\r\n0.anchor=some text\r\n",
       1,
       {"version=2", "0.anchor=some text"},
       2},
      {"a comment", "; kept by hand\r\n" + a + "\r\n", 1, {"; kept by hand"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      PluginScene first(dir.path());
      first.writeIni("\xEF\xBB\xBF[Notes]\r\n" + c.notes + "[Settings]\r\nTabs=2\r\n");
      first.load();
      ASSERT_EQ(notes.size(), c.read);
      addNote(L"added", 7, L"C:\\n.txt");
      ASSERT_TRUE(panel->saveNotes());
      const std::string text = first.readIni();
      for (const auto& k : c.kept)
        EXPECT_EQ(occurrences(text, "\r\n" + k + "\r\n"), 1u) << k << "\n" << text;
      EXPECT_NE(text.find("Tabs=2"), std::string::npos);
    }
    PluginScene second(dir.path());
    second.load();
    EXPECT_EQ(notes.size(), c.readAfterWrite);
    EXPECT_EQ(settings.Tabs, 2);
    ASSERT_TRUE(panel->saveNotes());
    const std::string text = second.readIni();
    // Once each (the gap's note is read now, and written under the key it had).
    for (const auto& k : c.kept)
      EXPECT_EQ(occurrences(text, "\r\n" + k + "\r\n"), 1u) << k << "\n" << text;
  }
}

// Another editor instance over the same file (played here by a second reader of it): each
// write first merges what the other wrote since, so neither throws away the other's notes and
// settings, and only what this instance changed replaces what the file holds.
TEST(SettingsFile, TwoInstancesOverOneFileKeepEachOthersNotesAndSettings) {
  PluginScene scene;  // instance B
  scene.writeIni("\xEF\xBB\xBF[Settings]\r\nTabs=0\r\nMarker=30\r\nFutureKey=7\r\n[Notes]\r\n" +
                 noteLine(0, "old", 3, "C:\\d\\x.txt") + "\r\n[Future]\r\nk=v\r\n");
  scene.start();
  ASSERT_EQ(captions(), (std::vector<std::wstring>{L"old"}));
  // Instance A stores a note and changes the marker.
  auto otherWrites = [&](const std::function<void(TMemIniFile&)>& change) {
    TMemIniFile other(scene.iniPath());
    change(other);
    ASSERT_TRUE(other.UpdateFile());
  };
  otherWrites([](TMemIniFile& a) {
    a.WriteString(L"Notes", L"1", L"from A\u25885\u2588C:\\d\\y.txt");
    a.WriteString(L"Settings", L"Marker", L"5");
  });
  // B changes the scope: A's note and marker survive, and B knows A's note from now on.
  settings.Tabs = 2;
  ASSERT_TRUE(panel->saveSettings());
  TMemIniFile file(scene.iniPath());
  EXPECT_EQ(file.ReadString(L"Settings", L"Tabs", L""), L"2");
  EXPECT_EQ(file.ReadString(L"Settings", L"Marker", L""), L"5");
  EXPECT_EQ(file.ReadString(L"Settings", L"FutureKey", L""), L"7");
  EXPECT_EQ(file.ReadString(L"Future", L"k", L""), L"v");
  EXPECT_EQ(file.ReadString(L"Notes", L"1", L""), L"from A\u25885\u2588C:\\d\\y.txt");
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"old", L"from A"}));
  EXPECT_EQ(settings.Marker, 30) << "B's own marker is not changed under it";

  // B stores a note of its own: all three are kept.
  addNote(L"from B", 9, L"C:\\d\\z.txt");
  ASSERT_TRUE(panel->saveNotes());
  // A deletes "old", which B never changed, and sets the scope back; B writes its notes again.
  otherWrites([](TMemIniFile& a) {
    a.EraseSection(L"Notes");
    a.WriteString(L"Notes", L"0", L"from A\u25885\u2588C:\\d\\y.txt");
    a.WriteString(L"Notes", L"1", L"from B\u25889\u2588C:\\d\\z.txt");
    a.WriteString(L"Settings", L"Tabs", L"1");
  });
  ASSERT_TRUE(panel->saveNotes());
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"from A", L"from B"}));
  TMemIniFile after(scene.iniPath());
  EXPECT_EQ(after.ReadSection(L"Notes"), (std::vector<std::wstring>{L"0", L"1"}));
  EXPECT_EQ(after.ReadString(L"Settings", L"Tabs", L""), L"1")
      << "A changed the scope after B last wrote it, and B did not change it since";
  EXPECT_EQ(after.ReadString(L"Settings", L"Marker", L""), L"5");

  // Both change the same setting: the later writer's value stands.
  otherWrites([](TMemIniFile& a) { a.WriteString(L"Settings", L"Autohide", L"1"); });
  settings.Autohide = false;  // unchanged in B: A's stays
  settings.HideAfterSelect = true;
  ASSERT_TRUE(panel->saveSettings());
  TMemIniFile last(scene.iniPath());
  EXPECT_EQ(last.ReadString(L"Settings", L"Autohide", L""), L"1");
  EXPECT_EQ(last.ReadString(L"Settings", L"HideAfterSelect", L""), L"1");
  EXPECT_TRUE(scene.platform.messages.empty());
}

// A file the other instance left in a form that cannot be read is never written over.
TEST(SettingsFile, AFileChangedIntoSomethingUnreadableIsNotWrittenOver) {
  PluginScene scene;
  scene.writeIni("[Settings]\r\nTabs=1\r\n");
  scene.start();
  const std::string garbage = std::string("[Notes]\r\n0=a\0b\r\n", 16);
  scene.writeIni(garbage);
  settings.Tabs = 2;
  EXPECT_FALSE(panel->saveSettings());
  EXPECT_EQ(scene.readIni(), garbage);
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(L"cannot be read"), std::wstring::npos);
}

// A settings file far larger than any this plug-in writes is not read (which would take seconds
// and gigabytes): it counts as unreadable, is never written over, and the user is told why.
TEST(SettingsFile, AnOversizedFileIsNotReadAndNeverWrittenOver) {
  PluginScene scene;
  const std::string huge = "[Settings]\r\nTabs=2\r\n[Notes]\r\n" +
                           std::string(kMaxIniFileSize, ';') + "\r\n" +
                           noteLine(0, "a", 1, "C:\\a.txt") + "\r\n";
  scene.writeIni(huge);
  scene.start();
  EXPECT_EQ(settings.Tabs, 0);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_NE(scene.platform.messages[0].find(L"larger than 4 MB"), std::wstring::npos);
  settings.Tabs = 1;
  EXPECT_FALSE(panel->saveSettings());
  EXPECT_FALSE(panel->saveNotes());
  EXPECT_EQ(scene.platform.messages.size(), 1u);
  EXPECT_EQ(scene.readIni(), huge);
}

// A note the other instance stored for a bookmarked line of a document open here shows on that
// bookmark once this instance has taken it in, not only after the document changes or the
// editor restarts; a document with changes waiting shows it once it is read.
TEST(SettingsFile, ANoteTheOtherInstanceStoredShowsOnTheBookmarkOfItsLine) {
  TempDir dir;
  PluginScene scene(dir.path());
  scene.start({{L"C:\\d\\x.txt", "a\nb\nc\n", {1}}, {L"C:\\d\\y.txt", "a\nb\n", {0}, 1}});
  settings.ReactTxtChanges = 0;
  scene.visitAllTabs();
  settings.Tabs = 1;
  scene.host.activate(0, 0);
  scene.host.runPosted();
  scene.host.insertLines(1, 0, "new\n");  // y.txt changes unseen: its record waits
  scene.host.runPosted();
  {
    TMemIniFile other(scene.iniPath());
    other.WriteString(L"Notes", L"0", L"from A\u25882\u2588C:\\d\\x.txt");
    other.WriteString(L"Notes", L"1", L"also A\u25882\u2588C:\\d\\y.txt");
    other.WriteString(L"Notes", L"2", L"before A\u25881\u2588C:\\d\\y.txt");
    ASSERT_TRUE(other.UpdateFile());
  }
  const ttab& waiting = *findTab(scene.host.document(1, 0).bufferId);
  ASSERT_TRUE(waiting.rereadAll || waiting.editedFrom != ttab::kNotEdited);
  const int fills = scene.thePanel().fills;
  ASSERT_TRUE(panel->saveSettings());
  std::vector<std::wstring> taken = captions();
  std::sort(taken.begin(), taken.end());
  ASSERT_EQ(taken, (std::vector<std::wstring>{L"also A", L"before A", L"from A"}));
  const sim::BufferId x = scene.host.document(0, 0).bufferId;
  const sim::BufferId y = scene.host.document(1, 0).bufferId;
  // At the refresh's next tick, back in the message loop, with the rows.
  scene.timer().fire();
  EXPECT_EQ(scene.shownNotes(x), (std::map<int, std::wstring>{{2, L"from A"}}));
  EXPECT_GT(scene.thePanel().fills, fills);
  // y.txt's bookmark is on line 2 now, where its record had not looked yet: the note of its
  // old line is not its note.
  scene.host.activate(1, 0);
  scene.host.runPosted();
  EXPECT_EQ(scene.shownNotes(y), (std::map<int, std::wstring>{{2, L"also A"}}));
}

// A note the other instance deleted leaves its bookmark to the next note stored with its line,
// as a restart would show it.
TEST(SettingsFile, ANoteTheOtherInstanceDeletedLeavesItsBookmarkTheNextNoteOfItsLine) {
  PluginScene scene;
  scene.writeIni("[Notes]\r\n" + noteLine(0, "gone", 2, "C:\\d\\x.txt") + "\r\n" +
                 noteLine(1, "next", 2, "C:\\d\\x.txt") + "\r\n");
  scene.start({{L"C:\\d\\x.txt", "a\nb\nc\n", {1}}});
  settings.ReactTxtChanges = 0;
  panel->UpdatePanel(true, 0);
  ASSERT_EQ(scene.shownNotes(current.bufferid), (std::map<int, std::wstring>{{2, L"gone"}}));
  {
    TMemIniFile other(scene.iniPath());
    other.EraseSection(L"Notes");
    other.WriteString(L"Notes", L"0", L"next\u25882\u2588C:\\d\\x.txt");
    ASSERT_TRUE(other.UpdateFile());
  }
  settings.Tabs = 1;
  ASSERT_TRUE(panel->saveSettings());
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"next"}));
  scene.timer().fire();
  EXPECT_EQ(scene.shownNotes(current.bufferid), (std::map<int, std::wstring>{{2, L"next"}}));
}

// A note the other instance deleted goes here too, also while a bookmark shows it: the bookmark
// shows none, and nothing points to the freed note.
TEST(SettingsFile, ANoteTheOtherInstanceDeletedLeavesTheBookmarkThatShowedIt) {
  PluginScene scene;
  scene.writeIni("[Notes]\r\n" + noteLine(0, "gone", 2, "C:\\d\\x.txt") + "\r\n");
  scene.start({{L"C:\\d\\x.txt", "a\nb\nc\n", {1}}});
  settings.ReactTxtChanges = 0;
  panel->UpdatePanel(true, 0);
  ASSERT_EQ(scene.shownNotes(current.bufferid), (std::map<int, std::wstring>{{2, L"gone"}}));
  {
    TMemIniFile other(scene.iniPath());
    other.EraseSection(L"Notes");
    ASSERT_TRUE(other.UpdateFile());
  }
  settings.Tabs = 1;
  ASSERT_TRUE(panel->saveSettings());
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(scene.shownNotes(current.bufferid), (std::map<int, std::wstring>{{2, L""}}));
  scene.host.insertLines(0, 0, "new\n");
  panel->UpdatePanel(true, 0);
  EXPECT_EQ(scene.shownNotes(current.bufferid), (std::map<int, std::wstring>{{3, L""}}));
  EXPECT_FALSE(TMemIniFile(scene.iniPath()).SectionExists(L"Notes"));
}
