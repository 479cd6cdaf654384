// Drawing the button glyphs into an image list.
#include "ui/glyph_image_win.h"

#include <algorithm>

#include "ui/gdi_win.h"

namespace ui {

namespace {

// Marks the transparent pixels, so it must differ from both pen colours used below.
constexpr COLORREF kMaskColour = RGB(255, 0, 255);

}  // namespace

UniqueImageList GlyphImage(Glyph glyph, int size) {
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 1, 0));
  if (!list) return list;
  WindowDc screen(nullptr);
  MemoryDc dc(screen.dc());
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), size, size));
  {
    // The inner block ends before the bitmap is added to the list, since a bitmap should not be
    // selected into a DC at that point.
    SelectScope selectBitmap(dc.dc(), bitmap.get());
    const RECT all{0, 0, size, size};
    FillSolid(dc.dc(), all, kMaskColour);
    const bool check = glyph == Glyph::Check;
    UniquePen pen(
        CreatePen(PS_SOLID, std::max(2, size / 6), check ? RGB(0, 128, 0) : RGB(192, 0, 0)));
    SelectScope selectPen(dc.dc(), pen.get());
    // For size 16, a is 3 and b is 12, and the check mark runs (3,8), (6,11), (12,3).
    const int a = size / 5;
    const int b = size - 1 - size / 5;
    if (check) {
      const POINT mark[] = {{a, size / 2}, {size * 2 / 5, b - size / 10}, {b, a}};
      Polyline(dc.dc(), mark, 3);
    } else {
      MoveToEx(dc.dc(), a, a, nullptr);
      LineTo(dc.dc(), b, b);
      MoveToEx(dc.dc(), b, a, nullptr);
      LineTo(dc.dc(), a, b);
    }
  }
  // The image list copies the pixels, so the bitmap can be deleted on return.
  ImageList_AddMasked(list.get(), bitmap.get(), kMaskColour);
  return list;
}

}  // namespace ui
