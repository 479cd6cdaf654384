// The glyph's pixels copied into a top-down DIB section; the mask is empty, since the alpha
// channel decides what shows.
#include "plugin/toolbar_icon_win.h"

#include <cstring>

HICON ToolbarIcon(int size, tToolbarLook look) {
  const std::vector<std::uint32_t> pixels = drawToolbarGlyph(size, look);
  if (pixels.empty()) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top-down, as the glyph is laid out
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour || !bits) {
    if (colour) DeleteObject(colour);
    return nullptr;
  }
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HICON icon = nullptr;
  if (mask) {
    // CreateBitmap leaves the bits undefined: a mask of zeros lets the alpha alone decide.
    const int stride = ((size + 15) / 16) * 2;
    std::vector<BYTE> zeros(static_cast<std::size_t>(stride) * size, 0);
    SetBitmapBits(mask, static_cast<LONG>(zeros.size()), zeros.data());
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&parts);
  }
  // The icon holds copies of both bitmaps.
  if (mask) DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}
