// The DPI a window is shown at and the system metrics and fonts for it. The per-DPI functions
// of user32 are looked up at run time, since older Windows and Wine versions lack some of them;
// without them the screen's LOGPIXELSY and the metrics for the system DPI are used. A process
// that is system-DPI aware (as the host is) gets no DPI change while it runs, so a window reads
// these once, when it is created.
#pragma once

#include <windows.h>

namespace ui {

// The per-DPI functions found in user32, or null; a test may replace them with its own.
struct DpiFunctions {
  UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
  int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* SystemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
};
const DpiFunctions& SystemDpiFunctions();

// The screen's DPI (LOGPIXELSY), the one a system-aware process works at.
int ScreenDpi();
int WindowDpi(HWND window, const DpiFunctions& api = SystemDpiFunctions());
int MetricForDpi(int index, int dpi, const DpiFunctions& api = SystemDpiFunctions());
// The message font of the non-client metrics (the default GUI font) at `dpi`.
LOGFONTW MessageFontForDpi(int dpi, const DpiFunctions& api = SystemDpiFunctions());

// A length given at 96 DPI, at `dpi`.
inline int ScaleForDpi(int value, int dpi) {
  return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI);
}

}  // namespace ui
