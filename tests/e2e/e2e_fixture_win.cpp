// Shared set-up of the e2e tests.
#include "e2e_fixture_win.h"

#include <cstring>

#include "tests/unmanaged_windows_win.h"

namespace e2e {

namespace {

// Initialised before main, so the environment is registered before the tests run. Googletest owns
// the object and deletes it.
[[maybe_unused]] const auto* const kUnmanagedWindows =
    ::testing::AddGlobalTestEnvironment(new testsupport::UnmanagedWindows);

}  // namespace

std::wstring ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // Cuts the zeros left after the name. The +1 below keeps the separator: "C:\t\e2e.exe" gives
  // "C:\t\".
  path.resize(length);
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring TestPluginPath() {
  return ProgramDirectory() + L"testplugin\\ZarnTestPlugin.dll";
}

HeldKeys::HeldKeys(std::initializer_list<int> keys) {
  GetKeyboardState(saved_);
  // Keys are pressed in a copy, so saved_ keeps the state found on entry. The high bit, 0x80,
  // means down.
  BYTE state[256];
  std::memcpy(state, saved_, sizeof(state));
  for (int key : keys)
    state[key] |= 0x80;
  // The accelerator translation reads the generic keys, the editor may read either.
  if (state[VK_CONTROL] & 0x80) state[VK_LCONTROL] |= 0x80;
  if (state[VK_MENU] & 0x80) state[VK_LMENU] |= 0x80;
  if (state[VK_SHIFT] & 0x80) state[VK_LSHIFT] |= 0x80;
  SetKeyboardState(state);
}

HeldKeys::~HeldKeys() {
  for (int key : {VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU, VK_SHIFT, VK_LSHIFT}) {
    // Modifiers are cleared rather than put back as found, which is why an empty HeldKeys releases
    // keys. The low bit, the toggle state, stays.
    saved_[key] &= static_cast<BYTE>(~0x80);
  }
  SetKeyboardState(saved_);
}

std::wstring MenuText(HMENU menu, int position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

// The first item with exactly this text decides; the result is null when it opens no submenu or
// when no item matches.
HMENU Submenu(HMENU menu, const std::wstring& text) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (MenuText(menu, i) == text) return GetSubMenu(menu, i);
  }
  return nullptr;
}

void HostTest::SetUp() {
  // A test that failed while keys were held must not leave them down for the next.
  HeldKeys release({});
}

void HostTest::StartHost(std::vector<sim::HostSim::StartupDocument> documents) {
  zarnhost::DemoHost::CreateArgs args;
  args.documents = std::move(documents);
  StartHost(std::move(args));
}

void HostTest::StartHost(zarnhost::DemoHost::CreateArgs args) {
  // Plug-ins and bounds are set here whatever the caller passed; the other arguments are kept.
  args.plugins = {TestPluginPath()};
  args.bounds = RECT{20, 20, 1020, 720};
  // A test may start a host again: the assignment destroys the previous one before the new one
  // creates its windows.
  host_ = std::make_unique<zarnhost::DemoHost>();
  ASSERT_TRUE(host_->create(args));
  ASSERT_TRUE(host_->errors().empty()) << testing::PrintToString(host_->errors().front());
  ASSERT_EQ(host_->pluginCount(), 1u);
  auto state = reinterpret_cast<testplugin::TestPluginStateFn>(
      reinterpret_cast<void*>(GetProcAddress(host_->pluginModule(0), "testPluginState")));
  ASSERT_NE(state, nullptr);
  plugin_ = state();
  Pump();
}

void HostTest::TearDown() {
  host_.reset();
  // The state lives in the DLL, so the pointer is dropped along with the host.
  plugin_ = nullptr;
}

void HostTest::Pump() {
  host_->pump();
  host_->pump();
}

int HostTest::CommandId(testplugin::Command command) const {
  for (const sim::Command& c : host_->model().commands()) {
    if (c.position == command) return c.cmdId;
  }
  return 0;
}

void HostTest::PressKey(HWND window, int key, std::initializer_list<int> modifiers) {
  // Must outlive the Pump below, because the modifiers are looked at when the posted messages are
  // handled.
  HeldKeys held(modifiers);
  bool alt = false;
  for (int m : modifiers)
    alt = alt || m == VK_MENU;
  // With Alt held the keyboard delivers system keys.
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  const LPARAM context = alt ? (1 << 29) : 0;
  // Bit 0 is a repeat count of 1, the scan code starts at bit 16 and bit 29 tells of Alt. Escape,
  // scan code 1, gives 0x00010001 down and 0xC0010001 up.
  PostMessageW(window, down, static_cast<WPARAM>(key), 1 | (scan << 16) | context);
  PostMessageW(window, up, static_cast<WPARAM>(key),
               1 | (scan << 16) | context | (1u << 30) | (1u << 31));
  Pump();
}

// Sent, not posted, and without a Pump, so a caller can look at the state before anything the
// click posted has run.
void HostTest::Click(HWND window, int x, int y) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace e2e
