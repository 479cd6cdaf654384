// The support units' timer over SetTimer.
#include "support/support_timer_win.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

SupportTimer::SupportTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {
  ui::WindowCreateArgs args;
  args.className = L"BookmarksZarnSupportTimer";
  args.parent = HWND_MESSAGE;
  args.style = 0;
  createWindow(args);
}

SupportTimer::~SupportTimer() {
  Stop();
}

void SupportTimer::SetInterval(unsigned intervalMs) {
  interval_ = intervalMs;
  if (enabled_) Start();
}

void SupportTimer::Start() {
  // SetTimer on a running timer replaces its interval and starts counting again.
  enabled_ = hwnd() && SetTimer(hwnd(), kTimerId, interval_, nullptr) != 0;
}

void SupportTimer::Stop() {
  if (enabled_ && hwnd()) KillTimer(hwnd(), kTimerId);
  enabled_ = false;
}

LRESULT SupportTimer::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kTimerId) {
    if (enabled_ && onTimer_) {
      // The handler may destroy this timer.
      auto handler = onTimer_;
      handler();
    }
    return 0;
  }
  return defaultProc(msg, wParam, lParam);
}
