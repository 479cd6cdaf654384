// Captures copy from the window's own DC: the window and all its children draw there, and it
// stays readable when another window covers it, which PrintWindow does not give for children
// that know nothing of WM_PRINT.
#include "screen_capture_win.h"

#include <algorithm>
#include <unordered_set>

#include "ui/gdi_win.h"

namespace e2e {

// Turns windows and icons into arrays of 32-bit pixels that tests can probe, count and save.
// CaptureWindow and CaptureClient differ only in the DC and size they hand to CaptureDc, which
// blits into a DIB section and copies the bits out. Pixel rows lie top first without padding, so
// pixel (x, y) is at y * width + x; the negative height in the bitmap header is what asks GDI for
// that order. Captures have their top byte cleared, while IconPixels keeps it for the alpha.
BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

namespace {

Capture CaptureDc(HDC source, int width, int height) {
  Capture capture;
  // An empty area or a failed bitmap gives a Capture of size 0 by 0, which callers can test by its
  // width and which SaveBmp refuses.
  if (width <= 0 || height <= 0) return capture;
  BITMAPINFO info = TopDownBitmapInfo(width, height);
  void* bits = nullptr;
  ui::UniqueBitmap bitmap(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return capture;
  ui::MemoryDc memory(source);
  {
    ui::SelectScope select(memory.dc(), bitmap.get());
    BitBlt(memory.dc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  }
  // GDI may batch drawing calls, so the blit has to be flushed before the section's memory is read
  // directly.
  GdiFlush();
  capture.width = width;
  capture.height = height;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  // The bits belong to the DIB section and go away with it, hence the copy.
  capture.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  // GDI gives the top byte no meaning in a BI_RGB bitmap. Clearing it lets distinctColours compare
  // whole values.
  for (std::uint32_t& p : capture.pixels)
    p &= 0xFFFFFF;
  return capture;
}

}  // namespace

COLORREF Capture::at(int x, int y) const {
  const std::uint32_t p = pixels.at(static_cast<std::size_t>(y) * width + x);
  // A COLORREF keeps red in the low byte, the reverse of the stored pixel: 0x00FFF6D8 becomes
  // 0x00D8F6FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Capture::count(COLORREF colour, const RECT& area) const {
  int found = 0;
  // Right and bottom are exclusive. For a picture 10 wide, an area from left -5 to right 3 visits
  // x 0, 1 and 2.
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, int(area.bottom));
       ++y) {
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width, int(area.right));
         ++x) {
      if (at(x, y) == colour) ++found;
    }
  }
  return found;
}

int Capture::distinctColours() const {
  return static_cast<int>(std::unordered_set<std::uint32_t>(pixels.begin(), pixels.end()).size());
}

Capture CaptureWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  struct FrameDc {
    HWND window;
    HDC dc;
    // Runs after the return value has been built, so the DC is still valid during the copy.
    ~FrameDc() { ReleaseDC(window, dc); }
  } frame{window, GetWindowDC(window)};
  return CaptureDc(frame.dc, rect.right - rect.left, rect.bottom - rect.top);
}

Capture CaptureClient(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  ui::WindowDc dc(window);
  return CaptureDc(dc.dc(), rect.right, rect.bottom);
}

bool SaveBmp(const Capture& capture, const std::wstring& path) {
  if (capture.width <= 0 || capture.height <= 0) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = capture.width;
  // Negative again, so the pixels can be written in the order they are held.
  header.biHeight = -capture.height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const DWORD imageSize = static_cast<DWORD>(capture.pixels.size() * sizeof(std::uint32_t));
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // A 32-bit BI_RGB file has no colour table, so the pixels start right after the headers, at 14 +
  // 40 = 54.
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + imageSize;
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
            WriteFile(out, &header, sizeof(header), &written, nullptr) &&
            WriteFile(out, capture.pixels.data(), imageSize, &written, nullptr) &&
            written == imageSize;
  CloseHandle(out);
  return ok;
}

std::vector<std::uint32_t> IconPixels(HICON icon, int& width, int& height) {
  width = height = 0;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  // GetIconInfo makes copies of both bitmaps that the caller must delete, so the mask is taken
  // over too although it is not read.
  ui::UniqueBitmap colour(info.hbmColor);
  ui::UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  if (!colour || !GetObjectW(colour.get(), sizeof(bitmap), &bitmap)) return {};
  width = bitmap.bmWidth;
  height = bitmap.bmHeight;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  BITMAPINFO request = TopDownBitmapInfo(width, height);
  ui::WindowDc screen(nullptr);
  // GetDIBits returns the number of rows it copied, so anything but the full height counts as
  // failure.
  if (GetDIBits(screen.dc(), colour.get(), 0, static_cast<UINT>(height), pixels.data(), &request,
                DIB_RGB_COLORS) != height) {
    return {};
  }
  return pixels;
}

}  // namespace e2e
