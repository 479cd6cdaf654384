// The store of kept bookmarks: what is written reads back, lines it does not understand
// survive a write, a file it cannot read is never written over, and a kept bookmark finds its
// line again after the file changed.
#include "plugin/kept_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_io.h"
#include "temp_dir.h"

namespace {

tKeptStore roundTrip(const tKeptStore& store) {
  std::wstring why;
  std::optional<tKeptStore> back = tKeptStore::parse(store.serialize(), &why);
  EXPECT_TRUE(back.has_value()) << std::string(why.begin(), why.end());
  return back ? std::move(*back) : tKeptStore{};
}

void writeBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(fileio::toFsPath(path), std::ios::binary) << bytes;
}

TEST(KeptStore, EveryTextReadsBackAsItWasWritten) {
  const std::wstring texts[] = {
      L"plain",
      L"",
      L"tab\there and\\backslash \\t not an escape",
      L"line\nbreak\rand\r\nboth",
      std::wstring(L"nul \0 and \x1F and \x7F", 19),
      L"\u00e9\u4e2d\U0001F600 wide",
      std::wstring(1, static_cast<wchar_t>(0xD800)) + L"lone surrogate",
      L"F\tB\t12\tlooks like a record",
  };
  tKeptStore store;
  int line = 1;
  for (const auto& t : texts) {
    const std::wstring path = L"C:\\dir\\" + std::to_wstring(line) + t + L".txt";
    ASSERT_TRUE(store.put(path, {{line, tKeptStore::anchorOf(t), t}}));
    ++line;
  }
  const tKeptStore back = roundTrip(store);
  ASSERT_EQ(back.files().size(), store.files().size());
  for (std::size_t i = 0; i < store.files().size(); ++i) {
    EXPECT_EQ(back.files()[i].path, store.files()[i].path);
    EXPECT_EQ(back.files()[i].bookmarks, store.files()[i].bookmarks);
  }
}

TEST(KeptStore, FilesAreFoundWithoutRegardToLetterCaseAndKeepTheHostsSpelling) {
  tKeptStore store;
  store.put(L"C:\\Dir\\a.txt", {{3, L"x", L""}});
  ASSERT_NE(store.find(L"c:\\dir\\A.TXT"), nullptr);
  EXPECT_EQ(store.find(L"c:\\dir\\A.TXT")->path, L"C:\\Dir\\a.txt");
  EXPECT_FALSE(store.put(L"C:\\Dir\\a.txt", {{3, L"x", L""}}));  // unchanged
  EXPECT_TRUE(store.put(L"c:\\dir\\A.TXT", {{3, L"x", L""}}));   // the new spelling is kept
  EXPECT_EQ(store.files().size(), 1u);
  EXPECT_TRUE(store.forget(L"C:\\DIR\\a.txt"));
  EXPECT_TRUE(store.empty());
  EXPECT_FALSE(store.forget(L"C:\\DIR\\a.txt"));
}

TEST(KeptStore, ForgettingAFileKeepsTheOthersFindable) {
  tKeptStore store;
  for (int i = 0; i < 5; ++i)
    store.put(L"f" + std::to_wstring(i), {{i + 1, L"t", L""}});
  store.forget(L"f1");
  for (int i : {0, 2, 3, 4}) {
    ASSERT_NE(store.find(L"f" + std::to_wstring(i)), nullptr) << i;
    EXPECT_EQ(store.find(L"f" + std::to_wstring(i))->bookmarks[0].line, i + 1);
  }
  EXPECT_EQ(store.bookmarkCount(), 4u);
}

TEST(KeptStore, LinesItDoesNotUnderstandSurviveAWrite) {
  const std::string file =
      "\xEF\xBB\xBF"
      "BookmarksZarn kept bookmarks 1\r\n"
      "X\tbefore any file\n"
      "F\tC:\\\\a.txt\n"
      "B\t4\tfour\tnote four\n"
      "B\t0\tline zero\t\n"       // no line 0
      "B\t5\tbad \\q escape\t\n"  // unknown escape
      "B\t6\ttoo\tmany\tfields\n"
      "S\t7\ta newer record\n"
      "F\tc:\\\\A.TXT\n"  // the same file again: its bookmarks join the first
      "B\t9\tnine\t\n"
      "F\tC:\\b\\q.txt\n"  // a path that was not written by the store: not understood
      "B\t3\tthree\t\n";   // so its bookmark stays with it, unread
  std::optional<tKeptStore> store = tKeptStore::parse(file);
  ASSERT_TRUE(store.has_value());
  ASSERT_EQ(store->files().size(), 1u);
  const tKeptFile& a = store->files()[0];
  EXPECT_EQ(a.bookmarks,
            (std::vector<tKeptBookmark>{{4, L"four", L"note four"}, {9, L"nine", L""}}));
  const std::string written = store->serialize();
  for (const char* kept :
       {"F\tC:\\b\\q.txt\r\nB\t3\tthree\t", "X\tbefore any file", "B\t0\tline zero\t",
        "B\t5\tbad \\q escape\t", "B\t6\ttoo\tmany\tfields", "S\t7\ta newer record"}) {
    EXPECT_NE(written.find(std::string(kept) + "\r\n"), std::string::npos) << kept;
  }
  // And again after a change to the file they belong to.
  store->put(L"C:\\a.txt", {{1, L"one", L""}});
  EXPECT_NE(store->serialize().find("S\t7\ta newer record"), std::string::npos);
}

