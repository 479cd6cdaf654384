// Text forms of typed values and the readings of cell text as numbers and dates.
#include "support/value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "support/locale.h"
#include "support/text.h"

namespace value {

namespace {

constexpr double kMsPerDay = 86400000.0;

bool isDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

std::wstring ascii(const char* s) {
  std::wstring out;
  for (; *s; ++s)
    out.push_back(static_cast<wchar_t>(*s));
  return out;
}

std::wstring padded(int v, int width) {
  std::wstring s = text::fromInt(v);
  while (static_cast<int>(s.size()) < width)
    s.insert(s.begin(), L'0');
  return s;
}

long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;  // days since 1970-01-01
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

const long long kEpochShift = daysFromCivil(1899, 12, 30);
// 1 January of year 1 and the day after 31 December 9999: the calendar the text forms know.
const double kFirstDay = static_cast<double>(daysFromCivil(1, 1, 1) - kEpochShift);
const double kDayAfterLast = static_cast<double>(daysFromCivil(10000, 1, 1) - kEpochShift);

int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// Splits a date-time into whole days and milliseconds of the day. A value outside the calendar
// (or not a number) has no date: converting it to an integer would overflow.
void split(TDateTime dt, long long& days, long long& ms) {
  if (!(dt.value > kFirstDay - 1 && dt.value < kDayAfterLast))
    throw EConvertError("the date-time is outside years 1 to 9999");
  double whole = std::trunc(dt.value);
  double frac = std::fabs(dt.value - whole);
  days = static_cast<long long>(whole);
  ms = std::llround(frac * kMsPerDay);
  if (ms >= static_cast<long long>(kMsPerDay)) ms = static_cast<long long>(kMsPerDay) - 1;
}

std::wstring formatPicture(const std::wstring& picture, TDateTime dt) {
  static const char* kMonths[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
  long long days = 0, ms = 0;
  split(dt, days, ms);
  int y = 0, mo = 0, d = 0;
  civilFromDays(days + kEpochShift, y, mo, d);
  const int hour = static_cast<int>(ms / 3600000);
  const int minute = static_cast<int>(ms / 60000 % 60);
  const int second = static_cast<int>(ms / 1000 % 60);
  std::wstring out;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c)
      ++run;
    switch (c) {
      case L'd':
        out += padded(d, run >= 2 ? 2 : 1);
        break;
      case L'M':
        if (run >= 3) {
          std::wstring name = ascii(kMonths[mo - 1]);
          out += run == 3 ? name.substr(0, 3) : name;
        } else {
          out += padded(mo, static_cast<int>(run));
        }
        break;
      case L'y':
        out += run >= 3 ? padded(y, 4) : padded(y % 100, run == 2 ? 2 : 1);
        break;
      case L'H':
        out += padded(hour, run >= 2 ? 2 : 1);
        break;
      case L'h':
        out += padded(hour % 12 == 0 ? 12 : hour % 12, run >= 2 ? 2 : 1);
        break;
      case L'm':
        out += padded(minute, run >= 2 ? 2 : 1);
        break;
      case L's':
        out += padded(second, run >= 2 ? 2 : 1);
        break;
      case L't':
        out += run >= 2 ? (hour < 12 ? L"AM" : L"PM") : (hour < 12 ? L"A" : L"P");
        break;
      case L'\'': {
        std::size_t end = picture.find(L'\'', i + 1);
        if (end == std::wstring::npos) end = picture.size();
        out += picture.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

// The order of year, month and day in a date picture: a string such as "dmy".
std::string fieldOrder(const std::wstring& picture) {
  std::string order;
  bool quoted = false;
  for (wchar_t c : picture) {
    if (c == L'\'') quoted = !quoted;
    if (quoted) continue;
    char f = c == L'd' ? 'd' : c == L'M' ? 'm' : c == L'y' ? 'y' : 0;
    if (f != 0 && order.find(f) == std::string::npos) order.push_back(f);
  }
  return order.size() == 3 ? order : "dmy";
}

// The texts that stand for the morning and the afternoon, in any case: 0 for the morning, 12
// for the afternoon, -1 for other text.
int designator(std::wstring_view word) {
  const std::wstring w = text::foldCase(word);
  if (w == L"am" || w == L"a") return 0;
  if (w == L"pm" || w == L"p") return 12;
  return -1;
}

bool isBlankOrSpace(wchar_t c) {
  return static_cast<std::uint32_t>(c) <= 32 || c == L'\u00A0' || c == L'\u202F';
}

// The characters a date or time text may hold between its numbers: blanks, common
// punctuation, and every literal of the locale's pictures (such as the "г" of "d.MM.yyyy 'г'."
// or the right-to-left marks of Arabic dates).
class Fillers {
 public:
  Fillers(const std::wstring& datePicture, const std::wstring& timePicture) {
    for (const std::wstring* picture : {&datePicture, &timePicture}) {
      bool quoted = false;
      for (wchar_t c : *picture) {
        if (c == L'\'') {
          quoted = !quoted;
        } else if (quoted || std::wstring_view(L"dMyHhmst").find(c) == std::wstring_view::npos) {
          extra_.push_back(c);
        }
      }
    }
  }
  bool allowed(wchar_t c) const {
    return isBlankOrSpace(c) || std::wstring_view(L".:/-,").find(c) != std::wstring_view::npos ||
           extra_.find(c) != std::wstring::npos;
  }

 private:
  std::wstring extra_;
};

// The character the time picture puts after the hours (':' when it has none).
wchar_t timeSeparator(const std::wstring& picture) {
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const wchar_t c = picture[i];
    if (c == L'\'') quoted = !quoted;
    if (quoted || (c != L'H' && c != L'h')) continue;
    while (i < picture.size() && (picture[i] == L'H' || picture[i] == L'h'))
      ++i;
    if (i < picture.size() && !isBlankOrSpace(picture[i]) && picture[i] != L'\'' &&
        std::wstring_view(L"dMyHhmst").find(picture[i]) == std::wstring_view::npos)
      return picture[i];
    break;
  }
  return L':';
}

// A date or time text taken apart: its numbers, and what stands between them.
struct Pieces {
  std::vector<int> numbers;
  std::vector<int> digits;
  std::vector<std::wstring> separators;  // one more than numbers: before, between, after
  int half = -1;                         // designator: -1 none, 0 morning, 12 afternoon
};

// False for text that is not made of numbers, fillers and at most one designator.
bool takeApart(std::wstring_view t, const Fillers& fillers, Pieces& p) {
  std::size_t i = 0;
  for (;;) {
    const std::size_t from = i;
    while (i < t.size() && !isDigit(t[i]))
      ++i;
    std::wstring_view sep = t.substr(from, i - from);
    // Words of the separator that are not fillers must be the one designator.
    for (std::size_t w = 0; w < sep.size();) {
      if (fillers.allowed(sep[w])) {
        ++w;
        continue;
      }
      std::size_t end = w;
      while (end < sep.size() && !isBlankOrSpace(sep[end]))
        ++end;
      const int half = designator(sep.substr(w, end - w));
      if (half < 0 || p.half >= 0) return false;
      p.half = half;
      w = end;
    }
    p.separators.emplace_back(sep);
    if (i == t.size()) return true;
    long long acc = 0;
    int n = 0;
    while (i < t.size() && isDigit(t[i])) {
      if (++n > 9) return false;
      acc = acc * 10 + (t[i] - L'0');
      ++i;
    }
    p.numbers.push_back(static_cast<int>(acc));
    p.digits.push_back(n);
  }
}

// Hours, minutes and maybe seconds from numbers[first...].
bool timeOf(const Pieces& p, std::size_t first, long long& ms) {
  const std::size_t count = p.numbers.size() - first;
  if (count != 2 && count != 3) return false;
  int h = p.numbers[first];
  const int m = p.numbers[first + 1];
  const int sec = count == 3 ? p.numbers[first + 2] : 0;
  if (p.half >= 0) {
    if (h < 1 || h > 12) return false;
    h = h % 12 + p.half;
  }
  if (h > 23 || m > 59 || sec > 59) return false;
  ms = ((h * 60LL + m) * 60 + sec) * 1000;
  return true;
}

TDateTime combine(long long days, long long ms) {
  double t = static_cast<double>(ms) / kMsPerDay;
  return TDateTime{days >= 0 ? days + t : days - t};
}

}  // namespace

std::wstring formatFloat(double d, const TLocale& locale) {
  if (std::isnan(d)) return L"NAN";
  if (std::isinf(d)) return d < 0 ? L"-INF" : L"INF";
  if (d == 0) return L"0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", d);  // 15 significant digits
  if (std::isinf(std::strtod(buf, nullptr))) {
    // Rounded to 15 digits the largest values pass the largest double, and their text would
    // read back as out of range: those are cut to 15 digits instead.
    std::snprintf(buf, sizeof buf, "%.17e", d);
    char* e = std::strchr(buf, 'e');
    std::memmove(buf + (buf[0] == '-' ? 17 : 16), e, std::strlen(e) + 1);
  }
  std::string s(buf);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const auto e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  std::wstring out = negative ? L"-" : L"";
  const wchar_t sep = locale.DecimalSeparator();
  if (exponent < -5 || exponent >= 15) {
    out += static_cast<wchar_t>(digits[0]);
    if (digits.size() > 1) {
      out += sep;
      out += ascii(digits.c_str() + 1);
    }
    out += L"E" + text::fromInt(exponent);
  } else if (exponent < 0) {
    out += L"0";
    out += sep;
    out.append(static_cast<std::size_t>(-exponent - 1), L'0');
    out += ascii(digits.c_str());
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    while (digits.size() < whole)
      digits.push_back('0');
    out += ascii(digits.substr(0, whole).c_str());
    if (digits.size() > whole) {
      out += sep;
      out += ascii(digits.c_str() + whole);
    }
  }
  return out;
}

std::wstring formatDateTime(TDateTime dt, const TLocale& locale) {
  long long days = 0, ms = 0;
  split(dt, days, ms);
  std::wstring out = formatPicture(locale.ShortDateFormat(), dt);
  // Left out at midnight as shown: a time the picture writes as midnight (less than a second,
  // or a minute where it shows no seconds) would read back as a date alone, whose text has no
  // time.
  if (ms != 0) {
    const std::wstring time = formatPicture(locale.LongTimeFormat(), dt);
    if (time != formatPicture(locale.LongTimeFormat(), TDateTime{static_cast<double>(days)}))
      out += L" " + time;
  }
  return out;
}

std::wstring toText(const TValue& v, const TLocale& locale) {
  struct Visitor {
    const TLocale& locale;
    std::wstring operator()(std::monostate) const { return {}; }
    std::wstring operator()(bool b) const { return b ? L"True" : L"False"; }
    std::wstring operator()(long long i) const { return text::fromInt(i); }
    std::wstring operator()(unsigned long long u) const { return ascii(std::to_string(u).c_str()); }
    std::wstring operator()(double d) const { return formatFloat(d, locale); }
    std::wstring operator()(TCurrency c) const {
      const unsigned long long mag =
          c.scaled < 0 ? 0ULL - static_cast<unsigned long long>(c.scaled) : c.scaled;
      std::wstring out = c.scaled < 0 ? L"-" : L"";
      out += ascii(std::to_string(mag / 10000).c_str());
      std::wstring frac = padded(static_cast<int>(mag % 10000), 4);
      while (!frac.empty() && frac.back() == L'0')
        frac.pop_back();
      if (!frac.empty()) out += locale.DecimalSeparator() + frac;
      return out;
    }
    std::wstring operator()(TDateTime d) const { return formatDateTime(d, locale); }
    std::wstring operator()(const std::wstring& s) const { return s; }
    std::wstring operator()(const std::string& s) const { return text::fromUtf8(s); }
  };
  return std::visit(Visitor{locale}, v.v);
}

long long toInteger(const TValue& v, const TLocale& locale) {
  auto fromDouble = [](double d) -> long long {
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw EConvertError("number out of range");
    return static_cast<long long>(std::nearbyint(d));
  };
  auto fromText = [&](std::wstring_view s) -> long long {
    if (auto i = text::parseInt64(s)) return *i;
    if (auto d = parseFloat(s, locale)) return fromDouble(*d);
    throw EConvertError("text is not a number");
  };
  switch (v.v.index()) {
    case 1:
      return std::get<bool>(v.v) ? -1 : 0;
    case 2:
      return std::get<long long>(v.v);
    case 3: {
      auto u = std::get<unsigned long long>(v.v);
      if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        throw EConvertError("number out of range");
      return static_cast<long long>(u);
    }
    case 4:
      return fromDouble(std::get<double>(v.v));
    case 5:
      return fromDouble(static_cast<double>(std::get<TCurrency>(v.v).scaled) / 10000.0);
    case 6:
      return fromDouble(std::get<TDateTime>(v.v).value);
    case 7:
      return fromText(std::get<std::wstring>(v.v));
    case 8:
      return fromText(text::fromUtf8(std::get<std::string>(v.v)));
    default:
      throw EConvertError("empty value");
  }
}

namespace {

// Cells are read on every comparison of the unconverted sort, so these avoid allocating and
// read the stored UTF-8 as it is: every character they accept is ASCII.
template <class Char>
std::optional<long long> parseIntegerOf(std::basic_string_view<Char> s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<std::uint32_t>(s[b]) <= 32)
    ++b;
  while (e > b && static_cast<std::uint32_t>(s[e - 1]) <= 32)
    --e;
  if (b == e) return std::nullopt;
  bool negative = false;
  if (s[b] == '-' || s[b] == '+') {
    negative = s[b] == '-';
    if (++b == e) return std::nullopt;
  }
  constexpr unsigned long long kLimit = 9223372036854775808ULL;  // the magnitude of the lowest
  unsigned long long acc = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    const auto digit = static_cast<unsigned>(s[i] - '0');
    // Before the product can wrap: acc * 10 + digit must not pass kLimit.
    if (acc >= kLimit / 10 && (acc > kLimit / 10 || digit > kLimit % 10)) return std::nullopt;
    acc = acc * 10 + digit;
  }
  if (negative) return static_cast<long long>(0ULL - acc);
  if (acc == kLimit) return std::nullopt;
  return static_cast<long long>(acc);
}

// The number's characters for from_chars: in a small buffer, as cells hold short numbers, or
// on the heap for a long text.
class NumberText {
 public:
  void put(char c) {
    if (n_ < sizeof small_) {
      small_[n_++] = c;
      return;
    }
    if (big_.empty()) big_.assign(small_, n_);
    big_.push_back(c);
    ++n_;
  }
  const char* data() const { return big_.empty() ? small_ : big_.data(); }
  std::size_t size() const { return n_; }

