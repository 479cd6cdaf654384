// The user's locale from Windows.
#include "support/locale_win.h"

#include <windows.h>

#include <climits>

namespace {

std::wstring localeInfo(const wchar_t* locale, LCTYPE type) {
  const int n = GetLocaleInfoEx(locale, type, nullptr, 0);
  if (n <= 1) return {};
  std::wstring value(static_cast<std::size_t>(n), L'\0');
  if (GetLocaleInfoEx(locale, type, value.data(), n) <= 0) return {};
  value.resize(static_cast<std::size_t>(n - 1));
  return value;
}

int lengthOf(std::wstring_view s) {
  return s.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.size());
}

}  // namespace

TUserLocale::TUserLocale(std::wstring localeName) : name_(std::move(localeName)) {
  // A fact the system cannot tell keeps the fixed locale's value.
  const std::wstring decimal = localeInfo(name(), LOCALE_SDECIMAL);
  if (!decimal.empty()) decimal_ = decimal[0];
  if (std::wstring s = localeInfo(name(), LOCALE_SSHORTDATE); !s.empty()) shortDate_ = s;
  if (std::wstring s = localeInfo(name(), LOCALE_STIMEFORMAT); !s.empty()) longTime_ = s;
}

int TUserLocale::Compare(std::wstring_view a, std::wstring_view b) const {
  const int r =
      CompareStringEx(name(), 0, a.data(), lengthOf(a), b.data(), lengthOf(b), nullptr, nullptr, 0);
  if (r != 0) return r - CSTR_EQUAL;
  // Only invalid arguments make the call fail; the code unit order is then the best there is.
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void TUserLocale::AppendSortKey(std::wstring_view s, std::string& out) const {
  // An empty text has a key too (of empty weights); a length of 0 would be refused.
  const wchar_t* src = s.empty() ? L"" : s.data();
  const int length = s.empty() ? -1 : lengthOf(s);
  const int n = LCMapStringEx(name(), LCMAP_SORTKEY, src, length, nullptr, 0, nullptr, nullptr, 0);
  if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    const int written =
        LCMapStringEx(name(), LCMAP_SORTKEY, src, length, reinterpret_cast<LPWSTR>(out.data() + at),
                      n, nullptr, nullptr, 0);
    if (written > 0) {
      out.resize(at + static_cast<std::size_t>(written) - 1);  // the closing zero
      return;
    }
    out.resize(at);
  }
  // Not reached with valid arguments; the code units, high byte first, keep at least equal
  // texts equal.
  for (wchar_t c : s) {
    out.push_back(static_cast<char>((c >> 8) & 0xFF));
    out.push_back(static_cast<char>(c & 0xFF));
  }
}

void TUserLocale::AppendLower(std::wstring_view s, std::wstring& out) const {
  if (s.empty()) return;
  const DWORD flags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
  const int length = lengthOf(s);
  const int n = LCMapStringEx(name(), flags, s.data(), length, nullptr, 0, nullptr, nullptr, 0);
  if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    const int written =
        LCMapStringEx(name(), flags, s.data(), length, out.data() + at, n, nullptr, nullptr, 0);
    if (written > 0) {
      out.resize(at + static_cast<std::size_t>(written));
      return;
    }
    out.resize(at);
  }
  TLocale::AppendLower(s, out);
}

const TLocale& userLocale() {
  static const TUserLocale locale;
  return locale;
}
