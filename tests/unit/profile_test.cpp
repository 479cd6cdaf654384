// Profiles: the directory (markers, the plug-in's directory, the owners' sub-directory, the
// APPDATA fallback), switching, saving only real changes, the ActiveProfile file, the names
// that are refused, and the list of profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fake_profile_platform.h"
#include "support/file_io.h"
#include "support/profile.h"
#include "support/text.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// "a/b/" with the platform's separator.
std::wstring native(std::wstring s) {
  // Paths in the tests are written with forward slashes, and s is a copy, so the caller's text
  // stays as it was.
  for (auto& c : s)
    if (c == L'/') c = fileio::kSeparator;
  return s;
}

// The parent directories are made first, so a test can plant a file before any profile has saved.
// Binary mode keeps "\n" as one byte on Windows too, which the byte comparisons depend on.
void writeBytes(const std::wstring& path, const std::string& bytes) {
  fs::create_directories(fileio::toFsPath(path).parent_path());
  std::ofstream(fileio::toFsPath(path), std::ios::binary) << bytes;
}

// A missing file reads as "<missing>" instead of stopping the test, so a failed comparison shows
// that the file was absent.
std::string readBytes(const std::wstring& path) {
  return fileio::readFile(path).value_or("<missing>");
}

// Counts files and directories at every depth, but not dir itself, so 0 means an empty directory.
// The iterator throws if dir does not exist, so the directory must be there before the call.
std::size_t treeSize(const std::wstring& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::recursive_directory_iterator(fileio::toFsPath(dir)))
    ++n;
  return n;
}

// Each test gets a new fixture, and so its own empty directory tree and platform. The owners form
// the chain lv, panel, app; app has no name, which ends the walk and leaves panel/lv/ as the
// sub-directory.
class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty last part leaves root ending in a separator; the tests append relative paths to it
    // by plain concatenation.
    root = fileio::joinPath(tmp.path(), L"");
    platform.moduleDir = root + native(L"plugins/BookmarksZarn/");
    platform.env[L"APPDATA"] = root + L"AppData";
  }
  // The panel's list view directory below the plug-in.
  std::wstring lvDir() const { return root + native(L"plugins/BookmarksZarn/Profiles/panel/lv/"); }

  TempDir tmp;
  std::wstring root;
  FakeProfilePlatform platform;
  FakeComponent app{L""};
  FakeComponent panel{L"panel", &app};
  FakeComponent lv{L"lv", &panel};
};

}  // namespace

// SetPath expands markers, places a relative value below the plug-in's directory and appends the
// owners' sub-directory. If that place is read-only or the value is too long, Path moves to
// BookmarksZarn/Profiles below APPDATA: the 300 x's are dropped, not shortened. If APPDATA is
// read-only as well, the path still points there, but one message reports it.
TEST_F(Profiles, PathResolvesBelowThePluginOrFallsBackUnderAppData) {
  struct Case {
    std::wstring value;
    std::vector<std::wstring> readOnly;  // below root
    std::wstring expected;               // below root
    bool denied;
  } cases[] = {
      {L"Profiles", {}, L"plugins/BookmarksZarn/Profiles/panel/lv/", false},
      {L"<APPDATA>\\Lists", {}, L"AppData/Lists/panel/lv/", false},
      {L"..\\Shared\\", {}, L"plugins/Shared/panel/lv/", false},
      {L"<UNDEFINED>Profiles", {}, L"plugins/BookmarksZarn/Profiles/panel/lv/", false},
      {L"<ROOT>elsewhere", {}, L"elsewhere/panel/lv/", false},  // absolute
      {L"Profiles", {L"plugins"}, L"AppData/BookmarksZarn/Profiles/panel/lv/", false},
      {L"Profiles", {L"plugins", L"AppData"}, L"AppData/BookmarksZarn/Profiles/panel/lv/", true},
      {std::wstring(300, L'x'), {}, L"AppData/BookmarksZarn/Profiles/panel/lv/", false},
  };
  // root is absolute and ends in a separator, so <ROOT>elsewhere expands to a full path and is not
  // placed below the plug-in.
  platform.env[L"ROOT"] = root;
  for (const Case& c : cases) {
    // The platform is shared by all cases, so the read-only list and the messages of the case
    // before must go first.
    platform.readOnly.clear();
    for (const auto& r : c.readOnly)
      platform.readOnly.push_back(root + r);
    platform.messages.clear();
    tProfile profile(&lv, platform);
    profile.SetPath(c.value);
    EXPECT_EQ(profile.Path(), root + native(c.expected)) << c.value;
    ASSERT_EQ(platform.messages.size(), c.denied ? 1u : 0u) << c.value;
    if (c.denied) {
      EXPECT_EQ(platform.messages[0].first, L"Access error: write denied");
      EXPECT_EQ(platform.messages[0].second, L"Zarn");
    }
    EXPECT_EQ(treeSize(root), 0u) << "nothing is created";
  }
}