TEST(KeptStore, BytesThatAreNoStoreAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another header", "BookmarksZarn kept bookmarks 2\nF\tx\n"},
      {"an ini file", "[Notes]\n1=x\n"},
      {"not UTF-8", "BookmarksZarn kept bookmarks 1\nF\tC:\\\xff.txt\n"},
  };
  for (const Case& c : cases) {
    std::wstring why;
    EXPECT_FALSE(tKeptStore::parse(c.bytes, &why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(KeptStore, AFileItCouldNotReadIsNeverWrittenOver) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"BookmarksZarn.bookmarks");
  tKeptStore store;
  EXPECT_TRUE(store.load(path));  // no file yet: an empty store
  store.put(L"C:\\a.txt", {{2, L"two", L"n"}});
  ASSERT_TRUE(store.save(path));
  tKeptStore again;
  ASSERT_TRUE(again.load(path));
  EXPECT_EQ(again.find(L"C:\\a.txt")->bookmarks, store.find(L"C:\\a.txt")->bookmarks);

  const std::string foreign = "not a store\n";
  writeBytes(path, foreign);
  std::wstring why;
  EXPECT_FALSE(again.load(path, &why));
  EXPECT_TRUE(again.loadFailed());
  EXPECT_TRUE(again.empty());
  again.put(L"C:\\b.txt", {{1, L"b", L""}});
  EXPECT_FALSE(again.save(path, &why));
  EXPECT_EQ(fileio::readFile(path), foreign);
}

TEST(KeptStore, AFileLargerThanTheLimitIsNotRead) {
  TempDir dir;
  const std::wstring path = fileio::joinPath(dir.path(), L"BookmarksZarn.bookmarks");
  {
    std::ofstream out(fileio::toFsPath(path), std::ios::binary);
    out << tKeptStore::kHeader << "\n";
    out.seekp(static_cast<std::streamoff>(tKeptStore::kMaxFileBytes));
    out << "\n";
  }
  tKeptStore store;
  std::wstring why;
  EXPECT_FALSE(store.load(path, &why));
  EXPECT_NE(why.find(L"larger"), std::wstring::npos);
  EXPECT_FALSE(store.save(path));
}

TEST(KeptStore, ALongLineIsKeptAndMatchedByItsFirstCharacters) {
  const std::wstring longText(tKeptStore::kMaxAnchor + 50, L'x');
  tKeptStore store;
  store.put(L"C:\\a.txt", {{1, longText, L""}});
  EXPECT_EQ(store.find(L"C:\\a.txt")->bookmarks[0].anchor.size(), tKeptStore::kMaxAnchor);
  const tKeptBookmark kept = store.find(L"C:\\a.txt")->bookmarks[0];
  auto textOf = [&](int line) { return line == 3 ? longText + L"y" : std::wstring(L"other"); };
  EXPECT_EQ(placeKeptBookmark(5, textOf, kept, 100), 3);
}

TEST(KeptStore, AKeptBookmarkGoesToTheNearestLineWithItsText) {
  // The document: line n reads lines[n - 1].
  const std::vector<std::wstring> lines = {L"a", L"b", L"x", L"c", L"x", L"d", L"e", L""};
  auto textOf = [&](int line) { return L"  " + lines[static_cast<std::size_t>(line - 1)]; };
  const int count = static_cast<int>(lines.size());
  struct Case {
    int keptLine;
    const wchar_t* anchor;
    int maxDistance;
    std::optional<int> placed;
  };
  const Case cases[] = {
      {3, L"x", 100, 3},                 // unchanged
      {2, L"x", 100, 3},                 // moved down one line
      {1, L"x", 100, 3},                 // two candidates: the nearer one
      {4, L"x", 100, 5},                 // at equal distance, the line below
      {1, L"e", 100, 7},                 // far below
      {1, L"e", 3, 1},                   // beyond the search: the kept line
      {4, L"gone", 100, 4},              // the text is gone: the kept line
      {20, L"gone", 100, std::nullopt},  // neither the text nor the line is there
      {20, L"d", 100, 6},                // the line is gone, its text is still there
      {2, L"", 100, 2},                  // a blank line's text tells nothing: the kept line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeKeptBookmark(count, textOf, {c.keptLine, c.anchor, L""}, c.maxDistance),
              c.placed)
        << c.keptLine << " " << std::wstring(c.anchor).size();
  }
}

}  // namespace
