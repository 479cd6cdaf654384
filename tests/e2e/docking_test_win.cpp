// The test plug-in's panel in the host's docking area: registered once, shown and hidden by its
// command, and closed by the caption's close button through the plug-in's own command.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_fixture_win.h"

namespace e2e {
namespace {

using testplugin::kTogglePanel;

class DockingTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartHost();
  }
  void Toggle() {
    SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(kTogglePanel), 0), 0);
    Pump();
  }
  HWND Panel() const { return static_cast<HWND>(plugin_->panel); }
  bool MenuChecked() const {
    return (GetMenuState(host_->menuBar(), static_cast<UINT>(CommandId(kTogglePanel)),
                         MF_BYCOMMAND) &
            MF_CHECKED) != 0;
  }
  void ExpectShownInDockArea() {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(GetParent(Panel()), host_->dockArea().hwnd());
    EXPECT_TRUE(GetWindowLongPtrW(Panel(), GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLongPtrW(Panel(), GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(IsWindowVisible(Panel()));
    // Inside the docking area, below its caption strip.
    RECT area{};
    RECT panel{};
    GetWindowRect(host_->dockArea().hwnd(), &area);
    GetWindowRect(Panel(), &panel);
    RECT both{};
    EXPECT_TRUE(IntersectRect(&both, &area, &panel) && EqualRect(&both, &panel));
    EXPECT_GE(panel.top - area.top, host_->dockArea().captionHeight());
    EXPECT_GT(panel.bottom - panel.top, 50);
    EXPECT_TRUE(MenuChecked());
  }
};

TEST_F(DockingTest, TogglePanelDocksItsWindowAndChecksTheItem) {
  Toggle();
  ExpectShownInDockArea();
  EXPECT_EQ(plugin_->registrations, 1);
  ASSERT_EQ(host_->model().dockedWindows().size(), 1u);
  EXPECT_EQ(host_->model().dockedWindows()[0].name(), L"Zarn test panel");
  EXPECT_EQ(plugin_->dockedNotifications, 1);
  EXPECT_EQ(plugin_->dockedContainer, 3);
  EXPECT_EQ(plugin_->dockedFrom, host_->mainWindow());
  // The editors gave up the room the docking area takes.
  RECT editor{};
  RECT area{};
  GetWindowRect(host_->editorWindow(0), &editor);
  GetWindowRect(host_->dockArea().hwnd(), &area);
  EXPECT_LE(editor.bottom, area.top);
}

TEST_F(DockingTest, ToggledAgainThePanelHidesAndIsUncheckedAndComesBackWithoutNewRegistration) {
  Toggle();
  Toggle();
  EXPECT_FALSE(IsWindowVisible(Panel()));
  EXPECT_FALSE(IsWindowVisible(host_->dockArea().hwnd()));
  EXPECT_FALSE(MenuChecked());
  Toggle();
  ExpectShownInDockArea();
  EXPECT_EQ(plugin_->registrations, 1);
  EXPECT_EQ(host_->model().dockedWindows().size(), 1u);
  // The docked notification comes only the first time the window is shown.
  EXPECT_EQ(plugin_->dockedNotifications, 1);
}

TEST_F(DockingTest, CloseButtonHidesThePanelAtOnceUnlessItAnswersInItsResultSlot) {
  struct Case {
    bool resultSlot;
    std::intptr_t answer;
    bool byCommand;  // the panel posts its own command as well
    bool hiddenByHost;
  } cases[] = {
      {false, 0, true, true},  // a window without the slot reads as 0
      {true, 0, false, true},
      {true, 1, false, false},  // the panel keeps itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.resultSlot << " " << c.answer);
    StartHost();
    plugin_->panelHasResultSlot = c.resultSlot;
    plugin_->closeAnswer = c.answer;
    plugin_->closeByCommand = c.byCommand;
    Toggle();
    ASSERT_TRUE(IsWindowVisible(Panel()));
    host_->model().clearLog();
    const RECT button = host_->dockArea().closeButtonRect(Panel());
    ASSERT_FALSE(IsRectEmpty(&button));
    Click(host_->dockArea().hwnd(), (button.left + button.right) / 2,
          (button.top + button.bottom) / 2);
    EXPECT_EQ(plugin_->closeNotifications, 1);
    // Before anything posted has run: the host hid the panel itself, and its container.
    EXPECT_EQ(!IsWindowVisible(Panel()), c.hiddenByHost);
    EXPECT_EQ(!IsWindowVisible(host_->dockArea().hwnd()), c.hiddenByHost);
    EXPECT_EQ(plugin_->hiddenByShowWindow > 0, c.hiddenByHost);
    EXPECT_EQ(!host_->model().dockedWindow(Panel())->visible, c.hiddenByHost);
    Pump();
    if (c.byCommand) {
      // The panel's own command then finds it shown in its books and hides it: no flicker.
      EXPECT_EQ(plugin_->toggleRuns, 2);
      EXPECT_FALSE(IsWindowVisible(Panel()));
      EXPECT_FALSE(MenuChecked());
      const auto commands = host_->model().messages(host::NPPM_MENUCOMMAND);
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_TRUE(commands[0].posted);
    } else {
      EXPECT_EQ(plugin_->toggleRuns, 1);
      EXPECT_EQ(IsWindowVisible(Panel()) != FALSE, !c.hiddenByHost);
    }
  }
}

TEST_F(DockingTest, DoubleClickOnTheCaptionFloatsThePanelAndOnTheFloatingCaptionDocksIt) {
  Toggle();
  const RECT caption = host_->dockArea().captionRect(Panel());
  SendMessageW(host_->dockArea().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(caption.left + 20, caption.top + 4));
  Pump();
  EXPECT_EQ(plugin_->floatNotifications, 1);
  EXPECT_EQ(plugin_->floatContainer, host::kFirstFloatingContainer);
  zarnhost::FloatingContainer* floating = host_->floatingContainer(host::kFirstFloatingContainer);
  ASSERT_NE(floating, nullptr);
  // The floating frame is a top-level window of its own, the parent of the panel's parent,
  // and the panel's handler took its caption away.
  EXPECT_EQ(plugin_->floatingFrame, floating->hwnd());
  EXPECT_EQ(GetParent(Panel()), floating->area().hwnd());
  EXPECT_EQ(GetAncestor(floating->hwnd(), GA_ROOT), floating->hwnd());
  EXPECT_NE(floating->hwnd(), host_->mainWindow());
  EXPECT_FALSE(GetWindowLongPtrW(floating->hwnd(), GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(IsWindowVisible(floating->hwnd()));
  EXPECT_TRUE(IsWindowVisible(Panel()));
  EXPECT_FALSE(IsWindowVisible(host_->dockArea().hwnd()));

  const RECT floatingCaption = floating->area().captionRect(Panel());
  SendMessageW(floating->area().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(floatingCaption.left + 20, floatingCaption.top + 4));
  Pump();
  EXPECT_EQ(plugin_->dockedNotifications, 2);
  EXPECT_EQ(plugin_->dockedContainer, 3);
  EXPECT_FALSE(IsWindowVisible(floating->hwnd()));
  ExpectShownInDockArea();
}

TEST_F(DockingTest, PressingTheCloseButtonAndReleasingElsewhereDoesNotClose) {
  Toggle();
  const RECT button = host_->dockArea().closeButtonRect(Panel());
  HWND area = host_->dockArea().hwnd();
  SendMessageW(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.left + 2, button.top + 2));
  SendMessageW(area, WM_LBUTTONUP, 0, MAKELPARAM(button.left - 40, button.top + 2));
  Pump();
  EXPECT_EQ(plugin_->closeNotifications, 0);
  EXPECT_TRUE(IsWindowVisible(Panel()));
}

}  // namespace
}  // namespace e2e
