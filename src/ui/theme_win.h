// Visual-style (uxtheme) data of one class for one window, opened at a DPI and closed on
// every path: opening again closes the previous data first.
#pragma once

#include <windows.h>
// after windows.h
#include <uxtheme.h>

namespace ui {

// Whether the system draws with visual styles and lets this program use them.
bool ThemesActive();

class Theme {
 public:
  Theme() = default;
  ~Theme() { close(); }
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  // Part sizes come out for `dpi` where the system can open the data for a DPI (Windows 10
  // 1703 and later, Wine); elsewhere they are those of the system DPI.
  bool open(HWND window, const wchar_t* classList, int dpi);
  void close();
  HTHEME get() const { return theme_; }
  explicit operator bool() const { return theme_ != nullptr; }

  bool partDefined(int part) const;
  // The part's size as drawn (TS_DRAW); false when the theme does not know it.
  bool partSize(int part, int state, SIZE& size) const;
  bool drawBackground(HDC dc, int part, int state, const RECT& rect) const;

 private:
  HTHEME theme_ = nullptr;
};

}  // namespace ui
