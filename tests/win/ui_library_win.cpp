// The component library's window plumbing: subclasses, the reflection of notifications to the
// control that sent them, and timers on a window or on the thread.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win/list_window_fixture_win.h"
#include "ui/messages.h"
#include "ui/notify_reflection_win.h"
#include "ui/subclass_win.h"
#include "ui/timer_win.h"
#include "ui/user_handles_win.h"

namespace {

using listwin::ParentWindow;
using listwin::Pump;

// For a WS_CHILD window the menu argument carries the control id, which Notify reads back with
// GetDlgCtrlID.
HWND Child(HWND parent, int id) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Sends WM_NOTIFY as a common control does. The send is synchronous, so the header on the stack
// lives until the parent has answered, and the parent's answer is the result.
LRESULT Notify(HWND parent, HWND from, UINT code) {
  NMHDR header{from, static_cast<UINT_PTR>(GetDlgCtrlID(from)), code};
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

TEST(UiSubclass, LaterSubclassesSeeMessagesFirstAndPassThemOn) {
  ParentWindow parent(100, 100);
  ui::UniqueWindow window(Child(parent.hwnd(), 1));
  std::vector<std::string> seen;
  // Declared after the window, so both subclasses are destroyed while it still exists.
  ui::Subclass first;
  ui::Subclass second;
  first.attach(window.get(), [&](UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) seen.push_back("first");
    return first.next(msg, wParam, lParam);
  });
  second.attach(window.get(), [&](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_APP) {
      seen.push_back("second");
      // The static control answers WM_APP with 0, and first passes that on; the 1 added here shows
      // that the sender gets the outermost handler's result.
      return second.next(msg, wParam, lParam) + 1;
    }
    if (msg == WM_APP + 1) throw std::runtime_error("never leaves the procedure");
    return second.next(msg, wParam, lParam);
  });
  EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
  // A throwing handler gets the default answer.
  EXPECT_EQ(SendMessageW(window.get(), WM_APP + 1, 0, 0), 0);
  second.detach();
  seen.clear();
  SendMessageW(window.get(), WM_APP, 0, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(UiSubclass, TheSubclassGoesWithItsWindow) {
  ParentWindow parent(100, 100);
  ui::Subclass subclass;
  bool detached = false;
  subclass.onDetached = [&] { detached = true; };
  HWND window = Child(parent.hwnd(), 1);
  subclass.attach(window, [&](UINT msg, WPARAM w, LPARAM l) { return subclass.next(msg, w, l); });
  // The window goes while the Subclass object lives on: onDetached must have run and hwnd() be
  // cleared by the time DestroyWindow returns.
  DestroyWindow(window);
  EXPECT_TRUE(detached);
  EXPECT_EQ(subclass.hwnd(), nullptr);
}

TEST(UiNotifyReflection, NotificationsOfMarkedChildrenGoBackToThemWithTheirAnswer) {
  ParentWindow parent(100, 100);
  ui::UniqueWindow a(Child(parent.hwnd(), 1));
  ui::UniqueWindow b(Child(parent.hwnd(), 2));
  ui::UniqueWindow plain(Child(parent.hwnd(), 3));
  std::vector<UINT> reflectedToA;
  ui::Subclass onA;
  onA.attach(a.get(), [&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg != ui::CN_NOTIFY) return onA.next(msg, w, l);
    // lParam still points to the sender's NMHDR, so the code can be read from it; the 42 returned
    // below must travel back through the parent to Notify.
    reflectedToA.push_back(reinterpret_cast<NMHDR*>(l)->code);
    return 42;
  });
  ui::NotifyReflection reflectA;
  ui::NotifyReflection reflectB;
  ASSERT_TRUE(reflectA.attach(a.get()));
  ASSERT_TRUE(reflectB.attach(b.get()));
  EXPECT_EQ(Notify(parent.hwnd(), a.get(), 7), 42);
  EXPECT_EQ(reflectedToA, std::vector<UINT>{7});
  EXPECT_EQ(
      SendMessageW(parent.hwnd(), WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(a.get()), NF_QUERY),
      NFR_UNICODE);
  // A child that is not marked reaches the parent's own procedure.
  EXPECT_EQ(Notify(parent.hwnd(), plain.get(), 8), 0);
  EXPECT_EQ(reflectedToA.size(), 1u);

  // The parent keeps reflecting for b after a left.
  reflectA.detach();
  EXPECT_EQ(Notify(parent.hwnd(), a.get(), 9), 0);
  EXPECT_TRUE(ui::NotifyReflection::IsReflected(b.get()));
  EXPECT_FALSE(ui::NotifyReflection::IsReflected(a.get()));
  EXPECT_EQ(reflectedToA.size(), 1u);
}

// Runs the thread's message loop until the condition holds or `ms` passed.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD ms) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: 0x10 - 0xFFFFFFF0 is 0x20, so 32
  // ms have passed.
  while (!condition() && GetTickCount() - start < ms) {
    // Sleeps until a message arrives, for 5 ms at most, so the loop neither spins nor misses a
    // condition that changes without a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    Pump();
  }
  return condition();
}

TEST(UiTimer, WindowAndThreadTimersFireUntilStoppedAndNeverAfterTheyAreGone) {
  ParentWindow parent(100, 100);
  // A null window asks for a timer on the thread; the cast gives both list elements the type HWND.
  for (HWND window : {parent.hwnd(), static_cast<HWND>(nullptr)}) {
    SCOPED_TRACE(window ? "window timer" : "thread timer");
    int fired = 0;
    ui::Timer timer(window);
    timer.OnTimer = [&] {
      if (++fired == 3) timer.stop();
    };
    timer.SetInterval(10);
    EXPECT_FALSE(timer.Enabled());
    timer.start();
    EXPECT_TRUE(PumpUntil([&] { return fired == 3; }, 3000));
    EXPECT_FALSE(timer.Enabled());
    // Four intervals pass unpumped; if the timer still ran, a tick would be due and Pump would
    // raise fired to 4.
    Sleep(40);
    Pump();
    EXPECT_EQ(fired, 3);

    // A timer destroyed while its tick is due calls nothing.
    int late = 0;
    {
      auto gone = std::make_unique<ui::Timer>(window);
      gone->OnTimer = [&] { ++late; };
      gone->SetInterval(5);
      gone->start();
      // No messages are pumped here, so the tick falls due but is not delivered before gone is
      // destroyed at the end of the block.
      Sleep(30);
    }
    Pump();
    EXPECT_EQ(late, 0);
  }
}

TEST(UiTimer, AZeroIntervalDoesNotRun) {
  ui::Timer timer;
  timer.SetInterval(0);
  timer.start();
  EXPECT_FALSE(timer.Enabled());
}

}  // namespace