 private:
  char small_[64];
  std::size_t n_ = 0;
  std::string big_;
};

template <class Char>
std::optional<double> parseFloatOf(std::basic_string_view<Char> s, wchar_t sep) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<std::uint32_t>(s[b]) <= 32)
    ++b;
  while (e > b && static_cast<std::uint32_t>(s[e - 1]) <= 32)
    --e;
  NumberText buf;
  auto digit = [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
  std::size_t i = b;
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') buf.put('-');
    ++i;
  }
  int mantissaDigits = 0;
  for (; i < e && digit(i); ++i, ++mantissaDigits)
    buf.put(static_cast<char>(s[i]));
  if (i < e && static_cast<wchar_t>(s[i]) == sep) {
    buf.put('.');
    for (++i; i < e && digit(i); ++i, ++mantissaDigits)
      buf.put(static_cast<char>(s[i]));
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    buf.put('e');
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) {
      buf.put(static_cast<char>(s[i]));
      ++i;
    }
    int expDigits = 0;
    for (; i < e && digit(i); ++i, ++expDigits)
      buf.put(static_cast<char>(s[i]));
    if (expDigits == 0) return std::nullopt;
  }
  if (i != e) return std::nullopt;
  double d = 0;
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), d);
  if (ec != std::errc() || ptr != buf.data() + buf.size()) return std::nullopt;
  return d;
}

}  // namespace

