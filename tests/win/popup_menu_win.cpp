// The popup menu under Wine: its windows fed the menu loop's messages at the seam (Wine's own
// loop sends no MN_BUTTONDOWN and never lets the menu window see Enter), and the real menu
// loop driven by keys posted to the open menu window.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/popup_menu_win.h"
#include "tests/win/message_pump_win.h"
#include "ui/bound_window_win.h"
#include "ui/timer_win.h"

namespace {

constexpr UINT kMnSelectItem = 0x01E5;
constexpr UINT kMnButtonDown = 0x01ED;

void drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&msg);
}

// Stands in for a menu window and records the menu messages that reach it.
class StandInMenuWindow final : public ui::BoundWindow {
 public:
  StandInMenuWindow() {
    ui::WindowCreateArgs args;
    args.className = L"ZarnTestStandInMenu";
    args.style = WS_POPUP;
    createWindow(args);
  }
  std::vector<std::string> got;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    const int position = static_cast<int>(static_cast<std::uint32_t>(wParam));
    if (msg == kMnSelectItem) got.push_back("select " + std::to_string(position));
    if (msg == kMnButtonDown) got.push_back("button " + std::to_string(position));
    if (msg == WM_KEYDOWN) got.push_back("key " + std::to_string(wParam));
    return defaultProc(msg, wParam, lParam);
  }
};

// Plays steps into a running menu loop, one per tick; gives up with EndMenu when the loop
// outlives its steps.
class MenuDriver {
 public:
  explicit MenuDriver(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    timer_.OnTimer = [this] { tick(); };
    timer_.SetInterval(40);
  }
  void start() { timer_.start(); }
  bool stuck = false;
  // When set, a step waits until this holds (the menu window may appear late on a busy machine).
  std::function<bool()> waitFor;

 private:
  void tick() {
    if (busy_) return;  // a step that runs a nested menu loop
    busy_ = true;
    if (next_ < steps_.size() && waitFor && !waitFor()) {
      if (++spare_ > 50) {
        stuck = true;
        EndMenu();
      }
    } else if (next_ < steps_.size()) {
      steps_[next_++]();
    } else if (++spare_ > 50) {
      stuck = true;
      EndMenu();
    }
    busy_ = false;
  }
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  int spare_ = 0;
  bool busy_ = false;
  ui::Timer timer_;
};

// The innermost open window of the menu, as the menu found it.
HWND menuWindow(const TPopupMenuZarn& menu) {
  return menu.activePopup() ? reinterpret_cast<HWND>(menu.activePopup()->WindowHandle) : nullptr;
}

std::function<void()> key(const TPopupMenuZarn& menu, WPARAM vk) {
  return [&menu, vk] { PostMessageW(menuWindow(menu), WM_KEYDOWN, vk, 0); };
}

struct ChoiceRecorder {
  std::function<void(TMenuItem&)> handler(TPopupMenuZarn& menu) {
    return [this, &menu](TMenuItem& sender) {
      clicks.push_back(std::string(sender.Caption().begin(), sender.Caption().end()) + " by " +
                       std::to_string(menu.selectBy));
    };
  }
  std::vector<std::string> clicks;
};

}  // namespace

TEST(PopupMenuWin, AtTheSeamAToggleKeepsTheMenuOpenAndATaggedItemCloses) {
  TPopupMenuZarn menu;
  ChoiceRecorder recorder;
  TMenuItem& zebra = menu.Items().Add(L"Zebra");
  zebra.SetAutoCheck(true);
  zebra.OnClick = recorder.handler(menu);
  TMenuItem& settings = menu.Items().Add(L"Settings");
  settings.SetTag(1);
  settings.OnClick = recorder.handler(menu);
  const HMENU root = menu.Handle();
  const HWND owner = menu.PopupListWindow();
  StandInMenuWindow window;
  SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(root), 0);
  SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(root), 0);
  SendMessageW(owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(window.hwnd()));
  EXPECT_TRUE(menu.visible);
  auto hover = [&](const TMenuItem& item) {
    SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(item.Command(), MF_HILITE),
                 reinterpret_cast<LPARAM>(root));
  };

  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> reachedMenuWindow;
    std::vector<std::string> clicks;
    bool zebraChecked;
  } cases[] = {
      // Swallowed, so the menu stays open; the highlight's round trip redraws the mark.
      {"left button on Zebra",
       [&] {
         hover(zebra);
         SendMessageW(window.hwnd(), kMnButtonDown, 0, 0);
       },
       {"select -1", "select 0"},
       {"Zebra by " + std::to_string(sLMouse)},
       true},
      {"Enter on Zebra",
       [&] {
         hover(zebra);
         SendMessageW(window.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
       },
       {"select -1", "select 0"},
       {"Zebra by " + std::to_string(sKeyboard)},
       false},
      {"right button on Zebra",
       [&] { SendMessageW(owner, WM_MENURBUTTONUP, 0, reinterpret_cast<LPARAM>(root)); },
       {},
       {"Zebra by " + std::to_string(sRMouse)},
       false},
      // Reaches the menu window, which closes the menu and sends the command as usual.
      {"left button on Settings",
       [&] {
         hover(settings);
         SendMessageW(window.hwnd(), kMnButtonDown, 1, 0);
       },
       {"button 1"},
       {},
       false},
  };
  for (const auto& c : cases) {
    window.got.clear();
    recorder.clicks.clear();
    c.act();
    drain();
    EXPECT_EQ(window.got, c.reachedMenuWindow) << c.name;
    EXPECT_EQ(recorder.clicks, c.clicks) << c.name;
    EXPECT_EQ(zebra.Checked(), c.zebraChecked) << c.name;
    // The open menu shows the mark as it is now.
    EXPECT_EQ((GetMenuState(root, 0, MF_BYPOSITION) & MF_CHECKED) != 0, c.zebraChecked) << c.name;
    EXPECT_TRUE(menu.visible) << c.name;
  }

  // Closed: the window is let go, and its messages pass untouched.
  SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(root), 0);
  EXPECT_FALSE(menu.visible);
  window.got.clear();
  hover(zebra);
  SendMessageW(window.hwnd(), kMnButtonDown, 0, 0);
  drain();
  EXPECT_EQ(window.got, std::vector<std::string>{"button 0"});
  EXPECT_FALSE(zebra.Checked());
}

