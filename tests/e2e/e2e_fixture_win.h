// The scene most e2e tests start from: a demo host in real windows with the test plug-in
// loaded, and helpers to drive it by messages the way a user's input would arrive.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo_host_win.h"
#include "tests/e2e/testplugin/test_plugin_state.h"

namespace e2e {

// The directory of the test program, with a trailing backslash.
std::wstring ProgramDirectory();
// Where the build puts the test plug-in, beside the test program.
std::wstring TestPluginPath();

// Holds modifier keys down in the thread's keyboard state for the life of a scope, so that
// GetKeyState and the accelerator translation see them, and releases them after.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

// The text of a menu item by position, and the submenu of the menu bar or a menu by its text.
std::wstring MenuText(HMENU menu, int position);
HMENU Submenu(HMENU menu, const std::wstring& text);

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the host with the test plug-in; tests that need documents at start call this
  // themselves.
  void StartHost(std::vector<sim::HostSim::StartupDocument> documents = {});
  void StartHost(zarnhost::DemoHost::CreateArgs args);

  // Handles everything waiting in the queue, twice over so that messages posted while handling
  // run too.
  void Pump();
  // Pumps until the condition holds or the time is up; answers the condition.
  template <typename Condition>
  bool PumpUntil(Condition condition, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
      if (GetTickCount() - start > timeoutMs) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      host_->pump();
    }
    return true;
  }
  int CommandId(testplugin::Command command) const;
  // Posts a key press to a window as the keyboard would deliver it, with the modifiers held,
  // and lets the host's message loop take it.
  void PressKey(HWND window, int key, std::initializer_list<int> modifiers);
  // A left click at client coordinates of a window, sent as the button messages.
  void Click(HWND window, int x, int y);

  std::unique_ptr<zarnhost::DemoHost> host_;
  testplugin::TestPluginState* plugin_ = nullptr;  // owned by the loaded DLL
};

}  // namespace e2e
