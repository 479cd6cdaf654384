// The host's keyboard loop: its shortcuts are translated on every message before it is
// dispatched, editing shortcuts act on the editor, and a window registered as a modeless dialog
// gets its keys through IsDialogMessage with no shortcut at all.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture_win.h"

namespace e2e {
namespace {

using testplugin::kCount;
using testplugin::kTogglePanel;

class KeyboardTest : public HostTest {
 protected:
  // A document, and the test plug-in's panel shown, registered as a modeless dialog or not.
  void StartWithPanel(bool registered) {
    StartHost({{L"C:\\work\\doc.txt", "alpha\nbeta\n", {}}});
    plugin_->registerModeless = registered;
    plugin_->withControls = true;
    SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CommandId(kTogglePanel), 0), 0);
    Pump();
    ASSERT_TRUE(IsWindowVisible(Panel()));
  }
  HWND Panel() const { return static_cast<HWND>(plugin_->panel); }
  HWND Edit() const { return static_cast<HWND>(plugin_->edit); }
  std::wstring EditText() const {
    wchar_t text[256] = {};
    GetWindowTextW(Edit(), text, 256);
    return text;
  }
  const std::string& DocumentText() { return host_->model().currentDocument(0).text; }
  // Characters as the keyboard delivers them: posted to the window with the focus.
  void Type(const std::wstring& text) {
    for (wchar_t c : text) {
      PostMessageW(GetFocus(), WM_CHAR, c, 1);
      Pump();
    }
  }
};

TEST_F(KeyboardTest, CtrlAThenTypingInAPanelEditChangesTheDocumentUnlessThePanelIsRegistered) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "not registered");
    StartWithPanel(registered);
    EXPECT_EQ(host_->model().isModelessDialog(Panel()), registered);
    SetWindowTextW(Edit(), L"old note");
    SetFocus(Edit());
    PressKey(Edit(), 'A', {VK_CONTROL});
    Type(L"x");
    if (registered) {
      EXPECT_EQ(EditText(), L"x");
      EXPECT_EQ(DocumentText(), "alpha\nbeta\n");
      EXPECT_EQ(GetFocus(), Edit());
      // Dialog navigation: Tab, which the edit does not claim, moves on to the list.
      PressKey(Edit(), VK_TAB, {});
      EXPECT_EQ(GetFocus(), static_cast<HWND>(plugin_->list));
    } else {
      // The host's select all took the document and the focus; the letter replaced it.
      EXPECT_EQ(EditText(), L"old note");
      EXPECT_EQ(DocumentText(), "x");
      EXPECT_EQ(GetFocus(), host_->editorWindow(0));
    }
  }
}

TEST_F(KeyboardTest, PluginShortcutsDoNotReachTheHostFromARegisteredPanel) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "not registered");
    StartWithPanel(registered);
    SetFocus(Edit());
    PressKey(Edit(), 'P', {VK_CONTROL, VK_MENU});
    EXPECT_EQ(plugin_->toggleRuns, registered ? 1 : 2);
    EXPECT_EQ(IsWindowVisible(Panel()) != FALSE, registered);
    // From the editor the shortcut works either way.
    if (registered) {
      SetFocus(host_->editorWindow(0));
      PressKey(host_->editorWindow(0), 'P', {VK_CONTROL, VK_MENU});
      EXPECT_EQ(plugin_->toggleRuns, 2);
    }
  }
}

TEST_F(KeyboardTest, EditingShortcutsActOnTheEditor) {
  StartHost({{L"C:\\work\\doc.txt", "one\ntwo\n", {}}});
  HWND editor = host_->editorWindow(0);
  SetFocus(editor);
  PressKey(editor, 'D', {VK_CONTROL});
  EXPECT_EQ(DocumentText(), "one\none\ntwo\n");
  PressKey(editor, 'Z', {VK_CONTROL});
  EXPECT_EQ(DocumentText(), "one\ntwo\n");
  PressKey(editor, 'Y', {VK_CONTROL});
  EXPECT_EQ(DocumentText(), "one\none\ntwo\n");
  // Copy and paste go to the focused window: the whole document after select all.
  PressKey(editor, 'A', {VK_CONTROL});
  PressKey(editor, 'C', {VK_CONTROL});
  PressKey(editor, VK_END, {VK_CONTROL});
  PressKey(editor, 'V', {VK_CONTROL});
  EXPECT_EQ(DocumentText(), "one\none\ntwo\none\none\ntwo\n");
}

TEST_F(KeyboardTest, ShortcutOfACommandIsTheOneTheUserSet) {
  StartHost();
  const int count = CommandId(kCount);
  host::TShortcutKey key{};
  EXPECT_EQ(SendMessageW(host_->mainWindow(), host::NPPM_GETSHORTCUTBYCMDID,
                         static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&key)),
            1);
  EXPECT_EQ(key.IsCtrl, 1);
  EXPECT_EQ(key.IsAlt, 1);
  EXPECT_EQ(key.Key, 'T');
  // The user maps the command to Ctrl+Shift+K: the host's loop follows.
  host_->model().setShortcut(count, host::TShortcutKey{1, 0, 1, 'K'});
  SendMessageW(host_->mainWindow(), host::NPPM_GETSHORTCUTBYCMDID, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(&key));
  EXPECT_EQ(key.IsShift, 1);
  EXPECT_EQ(key.Key, 'K');
  wchar_t text[64] = {};
  GetMenuStringW(host_->menuBar(), static_cast<UINT>(count), text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Count\tCtrl+Shift+K");
  HWND editor = host_->editorWindow(0);
  SetFocus(editor);
  PressKey(editor, 'T', {VK_CONTROL, VK_MENU});
  EXPECT_EQ(plugin_->countRuns, 0);
  PressKey(editor, 'K', {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(plugin_->countRuns, 1);
}

}  // namespace
}  // namespace e2e
