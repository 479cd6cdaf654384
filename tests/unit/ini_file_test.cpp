// The in-memory ini file: text form, case-insensitive look-up, change tracking, atomic writes.
#include "support/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_io.h"
#include "support/text.h"
#include "temp_dir.h"

namespace {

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
  EXPECT_EQ(ini.ReadString(L"SETTINGS", L"key", L"-"), L"value with = sign");
  EXPECT_TRUE(ini.ValueExists(L"Settings", L"NoValue"));
  EXPECT_EQ(ini.ReadString(L"Settings", L"NoValue", L"default"), L"");
  EXPECT_EQ(ini.ReadString(L"Settings", L"ignored", L"-"), L"-");
  EXPECT_EQ(ini.ReadString(L"Settings", L"lost", L"-"), L"-");
  EXPECT_EQ(ini.ReadString(L"Other", L"X", L"-"), L"1");
  EXPECT_FALSE(ini.Modified());
}

TEST(IniFile, WritesSectionsInOrderWithBomAndCrLf) {
  TMemIniFile ini(L"");
  ini.WriteString(L"B", L"k", L"\u2588v");
  ini.WriteString(L"A", L"x", L"1");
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
    fileio::ScopedWriteFailure diskFull;
    EXPECT_FALSE(ini.UpdateFile(&why));
  }
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(*fileio::readFile(path), "[S]\r\nk=old\r\n");
  EXPECT_EQ(dir.entries(), 1u);

  // Real failures: a directory that does not exist, and a directory standing where the file
  // should go (the move fails).
  TMemIniFile nowhere(fileio::joinPath(fileio::joinPath(dir.path(), L"missing"), L"x.ini"));
  nowhere.WriteString(L"S", L"k", L"v");
  EXPECT_FALSE(nowhere.UpdateFile());
  const std::wstring blocked = fileio::joinPath(dir.path(), L"blocked");
  std::filesystem::create_directories(fileio::toFsPath(blocked) / "inside");
  EXPECT_FALSE(fileio::writeFileAtomic(blocked, "data"));
  EXPECT_EQ(dir.entries(), 2u);  // x.ini and the directory; no temporary file
}

}  // namespace
