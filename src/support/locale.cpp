// The fixed locale: a two-level collation (letters, then case) and its sort keys.
#include "support/locale.h"

#include "support/text.h"

namespace {

unsigned codeOf(wchar_t c) {
  return static_cast<unsigned>(c) & (sizeof(wchar_t) == 2 ? 0xFFFFu : 0x1FFFFFu);
}

// Upper-case letters weigh more than their lower-case forms; everything else weighs 0.
unsigned char caseWeight(wchar_t c) {
  return text::foldCase(c) != c ? 1 : 0;
}

}  // namespace

int TFixedLocale::Compare(std::wstring_view a, std::wstring_view b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned fa = codeOf(text::foldCase(a[i]));
    unsigned fb = codeOf(text::foldCase(b[i]));
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char wa = caseWeight(a[i]);
    unsigned char wb = caseWeight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  return 0;
}

std::string TFixedLocale::SortKey(std::wstring_view s) const {
  // Three bytes per folded character, offset by one so that the terminator 0 0 0 sorts a
  // prefix first; then one case weight per character.
  std::string key;
  key.reserve(s.size() * 4 + 3);
  for (wchar_t c : s) {
    unsigned v = codeOf(text::foldCase(c)) + 1;
    key.push_back(static_cast<char>((v >> 16) & 0xFF));
    key.push_back(static_cast<char>((v >> 8) & 0xFF));
    key.push_back(static_cast<char>(v & 0xFF));
  }
  key.append(3, '\0');
  for (wchar_t c : s)
    key.push_back(static_cast<char>(caseWeight(c)));
  return key;
}

const TLocale& fixedLocale() {
  static const TFixedLocale locale;
  return locale;
}
