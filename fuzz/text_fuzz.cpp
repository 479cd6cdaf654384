// The text conversions and the integer reader. UTF-8, UTF-16 and Latin-1 decode to text that
// encodes back without loss; integers read exactly when they are one optional sign and
// decimal digits within range, whatever the code units around them.
#include <optional>

#include "fuzz/fuzz_input.h"
#include "support/text.h"

namespace {

bool blank(wchar_t c) {
  return static_cast<std::uint32_t>(c) <= 32;
}

// The reference reading: blanks, one optional sign, one or more ASCII digits, blanks.
std::optional<long long> reference(std::wstring_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b]))
    ++b;
  while (e > b && blank(s[e - 1]))
    --e;
  bool negative = false;
  if (b < e && (s[b] == L'+' || s[b] == L'-')) negative = s[b++] == L'-';
  if (b == e) return std::nullopt;
  unsigned __int128 v = 0;
  for (; b < e; ++b) {
    const auto u = static_cast<std::uint32_t>(s[b]);
    if (u < '0' || u > '9') return std::nullopt;
    v = v * 10 + (u - '0');
    if (v > (static_cast<unsigned __int128>(1) << 63)) return std::nullopt;
  }
  if (!negative && v == (static_cast<unsigned __int128>(1) << 63)) return std::nullopt;
  return negative ? static_cast<long long>(-static_cast<__int128>(v)) : static_cast<long long>(v);
}

bool valid(std::wstring_view s) {
  return text::isUtf8(text::toUtf8(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  switch (in.byte() % 4) {
    case 0: {  // UTF-8
      const std::string_view bytes = in.bytes();
      const std::wstring wide = text::fromUtf8(bytes);
      const std::string again = text::toUtf8(wide);
      FUZZ_CHECK(text::isUtf8(again));
      FUZZ_CHECK(text::fromUtf8(again) == wide);
      if (text::isUtf8(bytes)) {
        FUZZ_CHECK(again == bytes);
      } else {
        FUZZ_CHECK(wide.find(L'\uFFFD') != std::wstring::npos);
      }
      break;
    }
    case 1: {  // UTF-16 of both byte orders, and Latin-1
      const bool bigEndian = in.byte() % 2;
      const std::string_view bytes = in.bytes();
      for (const std::wstring& wide :
           {text::fromUtf16(bytes, bigEndian), text::fromLatin1(bytes)}) {
        FUZZ_CHECK(valid(wide));
        FUZZ_CHECK(text::fromUtf8(text::toUtf8(wide)) == wide);
      }
      break;
    }
    case 2: {  // integers in any code units
      const std::wstring units = in.units(24);
      // Mostly digits and signs, so that the interesting texts are close at hand.
      std::wstring s;
      for (wchar_t u : units) {
        const auto v = static_cast<std::uint32_t>(u);
        s.push_back((v >> 4) % 4 == 0 ? u : static_cast<wchar_t>(L"0123456789+- \t"[v % 14]));
      }
      const auto parsed = text::parseInt64(s);
      FUZZ_CHECK(parsed == reference(s));
      const auto small = text::parseInt(s);
      FUZZ_CHECK(small.has_value() == (parsed && *parsed >= INT32_MIN && *parsed <= INT32_MAX));
      if (parsed) FUZZ_CHECK(text::parseInt64(text::fromInt(*parsed)) == parsed);
      // Trimming and case folding keep what they do not change.
      const std::wstring t = text::trim(s);
      FUZZ_CHECK(t.empty() || (!blank(t.front()) && !blank(t.back())));
      FUZZ_CHECK(s.find(t) != std::wstring::npos);
      FUZZ_CHECK(text::equalsIgnoreCase(s, text::foldCase(s)));
      FUZZ_CHECK(text::foldCase(text::foldCase(s)) == text::foldCase(s));
      FUZZ_CHECK(valid(s));
      break;
    }
    default: {  // every 64-bit integer reads back from its text
      const long long v = in.integer<long long>();
      FUZZ_CHECK(text::parseInt64(text::fromInt(v)) == v);
      FUZZ_CHECK(text::parseInt64(L" +" + text::fromInt(v)) ==
                 (v >= 0 ? std::optional(v) : std::nullopt));
      break;
    }
  }
  return 0;
}
