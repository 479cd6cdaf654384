// The vocabulary of the list's look, shared by its properties and its painting: colours, the
// parts a visual style may colour, and the palette a style hands the painting.
#pragma once

#include <cstdint>

// 0x00BBGGRR; a negative value names a system colour by its low byte.
using TColor = std::int32_t;
constexpr TColor clDefault = 0x20000000;  // derived, or the platform's default
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);

// The parts of the list a visual style may colour; bit 0 first, as profiles store them.
using TStyleElements = std::uint8_t;
constexpr TStyleElements seFontColor = 1;
constexpr TStyleElements seClient = 2;
constexpr TStyleElements seBorder = 4;
constexpr TStyleElements seHeaderFontColor = 8;
constexpr TStyleElements seHeaderClient = 16;
constexpr TStyleElements kAllStyleElements = 31;

// What a visual style gives the painting when it applies to the list. The style engine fills
// it; the painting reads it in its styled branches and nowhere else, so a style needs no change
// to the painting code. A colour left at clDefault leaves that part to the theme or the plain
// look.
struct TStylePalette {
  TColor listBackground = clDefault;  // with seClient
  TColor listText = clDefault;        // with seFontColor
  TColor selectedRow = clDefault;
  TColor selectedRowUnfocused = clDefault;
  TColor hotRow = clDefault;
  TColor hotSelectedRow = clDefault;
  // Header items, normal, hot and pressed: background (seHeaderClient) and caption
  // (seHeaderFontColor).
  TColor headerItem[3] = {clDefault, clDefault, clDefault};
  TColor headerText[3] = {clDefault, clDefault, clDefault};
  TColor checkBoxFace = clDefault;
  TColor checkBoxFrame = clDefault;
  TColor checkBoxMark = clDefault;
  TColor gridLines = clDefault;  // with the grid lines on
  TColor border = clDefault;     // with seBorder
  bool operator==(const TStylePalette&) const = default;
};
