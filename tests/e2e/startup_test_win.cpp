// What the plug-in hears while the host starts, and the files the command line names.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <vector>

#include "command_line.h"
#include "e2e_fixture_win.h"

namespace e2e {
namespace {

// Starts the host in several ways and compares two views of the result: the host's own model and
// windows, and the codes, ids and handles the plug-in recorded. The start-up notifications have
// arrived by the time StartHost returns, so a test can read them at once. The records lie in order
// of arrival, which puts the latest at notificationCount - 1. Effects that need the message loop
// are waited for with Pump or PumpUntil. The CommandLine test opens no window and checks the
// parser alone.
class StartupTest : public HostTest {};

TEST_F(StartupTest, NotificationsArriveInTheHostsStartUpOrder) {
  StartHost({{L"C:\\work\\first.txt", "one\ntwo\n", {}}, {L"C:\\work\\second.txt", "x", {0}}});
  std::vector<std::uint32_t> codes(plugin_->notificationCodes,
                                   plugin_->notificationCodes + plugin_->notificationCount);
  // The toolbar comes first, then one activation for each of the two documents, and ready comes
  // last.
  const std::vector<std::uint32_t> expected = {host::NPPN_TBMODIFICATION,
                                               host::NPPN_BUFFERACTIVATED,
                                               host::NPPN_BUFFERACTIVATED, host::NPPN_READY};
  EXPECT_EQ(codes, expected);
  // Each activation names the document just opened, in command-line order.
  sim::HostSim& model = host_->model();
  ASSERT_EQ(model.tabCount(0), 2);
  // Index 0 holds the toolbar notification, so the two activations are at 1 and 2.
  EXPECT_EQ(plugin_->notificationIds[1], model.document(0, 0).bufferId);
  EXPECT_EQ(plugin_->notificationIds[2], model.document(0, 1).bufferId);
  EXPECT_EQ(plugin_->setInfoCalls, 1);
  EXPECT_EQ(plugin_->handles.host, host_->mainWindow());
  EXPECT_EQ(plugin_->handles.views[0], host_->editorWindow(0));
  EXPECT_EQ(plugin_->handles.views[1], host_->editorWindow(1));
  // The toolbar icon the plug-in handed over at the toolbar modification is on the toolbar.
  EXPECT_EQ(plugin_->toolbarIconsAdded, 1);
  // The plug-in's counter shows only that it sent the icon; the button count shows that the host
  // took it.
  EXPECT_EQ(host_->toolbar().buttonCount(), 1);
}

TEST_F(StartupTest, StartDocumentsShowAsTabsWithTheLastOneActive) {
  StartHost({{L"C:\\work\\first.txt", "one\n", {}}, {L"C:\\work\\second.txt", "two\n", {}}});
  EXPECT_EQ(host_->model().activeIndex(0), 1);
  const RECT first = host_->tabStrip(0).tabRect(0);
  const RECT second = host_->tabStrip(0).tabRect(1);
  EXPECT_FALSE(IsRectEmpty(&first));
  // A rectangle's right edge is exclusive, so the second tab may start exactly where the first one
  // ends.
  EXPECT_GE(second.left, first.right);
  Click(host_->tabStrip(0).hwnd(), (first.left + first.right) / 2, (first.top + first.bottom) / 2);
  EXPECT_EQ(host_->model().activeIndex(0), 0);
  // A click has to tell the plug-in about the switch as well as change the model.
  EXPECT_EQ(plugin_->notificationCodes[plugin_->notificationCount - 1], host::NPPN_BUFFERACTIVATED);
  wchar_t title[256] = {};
  GetWindowTextW(host_->mainWindow(), title, 256);
  // rfind with position 0 can match only at the start, so this checks a prefix and leaves the rest
  // of the title free.
  EXPECT_EQ(std::wstring(title).rfind(L"C:\\work\\first.txt", 0), 0u) << title;
}

TEST_F(StartupTest, SecondViewAppearsBesideTheFirstWhenItGetsADocument) {
  StartHost();
  EXPECT_FALSE(IsWindowVisible(host_->editorWindow(1)));
  RECT alone{};
  GetWindowRect(host_->editorWindow(0), &alone);
  host_->model().open(1, L"C:\\work\\other.txt", "other\n");
  Pump();
  ASSERT_TRUE(IsWindowVisible(host_->editorWindow(1)));
  RECT left{};
  RECT right{};
  GetWindowRect(host_->editorWindow(0), &left);
  GetWindowRect(host_->editorWindow(1), &right);
  // The first view must have given up more than a quarter of its width: if it was 800 wide alone,
  // it must now be under 600. The exact split is left open.
  EXPECT_LT(left.right - left.left, (alone.right - alone.left) * 3 / 4);
  EXPECT_LE(left.right, right.left);
  EXPECT_EQ(left.top, right.top);
}

TEST_F(StartupTest, ScriptedRunGetsAReadyFileOnceUpAndClosesAfterTheGivenTime) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process id keeps test programs that run at the same time from sharing a file.
  const std::wstring ready =
      std::wstring(temp) + L"zarnhost-ready-" + std::to_wstring(GetCurrentProcessId());
  // A file left from an earlier run would end the wait below at once.
  DeleteFileW(ready.c_str());
  zarnhost::DemoHost::CreateArgs args;
  args.readyFile = ready;
  args.exitAfterMs = 600;
  // A Unix path, as a script under Wine passes it. Wine maps drive Z: to the root, so the plug-in
  // must be told Z:\\tmp\\zarn-config.
  args.configDir = L"/tmp/zarn-config";
  StartHost(std::move(args));
  auto exists = [&ready] { return GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES; };
  EXPECT_TRUE(PumpUntil(exists));
  // Once the file can be seen, the plug-in must already have heard that the host is ready.
  EXPECT_EQ(plugin_->notificationCodes[plugin_->notificationCount - 1], host::NPPN_READY);
  wchar_t config[host::kMaxPath + 1] = {};
  SendMessageW(host_->mainWindow(), host::NPPM_GETPLUGINSCONFIGDIR, host::kMaxPath,
               reinterpret_cast<LPARAM>(config));
  EXPECT_STREQ(config, L"Z:\\tmp\\zarn-config");

