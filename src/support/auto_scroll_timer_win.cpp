// The auto-scroll timer: a subclass of its control holds it, so the control's destruction
// frees it, and the end of the drag frees it from a message posted to the control, after
// the tick that noticed the end has returned.
#include "support/auto_scroll_timer_win.h"

#include <commctrl.h>

namespace {

// Posted to the control to free the timer whose address is in wParam. A registered message,
// so no control mistakes it for one of its own.
UINT releaseMessage() {
  static const UINT message = RegisterWindowMessageW(L"BookmarksZarn.AutoScrollTimer.Release");
  return message;
}

SIZE windowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

TAutoScrollTimer* TAutoScrollTimer::Create(HWND control, int scrollInterval,
                                           std::function<bool()> dragging) {
  if (!IsWindow(control)) return nullptr;
  auto* timer = new TAutoScrollTimer(control, scrollInterval, std::move(dragging));
  if (!SetWindowSubclass(control, &SubclassProc, reinterpret_cast<UINT_PTR>(timer),
                         reinterpret_cast<DWORD_PTR>(timer))) {
    delete timer;
    return nullptr;
  }
  return timer;
}

TAutoScrollTimer::TAutoScrollTimer(HWND control, int scrollInterval, std::function<bool()> dragging)
    : FControl(control),
      speed_(windowSize(control).cy, scrollInterval),
      dragging_(std::move(dragging)) {
  timer_.OnTimer = [this] { tick(); };
  timer_.SetInterval(static_cast<unsigned>(speed_.Interval()));
  timer_.start();
}

TAutoScrollTimer::~TAutoScrollTimer() {
  RemoveWindowSubclass(FControl, &SubclassProc, reinterpret_cast<UINT_PTR>(this));
}

void TAutoScrollTimer::tick() {
  if (dragging_ && dragging_()) {
    DoScroll();
    return;
  }
  timer_.stop();
  PostMessageW(FControl, releaseMessage(), reinterpret_cast<WPARAM>(this), 0);
}

void TAutoScrollTimer::DoScroll() {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(FControl, &p);
  const SIZE size = windowSize(FControl);
  switch (speed_.Step(p.x, p.y, size.cx, size.cy)) {
    case asLineUp:
      SendMessageW(FControl, WM_VSCROLL, SB_LINEUP, 0);
      break;
    case asLineDown:
      SendMessageW(FControl, WM_VSCROLL, SB_LINEDOWN, 0);
      break;
    case asReset:
    case asNone:
      break;
  }
  if (timer_.Interval() != static_cast<unsigned>(speed_.Interval()))
    timer_.SetInterval(static_cast<unsigned>(speed_.Interval()));
}

LRESULT CALLBACK TAutoScrollTimer::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR refData) noexcept {
  auto* self = reinterpret_cast<TAutoScrollTimer*>(refData);
  try {
    if (msg == releaseMessage() && wParam == reinterpret_cast<WPARAM>(self)) {
      delete self;
      return 0;
    }
    if (msg == WM_NCDESTROY) {
      delete self;
      return DefSubclassProc(window, msg, wParam, lParam);
    }
  } catch (...) {
  }
  return DefSubclassProc(window, msg, wParam, lParam);
}
