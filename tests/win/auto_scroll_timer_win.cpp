// The auto-scroll timer on a real window: it scrolls while the cursor is in a band, and it
// frees itself after the drag, once its tick has returned, or with its control.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/auto_scroll_timer_win.h"
#include "tests/win/message_pump_win.h"
#include "ui/bound_window_win.h"

namespace {

// A control that records the scroll requests it gets. Hidden: the timer needs only its place,
// and without a window manager Wine waits two seconds whenever a shown window goes.
class ScrollTarget final : public ui::BoundWindow {
 public:
  ScrollTarget(int height) {
    ui::WindowCreateArgs args;
    args.className = L"ZarnTestScrollTarget";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOOLWINDOW;
    args.bounds = RECT{200, 200, 300, 200 + height};
    createWindow(args);
  }
  std::vector<WPARAM> scrolls;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_VSCROLL) scrolls.push_back(wParam);
    return defaultProc(msg, wParam, lParam);
  }
};

// A drag the test ends; the token shows whether the timer still holds its drag query.
struct Drag {
  bool on = true;
  std::shared_ptr<int> token = std::make_shared<int>(0);
  std::function<bool()> query() {
    return [this, held = token] { return on; };
  }
  bool timerAlive() const { return token.use_count() > 1; }
};

}  // namespace

TEST(AutoScrollTimer, BandFollowsTheControlsHeight) {
  struct Case {
    int height, band;
  } cases[] = {{80, 20}, {200, 25}};
  for (const auto& c : cases) {
    ScrollTarget control(c.height);
    Drag drag;
    TAutoScrollTimer* timer = TAutoScrollTimer::Create(control.hwnd(), 250, drag.query());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->WindowEdgeTolerance(), c.band) << c.height;
  }
}

TEST(AutoScrollTimer, ScrollsWhileTheCursorIsInABandAndSpeedsUp) {
  ScrollTarget control(200);
  Drag drag;
  TAutoScrollTimer* timer = TAutoScrollTimer::Create(control.hwnd(), 20, drag.query());
  SetCursorPos(250, 205);  // top band
  ASSERT_TRUE(pumpUntil([&] { return control.scrolls.size() >= 6; }, 3000));
  for (WPARAM code : control.scrolls)
    EXPECT_EQ(code, static_cast<WPARAM>(SB_LINEUP));
  EXPECT_EQ(timer->Interval(), 15u);  // after five steps

  SetCursorPos(250, 395);  // bottom band
  control.scrolls.clear();
  ASSERT_TRUE(pumpUntil([&] { return !control.scrolls.empty(); }, 3000));
  EXPECT_EQ(control.scrolls.back(), static_cast<WPARAM>(SB_LINEDOWN));

  SetCursorPos(250, 300);  // the middle: no scrolling, the starting speed again
  ASSERT_TRUE(pumpUntil([&] { return timer->ScrollCount() == 0; }, 3000));
  control.scrolls.clear();
  pumpFor(100);
  EXPECT_TRUE(control.scrolls.empty());
  EXPECT_EQ(timer->Interval(), 20u);
}

TEST(AutoScrollTimer, FreesItselfAfterTheTickThatSawTheDragEnd) {
  ScrollTarget control(200);
  Drag drag;
  SetCursorPos(250, 300);
  ASSERT_NE(TAutoScrollTimer::Create(control.hwnd(), 20, drag.query()), nullptr);
  drag.on = false;
  // Message by message: right after the tick that saw the end, the timer is still there, so
  // its tick could finish with it; it is gone only after that.
  bool aliveAfterThatTick = false;
  bool seenEnd = false;
  const DWORD start = GetTickCount();
  while (drag.timerAlive() && GetTickCount() - start < 3000) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    DispatchMessageW(&msg);
    if (msg.message == WM_TIMER && !seenEnd) {
      seenEnd = true;
      aliveAfterThatTick = drag.timerAlive();
    }
  }
  EXPECT_TRUE(seenEnd);
  EXPECT_TRUE(aliveAfterThatTick);
  EXPECT_FALSE(drag.timerAlive());
  EXPECT_TRUE(control.scrolls.empty());
}

TEST(AutoScrollTimer, GoesWithItsControl) {
  auto control = std::make_unique<ScrollTarget>(200);
  Drag drag;
  TAutoScrollTimer::Create(control->hwnd(), 250, drag.query());
  EXPECT_TRUE(drag.timerAlive());
  control.reset();
  EXPECT_FALSE(drag.timerAlive());
  pumpFor(50);  // nothing of the timer is left to tick
}
