// The Windows utilities against the system itself: colours, the file finder, the access test,
// and the portable path combination against PathCombineW.
#include <windows.h>

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/zarn.h"
#include "support/zarn_win.h"
#include "tests/unit/temp_dir.h"
#include "tests/win/locked_dir_win.h"

namespace {

// Creates or truncates the file; the stream is a temporary, so the file is closed and its size
// final when the function returns.
void makeFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

}  // namespace

TEST(ZarnWin, SystemColoursResolveBeforeShading) {
  // A system colour is 0xFF000000 plus its index: as a signed 32-bit number 0xFF000008 is
  // -16777208, and 0xFF00000F is -16777201.
  const std::int32_t clWindowText = -16777208;  // system colour 8
  const std::int32_t clBtnFace = -16777201;     // system colour 15
  EXPECT_EQ(resolveSysColor(clWindowText),
            static_cast<std::int32_t>(GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(resolveSysColor(clBtnFace), static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE)));
  // With a zero top byte the value is a plain colour and comes back as it is; 0 is black, not
  // system colour 0.
  EXPECT_EQ(resolveSysColor(0x123456), 0x123456);
  EXPECT_EQ(resolveSysColor(0), 0);

  const std::int32_t face = static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(shadeColor(clBtnFace, 20), shadeRGB(face, 20));
  // The marker byte must be gone from the result.
  EXPECT_EQ(shadeColor(clBtnFace, 20) >> 24, 0);
  // The full channel falls by 20, 0xFF to 0xEB, and the two empty ones rise by 20, 0x00 to 0x14.
  EXPECT_EQ(shadeColor(0x0000FF, 20), 0x1414EB);
}

// root: a.zarn (3 bytes), b.txt, .hidden.zarn (hidden), sub.zarn\ with c.zarn, other\ with
// d.zarn.
class FindFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing backslash belongs to root, so relative() can cut root.size() characters and
    // leave sub.zarn\c.zarn, with no separator in front.
    root = dir.path() + L"\\";
    makeFile(root + L"a.zarn", "abc");
    makeFile(root + L"b.txt", "");
    makeFile(root + L"h.zarn", "");
    // h.zarn is the only entry made hidden, so a search with FILE_ATTRIBUTE_HIDDEN must return it
    // alone.
    SetFileAttributesW((root + L"h.zarn").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW((root + L"sub.zarn").c_str(), nullptr);
    makeFile(root + L"sub.zarn\\c.zarn", "");
    CreateDirectoryW((root + L"other").c_str(), nullptr);
    makeFile(root + L"other\\d.zarn", "");
  }
  // A set ignores order and merges duplicates, which is why the caller also compares found.size().
  // Every name must be at least as long as root, or substr throws.
  std::set<std::wstring> relative(const tWin32FindDataArray& found) const {
    std::set<std::wstring> names;
    for (const auto& e : found)
      names.insert(e.FullFileName.substr(root.size()));
    return names;
  }
  TempDir dir;
  std::wstring root;
};

TEST_F(FindFiles, MaskDirectoriesRecursionAndAttributes) {
  using Set = std::set<std::wstring>;
  // withDirs decides whether directories are reported, recursive whether they are entered: the
  // third case lists sub.zarn\c.zarn without sub.zarn. An attrMask of 0 filters nothing.
  struct Case {
    const wchar_t* mask;
    bool withDirs, recursive;
    DWORD attrMask;
    Set expected;
  } cases[] = {
      {L"*.zarn", false, false, 0, Set{L"a.zarn", L"h.zarn"}},
      {L"*.zarn", true, false, 0, Set{L"a.zarn", L"h.zarn", L"sub.zarn"}},
      // Only directories that match the mask are searched: other\ is not.
      {L"*.zarn", false, true, 0, Set{L"a.zarn", L"h.zarn", L"sub.zarn\\c.zarn"}},
      {L"*", true, true, 0,
       Set{L"a.zarn", L"b.txt", L"h.zarn", L"sub.zarn", L"sub.zarn\\c.zarn", L"other",
           L"other\\d.zarn"}},
      {L"*", false, false, FILE_ATTRIBUTE_HIDDEN, Set{L"h.zarn"}},
      {L"*", true, false, FILE_ATTRIBUTE_DIRECTORY, Set{L"sub.zarn", L"other"}},
      {L"*.none", true, true, 0, Set{}},
  };
  for (const Case& c : cases) {
    for (const std::wstring& d : {root, dir.path()}) {  // with and without the trailing "\"
      // The last argument is 1 here and yet seven entries must come back for "*" with recursion,
      // so it does not limit the result.
      const tWin32FindDataArray found =
          findFilesData(d, c.mask, c.withDirs, c.recursive, c.attrMask, 1);
      EXPECT_EQ(relative(found), c.expected) << c.mask << " " << c.withDirs << c.recursive;
      EXPECT_EQ(found.size(), c.expected.size()) << "no entry twice";
    }
  }
}

