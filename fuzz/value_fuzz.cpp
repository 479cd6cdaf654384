// The typed value conversions, in the pictures real locales use: text that reads as a value
// writes a text that reads back as the same value, and every value either writes such a text
// or is refused with EConvertError. Integers read in 64 bits, the same as text::parseInt64.
#include <cmath>

#include "fuzz/fuzz_input.h"
#include "support/locale.h"
#include "support/text.h"
#include "support/value.h"

namespace {

struct Pictures {
  wchar_t decimal;
  const wchar_t* date;
  const wchar_t* time;
};

// As Windows gives them for fi, sk, hu, cs, ko, de, en, ja, bg, lv, ar and en-ZA, and the
// fixed locale's.
const Pictures kLocales[] = {
    {L'.', L"dd.MM.yyyy", L"HH:mm:ss"},
    {L',', L"d.M.yyyy", L"H.mm.ss"},
    {L',', L"d. M. yyyy", L"H:mm:ss"},
    {L',', L"yyyy. MM. dd.", L"H:mm:ss"},
    {L'.', L"yyyy. M. d.", L"tt h:mm:ss"},
    {L',', L"dd.MM.yyyy", L"HH:mm:ss"},
    {L'.', L"M/d/yyyy", L"h:mm:ss tt"},
    {L'.', L"yyyy/M/d", L"H:mm:ss"},
    {L',', L"d.MM.yyyy '\u0433'.", L"H:mm:ss '\u0447'."},
    {L',', L"d.MM.yyyy.", L"HH:mm:ss"},
    {L'.', L"d\u200f/M\u200f/yyyy", L"h:mm:ss tt"},
    {L',', L"yyyy/MM/dd", L"hh:mm t"},
};

class PictureLocale final : public TFixedLocale {
 public:
  explicit PictureLocale(const Pictures& p) : p_(p) {}
  wchar_t DecimalSeparator() const override { return p_.decimal; }
  std::wstring ShortDateFormat() const override { return p_.date; }
  std::wstring LongTimeFormat() const override { return p_.time; }

 private:
  const Pictures& p_;
};

void checkFloat(double d, const TLocale& locale) {
  const std::wstring t = value::formatFloat(d, locale);
  if (!std::isfinite(d)) return;
  const auto back = value::parseFloat(std::wstring_view(t), locale);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(std::fabs(*back - d) <= std::fabs(d) * 1e-14);
  FUZZ_CHECK(value::formatFloat(*back, locale) == t);
  FUZZ_CHECK(value::parseFloat(std::string_view(text::toUtf8(t)), locale) == back);
}

void checkDate(TDateTime dt, const TLocale& locale) {
  std::wstring t;
  try {
    t = value::formatDateTime(dt, locale);
  } catch (const EConvertError&) {
    // Only values outside years 1 to 9999 have no text.
    FUZZ_CHECK(!(dt.value >= -693593.0 && dt.value < 2958466.0));
    return;
  }
  const auto back = value::parseDateTime(t, locale);
  FUZZ_CHECK(back.has_value());
  // The same day, and the same time within what the picture shows (the fraction counts
  // forward from midnight also before 1899, so -0.25 and 0.25 are the same time of one day).
  const double day = std::trunc(dt.value);
  FUZZ_CHECK(std::trunc(back->value) == day);
  FUZZ_CHECK(std::fabs(std::fabs(back->value - day) - std::fabs(dt.value - day)) < 61.0 / 86400);
  FUZZ_CHECK(value::formatDateTime(*back, locale) == t);
}

// Text from a small alphabet of what numbers and dates are made of.
std::wstring numberText(FuzzInput& in) {
  return in.pick(L"0123456789012345678901234567890.,:/-+eE \u00a0AMPMapt\u200f\u0433x", 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const PictureLocale locale(kLocales[in.byte() % std::size(kLocales)]);
  switch (in.byte() % 6) {
    case 0: {  // integers
      const std::wstring t = numberText(in);
      const auto v = value::parseInteger(std::wstring_view(t));
      FUZZ_CHECK(v == text::parseInt64(t));
      FUZZ_CHECK(value::parseInteger(std::string_view(text::toUtf8(t))) == v);
      if (v) FUZZ_CHECK(value::parseInteger(value::toText(*v, locale)) == v);
      try {
        const long long i = value::toInteger(TValue(t), locale);
        if (v) FUZZ_CHECK(i == *v);
      } catch (const EConvertError&) {
        FUZZ_CHECK(!v);
      }
      break;
    }
    case 1: {  // number texts
      const std::wstring t = numberText(in);
      const auto d = value::parseFloat(std::wstring_view(t), locale);
      FUZZ_CHECK(value::parseFloat(std::string_view(text::toUtf8(t)), locale) == d);
      if (d) checkFloat(*d, locale);
      break;
    }
    case 2:  // every double
      checkFloat(in.real(), locale);
      break;
    case 3: {  // date texts
      const std::wstring t = numberText(in);
      if (const auto dt = value::parseDateTime(t, locale)) checkDate(*dt, locale);
      break;
    }
    case 4: {  // date-times near and inside the calendar, and any double
      const std::uint8_t kind = in.byte() % 3;
      double v = in.real();
      if (kind == 0) v = std::fmod(v, 3.7e6);
      if (kind == 1) v = static_cast<double>(in.integer<std::int32_t>() % 4000000) / 8.0;
      checkDate(TDateTime{v}, locale);
      break;
    }
    default: {  // any value's text, and its integer
      TValue v;
      switch (in.byte() % 6) {
        case 0:
          v = TValue(in.integer<long long>());
          break;
        case 1:
          v = TValue(in.integer<unsigned long long>());
          break;
        case 2:
          v = TValue(TCurrency{in.integer<long long>()});
          break;
        case 3:
          v = TValue(TDateTime{in.real()});
          break;
        case 4:
          v = TValue(in.real());
          break;
        default:
          v = TValue(numberText(in));
          break;
      }
      try {
        (void)value::toText(v, locale);
      } catch (const EConvertError&) {
        FUZZ_CHECK(v.v.index() == 6);  // only a date-time outside the calendar
      }
      try {
        (void)value::toInteger(v, locale);
      } catch (const EConvertError&) {
      }
      break;
    }
  }
  return 0;
}
