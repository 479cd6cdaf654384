// The plug-in's Win32 platform: the "Please wait..." hint of the all-tabs scan and whether an
// editor view's window is shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/platform_win.h"

namespace {

// The shown window of this thread with that text, or null.
HWND shownWindowWithText(const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    HWND found;
  } search{&text, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t buffer[64] = {};
        GetWindowTextW(window, buffer, 64);
        if (IsWindowVisible(window) && *s->text == buffer) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND plainWindow(HWND parent, DWORD style) {
  return CreateWindowExW(0, L"STATIC", L"", style | (parent ? WS_CHILD : WS_POPUP), 0, 0, 50, 50,
                         parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST(PluginPlatform, TheScanHintIsOnScreenAndPaintedAtOnceUntilItIsLetGo) {
  Win32PluginPlatform platform(nullptr);
  std::unique_ptr<tShownHint> hint = platform.showHint(L"Please wait...");
  ASSERT_NE(hint, nullptr);
  // No message is dispatched between here and the end of the scan.
  HWND window = shownWindowWithText(L"Please wait...");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  hint.reset();
  EXPECT_FALSE(IsWindow(window));
}

TEST(PluginPlatform, AWindowIsShownByItsOwnStateNotItsParents) {
  Win32PluginPlatform platform(nullptr);
  HWND parent = plainWindow(nullptr, 0);  // not shown yet, as the host's window at its start
  HWND shownView = plainWindow(parent, WS_VISIBLE);
  HWND hiddenView = plainWindow(parent, 0);
  EXPECT_TRUE(platform.windowVisible(shownView));
  EXPECT_FALSE(platform.windowVisible(hiddenView));
  ShowWindow(parent, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(platform.windowVisible(shownView));
  EXPECT_FALSE(platform.windowVisible(hiddenView));
  DestroyWindow(parent);
}

namespace {

// Dispatches what the thread's queue holds now, as one turn of a message loop.
void loopTurn() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TEST(PluginPlatform, ATimerOfNoWaitFiresOnceInTheLoopsNextTurnUnlessStoppedFirst) {
  Win32PluginPlatform platform(GetModuleHandleW(nullptr));
  int fired = 0;
  std::unique_ptr<tTimer> timer = platform.createTimer([&] { ++fired; });
  timer->Start(0);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(fired, 0);
  // No wait of its own: the very next turn runs it, once.
  loopTurn();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->Enabled());
  loopTurn();
  EXPECT_EQ(fired, 1);
  // Started again before the loop turns: one call.
  timer->Start(0);
  timer->Start(0);
  loopTurn();
  EXPECT_EQ(fired, 2);
  // Stopped before the loop turns: none.
  timer->Start(0);
  timer->Stop();
  loopTurn();
  EXPECT_EQ(fired, 2);
  // Gone before the loop turns: its message finds nothing to call.
  timer->Start(0);
  timer.reset();
  loopTurn();
  EXPECT_EQ(fired, 2);
}

TEST(PluginPlatform, ATimerWithAWaitFiresOnlyOnceItsWaitIsOver) {
  Win32PluginPlatform platform(GetModuleHandleW(nullptr));
  int fired = 0;
  std::unique_ptr<tTimer> timer = platform.createTimer([&] { ++fired; });
  timer->Start(200);
  loopTurn();
  EXPECT_EQ(fired, 0);
  const DWORD start = GetTickCount();
  while (fired == 0 && GetTickCount() - start < 3000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    loopTurn();
  }
  EXPECT_GE(fired, 1);
  EXPECT_GE(GetTickCount() - start, 150u);
  timer->Stop();
}

}  // namespace