// With the plug-in's directory not writable and no APPDATA, the fallback would be relative: the
// profiles would land below whatever directory is current. They get no directory at all.
TEST_F(Profiles, ARelativeFallbackIsRefusedAndNothingIsWrittenBelowTheCurrentDirectory) {
  platform.env.erase(L"APPDATA");
  platform.readOnly = {root + L"plugins"};
  const std::wstring cwd = root + L"cwd";
  fs::create_directories(fileio::toFsPath(cwd));
  const fs::path before = fs::current_path();
  fs::current_path(fileio::toFsPath(cwd));
  writeBytes(cwd + native(L"/BookmarksZarn/Profiles/panel/lv/ActiveProfile"), "stray");
  {
    tProfile profile(&lv, platform);
    profile.SetPath(L"Profiles");
    EXPECT_EQ(profile.Path(), L"");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, L"Access error: write denied");
    EXPECT_EQ(profile.loadName(), L"") << "no relative ActiveProfile is read";
    ASSERT_TRUE(profile.SetName(L"lv"));
    EXPECT_EQ(profile.FullFileName, L"");
    profile.ini->SaveSetting(true, L"Settings", L"Zebra", TValue(true));
    std::wstring error;
    EXPECT_FALSE(profile.save(&error));
    EXPECT_NE(error, L"");
    error.clear();
    EXPECT_FALSE(profile.saveName(&error));
    EXPECT_NE(error, L"");
    EXPECT_FALSE(profile.New(L"other"));
    EXPECT_EQ(profile.ProfileList(), std::vector<std::wstring>{L"other"});
  }
  fs::current_path(before);
  EXPECT_EQ(treeSize(cwd), 5u) << "only the stray file and its folders";
}

// The walk goes from the owner outwards and puts each name in front of those found so far:
// ColumnsEditor, ListviewZarnSettings, lv, panel gives
// panel/lv/ListviewZarnSettings/ColumnsEditor/. For x it ends at the unnamed owner, so panel is
// not reached although it has a name.
TEST_F(Profiles, SubDirectoryComesFromTheNamedOwnersOutermostFirst) {
  FakeComponent settings{L"ListviewZarnSettings", &lv};
  FakeComponent editor{L"ColumnsEditor", &settings};
  FakeComponent unnamed{L"", &panel};
  FakeComponent below{L"x", &unnamed};
  struct Case {
    const FakeComponent* owner;
    const wchar_t* subDir;
  } cases[] = {
      {&lv, L"panel/lv/"}, {&editor, L"panel/lv/ListviewZarnSettings/ColumnsEditor/"},
      {&below, L"x/"},  // the walk stops at the owner without a name
      {&unnamed, L""},     {nullptr, L""},
  };
  for (const Case& c : cases) {
    tProfile profile(c.owner, platform);
    profile.SetPath(L"Profiles");
    EXPECT_EQ(profile.componentSubDir, native(c.subDir));
    EXPECT_EQ(profile.Path(), platform.moduleDir + native(L"Profiles/") + native(c.subDir));
  }
}

// Components are named after they are made: the sub-directory is added on first need once
// the names are there, and only once.
TEST_F(Profiles, SubDirectoryIsAddedOnceTheNamesAreKnown) {
  // Without names SetPath finds no sub-directory, and Path is the bare Profiles directory.
  panel.name.clear();
  lv.name.clear();
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  const std::wstring base = platform.moduleDir + native(L"Profiles/");
  EXPECT_EQ(profile.Path(), base);
  panel.name = L"panel";
  lv.name = L"lv";
  // No ActiveProfile file exists, so the name is empty. The call matters for its side effect: it
  // adds panel/lv/ to the path.
  EXPECT_EQ(profile.loadName(), L"");
  EXPECT_EQ(profile.Path(), lvDir());
  // A later rename must not move the profile to another directory or add a second sub-directory;
  // both calls below keep panel/lv/.
  panel.name = L"renamed";
  profile.loadName();
  ASSERT_TRUE(profile.SetName(L"lv"));
  EXPECT_EQ(profile.Path(), lvDir());
  EXPECT_EQ(profile.FullFileName, lvDir() + L"lv.zarn");

  // Here lv has no name while SetPath runs, and SetName has to complete the path. The expected
  // directory is renamed/lv/ because panel was renamed above.
  tProfile second(&lv, platform);  // completed by the first name as well
  lv.name.clear();
  second.SetPath(L"Profiles");
  lv.name = L"lv";
  ASSERT_TRUE(second.SetName(L"p"));
  EXPECT_EQ(second.FullFileName,
            root + native(L"plugins/BookmarksZarn/Profiles/renamed/lv/p.zarn"));
}

