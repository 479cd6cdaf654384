// BookmarksZarn.dll loaded by the demo host as the editor loads it: its exports, its submenu,
// its toolbar button, what it asks of the host when ready, its settings file and its options
// dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo_host_win.h"
#include "e2e_fixture_win.h"
#include "plugin/toolbar_glyph.h"
#include "screen_capture_win.h"
#include "ui/dpi_win.h"

namespace e2e {
namespace {

std::wstring ProductPath() {
  return ProgramDirectory() + L"product\\BookmarksZarn.dll";
}

// Read as binary, so that line ends and a byte order mark reach the test unchanged. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class BookmarksZarnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing is pressed here: the destructor, at the end of SetUp, clears modifier keys left down
    // by an earlier test.
    HeldKeys release({});
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps parallel runs apart and the counter keeps the tests of one run apart. A
    // directory left by an older process with the same id is emptied below.
    configDir_ = std::wstring(temp) + L"zarn-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter_);
    std::filesystem::remove_all(configDir_);
    std::filesystem::create_directories(configDir_);
  }
  void TearDown() override {
    // The host goes before the directory its plug-in keeps settings in. The error_code overload
    // keeps a failed removal from throwing out of the tear-down.
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(configDir_, ec);
  }

  // Called by each test rather than by SetUp, so that a test can first put a settings file in
  // configDir_ for the plug-in to load.
  void Start(std::vector<sim::HostSim::StartupDocument> documents = {}) {
    zarnhost::DemoHost::CreateArgs args;
    args.plugins = {ProductPath()};
    args.configDir = configDir_;
    args.documents = std::move(documents);
    host_ = std::make_unique<zarnhost::DemoHost>();
    ASSERT_TRUE(host_->create(args));
    // The streamed part is evaluated only when the check fails, so errors()[0] is not touched on
    // an empty list.
    ASSERT_TRUE(host_->errors().empty()) << host_->errors()[0].c_str();
    Pump();
  }
  // The later rounds take messages that were posted while an earlier round was being handled.
  void Pump() {
    for (int i = 0; i < 3; ++i)
      host_->pump();
  }
  // Turns a position in the plug-in's command table into the id the host gave it; 0 when there is
  // no such command.
  int CmdId(int position) const {
    for (const auto& c : host_->model().commands()) {
      if (c.pluginName == L"Bookmarks@Zarn" && c.position == position) return c.cmdId;
    }
    return 0;
  }
  std::wstring IniPath() const { return configDir_ + L"\\BookmarksZarn.ini"; }

  // Static because googletest makes a new fixture object for each test; a plain member would start
  // at 0 every time.
  static inline int counter_ = 0;
  std::wstring configDir_;
  std::unique_ptr<zarnhost::DemoHost> host_;
};

TEST_F(BookmarksZarnTest, ExportsTheSixEntryPointsByTheirPlainNames) {
  Start();
  ASSERT_EQ(host_->pluginCount(), 1u);
  HMODULE dll = host_->pluginModule(0);
  // GetProcAddress compares names exactly, so an export with a decorated name would not be found.
  for (const char* name :
       {"setInfo", "getName", "getFuncsArray", "beNotified", "messageProc", "isUnicode"}) {
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
  }
  auto getName = reinterpret_cast<const wchar_t* (*)()>(
      reinterpret_cast<void*>(GetProcAddress(dll, "getName")));
  EXPECT_STREQ(getName(), L"Bookmarks@Zarn");
}

