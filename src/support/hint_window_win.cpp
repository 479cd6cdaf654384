// The hint window.
#include "support/hint_window_win.h"

#include <algorithm>

namespace {

// Room between the text and the border.
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;
// Shared by hintSize and the painting in handleMessage, so the text wraps when drawn just as it
// did when measured. DT_NOPREFIX shows an ampersand as typed instead of underlining the next
// letter.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

// The whole monitor nearest to the point, taskbar included. If it cannot be queried, the primary
// screen is used, whose top-left corner is at 0, 0.
RECT monitorRect(POINT point) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in first.
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
    return info.rcMonitor;
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int width(const RECT& r) {
  return r.right - r.left;
}
int height(const RECT& r) {
  return r.bottom - r.top;
}

}  // namespace

THintWindowZarn::THintWindowZarn(HWND owner) : owner_(owner) {
  timer_.OnTimer = [this] { ontimer(); };
  // The font of the system's tooltips.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    font_.reset(CreateFontIndirectW(&metrics.lfStatusFont));
}

THintWindowZarn::~THintWindowZarn() = default;

// DT_CALCRECT draws nothing; it shrinks or grows r to fit the wrapped text. On a monitor 1920 wide
// the text may take 1920 - 8 - 2 = 1910 pixels. A text measured at 100 x 15 gives a window of 110
// x 21.
SIZE THintWindowZarn::hintSize(const std::wstring& text, int maxWidth) const {
  ui::WindowDc screen(nullptr);
  RECT r{0, 0, std::max(1, maxWidth - 2 * kPaddingX - 2), 0};
  {
    ui::SelectScope font(screen.dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(screen.dc(), text.c_str(), static_cast<int>(text.size()), &r,
              kTextFormat | DT_CALCRECT);
  }
  // The text, its padding and a one-pixel border on each side.
  return SIZE{width(r) + 2 * kPaddingX + 2, height(r) + 2 * kPaddingY + 2};
}

// Does nothing when the window is there. Callers set alphaBlendValue_ first, because the extended
// style of a new window depends on it.
bool THintWindowZarn::ensureWindow() {
  if (hwnd()) return true;
  ui::WindowCreateArgs args;
  args.className = L"BookmarksZarnHint";
  args.parent = owner_ ? GetAncestor(owner_, GA_ROOT) : nullptr;
  args.style = WS_POPUP | WS_BORDER;
  args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE |
                 (alphaBlendValue_ < 255 ? WS_EX_LAYERED : 0);
  args.classStyle = CS_SAVEBITS | CS_DROPSHADOW;
  return createWindow(args);
}

void THintWindowZarn::applyAlpha() {
  // Each show brings its own opacity, also to a window that is still there from the last one.
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
  if (alphaBlendValue_ < 255) {
    // The layered style has to be on before the next call, which fails for a window without it.
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(alphaBlendValue_), LWA_ALPHA);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  }
}

void THintWindowZarn::show(const std::wstring& AHint, POINT point, int hidetime,
                           int AlphaBlendValue) {
  // A timeout still running for the previous hint would otherwise take this one away early.
  timer_.stop();
  // The range also makes the cast to BYTE in applyAlpha lossless.
  alphaBlendValue_ = std::clamp(AlphaBlendValue, 0, 255);

  const RECT screen = monitorRect(point);
  const SIZE size = hintSize(AHint, width(screen));
  // Centred on the point, kept inside the monitor; the top-left corner wins when the hint
  // is larger than the monitor.
  const LONG left = std::max(std::min(point.x - size.cx / 2, screen.right - size.cx), screen.left);
  // With the point at y 1070, a height of 21 and a monitor bottom of 1080, centring gives 1060 and
  // the limit 1059 wins.
  const LONG top = std::max(std::min(point.y - size.cy / 2, screen.bottom - size.cy), screen.top);

  place(AHint, left, top, size);

  if (hidetime > 0) {
    timer_.SetInterval(static_cast<unsigned>(hidetime));
    timer_.start();
  }
}

// The last step of show and showBeside. The text is kept even if no window can be created. Opacity
// and title are set before the window is shown, so it does not appear with those of the last hint.
void THintWindowZarn::place(const std::wstring& AHint, LONG left, LONG top, SIZE size) {
  text_ = AHint;
  if (!ensureWindow()) return;
  applyAlpha();
  SetWindowTextW(hwnd(), text_.c_str());
  SetWindowPos(hwnd(), HWND_TOPMOST, left, top, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // A window that is already visible at the same place and size would not repaint by itself for a
  // new text.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void THintWindowZarn::showBeside(const std::wstring& AHint, const RECT& anchor) {
  timer_.stop();
  // An earlier show may have left the hint partly transparent.
  alphaBlendValue_ = 255;
  const RECT screen = monitorRect(POINT{anchor.left, anchor.bottom});
  const SIZE size = hintSize(AHint, width(screen));
  // The text, inside the border and the padding, starts where the anchor does.
  LONG left = anchor.left - kPaddingX - 1;
  left = std::max(std::min(left, screen.right - size.cx), screen.left);
  LONG top = anchor.bottom;
  // With an anchor from 1050 to 1070, a height of 21 and a monitor bottom of 1080, 1091 is too
  // low, so the hint starts at 1029.
  if (top + size.cy > screen.bottom) top = anchor.top - size.cy;
  top = std::max(std::min(top, screen.bottom - size.cy), screen.top);
  place(AHint, left, top, size);
}

void THintWindowZarn::hide() {
  timer_.stop();
  // The window is only hidden and gets reused, whereas ontimer destroys it.
  if (hwnd() && IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_HIDE);
}

void THintWindowZarn::SetColors(COLORREF background, COLORREF text) {
  background_ = background;
  textColor_ = text;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void THintWindowZarn::ShowInCenter(const std::wstring& AHint, int hidetime, int AlphaBlendValue) {
  POINT point{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  RECT bounds{};
  if (owner_ && GetWindowRect(owner_, &bounds)) {
    point = POINT{width(bounds) / 2, height(bounds) / 2};
    ClientToScreen(owner_, &point);
  }
  show(AHint, point, hidetime, AlphaBlendValue);
}

void THintWindowZarn::ontimer() {
  timer_.stop();
  // The window goes; the next show makes a new one.
  if (HWND window = hwnd()) DestroyWindow(window);
}

// The hint takes neither clicks nor activation: HTTRANSPARENT hands the mouse to the window of the
// same thread beneath it.
LRESULT THintWindowZarn::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  LRESULT result = 0;
  auto paint = [this](HDC dc, const RECT& client) {
    ui::FillSolid(dc, client, background_ != CLR_INVALID ? background_ : GetSysColor(COLOR_INFOBK));
    ui::SelectScope font(dc, font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor_ != CLR_INVALID ? textColor_ : GetSysColor(COLOR_INFOTEXT));
    RECT text = client;
    // Takes off the padding that hintSize added. The border is already outside the client area, so
    // a window of 110 x 21 has a client area of 108 x 19 and leaves 100 x 15 for the text.
    InflateRect(&text, -kPaddingX, -kPaddingY);
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text, kTextFormat);
  };
  if (ui::HandlePaintMessage(hwnd(), msg, wParam, true, paint, result)) return result;
  return defaultProc(msg, wParam, lParam);
}
