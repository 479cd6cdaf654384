// Conversions between the UTF-8 of files and editor lines and the wide text kept in memory
// (UTF-16 on Windows, UTF-32 elsewhere), and small text helpers shared by the whole system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Invalid or truncated sequences become U+FFFD, one per bad byte.
std::wstring fromUtf8(std::string_view bytes);
// Whether the bytes are UTF-8 that fromUtf8 decodes without a replacement.
bool isUtf8(std::string_view bytes);
// The length of the UTF-8 character at `at` (1 for ASCII), or 0 where none starts.
std::size_t utf8CharLength(std::string_view bytes, std::size_t at);
// UTF-16 in either byte order; unpaired surrogates and a cut-off last unit become U+FFFD.
std::wstring fromUtf16(std::string_view bytes, bool bigEndian);
// Every byte is the character of the same code.
std::wstring fromLatin1(std::string_view bytes);
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view wide);

// Removes every character of code 32 or less from both ends.
std::wstring trim(std::wstring_view s);

// Letter case folded the same way on every platform: ASCII, Latin-1, Latin Extended-A, Greek
// and Cyrillic letters; other characters are left alone.
wchar_t foldCase(wchar_t c);
std::wstring foldCase(std::wstring_view s);
bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b);

// Letter case as Windows compares file names: each UTF-16 unit upper-cased on its own by the
// simple (one-to-one) Unicode mappings of the Latin, Greek, Cyrillic and Armenian letters and
// the full-width Latin ones, without regard to the locale (no Turkish dotless i, no ß to SS);
// other units, surrogates among them, are left alone.
wchar_t upperOrdinal(wchar_t c);
std::wstring upperOrdinal(std::wstring_view s);
// Two paths name one file on Windows' file systems as far as letter case goes.
bool samePathIgnoringCase(std::wstring_view a, std::wstring_view b);

// A whole decimal integer with at most one sign and surrounding blanks allowed; nullopt for
// anything else, including values out of the 32-bit (parseInt) or 64-bit range.
std::optional<int> parseInt(std::wstring_view s);
std::optional<long long> parseInt64(std::wstring_view s);

std::wstring fromInt(long long value);

}  // namespace text