std::optional<long long> parseInteger(std::wstring_view s) {
  return parseIntegerOf(s);
}

std::optional<long long> parseInteger(std::string_view utf8) {
  return parseIntegerOf(utf8);
}

std::optional<double> parseFloat(std::wstring_view s, const TLocale& locale) {
  return parseFloatOf(s, locale.DecimalSeparator());
}

std::optional<double> parseFloat(std::string_view utf8, const TLocale& locale) {
  const wchar_t sep = locale.DecimalSeparator();
  // A separator outside ASCII cannot be matched byte by byte.
  if (static_cast<unsigned>(sep) >= 0x80)
    return parseFloatOf(std::wstring_view(text::fromUtf8(utf8)), sep);
  return parseFloatOf(utf8, sep);
}

std::optional<TDateTime> encodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month))
    return std::nullopt;
  return TDateTime{static_cast<double>(daysFromCivil(year, month, day) - kEpochShift)};
}

void decodeDate(TDateTime dt, int& year, int& month, int& day) {
  long long days = 0, ms = 0;
  split(dt, days, ms);
  civilFromDays(days + kEpochShift, year, month, day);
}

std::optional<TDateTime> parseDateTime(std::wstring_view s, const TLocale& locale) {
  const std::wstring datePicture = locale.ShortDateFormat();
  const std::wstring timePicture = locale.LongTimeFormat();
  Pieces p;
  if (!takeApart(text::trim(s), Fillers(datePicture, timePicture), p)) return std::nullopt;
  const std::size_t count = p.numbers.size();
  long long ms = 0;
  // A time alone stands for that time on day 0. It shows by a time separator after its first
  // number, or by a designator; where the time separator is also the date's ("d.M.yyyy" and
  // "H.mm.ss"), a text that is no date is tried as a time.
  const auto timeAlone = [&]() -> std::optional<TDateTime> {
    if (!timeOf(p, 0, ms)) return std::nullopt;
    return combine(0, ms);
  };
  const wchar_t timeSep = timeSeparator(timePicture);
  const bool timeFirst = count >= 2 && (p.separators[1].find(L':') != std::wstring::npos ||
                                        p.separators[1].find(timeSep) != std::wstring::npos);
  if ((timeFirst && p.separators[1].find(L':') != std::wstring::npos) ||
      (p.half >= 0 && count <= 3))
    return timeAlone();
  if (count != 3 && count != 5 && count != 6) return timeFirst ? timeAlone() : std::nullopt;
  // Three numbers after the time separator shared with the date: "13.05.09" has the two-digit
  // minutes and seconds of a time, "5.3.24" and "13.05.2024" are dates.
  if (timeFirst && count == 3 && p.digits[1] == 2 && p.digits[2] == 2) {
    if (auto time = timeAlone()) return time;
  }
  int y = 0, m = 0, d = 0, yDigits = 0;
  const std::string order = fieldOrder(datePicture);
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'y') y = p.numbers[k], yDigits = p.digits[k];
    if (order[k] == 'm') m = p.numbers[k];
    if (order[k] == 'd') d = p.numbers[k];
  }
  if (yDigits <= 2) y += y < 50 ? 2000 : 1900;
  auto date = encodeDate(y, m, d);
  if (date && (count == 3 || timeOf(p, 3, ms)))
    return combine(static_cast<long long>(date->value), ms);
  return timeFirst && count <= 3 ? timeAlone() : std::nullopt;
}

}  // namespace value
