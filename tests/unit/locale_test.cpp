// The fixed locale's collation and its sort keys must agree: sorting converts texts to keys
// once and relies on their byte order being the collation's order.
#include <gtest/gtest.h>

#include <random>

#include "support/locale.h"
#include "support/text.h"

// Case only breaks ties between texts with the same letters: "ab" goes before "B" because a
// precedes b, while "Ab" follows "aB" because their first case difference decides. Swapping the
// arguments must flip the sign.
TEST(FixedLocale, CollationPutsLettersBeforeCase) {
  const TFixedLocale l;
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int result;
  } cases[] = {{L"a", L"A", -1},           {L"A", L"b", -1},    {L"ab", L"B", -1}, {L"", L"a", -1},
               {L"\u0436", L"\u0416", -1}, {L"abc", L"abc", 0}, {L"Ab", L"aB", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(l.Compare(c.a, c.b), c.result) << c.a << " " << c.b;
    EXPECT_EQ(l.Compare(c.b, c.a), -c.result);
  }
}

TEST(FixedLocale, SortKeysOrderAsTheCollation) {
  const TFixedLocale l;
  const wchar_t alphabet[] = {L'a',      L'A',      L'b',      L'B',      L' ',
                              L'\u00e9', L'\u00c9', L'\u0100', L'\u0416', L'\u0436',
                              L'\uef00', L'\uffff', L'0',      L'~'};
  std::mt19937 rng(3);
  std::vector<std::wstring> texts;
  for (int i = 0; i < 300; ++i) {
    std::wstring t;
    // Lengths of 0 to 4 bring in empty texts, prefixes and duplicates.
    const int n = static_cast<int>(rng() % 5);
    for (int k = 0; k < n; ++k)
      t += alphabet[rng() % std::size(alphabet)];
    texts.push_back(t);
  }
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      const int byKey = l.SortKey(a).compare(l.SortKey(b));
      // Only the sign of the key comparison has a meaning, so it is reduced to -1, 0 or 1. Equal
      // keys must thus mean equal texts, and the reverse.
      const int sign = (byKey > 0) - (byKey < 0);
      ASSERT_EQ(sign, l.Compare(a, b));
    }
  }
}

// Sorting reads cells as UTF-8: their keys must be the keys of the decoded texts, appended after
// what the buffer holds, for ASCII (the short way) and everything else alike.
TEST(FixedLocale, KeysOfUtf8TextsAreTheKeysOfTheDecodedTexts) {
  const TFixedLocale l;
  const std::string texts[] = {"",
                               "a",
                               "AbZz@[`{",
                               std::string("a\0B", 3),
                               "\x01\x1f\x7f ~",
                               "caf\xc3\xa9",
                               "\xd0\x96\xd0\xb6x",
                               "\xef\xbf\xbf",
                               "bad \x80 byte",
                               "\xc3"};
  for (const std::string& t : texts) {
    std::string key = "kept";
    l.AppendSortKeyUtf8(t, key);
    EXPECT_EQ(key, "kept" + l.SortKey(text::fromUtf8(t))) << t;
  }
}
