// Theme data through uxtheme. OpenThemeDataForDpi is looked up at run time: older systems lack
// it, and a plug-in must still load there.
#include "ui/theme_win.h"

namespace ui {

namespace {

using OpenForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);

// The lookup runs once, on the first call, and its answer is kept, null included. The detour
// through void* lets one function pointer type be cast to another without a compiler warning.
OpenForDpi OpenThemeDataForDpiEntry() {
  static const OpenForDpi entry = [] {
    HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    return uxtheme ? reinterpret_cast<OpenForDpi>(
                         reinterpret_cast<void*>(GetProcAddress(uxtheme, "OpenThemeDataForDpi")))
                   : nullptr;
  }();
  return entry;
}

}  // namespace

bool ThemesActive() {
  return IsThemeActive() && IsAppThemed();
}

bool Theme::open(HWND window, const wchar_t* classList, int dpi) {
  close();
  // A dpi of zero or less takes the plain call, just as a missing entry point does.
  if (const OpenForDpi forDpi = OpenThemeDataForDpiEntry(); forDpi && dpi > 0) {
    theme_ = forDpi(window, classList, static_cast<UINT>(dpi));
  } else {
    theme_ = OpenThemeData(window, classList);
  }
  return theme_ != nullptr;
}

void Theme::close() {
  if (theme_) CloseThemeData(theme_);
  // Nulling the handle makes a second close, such as the destructor's, do nothing.
  theme_ = nullptr;
}

bool Theme::partDefined(int part) const {
  return theme_ && IsThemePartDefined(theme_, part, 0);
}

// A call that succeeds with an empty size still answers false, so true means both sides are at
// least 1.
bool Theme::partSize(int part, int state, SIZE& size) const {
  return theme_ &&
         SUCCEEDED(GetThemePartSize(theme_, nullptr, part, state, nullptr, TS_DRAW, &size)) &&
         size.cx > 0 && size.cy > 0;
}

bool Theme::drawBackground(HDC dc, int part, int state, const RECT& rect) const {
  return theme_ && SUCCEEDED(DrawThemeBackground(theme_, dc, part, state, &rect, nullptr));
}

}  // namespace ui
