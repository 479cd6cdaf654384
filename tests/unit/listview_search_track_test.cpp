// Typing searches the rows (with its own clock), and divider tracks close exactly once and end
// within the column's limits.
#include <gtest/gtest.h>

#include "fake_list_control.h"
#include "listview/data/listview.h"

namespace {

struct SearchScene : ListScene {
  SearchScene() : ListScene({L"A", L"B", L"C"}) {
    rows({{L"one", L"two", L"x"}, {L"three", L"", L"four"}, {L"xABy", L"", L""}});
    lv.tickCount = [this] { return now; };
    lv.showHintInCenter = [this](const std::wstring& text, int ms) {
      hints.push_back(text + L"/" + std::to_wstring(ms));
    };
  }
  std::uint32_t now = 0;
  std::vector<std::wstring> hints;
};

TEST(ListSearch, TheFirstRowWithACellContainingTheTextInAnyCaseIsFound) {
  SearchScene s;
  // A row with fewer cells than there are columns is searched as far as it goes.
  s.lv.Rows->getRow(0)->setCount(1);
  struct Case {
    const wchar_t* text;
    int row;
  } cases[] = {{L"ON", 0}, {L"two", -1}, {L"Four", 1}, {L"ab", 2}, {L"x", 2}, {L"zz", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(s.lv.findRow(c.text), c.row) << c.text;
}

TEST(ListSearch, CharactersWithinTheIntervalExtendTheTextAcrossTheClocksWrap) {
  SearchScene s;
  s.lv.FindInterval = 2000;
  struct Step {
    std::uint32_t at;
    wchar_t key;
    const wchar_t* search;
  } steps[] = {{0xFFFFFC00u, L'a', L"a"},   // just before the 32-bit clock wraps
               {0x00000100u, L'b', L"ab"},  // 1280 ms later, after the wrap
               {0x00000500u, L'y', L"aby"},
               {0x00000D00u, L'f', L"f"}};  // 2048 ms later: a new search
  for (const Step& step : steps) {
    s.now = step.at;
    s.lv.KeyPress(step.key);
    EXPECT_EQ(s.lv.searchStr, step.search);
    EXPECT_EQ(s.hints.back(), std::wstring(step.search) + L"/2000");
  }
  s.lv.FindInterval = 0;
  s.lv.KeyPress(L'o');
  EXPECT_EQ(s.lv.searchStr, L"f");
  EXPECT_EQ(s.hints.size(), 4u);
}

TEST(ListSearch, KeysThatComeAsControlCharactersSearchNothing) {
  SearchScene s;
  s.lv.FindInterval = 2000;
  s.lv.KeyPress(L'a');
  ASSERT_EQ(s.lv.Selected(), s.lv.Rows->getRow(2));
  // Ctrl+A, Ctrl+C, Enter, Escape and Backspace between two letters.
  for (wchar_t key : {L'\x01', L'\x03', L'\r', L'\x1b', L'\b'})
    s.lv.KeyPress(key);
  EXPECT_EQ(s.lv.searchStr, L"a");
  EXPECT_EQ(s.hints.size(), 1u);
  EXPECT_EQ(s.lv.Selected(), s.lv.Rows->getRow(2));
  s.lv.KeyPress(L'b');
  EXPECT_EQ(s.lv.searchStr, L"ab");
}

TEST(ListColumnTrack, EveryTrackClosesOnceAndEndsWithinTheLimits) {
  ListScene s({L"A", L"B"});
  s.lv.Columns[0]->SetMinWidth(30);
  s.lv.Columns[1]->SetMaxWidth(80);
  int before = 0, after = 0;
  s.lv.OnColumnBeforeResize = [&](TListViewZarn&, int, bool) { ++before; };
  s.lv.OnColumnAfterResize = [&](TListViewZarn&, int) { ++after; };

  s.lv.beginColumnTrack(0);
  EXPECT_TRUE(s.lv.columnsUpdating());
  EXPECT_EQ(s.lv.endColumnTrack(0, 10), 30);
  EXPECT_EQ(s.lv.Columns[0]->Width(), 30);
  // A second end of the same track changes nothing but still keeps the limits.
  EXPECT_EQ(s.lv.endColumnTrack(1, 200), 80);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(s.lv.columnsUpdating());

  // A track whose end never came is closed when the next one starts.
  s.lv.beginColumnTrack(1);
  s.lv.beginColumnTrack(0);
  EXPECT_EQ(s.lv.columnsUpdatingCount, 1);
  EXPECT_EQ(s.lv.endColumnTrack(0, 55), 55);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 3);
  EXPECT_FALSE(s.lv.columnsUpdating());
}

}  // namespace
