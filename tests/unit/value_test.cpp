// Typed values and their text: what a cell writes must read back, in the user's formats, and
// values without a text are refused instead of overflowing.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "support/locale.h"
#include "support/text.h"
#include "support/value.h"

namespace {

class PictureLocale final : public TFixedLocale {
 public:
  PictureLocale(wchar_t decimal, std::wstring date, std::wstring time)
      : decimal_(decimal), date_(std::move(date)), time_(std::move(time)) {}
  wchar_t DecimalSeparator() const override { return decimal_; }
  std::wstring ShortDateFormat() const override { return date_; }
  std::wstring LongTimeFormat() const override { return time_; }

 private:
  wchar_t decimal_;
  std::wstring date_, time_;
};

TEST(Values, DateTimesOutsideTheCalendarAreRefused) {
  const TFixedLocale locale;
  for (double v : {1e300, -1e300, 1e19, -1e19, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(), 2958466.0, -693594.0}) {
    EXPECT_THROW(value::formatDateTime(TDateTime{v}, locale), EConvertError) << v;
    EXPECT_THROW(value::toText(TDateTime{v}, locale), EConvertError) << v;
    int y = 0, m = 0, d = 0;
    EXPECT_THROW(value::decodeDate(TDateTime{v}, y, m, d), EConvertError) << v;
  }
  // The first and the last day of the calendar still have their text.
  EXPECT_EQ(value::formatDateTime(TDateTime{-693593.0}, locale), L"01.01.0001");
  EXPECT_EQ(value::formatDateTime(TDateTime{2958465.5}, locale), L"31.12.9999 12:00:00");
}

TEST(Values, FloatsReadBackFromTheirText) {
  const PictureLocale comma(L',', L"dd.MM.yyyy", L"HH:mm:ss");
  for (double d : {DBL_MAX, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, 0.1 + 0.2, 1e15, 1e-5,
                   123456789012345678.0}) {
    const std::wstring t = value::formatFloat(d, comma);
    const auto back = value::parseFloat(std::wstring_view(t), comma);
    ASSERT_TRUE(back) << text::toUtf8(t);
    EXPECT_LE(std::fabs(*back - d), std::fabs(d) * 1e-14) << text::toUtf8(t);
    EXPECT_EQ(value::formatFloat(*back, comma), t);
  }
  EXPECT_EQ(value::formatFloat(DBL_MAX, comma), L"1,79769313486231E308");
  // Texts longer than a short buffer: many digits, many zeros, a long exponent.
  const std::wstring longTexts[] = {L"0," + std::wstring(80, L'0') + L"15",
                                    L"1" + std::wstring(70, L'0'),
                                    L"2,5E" + std::wstring(70, L'0') + L"3"};
  const double expected[] = {1.5e-81, 1e70, 2500};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(value::parseFloat(std::wstring_view(longTexts[i]), comma), expected[i]) << i;
    EXPECT_EQ(value::parseFloat(std::string_view(text::toUtf8(longTexts[i])), comma), expected[i]);
  }
}

TEST(Values, IntegersDoNotWrapPast64Bits) {
  // Twenty digits: the product before the range check used to wrap into a valid number.
  for (const char* t : {"44444444444444444408", "18446744073709551616", "99999999999999999999"})
    EXPECT_EQ(value::parseInteger(std::string_view(t)), std::nullopt) << t;
  EXPECT_EQ(value::parseInteger(std::string_view("9223372036854775807")), INT64_MAX);
}

// The pictures as Windows gives them for Slovak, Hungarian, Finnish, Korean, Bulgarian,
// Latvian, Arabic and American English.
TEST(Values, DatesReadBackInTheLocalesOwnPictures) {
  struct Case {
    const wchar_t* date;
    const wchar_t* time;
    const wchar_t* shown;  // 5 March 2024, 13:45:07
  } cases[] = {
      {L"d. M. yyyy", L"H:mm:ss", L"5. 3. 2024 13:45:07"},
      {L"yyyy. MM. dd.", L"H:mm:ss", L"2024. 03. 05. 13:45:07"},
      {L"d.M.yyyy", L"H.mm.ss", L"5.3.2024 13.45.07"},
      {L"yyyy. M. d.", L"tt h:mm:ss", L"2024. 3. 5. PM 1:45:07"},
      {L"d.MM.yyyy '\u0433'.", L"H:mm:ss '\u0447'.", L"5.03.2024 \u0433. 13:45:07 \u0447."},
      {L"d.MM.yyyy.", L"HH:mm:ss", L"5.03.2024. 13:45:07"},
      {L"d\u200f/M\u200f/yyyy", L"h:mm:ss tt", L"5\u200f/3\u200f/2024 1:45:07 PM"},
      {L"M/d/yyyy", L"h:mm:ss tt", L"3/5/2024 1:45:07 PM"},
  };
  const TDateTime dt{value::encodeDate(2024, 3, 5)->value + (13 * 3600 + 45 * 60 + 7) / 86400.0};
  for (const auto& c : cases) {
    const PictureLocale locale(L',', c.date, c.time);
    EXPECT_EQ(value::formatDateTime(dt, locale), c.shown);
    const auto back = value::parseDateTime(c.shown, locale);
    ASSERT_TRUE(back) << text::toUtf8(c.shown);
    EXPECT_NEAR(back->value, dt.value, 1e-9) << text::toUtf8(c.shown);
    // The date alone, and a time typed without seconds.
    EXPECT_EQ(
        value::parseDateTime(value::formatDateTime(*value::encodeDate(2024, 3, 5), locale), locale),
        value::encodeDate(2024, 3, 5))
        << text::toUtf8(c.date);
  }
  const PictureLocale finnish(L',', L"d.M.yyyy", L"H.mm.ss");
  EXPECT_NEAR(value::parseDateTime(L"13.45", finnish)->value, (13 * 60 + 45) / 1440.0, 1e-12);
  EXPECT_NEAR(value::parseDateTime(L"13.45.30", finnish)->value, 49530 / 86400.0, 1e-12);
  EXPECT_NEAR(value::parseDateTime(L"13.05.09", finnish)->value, 47109 / 86400.0, 1e-12);
  EXPECT_EQ(value::parseDateTime(L"13.05.2024", finnish), value::encodeDate(2024, 5, 13));
  EXPECT_EQ(value::parseDateTime(L"5.3.24", finnish), value::encodeDate(2024, 3, 5));
  EXPECT_EQ(value::parseDateTime(L"5.3", TFixedLocale()), std::nullopt);
  EXPECT_EQ(value::parseDateTime(L"5.3.2024 xy 13:45", TFixedLocale()), std::nullopt);
}

TEST(Values, ATimeShownAsMidnightIsLeftOut) {
  // Under a second, or under a minute where the picture shows no seconds: the text must not
  // show a time that reads back as a date without one.
  const TDateTime morning{value::encodeDate(2024, 3, 5)->value + 0.4 / 86400};
  EXPECT_EQ(value::formatDateTime(morning, TFixedLocale()), L"05.03.2024");
  const PictureLocale minutes(L'.', L"yyyy/MM/dd", L"hh:mm t");
  const TDateTime early{value::encodeDate(2024, 3, 5)->value + 30 / 86400.0};
  EXPECT_EQ(value::formatDateTime(early, minutes), L"2024/03/05");
  EXPECT_EQ(value::formatDateTime(TDateTime{early.value + 60 / 86400.0}, minutes),
            L"2024/03/05 12:01 A");
}

}  // namespace
