// Run-time look-up of the per-DPI functions and their fallbacks.
#include "ui/dpi_win.h"

namespace ui {

namespace {

template <typename Function>
void Find(HMODULE module, const char* name, Function& function) {
  // A function that user32 lacks leaves a null pointer, which the callers below test before each
  // use.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const DpiFunctions& SystemDpiFunctions() {
  // Filled once, on the first call; later calls return the same table.
  static const DpiFunctions functions = [] {
    DpiFunctions f;
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return f;
    Find(user32, "GetDpiForWindow", f.GetDpiForWindow);
    Find(user32, "GetSystemMetricsForDpi", f.GetSystemMetricsForDpi);
    Find(user32, "SystemParametersInfoForDpi", f.SystemParametersInfoForDpi);
    return f;
  }();
  return functions;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int WindowDpi(HWND window, const DpiFunctions& api) {
  if (api.GetDpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = api.GetDpiForWindow(window);
    // GetDpiForWindow answers 0 for an invalid window, which then gets the screen's DPI like a
    // null one.
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int MetricForDpi(int index, int dpi, const DpiFunctions& api) {
  if (api.GetSystemMetricsForDpi != nullptr) {
    return api.GetSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  }
  // The plain metrics are those of the system DPI, the one the screen reports.
  const int value = GetSystemMetrics(index);
  const int system = ScreenDpi();
  // A metric of 17 at a system DPI of 96 becomes 26 for 144, as MulDiv rounds 25.5 up.
  return system == dpi ? value : MulDiv(value, dpi, system);
}

LOGFONTW MessageFontForDpi(int dpi, const DpiFunctions& api) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // A missing function and a failed call both fall through to the system-DPI query.
  if (api.SystemParametersInfoForDpi != nullptr &&
      api.SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                     static_cast<UINT>(dpi))) {
    return metrics.lfMessageFont;
  }
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    LOGFONTW font = metrics.lfMessageFont;
    const int system = ScreenDpi();
    // The sign of lfHeight survives the scaling: -12 at 96 becomes -18 at 144. An equal DPI keeps
    // the height as it was reported.
    if (system != dpi) font.lfHeight = MulDiv(font.lfHeight, dpi, system);
    return font;
  }
  // Last resort when both queries fail: the stock font's description, with its height not scaled
  // to the DPI.
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

}  // namespace ui
