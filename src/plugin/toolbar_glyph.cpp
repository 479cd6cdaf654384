// The glyph on its 16-unit grid: ribbon x 2..7 and y 1..15 with a notch cut up to y 11 at its
// middle, rows x 9..15 at y 3, 7 and 11, two units high.
#include "plugin/toolbar_glyph.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kGrid = 16;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// A grid line at `size` pixels, rounded half up, so that equal spans stay equal.
int edge(int units, int size) {
  return (units * size * 2 + kGrid) / (2 * kGrid);
}

void fill(std::vector<std::uint32_t>& pixels, int size, int x0, int y0, int x1, int y1,
          std::uint32_t colour) {
  for (int y = edge(y0, size); y < edge(y1, size); ++y) {
    for (int x = edge(x0, size); x < edge(x1, size); ++x)
      pixels[static_cast<std::size_t>(y) * size + x] = kOpaque | colour;
  }
}

}  // namespace

int toolbarIconSize(int dpi) {
  if (dpi <= 0) dpi = 96;
  return (16 * dpi + 48) / 96;
}

tGlyphColours toolbarGlyphColours(tToolbarLook look) {
  // Dark strokes for the light toolbar, light ones for the dark toolbar; the ribbon keeps its
  // hue and is lighter on the dark one.
  if (look == tToolbarLook::dark) return {0x6EA8FF, 0xDCDCDC};
  return {0x1E64C8, 0x404040};
}

std::vector<std::uint32_t> drawToolbarGlyph(int size, tToolbarLook look) {
  if (size <= 0) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
  const tGlyphColours colours = toolbarGlyphColours(look);

  // The ribbon, less its notch: a pixel whose centre lies below the two slopes that run from
  // the notch's tip, on the ribbon's middle, to its bottom corners is left out. The slopes are
  // laid on the rounded ribbon, so the notch stays symmetric at every size.
  const int left = edge(2, size);
  const int right = edge(7, size);
  const int top = edge(1, size);
  const int bottom = edge(15, size);
  const double middle = (left + right) / 2.0;
  const double tip = edge(11, size);
  const double slope = (bottom - tip) / ((right - left) / 2.0);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const bool notch = (y + 0.5) - tip > slope * std::fabs(x + 0.5 - middle);
      if (!notch) pixels[static_cast<std::size_t>(y) * size + x] = kOpaque | colours.ribbon;
    }
  }
  for (int row = 0; row < 3; ++row)
    fill(pixels, size, 9, 3 + 4 * row, 15, 5 + 4 * row, colours.rows);
  return pixels;
}
