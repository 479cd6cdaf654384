// UTF-8 conversion and the small text helpers behave the same with 16- and 32-bit wchar_t.
#include "support/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Utf8RoundTripsEveryPlane) {
  const std::wstring wide = L"a\u00E9\u20AC\U0001F600z";
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
  EXPECT_EQ(text::toUtf8(wide), utf8);
  EXPECT_EQ(text::fromUtf8(utf8), wide);
}

TEST(Text, BadUtf8BecomesReplacementCharacters) {
  struct {
    const char* bytes;
    const wchar_t* expected;
  } cases[] = {
      {"a\xFF"
       "b",
       L"a\uFFFDb"},                            // not a lead byte
      {"\xC3", L"\uFFFD"},                      // truncated
      {"\xC0\xAF", L"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xE2\x82"
       "x",
       L"\uFFFD\uFFFDx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::fromUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(Text, TrimRemovesControlCharactersAndBlanks) {
  EXPECT_EQ(text::trim(std::wstring_view(L"\t \x01 x y\r\n")), L"x y");
  EXPECT_EQ(text::trim(std::wstring_view(L" \t ")), L"");
}

TEST(Text, CaseFoldingMatchesAcrossScripts) {
  EXPECT_TRUE(text::equalsIgnoreCase(L"ColorsNPP", L"colorsNPP"));
  EXPECT_TRUE(text::equalsIgnoreCase(L"\u00C9t\u00C9", L"\u00E9t\u00E9"));
  EXPECT_TRUE(text::equalsIgnoreCase(L"\u0416\u0141", L"\u0436\u0142"));
  EXPECT_FALSE(text::equalsIgnoreCase(L"a", L"b"));
  EXPECT_FALSE(text::equalsIgnoreCase(L"ab", L"a"));
}

TEST(Text, IntegersParseWholeOrNotAtAll) {
  struct {
    const wchar_t* text;
    std::optional<int> expected;
  } cases[] = {{L"12", 12},
               {L" -7 ", -7},
               {L"+3", 3},
               {L"", std::nullopt},
               {L"1x", std::nullopt},
               {L"--1", std::nullopt},
               {L"++1", std::nullopt},
               {L"2147483648", std::nullopt},
               {L"-2147483648", -2147483647 - 1},
               {L"\uFF11", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(text::parseInt(c.text), c.expected) << c.text;
}

}  // namespace