TEST_F(Profiles, SwitchingLoadsTheProfileAndWritesNothing) {
  // The text has no byte-order mark and bare line feeds. Any needless save would rewrite it in the
  // ini's own format, so comparing bytes reveals it.
  const std::string stored = "[Settings]\nZebra=True\n";  // not as the ini writes it
  writeBytes(lvDir() + L"a.zarn", stored);
  tProfile profile(&lv, platform);
  int changes = 0;
  profile.onProfileChange = [&] { ++changes; };
  profile.SetPath(L"Profiles");

  ASSERT_TRUE(profile.SetName(L"a"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(profile.ini->LoadBool(L"Settings", L"Zebra", false));
  EXPECT_FALSE(profile.ini->Modified());
  // The name already in use and the empty name both return false and do not call onProfileChange,
  // so the count stays at 1.
  EXPECT_FALSE(profile.SetName(L"a"));
  EXPECT_FALSE(profile.SetName(L""));
  EXPECT_EQ(changes, 1);

  ASSERT_TRUE(profile.SetName(L"b"));  // no file: an empty ini
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(profile.ini->SectionExists(L"Settings"));
  EXPECT_FALSE(profile.ini->Modified());
  // With nothing modified, save reports success without writing, so merely switching to b leaves
  // no b.zarn behind.
  EXPECT_TRUE(profile.save());
  EXPECT_FALSE(fileio::fileExists(lvDir() + L"b.zarn"));

  ASSERT_TRUE(profile.SetName(L"a"));
  EXPECT_TRUE(profile.save());
  EXPECT_EQ(readBytes(lvDir() + L"a.zarn"), stored) << "loading leaves Modified clear";
  // The stored value is True, so False is a real change. Only now is the file rewritten, with a
  // byte-order mark, CRLF line ends and a blank line after the section.
  profile.ini->SaveSetting(true, L"Settings", L"Zebra", TValue(false));
  EXPECT_TRUE(profile.save());
  EXPECT_EQ(readBytes(lvDir() + L"a.zarn"), "\xEF\xBB\xBF[Settings]\r\nZebra=False\r\n\r\n");
  EXPECT_EQ(treeSize(lvDir()), 1u) << "no temporary file is left";
}

TEST_F(Profiles, SaveCreatesTheDirectoryKeepsTheOldFileOnFailureAndSkipsTheDesigner) {
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  ASSERT_TRUE(profile.SetName(L"lv"));
  EXPECT_EQ(treeSize(root), 0u);

  profile.ini->SaveSetting(true, L"Settings", L"GridLines", TValue(true));
  // While the owner is being designed, save returns true but writes nothing. The change stays
  // pending: the next save, with designing off, writes GridLines without another SaveSetting.
  lv.designing = true;
  EXPECT_TRUE(profile.save());
  EXPECT_EQ(treeSize(root), 0u);
  lv.designing = false;
  ASSERT_TRUE(profile.save());
  const std::string saved = readBytes(lvDir() + L"lv.zarn");
  EXPECT_NE(saved.find("GridLines=True"), std::string::npos) << saved;
  EXPECT_FALSE(profile.ini->Modified());

  profile.ini->SaveSetting(true, L"Settings", L"GridLines", TValue(false));
  {
    // Writes fail until the end of this block. Both save and saveName must report that, leaving
    // the old lv.zarn intact and no ActiveProfile or temporary file beside it.
    fileio::ScopedWriteFailure diskFull;
    std::wstring error;
    EXPECT_FALSE(profile.save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(profile.saveName(&error));
  }
  EXPECT_EQ(readBytes(lvDir() + L"lv.zarn"), saved);
  EXPECT_FALSE(fileio::fileExists(lvDir() + L"ActiveProfile"));
  EXPECT_TRUE(profile.ini->Modified()) << "the change is still owed";
  EXPECT_EQ(treeSize(lvDir()), 1u);
}

TEST_F(Profiles, ActiveProfileRoundTripsAnyName) {
  // Blanks, semicolons, brackets and equals signs have a meaning in ini text. The file holds the
  // bare name as UTF-8 after a byte-order mark, with no line end, so they survive unchanged.
  const std::wstring names[] = {L"lv",           L"Caf\u00e9", L"\u540d\u524d",
                                L"\U0001F600 x", L" leading",  L"semi;colon",
                                L"[x]=y",        L"a.b",       L"\u00c5ngstr\u00f6m"};
  for (const auto& name : names) {
    tProfile profile(&lv, platform);
    profile.SetPath(L"Profiles");
    ASSERT_TRUE(profile.New(name)) << text::toUtf8(name);
    EXPECT_EQ(readBytes(lvDir() + L"ActiveProfile"), "\xEF\xBB\xBF" + text::toUtf8(name));
    // A second profile object does the reading, so the name has to come from the file and not from
    // the first object's memory.
    tProfile reader(&lv, platform);
    reader.SetPath(L"Profiles");
    EXPECT_EQ(reader.loadName(), name);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Profiles, StoredNamesAreReadByTheirEncodingAndCheckedBeforeUse) {
  // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
  // after it: in "\xBFCaf" the letters C, a and f would become part of the escape.
  struct Case {
    std::string bytes;  // nullopt-like: "<none>" for no file
    std::wstring name;
  } cases[] = {
      {"Caf\xE9", L"Caf\u00e9"},  // no mark: the ANSI code page (Latin-1 here)
      {"\xEF\xBB\xBF"
       "Caf\xC3\xA9",
       L"Caf\u00e9"},
      {"first\r\nsecond", L"first"},
      {"\xEF\xBB\xBF"
       "line\n",
       L"line"},
      {"", L""},
      {"<none>", L""},
      {"..\\..\\evil", L""},
      {"CON", L""},
      // The file name ends in the extension, so a name may end in a dot or a blank.
      {"trailing.", L"trailing."},
      {"my ", L"my "},
  };
  for (const Case& c : cases) {
    fileio::removeFile(lvDir() + L"ActiveProfile");
    if (c.bytes != "<none>") writeBytes(lvDir() + L"ActiveProfile", c.bytes);
    tProfile profile(&lv, platform);
    profile.SetPath(L"Profiles");
    // Only the first line counts, and a name that fails the check reads as empty, just like a
    // missing file. The caller does not get a path such as ..\..\evil.
    EXPECT_EQ(profile.loadName(), c.name) << c.bytes;
  }
}

namespace {

std::string utf16(const std::wstring& text, bool bigEndian) {
  std::string out;
  for (wchar_t c : text) {
    const auto u = static_cast<char16_t>(c);
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

}  // namespace

// Editors save ActiveProfile as they save any text file; the name is read as the ini reader
// reads text, so that no second profile with an invisible mark or in mojibake appears.
TEST_F(Profiles, ActiveProfileIsReadInEveryEncodingTheIniReaderReads) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring name;
  } cases[] = {
      {"a doubled byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBFwork", L"work"},
      {"UTF-8 without a mark", "Caf\xC3\xA9 \xE6\x97\xA5", L"Caf\u00e9 \u65e5"},
      {"UTF-16, little-endian", "\xFF\xFE" + utf16(L"Caf\u00e9", false), L"Caf\u00e9"},
      {"UTF-16, big-endian", "\xFE\xFF" + utf16(L"Caf\u00e9", true), L"Caf\u00e9"},
      {"UTF-16 without a mark", utf16(L"work", false), L"work"},
      {"UTF-16 with a doubled mark", "\xFF\xFE" + utf16(L"\uFEFFwork\r\nx", false), L"work"},
      {"ANSI, as earlier versions wrote it", "Caf\xE9", L"Caf\u00e9"},
      {"larger than any name", std::string(8192, 'a'), L""},
  };
  for (const Case& c : cases) {
    writeBytes(lvDir() + L"ActiveProfile", c.bytes);
    tProfile profile(&lv, platform);
    profile.SetPath(L"Profiles");
    EXPECT_EQ(profile.loadName(), c.name) << c.what;
  }
}

// A profile far larger than any layout is not read: it counts as unreadable, is never written
// over, and the user is told why.
TEST_F(Profiles, AnOversizedProfileIsNotReadAndNeverWrittenOver) {
  const std::string huge = "[Settings]\r\nZebra=True\r\n" + std::string(kMaxIniFileSize, ';');
  writeBytes(lvDir() + L"lv.zarn", huge);
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  ASSERT_TRUE(profile.SetName(L"lv"));
  EXPECT_TRUE(profile.ini->LoadFailed());
  EXPECT_FALSE(profile.ini->SectionExists(L"Settings"));
  profile.ini->SaveSetting(true, L"Settings", L"GridLines", TValue(true));
  EXPECT_FALSE(profile.save());
  EXPECT_FALSE(profile.save());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].first.find(L"larger than 4 MB"), std::wstring::npos);
  EXPECT_EQ(readBytes(lvDir() + L"lv.zarn"), huge);

  // Just within the limit, it is read.
  writeBytes(lvDir() + L"b.zarn", huge.substr(0, kMaxIniFileSize));
  ASSERT_TRUE(profile.SetName(L"b"));
  EXPECT_FALSE(profile.ini->LoadFailed());
  EXPECT_TRUE(profile.ini->LoadBool(L"Settings", L"Zebra", false));
}

TEST_F(Profiles, NamesThatAreNotFileNamesAreRefusedAndNothingChanges) {
  const std::wstring refused[] = {
      L"",
      L"..\\up",
      L"../up",
      L"a\\b",
      L"a:b",
      L"a*",
      L"a?",
      L"\"q\"",
      L"<x>",
      L"a|b",
      L"tab\t",
      L"CON",
      L"con",
      L"Nul.txt",
      L"AUX .x",
      L"COM1",
      L"lpt9",
      L"COM\u00b9",
      L"CONIN$",
      std::wstring(300, L'a'),
      std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x",
      // Where wchar_t has 32 bits: units past U+10FFFF, also those that are negative there.
      std::wstring(1, static_cast<wchar_t>(sizeof(wchar_t) == 4 ? 0x110000u : 0xDC00u)) + L"x",
      L"x" + std::wstring(1, static_cast<wchar_t>(sizeof(wchar_t) == 4 ? 0x80000041u : 0xDFFFu)),
  };
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  // A valid profile is set up first, so there is a name, a file tree and an ActiveProfile file
  // that the refused calls could damage. All are compared again after the loop.
  ASSERT_TRUE(profile.New(L"lv"));
  int changes = 0;
  profile.onProfileChange = [&] { ++changes; };
  const std::size_t files = treeSize(root);
  const std::string active = readBytes(lvDir() + L"ActiveProfile");
  for (const auto& name : refused) {
    platform.messages.clear();
    EXPECT_FALSE(profile.New(name)) << text::toUtf8(name);
    EXPECT_FALSE(profile.rename(name));
    EXPECT_FALSE(profile.SetName(name));
    // New, rename and SetName all refuse the name, yet only two messages appear for the three
    // calls.
    ASSERT_EQ(platform.messages.size(), 2u) << text::toUtf8(name);
    for (const auto& [message, caption] : platform.messages) {
      EXPECT_EQ(caption, L"Zarn");
      EXPECT_NE(message.find(L"profile name"), std::wstring::npos);
    }
  }
  EXPECT_EQ(profile.Name(), L"lv");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(treeSize(root), files);
  EXPECT_EQ(readBytes(lvDir() + L"ActiveProfile"), active);

  // Names ending in a dot or a blank make file names ending in the extension.
  for (const wchar_t* fine : {L"COM10", L"CONSOLE", L"con-x", L"LPT", L"...a", L"a.b.c", L"x.",
                              L"x ", L".", L"..", L"   "})
    EXPECT_EQ(profileNameError(fine, L".zarn"), L"") << fine;
  // Without an extension the file name would end in them, which Windows drops.
  for (const wchar_t* dropped : {L"x.", L"x ", L".", L".."})
    EXPECT_NE(profileNameError(dropped, L""), L"") << dropped;
  // Only COM with a single digit is a device name, so COM10 is accepted. The rename also updates
  // ActiveProfile, from which loadName reads it back.
  EXPECT_TRUE(profile.rename(L"COM10"));
  EXPECT_EQ(profile.loadName(), L"COM10");
}

// Names are the file names without the extension, sorted by code unit: A is 0x41 and a is 0x61, so
// A.b comes before a. U+1F600 starts with the unit 0xD83D and so precedes 0xE000, although its
// code point is higher.
TEST_F(Profiles, ListHoldsTheProfileFilesAndTheActiveNameInCodeUnitOrder) {
  struct Case {
    std::vector<std::wstring> files;
    std::wstring active;
    std::vector<std::wstring> expected;
  } cases[] = {
      {{}, L"lv", {L"lv"}},
      // The active B is the file b.zarn on Windows, listed once.
      {{L"b.zarn", L"a.zarn"}, L"B", {L"a", L"b"}},
      {{L"lv.zarn"}, L"LV", {L"lv"}},
      {{L"my .zarn", L"x..zarn"}, L"x.", {L"my ", L"x."}},
      {{L"b.zarn", L"a.zarn", L"A.b.zarn"}, L"c", {L"A.b", L"a", L"b", L"c"}},
      // Code units, as Windows keeps text: a surrogate pair sorts before U+E000.
      {{L"x\ue000.zarn", L"x\U0001F600.zarn"}, L"x\ue000", {L"x\U0001F600", L"x\ue000"}},
      {{L"q.ZARN", L"p.txt", L"ActiveProfile", L"zarn", L"r.zarn.bak"}, L"q", {L"q"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    platform.env[L"DIR"] = dir.path();
    for (const auto& f : c.files)
      writeBytes(fileio::joinPath(dir.path(), f), "");
    // A directory whose name ends in the extension is not a profile and must not appear in the
    // list.
    fs::create_directories(fileio::toFsPath(fileio::joinPath(dir.path(), L"folder.zarn")));
    // Without an owner there is no sub-directory, so the planted files lie directly in the
    // profile's path.
    tProfile profile(nullptr, platform);
    profile.SetPath(L"<DIR>");
    // SetName creates no file, so an active name such as c gets into the list only because the
    // profile is using it. B matches b.zarn regardless of case and appears once, in the file's
    // spelling.
    ASSERT_TRUE(profile.SetName(c.active));
    EXPECT_EQ(profile.ProfileList(), c.expected) << text::toUtf8(c.active);
  }
}

TEST_F(Profiles, DamagedValuesReadAsTheirDefaultsOnly) {
  // Damaged lines must not spoil their neighbours: text before any section, a line without an
  // equals sign and stray bytes are skipped. The unclosed [Settings does not end the section, so
  // PopupInterval after it still belongs to Settings.
  writeBytes(lvDir() + L"lv.zarn",
             "\xEF\xBB\xBFgarbage before any section\n[Settings]\nZebra=maybe\nGridLines=True\n"
             "Color=12x\nEditInterval=900\nno equals sign\n\xFF\xFE\x01=\x80\n"
             "ZebraDeltaColor=\n[Settings\nPopupInterval=250\n");
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  ASSERT_TRUE(profile.SetName(L"lv"));
  const TMemIniFileZarn& ini = *profile.ini;
  // "maybe" is read with both defaults; getting each one back shows that the value was rejected
  // and not taken as false.
  EXPECT_FALSE(ini.LoadBool(L"Settings", L"Zebra", false));
  EXPECT_TRUE(ini.LoadBool(L"Settings", L"Zebra", true));
  EXPECT_TRUE(ini.LoadBool(L"Settings", L"GridLines", false));
  // A number has to be valid as a whole: 12x gives the default 5, not 12. The empty
  // ZebraDeltaColor below likewise gives 35.
  EXPECT_EQ(ini.LoadInt(L"Settings", L"Color", 5), 5);
  EXPECT_EQ(ini.LoadInt(L"Settings", L"EditInterval", 700), 900);
  EXPECT_EQ(ini.LoadInt(L"Settings", L"ZebraDeltaColor", 35), 35);
  EXPECT_EQ(ini.LoadInt(L"Settings", L"PopupInterval", 0), 250);
}

namespace {

TEST(ProfileNames, TheLongestAcceptedNameCanBeSaved) {
  TempDir tmp;
  FakeProfilePlatform platform;
  platform.moduleDir = fileio::joinPath(tmp.path(), L"");
  tProfile profile(nullptr, platform);
  profile.SetPath(L"Profiles");
  // The limit is found by asking profileNameError, shortening the name by one character until it
  // is accepted, so the test follows the check if its limit changes.
  std::wstring name(255, L'a');
  while (!profileNameError(name, L".zarn").empty())
    name.pop_back();
  // Guards against a limit so low that saving the name would prove little.
  ASSERT_GT(name.size(), 200u);
  ASSERT_TRUE(profile.New(name));
  // Without a change save would succeed without touching the disk, so a setting is needed to make
  // it write a file with the long name.
  profile.ini->SaveSetting(true, L"S", L"K", TValue(1));
  std::wstring error;
  EXPECT_TRUE(profile.save(&error)) << text::toUtf8(error);
}

}  // namespace
