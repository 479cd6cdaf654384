// The user's locale: its sort keys must order texts exactly as its comparison does, since the
// list sorts by keys where compareRows compares pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <random>
#include <tuple>

#include "listview/data/listview.h"
#include "support/locale_win.h"
#include "support/text.h"
#include "support/value.h"
#include "tests/unit/fake_list_control.h"

namespace {

// Case, accents composed and decomposed, ligatures, the hyphen and apostrophe that the
// collation weighs apart from letters, digits, prefixes, an ignorable character, other
// scripts and a character outside the basic plane.
const wchar_t* const kTexts[] = {
    L"",        L"a",        L"A",      L"b",          L"B",        L"ab",     L"aB",
    L"Ab",      L"a b",      L"a-b",    L"ab-",        L"co-op",    L"coop",   L"co'op",
    L"e",       L"E",        L"\u00e9", L"e\u0301",    L"\u00c9",   L"\u00df", L"ss",
    L"\u00e6",  L"ae",       L"\ufb01", L"fi",         L"1",        L"10",     L"2",
    L"\u0416",  L"\u0436",   L"\u4e2d", L"\U0001F600", L"a\u200bb", L"zz",     L"Z",
    L"\u00e0b", L"a\u0300b", L"ab ",    L" ab",        L"-",        L"'",      L"z-",
};

int sign(int v) {
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int compareKeys(const std::string& a, const std::string& b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return sign(c);
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

TEST(UserLocale, SortKeysOrderAsTheComparison) {
  const TLocale& locale = userLocale();
  std::vector<std::string> keys;
  for (const wchar_t* t : kTexts)
    keys.push_back(locale.SortKey(t));
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    EXPECT_EQ(locale.Compare(kTexts[i], kTexts[i]), 0);
    for (std::size_t j = 0; j < std::size(kTexts); ++j) {
      const int c = locale.Compare(kTexts[i], kTexts[j]);
      EXPECT_TRUE(c == -1 || c == 0 || c == 1) << c;
      EXPECT_EQ(compareKeys(keys[i], keys[j]), c)
          << "\"" << kTexts[i] << "\" vs \"" << kTexts[j] << "\"";
    }
  }
  // Appending keeps what is already there.
  std::string appended = "x";
  locale.AppendSortKey(L"ab", appended);
  EXPECT_EQ(appended, "x" + locale.SortKey(L"ab"));
}

TEST(UserLocale, CollationIsLinguisticWithCase) {
  const TLocale& locale = userLocale();
  EXPECT_EQ(locale.Compare(L"a", L"B"), -1);  // code unit order would put B first
  EXPECT_EQ(locale.Compare(L"B", L"a"), 1);
  EXPECT_NE(locale.Compare(L"a", L"A"), 0);
  EXPECT_EQ(locale.Compare(L"\u00e9", L"e\u0301"), 0);  // the same letter, composed or not
  EXPECT_EQ(locale.SortKey(L"\u00e9"), locale.SortKey(L"e\u0301"));
}

// The formats are Windows pictures; the value conversions must read back what they write.
TEST(UserLocale, NumbersAndDatesRoundTripInTheUserFormats) {
  const TLocale& locale = userLocale();
  EXPECT_FALSE(locale.ShortDateFormat().empty());
  EXPECT_FALSE(locale.LongTimeFormat().empty());
  const std::wstring pi = value::formatFloat(3.25, locale);
  EXPECT_NE(pi.find(locale.DecimalSeparator()), std::wstring::npos) << pi;
  EXPECT_EQ(value::parseFloat(std::wstring_view(pi), locale), 3.25);
  for (auto [y, m, d] : {std::tuple{2024, 2, 29}, {1999, 12, 31}, {2001, 1, 2}}) {
    const auto date = value::encodeDate(y, m, d);
    ASSERT_TRUE(date);
    const std::wstring shown = value::formatDateTime(*date, locale);
    EXPECT_EQ(value::parseDateTime(shown, locale), date) << shown;
  }
}

// Locales whose pictures put blanks after the date separator (sk, cs, hu, ko), a '.' between
// hours and minutes (fi), the designator first (ko) or last (en): what is written in each
// reads back, the date alone, with a time, and the time alone.
TEST(UserLocale, EachLocaleReadsBackTheDatesAndTimesItWrites) {
  for (const wchar_t* name : {L"fi-FI", L"sk-SK", L"hu-HU", L"cs-CZ", L"ko-KR", L"de-DE", L"en-US",
                              L"bg-BG", L"ar-SA", L"lv-LV"}) {
    const TUserLocale locale(name);
    const std::string where = text::toUtf8(std::wstring(name) + L": " + locale.ShortDateFormat() +
                                           L" " + locale.LongTimeFormat());
    ASSERT_FALSE(locale.ShortDateFormat().empty()) << where;
    for (auto [y, m, d] : {std::tuple{2024, 2, 29}, {1999, 12, 31}, {2001, 1, 2}}) {
      const TDateTime date = *value::encodeDate(y, m, d);
      for (int seconds : {0, 7, 45 * 60 + 1, 12 * 3600, 13 * 3600 + 5 * 60 + 9, 86399}) {
        const TDateTime dt{date.value + seconds / 86400.0};
        const std::wstring shown = value::formatDateTime(dt, locale);
        const auto back = value::parseDateTime(shown, locale);
        ASSERT_TRUE(back) << where << " | " << text::toUtf8(shown);
        EXPECT_NEAR(back->value, dt.value, 1e-9) << where << " | " << text::toUtf8(shown);
        // The time alone, as the text shows it after the date.
        const std::wstring day = value::formatDateTime(date, locale);
        if (seconds == 0) continue;
        ASSERT_EQ(shown.compare(0, day.size() + 1, day + L" "), 0) << where;
        const auto time = value::parseDateTime(shown.substr(day.size() + 1), locale);
        ASSERT_TRUE(time) << where << " | " << text::toUtf8(shown);
        EXPECT_NEAR(time->value, seconds / 86400.0, 1e-9) << where << " | " << text::toUtf8(shown);
      }
    }
    const std::wstring number = value::formatFloat(-1234.5, locale);
    EXPECT_EQ(value::parseFloat(std::wstring_view(number), locale), -1234.5) << where;
  }
}

// The list's fast sort with the user's keys, against compareRows with the user's comparison.
TEST(UserLocale, ListSortsTextAsCompareRows) {
  ListScene s({L"text"});
  s.lv.SetLocale(&userLocale());
  std::mt19937 rng(7);
  std::vector<std::vector<std::wstring>> rows;
  for (int i = 0; i < 400; ++i)
    rows.push_back({kTexts[rng() % std::size(kTexts)]});
  s.rows(rows);
  for (tsortcmd direction : {sAsc, sDesc}) {
    s.lv.sort(false, 0, direction);
    std::vector<tRow*> reference = s.lv.orignRows.fRows;
    std::stable_sort(reference.begin(), reference.end(),
                     [&](const tRow* a, const tRow* b) { return s.lv.compareRows(a, b) < 0; });
    EXPECT_EQ(s.lv.sortRows.fRows, reference) << direction;
  }
}

TEST(UserLocale, LowerCaseIsTheLocalesAndEveryTextKeepsItsLength) {
  const TUserLocale locale(L"en-US");
  std::wstring out = L"kept ";
  locale.AppendLower(L"\u00c4PFEL Stra\u00dfe \u0416\u0418\u0412 \u03a9 ABC-1", out);
  EXPECT_EQ(out, L"kept \u00e4pfel stra\u00dfe \u0436\u0438\u0432 \u03c9 abc-1");
  for (const wchar_t* text : kTexts) {
    std::wstring lower;
    locale.AppendLower(text, lower);
    EXPECT_EQ(lower.size(), std::wcslen(text)) << testing::PrintToString(std::wstring(text));
  }
}
