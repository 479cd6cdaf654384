// The in-memory ini file: text form, case-insensitive look-up, change tracking, atomic writes.
#include "support/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/file_io.h"
#include "support/text.h"
#include "temp_dir.h"

namespace {

// Checks TMemIniFile from both sides: what it makes of bytes it is given, and what it leaves in
// text or on disk. Most cases pass an empty path, feed the object through LoadText or WriteString,
// and look at the result with ReadString, ToText or Modified. The cases about files use a TempDir
// and go through UpdateFile, so they can compare the bytes on disk and count the directory's
// entries for leftovers.
TEST(IniFile, ReadsTheTextFormLeniently) {
  TMemIniFile ini(L"");
  ini.LoadText(
      "\xEF\xBB\xBF"
      "ignored=before any section\r\n"
      " [ Settings ] \r\n"
      "; a comment\n"
      "  Key = value with = sign  \n"
      "NoValue\n"
      "\n"
      "key=second copy of Key\n"
      "[Other]\r"
      "x=1\n"
      "[settings]\n"
      "lost=under a repeated header\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::wstring>{L"Settings", L"Other"}));
  // The line splits at its first '=', so the later one stays in the value, and the blanks around
  // key and value go. Of two keys equal but for case the first wins: "second copy of Key" is not
  // returned.
  EXPECT_EQ(ini.ReadString(L"SETTINGS", L"key", L"-"), L"value with = sign");
  EXPECT_TRUE(ini.ValueExists(L"Settings", L"NoValue"));
  // A line without '=' is a key with an empty value. The key exists, so the default is not used.
  EXPECT_EQ(ini.ReadString(L"Settings", L"NoValue", L"default"), L"");
  EXPECT_EQ(ini.ReadString(L"Settings", L"ignored", L"-"), L"-");
  // The second [settings] header neither adds a section nor extends the first: its keys are
  // dropped.
  EXPECT_EQ(ini.ReadString(L"Settings", L"lost", L"-"), L"-");
  // The header [Other] ends in a lone CR, so that has to count as a line end too, or x=1 would be
  // part of the header line.
  EXPECT_EQ(ini.ReadString(L"Other", L"X", L"-"), L"1");
  EXPECT_FALSE(ini.Modified());
}

TEST(IniFile, ReadsTheEncodingsEditorsSave) {
  const std::u16string text = u"[S]\r\nk=\u00e9\u2588\U0001F600\r\n";
  auto utf16 = [&](bool bigEndian, std::u16string t) {
    std::string out;
    for (char16_t u : t) {
      // Splits one code unit into bytes: 0x2588 gives hi 0x25 and lo 0x88, written 88 25 for
      // little-endian and 25 88 for big-endian.
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const std::string utf8 = "[S]\r\nk=\xC3\xA9\xE2\x96\x88\xF0\x9F\x98\x80\r\n";
  // A mark left over from a doubled one would stand before '[' and hide the header. Without any
  // mark only the bytes tell the order: '[' is 5B 00 in little-endian and 00 5B in big-endian.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"a doubled byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + utf8},
      {"UTF-16LE", "\xFF\xFE" + utf16(false, text)},
      {"UTF-16BE", "\xFE\xFF" + utf16(true, text)},
      {"UTF-16LE without a mark", utf16(false, text)},
      {"UTF-16BE without a mark", utf16(true, text)},
      {"UTF-16LE with a doubled mark", "\xFF\xFE" + utf16(false, u"\uFEFF" + text)},
  };
  for (const auto& c : cases) {
    TMemIniFile ini(L"");
    EXPECT_TRUE(ini.LoadText(c.bytes)) << c.what;
    EXPECT_EQ(ini.ReadString(L"S", L"k", L"-"), L"\u00e9\u2588\U0001F600") << c.what;
  }
}

TEST(IniFile, LinesThatAreNotUtf8UseTheAnsiDecoder) {
  // A code page of its own, that shows which bytes went through it.
  TMemIniFile ini(L"", [](std::string_view bytes) {
    std::wstring out;
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      // ASCII passes unchanged and higher bytes move up by 0x100, so 0xE9 becomes U+01E9, which
      // can't be confused with the U+00E9 that UTF-8 or Latin-1 would give.
      out.push_back(static_cast<wchar_t>(b < 0x80 ? b : 0x100 + b));
    }
    return out;
  });
  // In the mixed line the first E9 would need continuation bytes, but E2 is none, so E9 alone goes
  // to the decoder. E2 96 88 is then a whole UTF-8 character, U+2588, and the last E9 is decoded
  // alone again.
  ASSERT_TRUE(
      ini.LoadText("[S]\r\nutf8=\xC3\xA9\r\nansi=caf\xE9\r\nmixed=\xE9\xE2\x96\x88x\xE9\r\n"));
  EXPECT_EQ(ini.ReadString(L"S", L"utf8", L""), L"\u00e9");
  EXPECT_EQ(ini.ReadString(L"S", L"ansi", L""), L"caf\u01e9");
  // The UTF-8 character amid the ANSI text (as an editor that showed it as ANSI keeps it).
  EXPECT_EQ(ini.ReadString(L"S", L"mixed", L""), L"\u01e9\u2588x\u01e9");
  TMemIniFile latin1(L"");
  ASSERT_TRUE(latin1.LoadText("[S]\nk=caf\xE9\n"));
  EXPECT_EQ(latin1.ReadString(L"S", L"k", L""), L"caf\u00e9");
}

TEST(IniFile, TextThatIsNoIniIsNotUnderstood) {
  // Rows with NUL bytes pass a length, since a string built from the bare literal would end at the
  // first NUL. The UTF-32 row begins with FF FE, just as UTF-16LE does, and still has to be
  // refused.
  struct Case {
    const char* what;
    std::string bytes;
    bool understood;
  } cases[] = {
      {"empty", "", true},
      {"a byte-order mark alone", "\xEF\xBB\xBF", true},
      {"comments and blank lines", "; x\r\n\r\n  \r\n", true},
      {"lines but no section", "key=value\r\n", false},
      {"a NUL in a value", std::string("[S]\r\nk=a\0b\r\n", 13), false},
      {"UTF-32", std::string("\xFF\xFE\0\0[\0\0\0S\0\0\0]\0\0\0", 16), false},
  };
  for (const auto& c : cases) {
    TMemIniFile ini(L"");
    EXPECT_EQ(ini.LoadText(c.bytes), c.understood) << c.what;
    // The NUL row contains '[' but is not understood, so a refused text must not leave the
    // sections read before the bad byte.
    EXPECT_EQ(ini.ReadSections().empty(), !c.understood || c.bytes.find('[') == std::string::npos)
        << c.what;
  }
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"x.ini");
  ASSERT_TRUE(fileio::writeFileAtomic(path, "no ini text\r\n"));
  EXPECT_TRUE(TMemIniFile(path).LoadFailed());
  // A header without keys is enough to count as understood.
  ASSERT_TRUE(fileio::writeFileAtomic(path, std::string("\xFF\xFE[\0S\0]\0", 8)));
  EXPECT_FALSE(TMemIniFile(path).LoadFailed());
}

TEST(IniFile, WritesSectionsInOrderWithBomAndCrLf) {
  TMemIniFile ini(L"");
  ini.WriteString(L"B", L"k", L"\u2588v");
  ini.WriteString(L"A", L"x", L"1");
  // "b" finds the section written as "B", so K2 joins it ahead of [A] and the first spelling of
  // the name stays.
  ini.WriteString(L"b", L"K2", L"2");
  EXPECT_EQ(ini.ToText(), "\xEF\xBB\xBF[B]\r\nk=\xE2\x96\x88v\r\nK2=2\r\n\r\n[A]\r\nx=1\r\n\r\n");
  TMemIniFile back(L"");
  back.LoadText(ini.ToText());
  EXPECT_EQ(back.GetStrings(), ini.GetStrings());
}

TEST(IniFile, ModifiedIsSetOnlyByRealChanges) {
  TMemIniFile ini(L"");
  ini.WriteString(L"S", L"k", L"v");
  EXPECT_TRUE(ini.Modified());
  ini.SetModified(false);
  // The steps share one object and depend on their order: deleting K leaves S empty but present,
  // so erasing it is still a change, and only then is there nothing left for Clear.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool modifies;
  } steps[] = {
      {"same value", [&] { ini.WriteString(L"s", L"K", L"v"); }, false},
      {"other case of the value", [&] { ini.WriteString(L"S", L"k", L"V"); }, true},
      {"delete a missing key", [&] { ini.DeleteKey(L"S", L"none"); }, false},
      {"delete a key", [&] { ini.DeleteKey(L"S", L"K"); }, true},
      {"erase a missing section", [&] { ini.EraseSection(L"none"); }, false},
      {"erase a section", [&] { ini.EraseSection(L"s"); }, true},
      {"clear while empty", [&] { ini.Clear(); }, false},
  };
  for (auto& step : steps) {
    ini.SetModified(false);
    step.act();
    EXPECT_EQ(ini.Modified(), step.modifies) << step.what;
  }
}

