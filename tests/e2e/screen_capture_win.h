// Pictures of the host's windows as they are on screen, for tests that check what a user sees.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

  COLORREF at(int x, int y) const;
  // How many pixels of a rectangle (clipped to the picture) have this colour.
  int count(COLORREF colour, const RECT& area) const;
  int distinctColours() const;
};

// The whole window, frame and children included, or its client area only.
Capture CaptureWindow(HWND window);
Capture CaptureClient(HWND window);
bool SaveBmp(const Capture& capture, const std::wstring& path);
// The description of a 32-bit top-down bitmap of this size, as the captures use.
BITMAPINFO TopDownBitmapInfo(int width, int height);

// An icon's colour bitmap with its alpha (0xAARRGGBB, top row first), without the mask; its
// size in `width` and `height`. Empty for an icon without a colour bitmap.
std::vector<std::uint32_t> IconPixels(HICON icon, int& width, int& height);

}  // namespace e2e