TEST_F(BookmarksZarnTest, SubmenuHasTheCommandTableWithTheScopeRadioMark) {
  Start();
  HMENU sub = Submenu(host_->pluginsMenu(), L"Bookmarks@Zarn");
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(GetMenuItemCount(sub), 25);
  // Searching backwards from position 0 can match only at 0, so this tests a prefix: whatever
  // follows the words in the item is accepted.
  EXPECT_EQ(MenuText(sub, 0).rfind(L"Bookmarks panel", 0), 0u);
  EXPECT_EQ(MenuText(sub, 24), L"Options");
  for (int pos : {3, 7, 13, 23}) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoW(sub, static_cast<UINT>(pos), TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_SEPARATOR) << pos;
  }
  // "Current tab" carries the radio mark; the other scopes are unchecked.
  for (int pos : {4, 5, 6}) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // The radio look is a type flag and the check is a state flag, so both are asked for: an item
    // could have one without the other.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(sub, static_cast<UINT>(pos), TRUE, &info));
    EXPECT_EQ((info.fType & MFT_RADIOCHECK) != 0, pos == 4) << pos;
    EXPECT_EQ((info.fState & MFS_CHECKED) != 0, pos == 4) << pos;
  }
  // The panel's check mark comes from the loaded settings: wanted by default.
  EXPECT_TRUE(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(BookmarksZarnTest, HandsItsToolbarBitmapAndAsksForMarkerChangesWhenReady) {
  Start();
  sim::HostSim& model = host_->model();
  ASSERT_EQ(model.toolbarButtons().size(), 1u);
  const sim::ToolbarButton& button = model.toolbarButtons()[0];
  EXPECT_EQ(button.cmdId, CmdId(0));
  EXPECT_TRUE(button.forDarkMode);  // the demo host knows the message for both modes
  EXPECT_TRUE(model.messages(host::NPPM_ADDTOOLBARICON).empty());
  ASSERT_NE(button.bitmap, nullptr);  // the ZARNBMP resource loaded
  BITMAP bitmap{};
  ASSERT_TRUE(GetObjectW(button.bitmap, sizeof(bitmap), &bitmap));
  EXPECT_EQ(bitmap.bmWidth, 16);
  EXPECT_NE(button.icon, nullptr);
  EXPECT_NE(button.darkIcon, nullptr);
  EXPECT_NE(button.icon, button.darkIcon);

  auto flags = model.messages(host::NPPM_ADDSCNMODIFIEDFLAGS);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_TRUE(flags[0].posted);
  EXPECT_EQ(flags[0].lParam, 515);
  // Masked before comparing: every bit of SC_MOD_CHANGEMARKER must be there, and other bits may be
  // set too.
  EXPECT_EQ(model.modifiedFlags() & host::SC_MOD_CHANGEMARKER, host::SC_MOD_CHANGEMARKER);
}

TEST_F(BookmarksZarnTest, ToolbarShowsOurIconForTheLightAndTheDarkToolbar) {
  Start();
  ASSERT_EQ(host_->toolbar().buttonCount(), 1);
  const sim::ToolbarButton& button = host_->model().toolbarButtons().at(0);
  // Drawn at the small toolbar's size for the system DPI, pixel for pixel the glyph.
  const int size = toolbarIconSize(ui::ScreenDpi());
  for (auto [icon, look] : {std::pair{button.icon, tToolbarLook::light},
                            std::pair{button.darkIcon, tToolbarLook::dark}}) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = IconPixels(static_cast<HICON>(icon), width, height);
    EXPECT_EQ(width, size);
    EXPECT_EQ(height, size);
    // A plain truth check, because EXPECT_EQ would print both pixel arrays on a mismatch.
    EXPECT_TRUE(pixels == drawToolbarGlyph(size, look));
  }
  // On the host's toolbar: the light icon while light, the dark one while dark.
  const RECT area = host_->toolbar().buttonRect(0);
  // Counts the pixels of one look's ribbon colour inside the button. The toolbar is repainted
  // first so that the capture shows the current mode. The glyph keeps red in the high byte and
  // COLORREF in the low one: 0x112233 becomes 0x332211.
  auto ribbonPixels = [&](tToolbarLook look) {
    RedrawWindow(host_->toolbar().hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::uint32_t rgb = toolbarGlyphColours(look).ribbon;
    const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return CaptureClient(host_->toolbar().hwnd()).count(colour, area);
  };
  // Both colours are counted in each mode: finding one and none of the other shows which icon was
  // drawn.
  EXPECT_GT(ribbonPixels(tToolbarLook::light), 20);
  EXPECT_EQ(ribbonPixels(tToolbarLook::dark), 0);
  host_->setDarkMode(true);
  Pump();
  EXPECT_EQ(ribbonPixels(tToolbarLook::light), 0);
  EXPECT_GT(ribbonPixels(tToolbarLook::dark), 20);
}

TEST_F(BookmarksZarnTest, DefinesTheBookmarkMarkerInBothViews) {
  Start();
  for (int view = 0; view < 2; ++view) {
    const sim::MarkerStyle& style = host_->model().markerStyle(view, host::kBookmarkMarker);
    EXPECT_EQ(style.symbol, 30) << view;
    EXPECT_EQ(style.back, 0xFF0000) << view;
    EXPECT_EQ(style.fore, 0) << view;
    EXPECT_EQ(style.alpha, 70) << view;
  }
}

TEST_F(BookmarksZarnTest, FirstSettingsWriteCreatesTheIniFile) {
  Start();
  // Starting alone writes nothing, so the file found below must come from the command.
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CmdId(1), 0), 0);  // "Autohide"
  Pump();
  ASSERT_TRUE(std::filesystem::exists(IniPath()));
  const std::string text = ReadFile(IniPath());
  // The file has to begin with the UTF-8 byte order mark, directly followed by the section line.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF[Settings]\r\n", 0), 0u);
  EXPECT_NE(text.find("Autohide=1\r\n"), std::string::npos);
  HMENU sub = Submenu(host_->pluginsMenu(), L"Bookmarks@Zarn");
  EXPECT_TRUE(GetMenuState(sub, 1, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(BookmarksZarnTest, TextChangesAreCollectedAfterTheConfiguredDelay) {
  {
    std::ofstream ini(std::filesystem::path(IniPath()), std::ios::binary);
    ini << "[Settings]\r\nTabs=1\r\nReactTxtChanges=50\r\n";
  }
  Start({{L"C:\\work\\a.txt", "one\ntwo\n", {1}}});
  sim::HostSim& model = host_->model();
  model.clearLog();
  model.insertText(0, model.lineStart(0, 1), "typed ");
  EXPECT_TRUE(model.messages(host::SCI_LINEFROMPOSITION).empty());  // waits for the timer
  const DWORD start = GetTickCount();
  while (model.messages(host::SCI_LINEFROMPOSITION).empty() && GetTickCount() - start < 3000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    host_->pump();
  }
  // One collection: the typed text's first and last line, and the bookmarked line it is on.
  EXPECT_EQ(model.messages(host::SCI_LINEFROMPOSITION).size(), 2u);
  EXPECT_EQ(model.messages(host::SCI_GETLINE).size(), 1u);
  // A marker change is collected at once, and reads the toggled line alone.
  model.clearLog();
  model.toggleBookmark(0, 0);
  const auto asked = model.messages(host::SCI_MARKERNEXT);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].wParam, 0u);
}

