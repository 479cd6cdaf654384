// The typed value a cell is written with and read as, and the conversions between such values
// and cell text that follow the user's locale: numbers, dates and Booleans.
#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

class TLocale;

// A fixed-point amount with four decimals, kept as value x 10000.
struct TCurrency {
  long long scaled = 0;
  bool operator==(const TCurrency&) const = default;
};

// Days since 30 December 1899; the fraction is the time of day. Days before that date are
// negative while the fraction still counts forward from midnight (-1.25 is 29 December 1899,
// 6:00), the platform's own convention.
struct TDateTime {
  double value = 0;
  bool operator==(const TDateTime&) const = default;
};

// A value that cannot be converted to the type asked for.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Empty, Boolean, signed or unsigned integer, floating point, currency, date-time, wide or
// 8-bit (UTF-8) text.
struct TValue {
  using Data = std::variant<std::monostate, bool, long long, unsigned long long, double, TCurrency,
                            TDateTime, std::wstring, std::string>;
  Data v;

  TValue() = default;
  TValue(bool b) : v(b) {}
  template <std::signed_integral T>
  TValue(T i) : v(static_cast<long long>(i)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) TValue(T u) : v(static_cast<unsigned long long>(u)) {}
  TValue(float f) : v(static_cast<double>(f)) {}
  TValue(double d) : v(d) {}
  TValue(TCurrency c) : v(c) {}
  TValue(TDateTime d) : v(d) {}
  TValue(const wchar_t* s) : v(std::wstring(s)) {}
  TValue(std::wstring s) : v(std::move(s)) {}
  TValue(const char* s) : v(std::string(s)) {}
  TValue(std::string s) : v(std::move(s)) {}

  bool operator==(const TValue&) const = default;
};

namespace value {

// The value's own text form: decimal integers, general floating point with up to 15
// significant digits, currency with up to four decimals, the short date and long time (the time
// left out at midnight), "True" / "False", and text unchanged. EConvertError for a date-time
// outside the calendar.
std::wstring toText(const TValue& v, const TLocale& locale);

// The value as an integer; fractions are rounded half to even. Throws EConvertError for empty
// values and text that is not a number.
long long toInteger(const TValue& v, const TLocale& locale);

// Readings of cell text, nullopt when the text does not convert. Blanks around the text are
// allowed; integers must fit in 64 bits. Dates are read in the order of the locale's short
// date picture, with or without a time, and a time alone; between the numbers may stand
// blanks, punctuation, the pictures' own literals and one designator (AM, PM, A, P).
std::optional<long long> parseInteger(std::wstring_view s);
std::optional<long long> parseInteger(std::string_view utf8);
std::optional<double> parseFloat(std::wstring_view s, const TLocale& locale);
std::optional<double> parseFloat(std::string_view utf8, const TLocale& locale);
std::optional<TDateTime> parseDateTime(std::wstring_view s, const TLocale& locale);

// Reads back as a value that writes the same text; a finite value reads back within the
// precision of 15 digits.
std::wstring formatFloat(double d, const TLocale& locale);
// Throws EConvertError for a value outside years 1 to 9999 (or not a number), which has no
// date to show.
std::wstring formatDateTime(TDateTime dt, const TLocale& locale);

// Calendar conversion, proleptic Gregorian; nullopt for dates outside years 1 to 9999, and
// EConvertError from decodeDate for such a value.
std::optional<TDateTime> encodeDate(int year, int month, int day);
void decodeDate(TDateTime dt, int& year, int& month, int& day);

}  // namespace value
