// Style files (*.vsf): the text format in which a user hands the list a style of colours. An
// ini text in UTF-8 whose first section is [BookmarksZarn Style]; README.md describes the keys.
// Anything else (another engine's binary style, a wrong header, a missing name, a colour that
// is not #RRGGBB) is not a style of ours and reads as none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "listview/styles/appearance.h"

// The system look: no palette, the theme or the plain look paints.
inline constexpr wchar_t kSystemStyleName[] = L"Windows";

struct TStyleDefinition {
  std::wstring name;
  TStylePalette palette;
  bool operator==(const TStyleDefinition&) const = default;
};

// Files larger than this are not read: no style needs more, and a style folder may hold
// anything.
constexpr std::size_t kMaxStyleFileSize = 64 * 1024;
constexpr std::size_t kMaxStyleNameLength = 64;

// The style in the text of a style file; nullopt when the text is not a valid style of ours.
std::optional<TStyleDefinition> ParseStyleFile(std::string_view bytes);
// The text of a style file that ParseStyleFile reads back as `style`.
std::string StyleFileText(const TStyleDefinition& style);

// "#RRGGBB" (any case of the hex digits) as a TColor; nullopt for anything else.
std::optional<TColor> ParseHexColor(std::wstring_view text);
std::wstring HexColor(TColor rgb);

// The palette colours a file may leave out, derived from the ones it must give.
void CompletePalette(TStylePalette& palette);

// A style file named by a profile must be a bare file name inside the styles folder: no
// folder part, no drive, nothing Windows would not take as a file name.
bool IsBareFileName(std::wstring_view name);