  // The host closes itself after the 600 ms, and a null main window is the sign that it has.
  EXPECT_TRUE(PumpUntil([this] { return host_->mainWindow() == nullptr; }));
  EXPECT_EQ(plugin_->notificationCodes[plugin_->notificationCount - 1], host::NPPN_BEFORESHUTDOWN);
  DeleteFileW(ready.c_str());
}

TEST_F(StartupTest, PluginsFindVersion6OfTheCommonControlsLoaded) {
  StartHost();
  // GetModuleHandleW does not load anything, so a result means the library was already in the
  // process.
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(controls, nullptr);
  // Version 6 lives in the side-by-side store. Its DllGetVersion cannot tell: Wine's answers
  // 5.81 for both versions.
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(controls, path, MAX_PATH);
  std::wstring lower = path;
  // Windows paths ignore case, and the spelling of these directories can vary, so the search is
  // done in lower case.
  for (wchar_t& c : lower)
    c = static_cast<wchar_t>(towlower(c));
  EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos) << path;
  EXPECT_NE(lower.find(L"common-controls"), std::wstring::npos) << path;
}

TEST(CommandLine, ReadsPluginsFilesWithTheirMarksAndScriptHooks) {
  zarnhost::HostOptions options;
  std::wstring error;
  // Marks belong to the file named just before them: one.txt gets 1, 5 and 9, with the blank after
  // the comma accepted, and two.txt gets none. Plug-ins collect in order wherever they stand among
  // the files.
  ASSERT_TRUE(zarnhost::ParseHostCommandLine(
      {L"--plugin", L"a.dll", L"one.txt", L"--marks", L"1, 5,9", L"two.txt", L"--plugin", L"b.dll",
       L"--config", L"/tmp/cfg", L"--ready-file", L"r", L"--exit-after", L"250", L"--dark"},
      options, error))
      << error;
  EXPECT_EQ(options.plugins, (std::vector<std::wstring>{L"a.dll", L"b.dll"}));
  ASSERT_EQ(options.files.size(), 2u);
  EXPECT_EQ(options.files[0].marks, (std::vector<int>{1, 5, 9}));
  EXPECT_TRUE(options.files[1].marks.empty());
  EXPECT_EQ(zarnhost::ToWindowsPath(options.configDir), L"Z:\\tmp\\cfg");
  EXPECT_EQ(zarnhost::ToWindowsPath(L"C:\\x"), L"C:\\x");
  EXPECT_EQ(options.exitAfterMs, 250);
  EXPECT_TRUE(options.darkMode);

  // In turn: marks without a file, an empty entry between commas, a mark of zero, an option
  // without its value, an unknown option, and a time that is not a number.
  for (const std::vector<std::wstring>& bad : {std::vector<std::wstring>{L"--marks", L"1"},
                                               {L"f.txt", L"--marks", L"1,,2"},
                                               {L"f.txt", L"--marks", L"0"},
                                               {L"--plugin"},
                                               {L"--bogus"},
                                               {L"--exit-after", L"soon"}}) {
    // New for each round, so no case sees files or marks from the one before.
    zarnhost::HostOptions ignored;
    EXPECT_FALSE(zarnhost::ParseHostCommandLine(bad, ignored, error)) << bad.front();
  }
}

}  // namespace
}  // namespace e2e
