// Profiles on the system's own facts: the module's directory, the real APPDATA, the access
// check behind the fallback, and the ANSI code page of ActiveProfile files without a mark.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/profile.h"
#include "support/profile_platform_win.h"
#include "tests/unit/fake_profile_platform.h"
#include "tests/unit/temp_dir.h"
#include "tests/win/locked_dir_win.h"

namespace {

// The Windows platform, with messages recorded instead of shown.
class RecordingPlatform : public TWin32ProfilePlatform {
 public:
  // Each message is kept as "caption: text" in the order shown, so one comparison checks both
  // parts.
  void ShowError(const std::wstring& text, const std::wstring& caption) override {
    messages.push_back(caption + L": " + text);
  }
  std::vector<std::wstring> messages;
};

// Sets an environment variable for the length of a scope: the constructor reads the present value
// through Env before it overwrites it, and the destructor writes that value back. Only the pointer
// to the name is stored, so the name must outlive the object, as a literal does.
class ScopedEnv {
 public:
  ScopedEnv(const wchar_t* name, const std::wstring& value) : name_(name) {
    old_ = win32ProfilePlatform().Env(name);
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedEnv() { SetEnvironmentVariableW(name_, old_.c_str()); }

 private:
  const wchar_t* name_;
  std::wstring old_;
};

}  // namespace

TEST(ProfileWin, ModuleFactsAreThoseOfTheLoadedModule) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);  // this code is linked into the test program
  const std::wstring path = exe;
  const TProfilePlatform& platform = win32ProfilePlatform();
  // The + 1 keeps the trailing backslash: C:\t\win_tests.exe must give C:\t\.
  EXPECT_EQ(platform.ModuleDir(), path.substr(0, path.find_last_of(L'\\') + 1));
  EXPECT_EQ(platform.ModuleName(), L"win_tests");
  EXPECT_FALSE(platform.Env(L"APPDATA").empty());
  EXPECT_EQ(platform.Env(L"ZARN_SURELY_UNDEFINED"), L"");
  // 5000 characters are far more than MAX_PATH, so Env must return values that a path-sized buffer
  // cannot hold.
  const std::wstring longValue(5000, L'v');
  ScopedEnv env(L"ZARN_LONG", longValue);
  EXPECT_EQ(platform.Env(L"ZARN_LONG"), longValue);
}

TEST(ProfileWin, PathsResolveBelowTheModuleAndTheRealAppData) {
  // panel and lv each point to their owner. The nameless app adds no part to the path, so lv gives
  // panel\lv.
  FakeComponent app{L""}, panel{L"panel", &app}, lv{L"lv", &panel};
  RecordingPlatform platform;
  tProfile profile(&lv, platform);
  profile.SetPath(L"Profiles");
  EXPECT_EQ(profile.Path(), platform.ModuleDir() + L"Profiles\\panel\\lv\\");
  profile.SetPath(L"<APPDATA>\\Lists");
  EXPECT_EQ(profile.Path(), platform.Env(L"APPDATA") + L"\\Lists\\panel\\lv\\");
  EXPECT_TRUE(platform.messages.empty());
}

TEST(ProfileWin, DirectoriesThatDenyWriteFallBackAndThenWarn) {
  TempDir tmp;
  LockedDir locked(tmp.path() + L"\\locked");
  ASSERT_TRUE(locked.locked());
  FakeComponent lv{L"lv"};
  RecordingPlatform platform;
  tProfile profile(&lv, platform);
  profile.SetPath(locked.path() + L"\\Profiles");
  EXPECT_EQ(profile.Path(), platform.Env(L"APPDATA") + L"\\win_tests\\Profiles\\lv\\");
  EXPECT_TRUE(platform.messages.empty());

  LockedDir lockedAppData(tmp.path() + L"\\appdata");
  // Declared after lockedAppData and so destroyed before it: APPDATA gets its real value back
  // while the locked directory object still exists.
  ScopedEnv appData(L"APPDATA", lockedAppData.path());
  profile.SetPath(locked.path() + L"\\Profiles");
  EXPECT_EQ(profile.Path(), lockedAppData.path() + L"\\win_tests\\Profiles\\lv\\");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], L"Zarn: Access error: write denied");
}

TEST(ProfileWin, ActiveProfileWithoutMarkIsInTheAnsiCodePage) {
  TempDir tmp;
  RecordingPlatform platform;
  tProfile profile(nullptr, platform);
  profile.SetPath(tmp.path());
  const std::string ansi = "Caf\xE9 \x80";
  std::ofstream(std::filesystem::path(tmp.path() + L"\\ActiveProfile"), std::ios::binary) << ansi;
  // Given a length, MultiByteToWideChar writes no terminator; the zeroed array and the limit of 15
  // leave one in place.
  wchar_t expected[16] = {};
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), expected, 15);
  EXPECT_EQ(profile.loadName(), expected);
  if (GetACP() == 1252) {
    EXPECT_EQ(profile.loadName(), L"Caf\u00e9 \u20ac");
  }

  // Greek letters and a surrogate pair, which code page 1252 cannot hold: the name must come back
  // whole from what New leaves.
  const std::wstring name = L"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \U0001F600";
  ASSERT_TRUE(profile.New(name));
  EXPECT_EQ(profile.loadName(), name);
  EXPECT_EQ(profile.ProfileList(), std::vector<std::wstring>{name});
}