TEST(IniFile, DeletingAKeyKeepsTheOthersFindable) {
  TMemIniFile ini(L"");
  // Values differ from names and from each other, so a look-up that lands on a neighbour shows: 4
  // must give 40, not 30.
  for (int i = 0; i < 5; ++i)
    ini.WriteString(L"Notes", text::fromInt(i), text::fromInt(i * 10));
  ini.DeleteKey(L"Notes", L"1");
  EXPECT_EQ(ini.ReadSection(L"Notes"), (std::vector<std::wstring>{L"0", L"2", L"3", L"4"}));
  EXPECT_EQ(ini.ReadString(L"Notes", L"4", L""), L"40");
  EXPECT_EQ(ini.ReadString(L"Notes", L"1", L"gone"), L"gone");
}

TEST(IniFile, UpdateFileWritesAndReloads) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"\u017Bó\u0142w.ini");
  {
    TMemIniFile ini(path);
    ini.WriteString(L"S", L"k", L"\u20AC");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified());
    ini.WriteString(L"S", L"k", L"second");
    ASSERT_TRUE(ini.UpdateFile());  // replaces the file that is there
  }
  // A new object on the same path can only know what reached the disk.
  TMemIniFile again(path);
  EXPECT_EQ(again.ReadString(L"S", L"k", L""), L"second");
  EXPECT_EQ(dir.entries(), 1u);  // no temporary file left behind
}

