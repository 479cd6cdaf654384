// The fixed locale: a two-level collation (letters, then case) and its sort keys.
#include "support/locale.h"

#include "support/text.h"

namespace {

unsigned codeOf(wchar_t c) {
  return static_cast<unsigned>(c) & (sizeof(wchar_t) == 2 ? 0xFFFFu : 0x1FFFFFu);
}

// Upper-case letters weigh more than their lower-case forms. Never 0, so that keys have few
// zero bytes (the sort escapes them).
char caseWeight(wchar_t c) {
  return text::foldCase(c) != c ? 2 : 1;
}

}  // namespace

void TLocale::AppendLower(std::wstring_view s, std::wstring& out) const {
  out.reserve(out.size() + s.size());
  for (wchar_t c : s)
    out.push_back(c < 0x80 ? (c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c)
                           : text::foldCase(c));
}

void TLocale::AppendSortKeyUtf8(std::string_view utf8, std::string& out) const {
  AppendSortKey(text::fromUtf8(utf8), out);
}

int TFixedLocale::Compare(std::wstring_view a, std::wstring_view b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned fa = codeOf(text::foldCase(a[i]));
    unsigned fb = codeOf(text::foldCase(b[i]));
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    char wa = caseWeight(a[i]);
    char wb = caseWeight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  return 0;
}

void TFixedLocale::AppendSortKey(std::wstring_view s, std::string& out) const {
  // Folded characters in an order-preserving code of their own: two bytes (first byte 0x01 to
  // 0xEF) for most, 0xF0 and three bytes for the rest; then a 0 that sorts a prefix first;
  // then one case weight per character.
  std::size_t at = out.size();
  out.resize(at + s.size() * 5 + 1);
  char* p = out.data();
  for (wchar_t c : s) {
    const unsigned v = c < 0x80 ? (c >= L'A' && c <= L'Z' ? c + 32u : static_cast<unsigned>(c))
                                : codeOf(text::foldCase(c));
    if (v < 0xEF00) {
      const unsigned u = v + 0x100;
      p[at++] = static_cast<char>(u >> 8);
      p[at++] = static_cast<char>(u & 0xFF);
    } else {
      p[at++] = static_cast<char>(0xF0);
      p[at++] = static_cast<char>((v >> 16) & 0xFF);
      p[at++] = static_cast<char>((v >> 8) & 0xFF);
      p[at++] = static_cast<char>(v & 0xFF);
    }
  }
  p[at++] = '\0';
  for (wchar_t c : s)
    p[at++] = c < 0x80 ? (c >= L'A' && c <= L'Z' ? 2 : 1) : caseWeight(c);
  out.resize(at);
}

void TFixedLocale::AppendSortKeyUtf8(std::string_view utf8, std::string& out) const {
  // ASCII: the key of AppendSortKey without the detour through UTF-16, written at once and
  // taken back at the first byte that is not ASCII.
  const std::size_t at = out.size();
  out.resize(at + utf8.size() * 3 + 1);
  char* p = out.data() + at;
  char* weights = p + utf8.size() * 2 + 1;
  unsigned any = 0;
  for (char c : utf8) {
    const unsigned u = static_cast<unsigned char>(c);
    any |= u;
    // Without a branch: the case of a text's letters is anybody's guess.
    const unsigned upper = u - 'A' < 26u ? 1u : 0u;
    *p++ = 1;
    *p++ = static_cast<char>(u + 32 * upper);
    *weights++ = static_cast<char>(1 + upper);
  }
  *p = '\0';
  if (any >= 0x80) {
    out.resize(at);
    TLocale::AppendSortKeyUtf8(utf8, out);
  }
}

const TLocale& fixedLocale() {
  static const TFixedLocale locale;
  return locale;
}
