// Text forms of typed values and the readings of cell text as numbers and dates.
#include "support/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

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

int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// Splits a date-time into whole days and milliseconds of the day.
void split(TDateTime dt, long long& days, long long& ms) {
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

struct Scanner {
  std::wstring_view s;
  std::size_t pos = 0;
  bool end() const { return pos >= s.size(); }
  bool number(int& v, int& digits) {
    digits = 0;
    long long acc = 0;
    while (!end() && isDigit(s[pos]) && digits < 9) {
      acc = acc * 10 + (s[pos] - L'0');
      ++pos, ++digits;
    }
    if (digits == 0 || (!end() && isDigit(s[pos]))) return false;
    v = static_cast<int>(acc);
    return true;
  }
  void spaces() {
    while (!end() && s[pos] == L' ')
      ++pos;
  }
  bool separator() {  // one or more characters that are neither digits nor blanks
    std::size_t start = pos;
    while (!end() && !isDigit(s[pos]) && s[pos] != L' ')
      ++pos;
    return pos > start;
  }
};

// "AM" or "PM" (or "A" or "P", as a one-letter picture writes them), in any case, followed by
// the end or a blank or digit: 0 for the morning, 12 for the afternoon, -1 when there is none.
int designator(Scanner& sc) {
  std::size_t end = sc.pos;
  while (end < sc.s.size() && sc.s[end] != L' ' && !isDigit(sc.s[end]))
    ++end;
  const std::wstring word = text::foldCase(sc.s.substr(sc.pos, end - sc.pos));
  if (word != L"am" && word != L"pm" && word != L"a" && word != L"p") return -1;
  sc.pos = end;
  return word[0] == L'p' ? 12 : 0;
}

bool parseTime(Scanner& sc, long long& ms) {
  int h = 0, m = 0, sec = 0, digits = 0;
  // Some locales write the designator before the time ("tt h:mm:ss").
  int half = designator(sc);
  sc.spaces();
  if (!sc.number(h, digits)) return false;
  if (sc.end() || sc.s[sc.pos] != L':') return false;
  ++sc.pos;
  if (!sc.number(m, digits)) return false;
  if (!sc.end() && sc.s[sc.pos] == L':') {
    ++sc.pos;
    if (!sc.number(sec, digits)) return false;
  }
  sc.spaces();
  if (half < 0 && !sc.end()) {
    half = designator(sc);
    if (half < 0) return false;
  }
  if (half >= 0) {
    if (h < 1 || h > 12) return false;
    h = h % 12 + half;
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
  if (ms != 0) out += L" " + formatPicture(locale.LongTimeFormat(), dt);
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
std::optional<int> parseIntegerOf(std::basic_string_view<Char> s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned>(s[b]) <= 32)
    ++b;
  while (e > b && static_cast<unsigned>(s[e - 1]) <= 32)
    --e;
  if (b == e) return std::nullopt;
  bool negative = false;
  if (s[b] == '-' || s[b] == '+') {
    negative = s[b] == '-';
    if (++b == e) return std::nullopt;
  }
  long long acc = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    acc = acc * 10 + (s[i] - '0');
    if (acc > 2147483648LL) return std::nullopt;
  }
  if (negative) acc = -acc;
  if (acc > 2147483647LL) return std::nullopt;
  return static_cast<int>(acc);
}

template <class Char>
std::optional<double> parseFloatOf(std::basic_string_view<Char> s, wchar_t sep) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned>(s[b]) <= 32)
    ++b;
  while (e > b && static_cast<unsigned>(s[e - 1]) <= 32)
    --e;
  char buf[64];
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 >= sizeof buf) return false;
    buf[n++] = c;
    return true;
  };
  auto digit = [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
  std::size_t i = b;
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') put('-');
    ++i;
  }
  int mantissaDigits = 0;
  for (; i < e && digit(i); ++i, ++mantissaDigits)
    if (!put(static_cast<char>(s[i]))) return std::nullopt;
  if (i < e && static_cast<wchar_t>(s[i]) == sep) {
    if (!put('.')) return std::nullopt;
    for (++i; i < e && digit(i); ++i, ++mantissaDigits)
      if (!put(static_cast<char>(s[i]))) return std::nullopt;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    put('e');
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) {
      if (!put(static_cast<char>(s[i]))) return std::nullopt;
      ++i;
    }
    int expDigits = 0;
    for (; i < e && digit(i); ++i, ++expDigits)
      if (!put(static_cast<char>(s[i]))) return std::nullopt;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != e) return std::nullopt;
  double d = 0;
  auto [ptr, ec] = std::from_chars(buf, buf + n, d);
  if (ec != std::errc() || ptr != buf + n) return std::nullopt;
  return d;
}

}  // namespace

std::optional<int> parseInteger(std::wstring_view s) {
  return parseIntegerOf(s);
}

std::optional<int> parseInteger(std::string_view utf8) {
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
  std::wstring t = text::trim(s);
  Scanner sc{t};
  long long ms = 0;
  // A time alone stands for that time on day 0.
  if (t.find(L':') != std::wstring::npos) {
    Scanner probe{t};
    const bool designatorFirst = designator(probe) >= 0;
    std::size_t firstSep = 0;
    while (firstSep < t.size() && isDigit(t[firstSep]))
      ++firstSep;
    if (designatorFirst || (firstSep < t.size() && t[firstSep] == L':')) {
      if (!parseTime(sc, ms) || !sc.end()) return std::nullopt;
      return combine(0, ms);
    }
  }
  int fields[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !sc.separator()) return std::nullopt;
    if (!sc.number(fields[k], digits[k])) return std::nullopt;
  }
  int y = 0, m = 0, d = 0, yDigits = 0;
  const std::string order = fieldOrder(locale.ShortDateFormat());
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'y') y = fields[k], yDigits = digits[k];
    if (order[k] == 'm') m = fields[k];
    if (order[k] == 'd') d = fields[k];
  }
  if (yDigits <= 2) y += y < 50 ? 2000 : 1900;
  // A trailing date separator (as in "1. 2. 2024.") is allowed before the time.
  sc.separator();
  sc.spaces();
  if (!sc.end() && (!parseTime(sc, ms) || !sc.end())) return std::nullopt;
  auto date = encodeDate(y, m, d);
  if (!date) return std::nullopt;
  return combine(static_cast<long long>(date->value), ms);
}

}  // namespace value