TEST(IniFile, FailedWritesLeaveTheOldFileAndReport) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"x.ini");
  ASSERT_TRUE(fileio::writeFileAtomic(path, "[S]\r\nk=old\r\n"));
  TMemIniFile ini(path);
  ini.WriteString(L"S", L"k", L"new");
  std::wstring why;
  {
    // Writes fail while this object lives. The inner block ends that before the real failures
    // further down are tried.
    fileio::ScopedWriteFailure diskFull;
    EXPECT_FALSE(ini.UpdateFile(&why));
  }
  EXPECT_FALSE(why.empty());
  // The change stays marked as unsaved, since the file does not hold it.
  EXPECT_TRUE(ini.Modified());
  // The old bytes have no byte-order mark, whereas ToText starts with one, so even a rewrite with
  // the old value would show here.
  EXPECT_EQ(*fileio::readFile(path), "[S]\r\nk=old\r\n");
  EXPECT_EQ(dir.entries(), 1u);

  // Real failures: a directory that does not exist, and a directory standing where the file
  // should go (the move fails).
  TMemIniFile nowhere(fileio::joinPath(fileio::joinPath(dir.path(), L"missing"), L"x.ini"));
  nowhere.WriteString(L"S", L"k", L"v");
  EXPECT_FALSE(nowhere.UpdateFile());
  const std::wstring blocked = fileio::joinPath(dir.path(), L"blocked");
  // Creates both levels at once, so the target is a directory with content. The count below takes
  // in only the top level, where "inside" does not appear.
  std::filesystem::create_directories(fileio::toFsPath(blocked) / "inside");
  EXPECT_FALSE(fileio::writeFileAtomic(blocked, "data"));
  EXPECT_EQ(dir.entries(), 2u);  // x.ini and the directory; no temporary file
}

