// The hint window on screen: its text and place, its hide timer and its opacity.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/hint_window_win.h"
#include "tests/win/message_pump_win.h"

namespace {

const wchar_t kText[] = L"Drag and drop is not allowed when sorting is enabled.";

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

std::wstring windowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

bool shown(const THintWindowZarn& hint) {
  return hint.hwnd() && IsWindowVisible(hint.hwnd());
}

}  // namespace

TEST(HintWindow, ShowsItsTextCentredOnThePointAndInsideTheScreen) {
  const LONG cx = GetSystemMetrics(SM_CXSCREEN);
  const LONG cy = GetSystemMetrics(SM_CYSCREEN);
  THintWindowZarn hint;
  hint.show(kText, POINT{cx / 2, cy / 2}, 0, 255);
  ASSERT_TRUE(shown(hint));
  EXPECT_EQ(windowText(hint.hwnd()), kText);
  const RECT first = windowRect(hint.hwnd());
  const LONG w = first.right - first.left;
  const LONG h = first.bottom - first.top;
  EXPECT_GT(w, h);

  struct Case {
    const char* name;
    POINT point;
    LONG left, top;
  } cases[] = {
      {"centre", {cx / 2, cy / 2}, cx / 2 - w / 2, cy / 2 - h / 2},
      {"top-left corner", {5, 5}, 0, 0},
      {"left of the screen", {-50, cy / 2}, 0, cy / 2 - h / 2},
      {"bottom-right corner", {cx - 3, cy - 3}, cx - w, cy - h},
  };
  for (const auto& c : cases) {
    hint.show(kText, c.point, 0, 255);
    const RECT r = windowRect(hint.hwnd());
    EXPECT_EQ(r.left, c.left) << c.name;
    EXPECT_EQ(r.top, c.top) << c.name;
    EXPECT_EQ(r.right - r.left, w) << c.name;
    EXPECT_EQ(r.bottom - r.top, h) << c.name;
  }
}

TEST(HintWindow, ShowInCenterCentresOnItsOwner) {
  // A hidden owner: without a window manager Wine waits two seconds when a shown window that
  // owns another goes.
  HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 100, 150, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  THintWindowZarn hint(owner);
  hint.ShowInCenter(L"AutoWidth on", 0, 255);
  ASSERT_TRUE(shown(hint));
  POINT centre{200, 150};
  ClientToScreen(owner, &centre);
  const RECT r = windowRect(hint.hwnd());
  EXPECT_LE(std::abs((r.left + r.right) / 2 - centre.x), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) / 2 - centre.y), 1);
  // The hint belongs to its owner's window and goes with it.
  EXPECT_EQ(GetWindow(hint.hwnd(), GW_OWNER), owner);
  DestroyWindow(owner);
  EXPECT_EQ(hint.hwnd(), nullptr);

  THintWindowZarn ownerless;
  ownerless.ShowInCenter(L"Please wait...", 0, 255);
  const RECT s = windowRect(ownerless.hwnd());
  EXPECT_LE(std::abs((s.left + s.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((s.top + s.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
}

TEST(HintWindow, HidesAfterItsTimeAndEachShowRestartsTheTimer) {
  THintWindowZarn hint;
  // The second show's 100 ms replace the first one's 3 s.
  hint.show(kText, POINT{300, 300}, 3000, 255);
  hint.show(kText, POINT{300, 300}, 100, 255);
  EXPECT_TRUE(pumpUntil([&] { return !shown(hint); }, 2000));
  // The window itself went; the next show makes it again.
  EXPECT_EQ(hint.hwnd(), nullptr);

  // A show without a time stops the running one: the hint stays.
  hint.show(kText, POINT{300, 300}, 100, 255);
  hint.show(kText, POINT{300, 300}, 0, 255);
  pumpFor(400);
  EXPECT_TRUE(shown(hint));
}

TEST(HintWindow, OpacityBelow255MakesItALayeredWindow) {
  struct Case {
    int alpha;
    bool layered;
  } cases[] = {{200, true}, {255, false}, {0, true}, {254, true}};
  // One hint for all cases: each show brings its own opacity to the window already there.
  THintWindowZarn hint;
  for (const auto& c : cases) {
    hint.show(kText, POINT{300, 300}, 0, c.alpha);
    ASSERT_TRUE(shown(hint));
    EXPECT_EQ(hint.AlphaBlendValue(), c.alpha);
    const bool layered = (GetWindowLongPtrW(hint.hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(layered, c.layered) << c.alpha;
    if (!layered) continue;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(hint.hwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, c.alpha);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  }
}
