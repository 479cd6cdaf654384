// The scene of the panel's e2e tests: BookmarksZarn.dll in the demo host over a configuration
// folder of its own, with the panel's form and list found, and the cursor put back afterwards.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "demo_host_win.h"
#include "e2e_fixture_win.h"

namespace e2e {

class PanelHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeldKeys release({});
    GetCursorPos(&cursor_);
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    configDir_ = std::wstring(temp) + L"zarn-panel-" + std::to_wstring(GetCurrentProcessId()) +
                 L"-" + std::to_wstring(++counter_);
    std::filesystem::remove_all(configDir_);
    std::filesystem::create_directories(configDir_);
  }
  void TearDown() override {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(configDir_, ec);
    SetCursorPos(cursor_.x, cursor_.y);
  }

  // The host in these bounds with these documents (the last one is the current one).
  void StartPanelHost(RECT bounds, std::vector<sim::HostSim::StartupDocument> documents) {
    zarnhost::DemoHost::CreateArgs args;
    args.plugins = {ProgramDirectory() + L"product\\BookmarksZarn.dll"};
    args.configDir = configDir_;
    args.bounds = bounds;
    args.documents = std::move(documents);
    host_ = std::make_unique<zarnhost::DemoHost>();
    ASSERT_TRUE(host_->create(args));
    ASSERT_TRUE(host_->errors().empty());
    Pump();
    for (const sim::DockedWindow& d : host_->model().dockedWindows()) {
      if (d.name() == L"BookmarksZarn") panel_ = static_cast<HWND>(d.window);
    }
    ASSERT_NE(panel_, nullptr);
    list_ = FindWindowExW(panel_, nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(list_, nullptr);
  }
  void Pump() {
    for (int i = 0; i < 3; ++i)
      host_->pump();
  }
  // View > Dark mode of the host: on, or off again.
  void SwitchDarkMode() {
    SendMessageW(host_->mainWindow(), WM_COMMAND,
                 MAKEWPARAM(zarnhost::DemoHost::kDarkModeCommand, 0), 0);
    Pump();
  }
  // Pumps until the condition holds or the time is up; answers the condition.
  template <typename Condition>
  bool PumpUntil(Condition condition, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
      if (GetTickCount() - start > timeoutMs) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      host_->pump();
    }
    return true;
  }
  std::wstring CellText(int item, int column) const {
    wchar_t text[256] = {};
    LVITEMW request{};
    request.iSubItem = column;
    request.pszText = text;
    request.cchTextMax = 256;
    SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&request));
    return text;
  }

  static inline int counter_ = 0;
  std::wstring configDir_;
  std::unique_ptr<zarnhost::DemoHost> host_;
  HWND panel_ = nullptr;
  HWND list_ = nullptr;
  POINT cursor_{};
};

}  // namespace e2e