// Another program, a newer version or a hand edit may leave lines the reader does not take:
// a write keeps them, so that what was not read is never lost, and reading the written text
// again reads exactly what was read before.
TEST(IniFile, LinesTheReaderDoesNotTakeAreWrittenBack) {
  const std::string text =
      "; before any section\r\n"
      "[S]\r\n"
      "; a comment\r\n"
      "a=1\r\n"
      "a=repeated\r\n"
      "b=2\r\n"
      "[T]\r\n"
      "x=1\r\n"
      "[s]\r\n"
      "a=under a repeated header\r\n"
      "c=3\r\n";
  TMemIniFile ini(L"");
  ASSERT_TRUE(ini.LoadText(text));
  EXPECT_EQ(ini.ReadSection(L"S"), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(ini.ReadString(L"S", L"a", L""), L"1");
  EXPECT_FALSE(ini.ValueExists(L"S", L"c"));
  ini.WriteString(L"S", L"new", L"4");
  const std::string written = ini.ToText();
  EXPECT_EQ(written,
            "\xEF\xBB\xBF; before any section\r\n"
            "[S]\r\na=1\r\nb=2\r\nnew=4\r\n; a comment\r\na=repeated\r\n"
            "[s]\r\na=under a repeated header\r\nc=3\r\n\r\n"
            "[T]\r\nx=1\r\n\r\n");
  TMemIniFile back(L"");
  ASSERT_TRUE(back.LoadText(written));
  EXPECT_EQ(back.ReadSection(L"S"), (std::vector<std::wstring>{L"a", L"b", L"new"}));
  EXPECT_EQ(back.ReadString(L"S", L"a", L""), L"1");
  EXPECT_EQ(back.ToText(), written);
  EXPECT_EQ(back.GetStrings(), ini.GetStrings());

  // A deleted key is gone for good: its repeated line would otherwise be read in its place.
  back.DeleteKey(L"S", L"a");
  TMemIniFile afterDelete(L"");
  ASSERT_TRUE(afterDelete.LoadText(back.ToText()));
  EXPECT_FALSE(afterDelete.ValueExists(L"S", L"a"));
  EXPECT_NE(afterDelete.ToText().find("a=under a repeated header"), std::string::npos);

  // An entry kept as text is no longer read, and is written back as it was; clearing the
  // entries leaves the kept lines, and a section with none goes whole.
  afterDelete.KeepAsText(L"S", L"b");
  EXPECT_FALSE(afterDelete.ValueExists(L"S", L"b"));
  afterDelete.ClearEntries(L"S");
  afterDelete.ClearEntries(L"T");
  EXPECT_EQ(afterDelete.ReadSections(), (std::vector<std::wstring>{L"S"}));
  EXPECT_EQ(afterDelete.ToText(),
            "\xEF\xBB\xBF; before any section\r\n"
            "[S]\r\n; a comment\r\n[s]\r\na=under a repeated header\r\nc=3\r\nb=2\r\n\r\n");
}

// The first line of the file follows the byte-order mark the writer puts first; marks that
// begin it are read as marks, also behind blanks, so that the line reads back as it was read.
TEST(IniFile, MarksBeginningTheFirstLineAreNotPartOfIt) {
  for (const std::string& first : {std::string("junk"), std::string("[T]")}) {
    TMemIniFile ini(L"");
    ASSERT_TRUE(ini.LoadText("\x02\xEF\xBB\xBF \xEF\xBB\xBF" + first + "\r\n[S]\r\nk=v\r\n"));
    const std::string written = ini.ToText();
    EXPECT_EQ(written.substr(0, 3 + first.size() + 2), "\xEF\xBB\xBF" + first + "\r\n");
    TMemIniFile back(L"");
    ASSERT_TRUE(back.LoadText(written));
    EXPECT_EQ(back.ToText(), written);
    EXPECT_EQ(back.ReadSections(), ini.ReadSections());
  }
}

TEST(IniFile, ReadIfChangedSeesOnlyAnotherWritersChanges) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"x.ini");
  bool unreadable = true;
  TMemIniFile ini(path);
  EXPECT_FALSE(ini.ReadIfChanged(unreadable)) << "no file";
  EXPECT_FALSE(unreadable);
  ini.WriteString(L"S", L"k", L"v");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(ini.ReadIfChanged(unreadable)) << "its own write";
  ASSERT_TRUE(fileio::writeFileAtomic(path, "[S]\r\nk=other\r\n"));
  EXPECT_EQ(ini.ReadIfChanged(unreadable).value_or(""), "[S]\r\nk=other\r\n");
  TMemIniFile reader(path);
  EXPECT_FALSE(reader.ReadIfChanged(unreadable)) << "what it read";
  ASSERT_TRUE(fileio::writeFileAtomic(path, std::string(kMaxIniFileSize + 1, ';')));
  EXPECT_FALSE(reader.ReadIfChanged(unreadable));
  EXPECT_TRUE(unreadable);
}

// A write killed between its temporary file and the move leaves the temporary file; the next
// write of the same file removes it once it is old enough that no write can be busy with it.
TEST(FileWrites, StaleTemporaryFilesOfTheFileGoAtItsNextWrite) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"BookmarksZarn.ini");
  auto make = [&](const std::wstring& name, std::chrono::minutes age) {
    const auto file = fileio::toFsPath(fileio::joinPath(dir.path(), name));
    std::ofstream(file, std::ios::binary) << "left behind";
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
  };
  const std::chrono::minutes old = fileio::kStaleTemporaryAge + std::chrono::minutes(1);
  make(L"BookmarksZarn.ini.~1a2b3c4d", old);                      // stale: goes
  make(L"BookmarksZarn.ini.~00000000", old);                      // stale: goes
  make(L"BookmarksZarn.ini.~5e6f7a8b", std::chrono::minutes(0));  // another write's, now
  make(L"BookmarksZarn.ini.~1a2b3c4g", old);                      // not of our naming
  make(L"BookmarksZarn.ini.~1a2b3c4", old);
  make(L"Other.ini.~1a2b3c4d", old);  // another file's
  make(L"BookmarksZarn.ini.bak", old);
  ASSERT_TRUE(fileio::writeFileAtomic(path, "[S]\r\n"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(fileio::toFsPath(dir.path())))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"BookmarksZarn.ini", "BookmarksZarn.ini.bak",
                                      "BookmarksZarn.ini.~1a2b3c4", "BookmarksZarn.ini.~1a2b3c4g",
                                      "BookmarksZarn.ini.~5e6f7a8b", "Other.ini.~1a2b3c4d"}));
}

}  // namespace
