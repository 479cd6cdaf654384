// UTF-8 conversion, trimming, case folding and integer parsing.
#include "support/text.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// With a 16-bit wchar_t, code points from 0x10000 up become a surrogate pair: U+1F600 less 0x10000
// is 0xF600, whose upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. Callers must
// pass at most 0x10FFFF, or the first unit would leave the surrogate range.
void appendCodePoint(std::wstring& out, char32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(cp));
}

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
// Surrogates are not checked here; toUtf8 replaces them before the call.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The unsigned cast keeps units that are negative under a signed wchar_t from counting as blanks.
bool isBlank(wchar_t c) {
  return static_cast<std::uint32_t>(c) <= 32;
}

}  // namespace

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form, such
    // as C0 80 for zero.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
      length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4, cp = b0 & 0x07, min = 0x10000;
    }
    // A stray continuation byte or a lead byte of 0xF8 and above leaves length 0 and fails here.
    // The bounds test must come before the loop, which reads up to length - 1 bytes further on.
    bool ok = length > 0 && i + length <= n;
    for (int k = 1; ok && k < length; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (b & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      appendCodePoint(out, cp);
      i += length;
    } else {
      appendCodePoint(out, kReplacement);
      // Only the bad lead byte is skipped, so a good character right after it is still read: E2 82
      // 41 gives two replacements and then "A".
      ++i;
    }
  }
  return out;
}

// The caller must pass a position inside the bytes, as the first one is read unchecked. Any change
// to what counts as valid has to be made in fromUtf8 too, or isUtf8 would no longer agree with it.
std::size_t utf8CharLength(std::string_view bytes, std::size_t at) {
  // The same rules as fromUtf8.
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  if (b0 < 0x80) return 1;
  const std::size_t length = (b0 & 0xE0) == 0xC0   ? 2
                             : (b0 & 0xF0) == 0xE0 ? 3
                             : (b0 & 0xF8) == 0xF0 ? 4
                                                   : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four.
  char32_t cp = b0 & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Empty input counts as UTF-8. A zero length must end the loop, since it would never advance.
bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8CharLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::wstring fromUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring out;
  out.reserve(bytes.size() / 2 + 1);
  // Takes an index in 16-bit units, not bytes; building the value from single bytes makes the
  // result independent of the machine's own byte order.
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Reverses the split in appendCodePoint: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The extra step of i passes over the low half.
        appendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // Kept in memory an unpaired surrogate would not survive the way back to UTF-8.
    appendCodePoint(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
  }
  if (bytes.size() % 2 != 0) appendCodePoint(out, kReplacement);  // a cut-off last unit
  return out;
}

std::wstring fromLatin1(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (char c : bytes)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return out;
}

std::string toUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    auto cp = static_cast<char32_t>(wide[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      cp &= 0xFFFF;
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size()) {
        auto low = static_cast<char32_t>(wide[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    // Pairs were joined above, so a surrogate left here stands alone. A 32-bit wchar_t can also
    // hold values past U+10FFFF; replacing both keeps the output valid UTF-8.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    appendUtf8(out, cp);
  }
  return out;
}

std::wstring trim(std::wstring_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && isBlank(s[b]))
    ++b;
  while (e > b && isBlank(s[e - 1]))
    --e;
  return std::wstring(s.substr(b, e - b));
}

// One unit always maps to one unit, so folding never changes a text's length; equalsIgnoreCase
// relies on that.
wchar_t foldCase(wchar_t c) {
  const auto u = static_cast<unsigned>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<wchar_t>(u + 32);
  if (u < 0xC0) return c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (u <= 0xDE && u != 0xD7) return static_cast<wchar_t>(u + 32);  // Latin-1 capitals
  // In Latin Extended-A capital and small letters alternate. Capitals are even here, odd from
  // 0x139, even again from 0x14A and odd from 0x179, hence the separate ranges.
  if (u >= 0x100 && u <= 0x137 && (u & 1) == 0) return static_cast<wchar_t>(u + 1);
  if (u >= 0x139 && u <= 0x148 && (u & 1) == 1) return static_cast<wchar_t>(u + 1);
  if (u >= 0x14A && u <= 0x177 && (u & 1) == 0) return static_cast<wchar_t>(u + 1);
  // The small form of this capital lies back in Latin-1, outside the alternating pairs.
  if (u == 0x178) return static_cast<wchar_t>(0xFF);
  if (u >= 0x179 && u <= 0x17E && (u & 1) == 1) return static_cast<wchar_t>(u + 1);
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return static_cast<wchar_t>(u + 32);  // Greek
  if (u >= 0x410 && u <= 0x42F) return static_cast<wchar_t>(u + 32);                // Cyrillic
  // These capitals stand 80 below their small letters, not 32: 0x401 folds to 0x451.
  if (u >= 0x400 && u <= 0x40F) return static_cast<wchar_t>(u + 80);
  return c;
}

std::wstring foldCase(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out)
    c = foldCase(c);
  return out;
}

bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

wchar_t upperOrdinal(wchar_t c) {
  const auto u = static_cast<std::uint32_t>(c);
  auto to = [](std::uint32_t v) { return static_cast<wchar_t>(v); };
  // Pairs where the capital is the even unit (or the odd one) and the small letter follows it.
  auto evenPair = [&](std::uint32_t from, std::uint32_t last) {
    return u >= from && u <= last && (u & 1) == 1;
  };
  auto oddPair = [&](std::uint32_t from, std::uint32_t last) {
    return u >= from && u <= last && (u & 1) == 0;
  };
  if (u < 0x80) return u >= 'a' && u <= 'z' ? to(u - 32) : c;
  if (u == 0xB5) return to(0x39C);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return to(u - 32);
  if (u == 0xFF) return to(0x178);
  if (evenPair(0x100, 0x12F) || evenPair(0x132, 0x137) || evenPair(0x14A, 0x177)) return to(u - 1);
  if (oddPair(0x139, 0x148) || oddPair(0x179, 0x17E)) return to(u - 1);
  if (oddPair(0x1CD, 0x1DC)) return to(u - 1);
  if (evenPair(0x1DE, 0x1EF) || evenPair(0x1F8, 0x21F) || evenPair(0x222, 0x233)) return to(u - 1);
  if (u == 0x3AC) return to(0x386);
  if (u >= 0x3AD && u <= 0x3AF) return to(u - 37);
  if (u == 0x3C2) return to(0x3A3);
  if (u >= 0x3B1 && u <= 0x3CB) return to(u - 32);
  if (u == 0x3CC) return to(0x38C);
  if (u == 0x3CD || u == 0x3CE) return to(u - 63);
  if (u >= 0x430 && u <= 0x44F) return to(u - 32);
  if (u >= 0x450 && u <= 0x45F) return to(u - 80);
  if (evenPair(0x460, 0x481) || evenPair(0x48A, 0x4BF) || evenPair(0x4D0, 0x52F)) return to(u - 1);
  if (oddPair(0x4C1, 0x4CE)) return to(u - 1);
  if (u == 0x4CF) return to(0x4C0);
  if (u >= 0x561 && u <= 0x586) return to(u - 48);
  if (evenPair(0x1E00, 0x1E95) || evenPair(0x1EA0, 0x1EFF)) return to(u - 1);
  if (u >= 0x2170 && u <= 0x217F) return to(u - 16);  // small Roman numerals
  if (u >= 0x24D0 && u <= 0x24E9) return to(u - 26);  // circled small letters
  if (u >= 0xFF41 && u <= 0xFF5A) return to(u - 32);  // full-width small letters
  return c;
}

std::wstring upperOrdinal(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out)
    c = upperOrdinal(c);
  return out;
}

bool samePathIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && upperOrdinal(a[i]) != upperOrdinal(b[i])) return false;
  }
  return true;
}

std::optional<long long> parseInt64(std::wstring_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b]))
    ++b;
  while (e > b && isBlank(s[e - 1]))
    --e;
  // One sign at most, then digits only. Code units are compared unsigned: where wchar_t is
  // signed, units of 0x80000000 and above would otherwise pass for ASCII.
  char ascii[24];
  std::size_t n = 0;
  if (b < e && (s[b] == L'+' || s[b] == L'-')) {
    // A plus sign is dropped because from_chars accepts only a minus.
    if (s[b] == L'-') ascii[n++] = '-';
    ++b;
  }
  if (b == e) return std::nullopt;
  // The last digit is kept even when it is zero, so "000" still reads as 0 and "-007" as -7.
  while (b + 1 < e && s[b] == L'0')  // leading zeros do not count against the room
    ++b;
  for (; b < e; ++b) {
    const auto u = static_cast<std::uint32_t>(s[b]);
    // Room for 24 characters is enough: a 64-bit value needs at most 19 digits and a sign, so a
    // text that fills the buffer is out of range anyway.
    if (u < '0' || u > '9' || n == sizeof ascii) return std::nullopt;
    ascii[n++] = static_cast<char>(u);
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(ascii, ascii + n, value);
  // Values beyond 64 bits are reported through ec.
  if (ec != std::errc() || end != ascii + n) return std::nullopt;
  return value;
}

std::optional<int> parseInt(std::wstring_view s) {
  auto v = parseInt64(s);
  if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

std::wstring fromInt(long long value) {
  std::wstring out;
  for (char c : std::to_string(value))
    out.push_back(static_cast<wchar_t>(c));
  return out;
}

}  // namespace text