TEST(PopupMenuWin, TheRealMenuOpensRunsTheChosenCommandAndClosesWithEscape) {
  TPopupMenuZarn menu;
  menu.Items().Add(L"First").SetTag(1);
  TMenuItem& run = menu.Items().Add(L"Run");
  run.SetTag(1);
  int runs = 0;
  run.OnClick = [&](TMenuItem&) { ++runs; };
  bool visibleInLoop = false;
  HWND hooked = nullptr;
  auto look = [&] {
    visibleInLoop = menu.visible;
    hooked = menuWindow(menu);
  };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
    int runs;
  } cases[] = {
      {"Enter", {look, key(menu, VK_DOWN), key(menu, VK_DOWN), key(menu, VK_RETURN)}, 1},
      {"Escape", {look, key(menu, VK_DOWN), key(menu, VK_ESCAPE)}, 0},
  };
  for (const auto& c : cases) {
    runs = 0;
    hooked = nullptr;
    MenuDriver driver(c.steps);
    driver.waitFor = [&menu] { return menuWindow(menu) != nullptr; };
    int popups = 0, closes = 0;
    menu.OnPopup = [&](TPopupMenuZarn& sender) {
      ++popups;
      EXPECT_TRUE(sender.popuping);
      driver.start();
    };
    menu.OnClose = [&](TPopupMenuZarn&) { ++closes; };
    menu.Popup(300, 300);  // returns when the menu has closed
    drain();
    EXPECT_FALSE(driver.stuck) << c.name;
    EXPECT_EQ(popups, 1) << c.name;
    EXPECT_EQ(closes, 1) << c.name;
    EXPECT_TRUE(visibleInLoop) << c.name;
    EXPECT_NE(hooked, nullptr) << c.name;
    EXPECT_EQ(runs, c.runs) << c.name;
    EXPECT_FALSE(menu.Tracking() || menu.popuping || menu.visible) << c.name;
    EXPECT_EQ(menu.activePopup(), nullptr) << c.name;
  }
}

TEST(PopupMenuWin, ADelayedPopupOpensLaterAndGoesToItsItem) {
  TPopupMenuZarn menu;
  for (const wchar_t* caption : {L"A", L"B", L"C"})
    menu.Items().Add(caption).SetTag(1);
  // What the first tick of each opening saw: the highlighted position and whether the walk
  // had reached its item.
  std::vector<int> positions;
  std::vector<bool> reached;
  auto look = [&] {
    positions.push_back(menu.selected.position);
    reached.push_back(menu.selectItem.expired());
  };
  // The first opening asks for a second one, with another item, and has idle moments after
  // that before it closes.
  MenuDriver first({look,
                    [&] {
                      menu.Popup(330, 340, menu.Items().ItemPtr(2), 10);
                      PostMessageW(menuWindow(menu), WM_NULL, 0, 0);
                    },
                    [&] { PostMessageW(menuWindow(menu), WM_NULL, 0, 0); }, key(menu, VK_ESCAPE)});
  MenuDriver second({look, key(menu, VK_ESCAPE)});
  int popups = 0;
  menu.OnPopup = [&](TPopupMenuZarn& sender) {
    sender.selected.position = -1;
    (++popups == 1 ? first : second).start();
  };
  menu.Popup(320, 330, menu.Items().ItemPtr(1), 30);
  EXPECT_EQ(popups, 0);  // not yet
  ASSERT_TRUE(pumpUntil([&] { return popups == 2 && !menu.Tracking(); }, 5000));
  EXPECT_FALSE(first.stuck || second.stuck);
  // Each highlight request reached the real menu window through its subclass, in its own
  // opening.
  EXPECT_EQ(positions, (std::vector<int>{1, 2}));
  EXPECT_EQ(reached, (std::vector<bool>{true, true}));
  EXPECT_EQ(menu.PopupPoint.x, 330);
  EXPECT_EQ(menu.PopupPoint.y, 340);
}