// The options dialog runs its own modal loop inside the command; a thread timer plays the user
// from within that loop, one step per tick.
struct OptionsScript {
  HWND host = nullptr;
  sim::HostSim* model = nullptr;
  int step = 0;
  int ticks = 0;
  HWND dialog = nullptr;
  HWND owner = nullptr;
  bool hostDisabled = false;
  // -1 means never read; the test expects 0, so a script that did not get this far fails.
  int symbolsWhileOpen[2] = {-1, -1};
  bool stuck = false;
};
// A timer procedure gets no pointer of the caller's, so the script is reached through this global.
// It must be set before the timer starts and cleared only after the timer is killed.
OptionsScript* gScript = nullptr;

BOOL CALLBACK FindOptionsDialog(HWND window, LPARAM found) {
  wchar_t className[32] = {};
  wchar_t title[64] = {};
  GetClassNameW(window, className, 32);
  GetWindowTextW(window, title, 64);
  // #32770 is the window class of system dialogs. The dialog must also be visible, so the script
  // does not act on it while it is still being set up.
  if (std::wstring(className) == L"#32770" && std::wstring(title) == L"Bookmarks@Zarn" &&
      IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Step 0 waits for the dialog and picks a marker, step 1 reads the result and presses Escape, and
// step 2 watches that the dialog closes.
void CALLBACK PlayOptionsUser(HWND, UINT, UINT_PTR, DWORD) {
  OptionsScript& s = *gScript;
  ++s.ticks;
  if (s.step == 0) {
    EnumThreadWindows(GetCurrentThreadId(), &FindOptionsDialog,
                      reinterpret_cast<LPARAM>(&s.dialog));
    if (s.dialog == nullptr) return;
    s.owner = GetWindow(s.dialog, GW_OWNER);
    // Read while the dialog is up, because the host is enabled again by the time the command
    // returns.
    s.hostDisabled = !IsWindowEnabled(s.host);
    HWND marker = GetDlgItem(s.dialog, 201);   // the marker list
    SendMessageW(marker, CB_SETCURSEL, 0, 0);  // CIRCLE
    // CB_SETCURSEL does not notify the parent, so the notification a user's choice would cause is
    // sent by hand.
    SendMessageW(s.dialog, WM_COMMAND, MAKEWPARAM(201, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(marker));
    s.step = 1;
  } else if (s.step == 1) {
    // The marker messages were posted to the editors and the dialog's loop delivered them.
    for (int view = 0; view < 2; ++view)
      s.symbolsWhileOpen[view] = s.model->markerStyle(view, host::kBookmarkMarker).symbol;
    HWND focus = GetFocus();
    // The focus may be nowhere or in another window; the key then goes to the dialog itself.
    if (focus != s.dialog && !IsChild(s.dialog, focus)) focus = s.dialog;
    // Posted, not sent: the dialog's loop turns Escape into Cancel only for messages it takes from
    // the queue.
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 1 | (1u << 30) | (1u << 31));
    s.step = 2;
  } else if (s.ticks > 200 && IsWindow(s.dialog)) {
    // Past 200 ticks of 30 ms, about 6 seconds, the dialog is ended by force; otherwise the
    // command would never return and the test would hang.
    s.stuck = true;
    EndDialog(s.dialog, 0);
  }
}

TEST_F(BookmarksZarnTest, OptionsCommandOpensTheModalDialogWhoseChangesShowLiveAndEscapeCancels) {
  Start();
  OptionsScript script;
  script.host = host_->mainWindow();
  script.model = &host_->model();
  gScript = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &PlayOptionsUser);
  // Returns only once the dialog has closed; the whole script plays inside this call.
  SendMessageW(host_->mainWindow(), WM_COMMAND, MAKEWPARAM(CmdId(24), 0), 0);  // "Options"
  KillTimer(nullptr, timer);
  gScript = nullptr;
  // Marker messages are posted to the editors, so the restored symbol can be checked only after
  // the queue has run.
  Pump();
  ASSERT_NE(script.dialog, nullptr) << "the dialog did not open";
  EXPECT_FALSE(script.stuck) << "Escape did not close the dialog";
  EXPECT_FALSE(IsWindow(script.dialog));
  EXPECT_EQ(script.owner, host_->mainWindow());  // the panel has no window of its own yet
  EXPECT_TRUE(script.hostDisabled);
  EXPECT_TRUE(IsWindowEnabled(host_->mainWindow()));
  EXPECT_EQ(script.symbolsWhileOpen[0], 0);
  EXPECT_EQ(script.symbolsWhileOpen[1], 0);
  for (int view = 0; view < 2; ++view)
    EXPECT_EQ(host_->model().markerStyle(view, host::kBookmarkMarker).symbol, 30) << view;
  EXPECT_FALSE(std::filesystem::exists(IniPath()));  // Cancel saves nothing
}

}  // namespace
}  // namespace e2e
