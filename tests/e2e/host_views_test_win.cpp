// The views and the dark mode of the demo host as plug-ins meet them: a hidden view is never
// activated, and a docked window that does not paint itself is coloured by the host.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "e2e_fixture_win.h"

namespace e2e {
namespace {

using testplugin::kTogglePanel;

// Adds nothing to HostTest but a suite name. The tests act through plug-in messages, menu commands
// or the model, pump the queue, and then compare the model's state with the windows.
class HostViewsTest : public HostTest {};

TEST_F(HostViewsTest, ActivatingTheHiddenViewActivatesThatIndexInTheShownViewAndShowsNothing) {
  StartHost({{L"C:\\work\\a.txt", "a\n", {}}, {L"C:\\work\\b.txt", "b\n", {}}});
  HWND main = host_->mainWindow();
  ASSERT_FALSE(IsWindowVisible(host_->editorWindow(1)));
  // The hidden view still reports one file, so its count does not tell a plug-in whether the view
  // is shown.
  EXPECT_EQ(SendMessageW(main, host::NPPM_GETNBOPENFILES, 0, host::kSecondViewFiles), 1);
  // WPARAM is the view and LPARAM the index: view 1 is asked for, and index 0 of view 0 becomes
  // active.
  EXPECT_EQ(SendMessageW(main, host::NPPM_ACTIVATEDOC, 1, 0), 1);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host_->editorWindow(1)));
  EXPECT_EQ(host_->model().currentView(), 0);
  EXPECT_EQ(host_->model().activeIndex(0), 0);
}

TEST_F(HostViewsTest, ClosingTheMainViewsLastDocumentWhileTheSecondIsShownHidesTheMainView) {
  // The last value of each entry picks the view, so each view holds exactly one document.
  StartHost({{L"C:\\work\\a.txt", "a\n", {}, 0}, {L"C:\\work\\b.txt", "b\n", {}, 1}});
  ASSERT_TRUE(IsWindowVisible(host_->editorWindow(1)));
  host_->model().close(host_->model().document(0, 0).bufferId);
  Pump();
  EXPECT_FALSE(IsWindowVisible(host_->editorWindow(0)));
  EXPECT_TRUE(IsWindowVisible(host_->editorWindow(1)));
  RECT client{};
  RECT editor{};
  GetClientRect(host_->mainWindow(), &client);
  GetClientRect(host_->editorWindow(1), &editor);
  // In a client area 1000 pixels wide the editor must exceed 750, which a view still sharing the
  // width equally would not reach.
  EXPECT_GT(editor.right, client.right * 3 / 4);  // the whole width
  EXPECT_EQ(host_->model().currentView(), 1);
}

TEST_F(HostViewsTest, DarkModeColoursAPanelListUnlessThePanelPaintsItself) {
  for (bool ownDarkMode : {false, true}) {
    SCOPED_TRACE(ownDarkMode ? "own dark mode" : "host's dark mode");
    zarnhost::DemoHost::CreateArgs args;
    // The host starts dark, so this covers a panel docked while the mode is already on, without
    // any switch.
    args.darkMode = true;
    StartHost(args);
    plugin_->withControls = true;
    // The assignment replaces the whole mask, so the docking side has to be given again beside the
    // flag.
    if (ownDarkMode) plugin_->dockMask = host::kDockBottom | host::DWS_USEOWNDARKMODE;
    SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(kTogglePanel), 0), 0);
    Pump();
    HWND list = static_cast<HWND>(plugin_->list);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(IsWindowVisible(list));
    // Cleared after the panel has appeared, so that only the repaint forced below is counted.
    plugin_->customDraws = 0;
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    const auto back = static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0));
    const auto editorBack = static_cast<COLORREF>(host_->model().editorBackground());
    EXPECT_EQ(host_->model().dockedWindow(plugin_->panel)->themedByHost, !ownDarkMode);
    if (ownDarkMode) {
      EXPECT_NE(back, editorBack);
      EXPECT_GT(plugin_->customDraws, 0);
    } else {
      EXPECT_EQ(back, editorBack);
      EXPECT_EQ(plugin_->customDraws, 0);
    }
  }
}

}  // namespace
}  // namespace e2e
