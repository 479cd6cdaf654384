// The toolbar button's picture, drawn by the plug-in: a bookmark ribbon beside three list rows.
// It is laid out on a 16-unit grid and every edge is rounded to a whole pixel, so the picture
// is sharp at any size (no pixel is partly covered) and the rows keep equal heights and gaps.
#pragma once

#include <cstdint>
#include <vector>

// The side of the host's small toolbar icons at a DPI: 16 pixels at 96 DPI, 24 at 144.
int toolbarIconSize(int dpi);

enum class tToolbarLook { light, dark };  // the toolbar the picture sits on

// Colours of the picture, 0x00RRGGBB.
struct tGlyphColours {
  std::uint32_t ribbon;
  std::uint32_t rows;
};
tGlyphColours toolbarGlyphColours(tToolbarLook look);

// size x size pixels, top row first, each 0xAARRGGBB with alpha 0 (transparent) or 255: the
// layout of a top-down 32-bit bitmap.
std::vector<std::uint32_t> drawToolbarGlyph(int size, tToolbarLook look);
