// The test plug-in's commands in the host: its submenu under Plugins, and a command run from the
// menu and from its shortcut.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_fixture_win.h"
#include "plugin_menu_win.h"
#include "shortcut_text.h"

namespace e2e {
namespace {

using testplugin::kCheckedItem;
using testplugin::kCount;
using testplugin::kSeparator;
using testplugin::kTogglePanel;

// The tests drive the test plug-in's commands through the host's real menus, window messages and
// key presses, then read the run counters the plug-in keeps to see what reached it. SetUp starts
// the host, so each PluginMenuTest body begins with the plug-in loaded and its submenu in place.
// Menu positions equal indices in the plug-in's command table, whereas WM_COMMAND needs the id the
// host assigned, which CommandId supplies. The last two tests use no fixture: one creates its own
// host with unusable DLLs in the list, the other calls the shortcut formatter directly.
class PluginMenuTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartHost();
  }
  HMENU PluginSubmenu() const {
    return Submenu(Submenu(host_->menuBar(), L"&Plugins"), L"Zarn Test Plugin");
  }
  // Looks the item up by the id the host assigned, not by its position, so it needs the submenu
  // and the ids to exist already.
  bool MenuChecked(testplugin::Command command) const {
    return (GetMenuState(PluginSubmenu(), static_cast<UINT>(CommandId(command)), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
  }
};

TEST_F(PluginMenuTest, PluginGetsASubmenuNamedByGetNameWithItsCommandsInTableOrder) {
  HMENU plugins = Submenu(host_->menuBar(), L"&Plugins");
  ASSERT_NE(plugins, nullptr);
  // Plug-ins that ask for the Plugins menu get the real one.
  EXPECT_EQ(SendMessageW(host_->mainWindow(), host::NPPM_GETMENUHANDLE, host::kPluginsMenu, 0),
            reinterpret_cast<LRESULT>(plugins));
  HMENU submenu = Submenu(plugins, L"Zarn Test Plugin");
  ASSERT_NE(submenu, nullptr);
  // The separator is an item of its own and counts here, which makes four.
  ASSERT_EQ(GetMenuItemCount(submenu), testplugin::kCommandCount);

  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  // TRUE makes kSeparator a position; with FALSE the 1 would be taken for a command id.
  ASSERT_TRUE(GetMenuItemInfoW(submenu, kSeparator, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_SEPARATOR);

  EXPECT_EQ(MenuText(submenu, kCount), L"Count\tCtrl+Alt+T");
  EXPECT_EQ(MenuText(submenu, kTogglePanel), L"Toggle panel\tCtrl+Alt+P");
  EXPECT_EQ(MenuText(submenu, kCheckedItem), L"Checked item");
  // Items carry the ids the host gave the table's entries.
  for (int position : {kCount, kTogglePanel, kCheckedItem}) {
    EXPECT_EQ(static_cast<int>(GetMenuItemID(submenu, position)),
              CommandId(static_cast<testplugin::Command>(position)));
  }
  // Nothing has run yet, so this state can only come from the table's initial Checked values.
  EXPECT_TRUE(GetMenuState(submenu, kCheckedItem, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(submenu, kCount, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(PluginMenuTest, MenuCommandRunsThePluginsFunction) {
  // A zero high word and a zero lParam are what Windows sends for a menu choice. SendMessageW
  // returns after the command has run, so the counters can be read without pumping.
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(kCount), 0), 0);
  EXPECT_EQ(plugin_->countRuns, 1);
  EXPECT_EQ(plugin_->toggleRuns, 0);
}

TEST_F(PluginMenuTest, CheckedItemTogglesItsMenuCheckThroughTheHost) {
  // The item starts checked, so the first run clears the mark and the second sets it again. The
  // plug-in sends its check request rather than posting it, so the menu is up to date after each
  // call.
  const WPARAM command = MAKEWPARAM(CommandId(kCheckedItem), 0);
  SendMessageW(host_->mainWindow(), WM_COMMAND, command, 0);
  EXPECT_FALSE(MenuChecked(kCheckedItem));
  SendMessageW(host_->mainWindow(), WM_COMMAND, command, 0);
  EXPECT_TRUE(MenuChecked(kCheckedItem));
  EXPECT_EQ(plugin_->checkedItemRuns, 2);
}

TEST_F(PluginMenuTest, ShortcutRunsTheCommandThroughTheMessageLoop) {
  HWND focused = GetFocus();
  ASSERT_TRUE(focused == host_->editorWindow(0) || focused == host_->editorWindow(1));
  PressKey(focused, 'T', {VK_CONTROL, VK_MENU});
  EXPECT_EQ(plugin_->countRuns, 1);
  // The key must be pressed with exactly the shortcut's modifiers.
  PressKey(focused, 'T', {VK_CONTROL});
  // One press lacked Alt and this one adds Shift, so the count must stay at the 1 from the first
  // press.
  PressKey(focused, 'T', {VK_CONTROL, VK_MENU, VK_SHIFT});
  EXPECT_EQ(plugin_->countRuns, 1);
  EXPECT_EQ(plugin_->toggleRuns, 0);
}

TEST(PluginLoading, DllsThatAreNotPluginsAreReportedAndSkipped) {
  zarnhost::DemoHost::CreateArgs args;
  // A system DLL without the entry points, a file that is not there, then the real plug-in.
  args.plugins = {L"version.dll", ProgramDirectory() + L"no-such-plugin.dll", TestPluginPath()};
  zarnhost::DemoHost host;
  ASSERT_TRUE(host.create(args));
  // Loading goes on past a bad entry, and the messages follow the order of args.plugins.
  ASSERT_EQ(host.errors().size(), 2u);
  EXPECT_NE(host.errors()[0].find(L"missing export setInfo, getName, getFuncsArray, beNotified, "
                                  L"messageProc, isUnicode"),
            std::wstring::npos)
      << host.errors()[0];
  EXPECT_NE(host.errors()[1].find(L"no-such-plugin.dll: cannot be loaded"), std::wstring::npos)
      << host.errors()[1];
  EXPECT_EQ(host.pluginCount(), 1u);
  HMENU plugins = Submenu(host.menuBar(), L"&Plugins");
  ASSERT_EQ(GetMenuItemCount(plugins), 1);
  EXPECT_EQ(MenuText(plugins, 0), L"Zarn Test Plugin");
}

TEST(ShortcutText, NamesModifiersInOrderAndKeysAsMenusShowThem) {
  struct Case {
    host::TShortcutKey key;
    const wchar_t* text;
  };
  // The key's members are Ctrl, Alt, Shift and the virtual key: {1, 0, 1, VK_NEXT} reads
  // Ctrl+Shift+PgDn. The last row has all modifiers but key 0, which means no shortcut and gives
  // empty text.
  const Case cases[] = {
      {{1, 1, 0, VK_F7}, L"Ctrl+Alt+F7"},       {{0, 1, 0, VK_RETURN}, L"Alt+Enter"},
      {{1, 1, 0, '1'}, L"Ctrl+Alt+1"},          {{1, 0, 0, VK_OEM_MINUS}, L"Ctrl+-"},
      {{1, 0, 1, VK_NEXT}, L"Ctrl+Shift+PgDn"}, {{0, 0, 1, VK_F12}, L"Shift+F12"},
      {{0, 0, 0, VK_NUMPAD3}, L"Num 3"},        {{1, 1, 1, 0}, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zarnhost::ShortcutText(c.key), c.text);
}

}  // namespace
}  // namespace e2e