TEST_F(FindFiles, EntriesCarryTheFindDataAndTheirDirectory) {
  const tWin32FindDataArray found = findFilesData(root, L"*", true, true, 0, 100);
  // Gives the index of an entry, or found.size() when there is none; the ASSERT_LT below must hold
  // before found is indexed.
  auto at = [&](const std::wstring& rel) {
    return std::find_if(found.begin(), found.end(),
                        [&](const auto& e) { return e.FullFileName == root + rel; }) -
           found.begin();
  };
  const auto a = at(L"a.zarn");
  ASSERT_LT(a, static_cast<std::ptrdiff_t>(found.size()));
  EXPECT_STREQ(found[a].FileName, L"a.zarn");
  EXPECT_EQ(found[a].FileSizeLow, 3u);
  EXPECT_EQ(found[a].FileSizeHigh, 0u);
  EXPECT_EQ(found[a].FileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_NE(found[a].LastWriteTime.dwLowDateTime | found[a].LastWriteTime.dwHighDateTime, 0u);
  EXPECT_STREQ(found[a].AlternateFileName, L"");
  // A directory's contents come right after the directory itself.
  EXPECT_EQ(at(L"sub.zarn\\c.zarn"), at(L"sub.zarn") + 1);
  EXPECT_EQ(at(L"other\\d.zarn"), at(L"other") + 1);

  // The first flag chooses between bare names and full paths: with false no name holds a
  // backslash, with true each begins with root.
  EXPECT_EQ(findFiles(root, L"*.zarn", false, false, false, 0, 100).size(), 2u);
  for (const auto& name : findFiles(root, L"*.zarn", false, false, false, 0, 100))
    EXPECT_EQ(name.find(L'\\'), std::wstring::npos) << name;
  for (const auto& name : findFiles(dir.path(), L"*.zarn", true, false, false, 0, 100))
    EXPECT_EQ(name.rfind(root, 0), 0u) << name;
  EXPECT_TRUE(findFilesData(root + L"missing\\deeper", L"*", true, true, 0, 100).empty());
}

TEST(AccessCheck, WritableDirectoriesAndTheirMissingDescendants) {
  TempDir dir;
  const std::wstring root = dir.path();
  EXPECT_TRUE(accessAllowed(root, GENERIC_READ | GENERIC_WRITE));
  EXPECT_TRUE(dirWritable(root));
  EXPECT_TRUE(dirWritable(root + L"\\"));
  EXPECT_TRUE(dirWritable(root + L"\\x\\y\\z"));  // tested at root
  EXPECT_TRUE(dirWritable(root + L"\\x\\y\\z\\"));
  // accessAllowed needs the path itself to exist, while dirWritable climbs to the nearest existing
  // ancestor; a path with none is not writable.
  EXPECT_FALSE(accessAllowed(root + L"\\missing", GENERIC_READ));
  EXPECT_FALSE(dirWritable(L"no-such-relative-name"));
  EXPECT_FALSE(dirWritable(L""));
  EXPECT_FALSE(dirWritable(L"\\\\no-such-server-zarn\\share\\x"));
}

TEST(AccessCheck, AccessListDenyingWriteMakesTheDirectoryNotWritable) {
  TempDir dir;
  LockedDir locked(dir.path() + L"\\locked");
  ASSERT_TRUE(locked.locked());
  EXPECT_TRUE(accessAllowed(locked.path(), FILE_GENERIC_READ));
  EXPECT_FALSE(accessAllowed(locked.path(), FILE_GENERIC_WRITE));
  EXPECT_FALSE(accessAllowed(locked.path(), GENERIC_WRITE));  // generic rights are mapped
  EXPECT_FALSE(dirWritable(locked.path()));
  EXPECT_FALSE(dirWritable(locked.path() + L"\\a\\b\\c"));  // the nearest existing ancestor
  // A sibling of the locked directory is tested at dir, where no denial was set.
  EXPECT_TRUE(dirWritable(dir.path() + L"\\unlocked\\a"));
  ASSERT_TRUE(locked.unlock());
  EXPECT_TRUE(dirWritable(locked.path()));
}

TEST(CombinePath, AgreesWithPathCombine) {
  struct Case {
    const wchar_t* base;
    const wchar_t* path;
  } cases[] = {
      {L"C:\\npp\\plugins\\BookmarksZarn\\", L"Profiles"},
      {L"C:\\npp\\plugins\\BookmarksZarn", L"Profiles\\"},
      {L"C:\\a\\b", L"..\\Lists\\"},
      {L"C:\\a\\b\\", L".\\x\\.\\y"},
      {L"C:\\a", L"..\\..\\.."},
      {L"C:\\a", L"D:\\x\\..\\y"},
      {L"C:\\a", L"\\\\srv\\share\\p"},
      {L"C:\\a\\b", L"\\rooted"},
      {L"C:\\a\\b", L""},
      {L"C:\\a\\.\\b\\..", L"c"},
      {L"C:\\", L"x"},
      {L"\\\\srv\\share", L"p\\..\\q"},
      {L"C:\\a\\b\\", L""},
      {L"C:\\a\\b", L"\\"},
  };
  for (const Case& c : cases) {
    wchar_t buffer[MAX_PATH];
    const wchar_t* expected = PathCombineW(buffer, c.base, c.path);
    ASSERT_NE(expected, nullptr) << c.base << " + " << c.path;
    EXPECT_EQ(combinePath(c.path, c.base), std::wstring(expected)) << c.base << " + " << c.path;
  }
  wchar_t buffer[MAX_PATH];
  // 300 characters exceed MAX_PATH, 260. PathCombineW reports that with a null pointer,
  // combinePath with an empty string.
  const std::wstring tooLong(300, L'a');
  EXPECT_EQ(PathCombineW(buffer, L"C:\\", tooLong.c_str()), nullptr);
  EXPECT_EQ(combinePath(tooLong, L"C:\\"), L"");
}
