// UTF-8 conversion and the small text helpers behave the same with 16- and 32-bit wchar_t.
#include "support/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks the text conversions and parsers on literal inputs with exact results, many of them in
// tables whose failing row is printed. Malformed encodings turn into U+FFFD and the rest of the
// text is kept, while malformed numbers give nullopt for the whole input. The tests share no
// state, so their order doesn't matter.
TEST(Text, Utf8RoundTripsEveryPlane) {
  const std::wstring wide = L"a\u00E9\u20AC\U0001F600z";
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
  EXPECT_EQ(text::toUtf8(wide), utf8);
  EXPECT_EQ(text::fromUtf8(utf8), wide);
}

TEST(Text, BadUtf8BecomesReplacementCharacters) {
  // Each rejected byte gets its own U+FFFD: the three bytes ED A0 80 give three, and the x after
  // the cut-off E2 82 survives. Splitting "a\xFF" from "b" keeps the b from being read as another
  // hex digit of the escape.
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
  // 2147483648 is one more than an int holds and must be refused, not wrapped. The smallest int is
  // written as -2147483647 - 1 because the literal 2147483648 doesn't fit an int either.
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
               {L"+-5", std::nullopt},  // one sign only
               {L"-+5", std::nullopt},
               {L"- 5", std::nullopt},
               {L"-", std::nullopt},
               {L"-2147483648", -2147483647 - 1},
               {L"\uFF11", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(text::parseInt(c.text), c.expected) << c.text;
}

TEST(Text, Integers64ReadToTheirLimits) {
  EXPECT_EQ(text::parseInt64(L"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(text::parseInt64(L"+9223372036854775807"), INT64_MAX);
  EXPECT_EQ(text::parseInt64(L"9223372036854775808"), std::nullopt);
  // Leading zeros don't count against the range, so a limit on the number of characters would
  // wrongly refuse this.
  EXPECT_EQ(text::parseInt64(L"00000000000000000000000000000012"), 12);
  EXPECT_EQ(text::parseInt64(L"+-5"), std::nullopt);
}

// Where wchar_t is signed and 32 bits wide, units with the top bit set are negative: they must
// not pass for ASCII digits or blanks.
TEST(Text, CodeUnitsPastUnicodeAreNoDigits) {
  // With a 16-bit wchar_t the cast below would cut 0x80000035 down to 0x0035, an ordinary 5, and
  // the text would rightly parse as 55.
  if constexpr (sizeof(wchar_t) == 4) {
    for (std::uint32_t unit : {0x80000035u, 0xFFFFFF35u, 0x80000020u, 0xFFFFFFFFu}) {
      std::wstring s = L"5";
      s.push_back(static_cast<wchar_t>(unit));
      EXPECT_EQ(text::parseInt64(s), std::nullopt) << std::hex << unit;
      EXPECT_EQ(text::trim(s), s) << std::hex << unit;
    }
  }
  std::wstring fullWidth = L"\uFF15";  // FULLWIDTH DIGIT FIVE
  EXPECT_EQ(text::parseInt64(fullWidth), std::nullopt);
}

TEST(Text, Utf16InBothByteOrders) {
  // The length is passed because the text holds zero bytes, which would otherwise end it at the
  // first one. D83D DE00 is a surrogate pair and becomes one character; D800 is followed by z, so
  // it alone is replaced.
  const std::string le("a\0\xE9\0\x3D\xD8\x00\xDE\0\xD8z\0", 12);  // a é 😀 unpaired z
  const std::string be("\0a\0\xE9\xD8\x3D\xDE\x00\xD8\0\0z", 12);
  const std::wstring expected = L"a\u00E9\U0001F600\uFFFDz";
  EXPECT_EQ(text::fromUtf16(le, false), expected);
  EXPECT_EQ(text::fromUtf16(be, true), expected);
  EXPECT_EQ(text::fromUtf16(std::string("a\0b", 3), false), L"a\uFFFD");  // a cut-off unit
  EXPECT_TRUE(text::isUtf8("a\xC3\xA9\xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xE9t\xE9"})
    EXPECT_FALSE(text::isUtf8(bad)) << bad;
}

}  // namespace