TEST(PopupMenuWin, RestoreOpensWhereTheMenuWasOnlyAfterAChoice) {
  TPopupMenuZarn menu;
  TMenuItem& item = menu.Items().Add(L"Zebra");
  item.SetTag(1);
  RECT shownAt{};
  auto steps = [&] {
    return std::vector<std::function<void()>>{[&] { GetWindowRect(menuWindow(menu), &shownAt); },
                                              key(menu, VK_ESCAPE)};
  };
  auto driver = std::make_unique<MenuDriver>(steps());
  int popups = 0;
  menu.OnPopup = [&](TPopupMenuZarn&) {
    ++popups;
    driver->start();
  };
  menu.Popup(310, 320);
  ASSERT_EQ(popups, 1);

  menu.Restore(0);
  pumpFor(50);
  EXPECT_EQ(popups, 1);  // nothing chosen yet

  PostMessageW(menu.PopupListWindow(), WM_COMMAND, item.Command(), 0);
  drain();
  EXPECT_EQ(menu.selected.item.lock().get(), &item);
  driver = std::make_unique<MenuDriver>(steps());
  shownAt = RECT{};
  menu.Restore(10);
  ASSERT_TRUE(pumpUntil([&] { return popups == 2 && !menu.Tracking(); }, 5000));
  EXPECT_FALSE(driver->stuck);
  EXPECT_EQ(shownAt.left, 310);
  EXPECT_EQ(shownAt.top, 320);
}

TEST(PopupMenuWin, DestroyRunsTheCommandsQueuedForItselfOnly) {
  auto first = std::make_unique<TPopupMenuZarn>();
  TPopupMenuZarn second;
  int firstRuns = 0, secondRuns = 0;
  TMenuItem& a = first->Items().Add(L"A");
  a.OnClick = [&](TMenuItem&) { ++firstRuns; };
  TMenuItem& b = second.Items().Add(L"B");
  b.OnClick = [&](TMenuItem&) { ++secondRuns; };
  first->Handle();
  second.Handle();
  EXPECT_EQ(a.Command(), b.Command());  // commands are numbered per menu
  PostMessageW(first->PopupListWindow(), WM_COMMAND, a.Command(), 0);
  PostMessageW(first->PopupListWindow(), WM_COMMAND, 0xFFF0, 0);  // no item of the menu
  PostMessageW(second.PopupListWindow(), WM_COMMAND, b.Command(), 0);
  first.reset();
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 0);
  drain();
  EXPECT_EQ(secondRuns, 1);
}

TEST(PopupMenuWin, AContextMenuOpensOnTopOfAnOpenMenu) {
  TPopupMenuZarn outer, inner;
  outer.Items().Add(L"Profile").SetTag(1);
  TMenuItem& rename = inner.Items().Add(L"Rename");
  rename.SetTag(1);
  int renames = 0;
  rename.OnClick = [&](TMenuItem&) { ++renames; };
  MenuDriver innerDriver({key(inner, VK_DOWN), key(inner, VK_RETURN)});
  // Wine ends the outer menu together with the inner one; Windows keeps it open.
  MenuDriver outerDriver({[&] { inner.ContextMenu(-1, -1); }, key(outer, VK_ESCAPE)});
  int outerCloses = 0, innerCloses = 0;
  outer.OnPopup = [&](TPopupMenuZarn&) { outerDriver.start(); };
  outer.OnClose = [&](TPopupMenuZarn&) { ++outerCloses; };
  inner.OnPopup = [&](TPopupMenuZarn&) { innerDriver.start(); };
  inner.OnClose = [&](TPopupMenuZarn&) { ++innerCloses; };
  outer.Popup(300, 300);
  drain();
  EXPECT_FALSE(outerDriver.stuck || innerDriver.stuck);
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(innerCloses, 1);
  EXPECT_EQ(outerCloses, 1);
  EXPECT_FALSE(outer.Tracking() || outer.visible || inner.Tracking() || inner.visible);
}

TEST(PopupMenuWin, ALongMenuIsBuiltInColumnsAtTheScreenHeight) {
  TPopupMenuZarn menu;
  const int itemHeight = GetSystemMetrics(SM_CYMENU);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int firstOfColumn2 = (screenHeight + itemHeight - 1) / itemHeight - 1;
  for (int i = 0; i < firstOfColumn2 + 5; ++i)
    menu.Items().Add(std::to_wstring(i));
  menu.split2columns();
  const HMENU handle = menu.Handle();
  auto breaksAt = [&](int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(handle, position, TRUE, &info);
    return (info.fType & MFT_MENUBARBREAK) != 0;
  };
  EXPECT_FALSE(breaksAt(firstOfColumn2 - 1));
  EXPECT_TRUE(breaksAt(firstOfColumn2));
  EXPECT_FALSE(breaksAt(firstOfColumn2 + 1));
}
