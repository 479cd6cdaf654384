// The list at 96 and at 144 DPI: the probe program shows it after the system DPI was set
// (HKCU\Control Panel\Desktop\LogPixels, read by each process when it starts), and what it
// measured must follow the DPI. The pictures stay beside the test program for a person to see.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

std::wstring ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Sets the system DPI for the processes started while it lives, and puts the old one back.
class SystemDpi {
 public:
  explicit SystemDpi(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    DWORD old = 0;
    DWORD size = sizeof(old);
    DWORD type = 0;
    if (RegQueryValueExW(key_, L"LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old),
                         &size) == ERROR_SUCCESS &&
        type == REG_DWORD) {
      old_ = old;
    }
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof(dpi));
  }
  ~SystemDpi() {
    if (old_) {
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*old_),
                     sizeof(DWORD));
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  SystemDpi(const SystemDpi&) = delete;
  SystemDpi& operator=(const SystemDpi&) = delete;

 private:
  HKEY key_ = nullptr;
  std::optional<DWORD> old_;
};

using Measures = std::map<std::string, std::string>;

// Without a window manager Wine waits for each managed window the probe destroys; its windows
// are kept away from the window manager, as this program's are.
void UnmanagedProbe() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\dpi_probe.exe\\X11 Driver",
                      0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const wchar_t value[] = L"N";
  RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value));
  RegCloseKey(key);
}

// Runs the probe at the system DPI `dpi` (with `look` "plain": the list's theme off) and reads
// what it wrote.
Measures Probe(DWORD dpi, const std::wstring& look = L"themed") {
  UnmanagedProbe();
  SystemDpi system(dpi);
  const std::wstring dir = ProgramDirectory();
  const std::wstring name = L"dpi-" + std::to_wstring(dpi) + (look == L"plain" ? L"-plain" : L"");
  const std::wstring out = dir + name + L".txt";
  DeleteFileW(out.c_str());
  std::wstring command =
      L"\"" + dir + L"dpi_probe.exe\" \"" + out + L"\" \"" + dir + name + L".bmp\" " + look;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                      &startup, &process)) {
    ADD_FAILURE() << "the probe did not start: " << GetLastError();
    return {};
  }
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u);
  Measures measures;
  std::ifstream in(out.c_str());
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) measures[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return measures;
}

int Number(const Measures& m, const std::string& name) {
  auto it = m.find(name);
  return it == m.end() ? -1 : std::stoi(it->second);
}

TEST(HighDpi, MetricsFontAndRowsOfTheListFollowTheSystemDpi) {
  const Measures at96 = Probe(96);
  const Measures at144 = Probe(144);
  ASSERT_FALSE(at96.empty());
  ASSERT_FALSE(at144.empty());
  EXPECT_EQ(at96.at("manifestDpiAware"), "true");
  EXPECT_EQ(Number(at96, "dpi"), 96);
  EXPECT_EQ(Number(at144, "dpi"), 144);
  EXPECT_EQ(Number(at144, "screenDpi"), 144);
  // Metrics and the font scale by one and a half, give or take the rounding of each.
  for (const char* name : {"cxVSCROLL", "cxHSCROLL", "fontHeight"}) {
    const int small = Number(at96, name);
    ASSERT_GT(small, 0) << name;
    EXPECT_NEAR(Number(at144, name), small * 1.5, 1.0) << name;
  }
  // The rows and the header follow the font's height.
  for (const char* name : {"textHeight", "rowHeight", "headerHeight"}) {
    const int small = Number(at96, name);
    ASSERT_GT(small, 0) << name;
    EXPECT_NEAR(Number(at144, name), small * 1.5, 2.0) << name;
  }
}

// The painting sizes check boxes and sort arrows for the window's DPI: the theme's parts for
// that DPI, or the plain ones scaled; drawn at that size, the ascending arrow pointing up.
TEST(HighDpi, ToolbarIconsAreDrawnAtTheSmallToolbarSizeOfTheSystemDpi) {
  const Measures at96 = Probe(96);
  const Measures at144 = Probe(144);
  EXPECT_EQ(Number(at96, "toolbarIconSize"), 16);
  EXPECT_EQ(Number(at144, "toolbarIconSize"), 24);
  EXPECT_EQ(Number(at96, "toolbarIconSharp"), 1);
  EXPECT_EQ(Number(at144, "toolbarIconSharp"), 1);
}

TEST(HighDpi, CheckBoxesAndSortArrowsFollowTheSystemDpi) {
  for (const wchar_t* look : {L"themed", L"plain"}) {
    const Measures at96 = Probe(96, look);
    const Measures at144 = Probe(144, look);
    ASSERT_FALSE(at96.empty());
    ASSERT_FALSE(at144.empty());
    const bool plain = std::wstring(look) == L"plain";
    EXPECT_EQ(Number(at144, "themed"), plain ? 0 : 1);
    if (plain) {
      EXPECT_EQ(Number(at96, "checkboxWidth"), 16);
      EXPECT_EQ(Number(at144, "checkboxWidth"), 24);
      EXPECT_EQ(Number(at96, "sortArrowWidth"), 9);
      EXPECT_EQ(Number(at144, "sortArrowWidth"), 14);
      EXPECT_EQ(Number(at144, "sortArrowHeight"), 9);
    }
    for (const char* name : {"checkboxWidth", "checkboxHeight", "drawnCheckboxWidth",
                             "sortArrowWidth", "sortArrowHeight", "drawnArrowWidth"}) {
      const int small = Number(at96, name);
      ASSERT_GT(small, 0) << name;
      EXPECT_NEAR(Number(at144, name), small * 1.5, 1.5) << name;
    }
    for (const Measures* m : {&at96, &at144}) {
      EXPECT_LE(Number(*m, "drawnCheckboxWidth"), Number(*m, "checkboxWidth"));
      EXPECT_LE(Number(*m, "drawnArrowWidth"), Number(*m, "sortArrowWidth"));
      EXPECT_EQ(Number(*m, "arrowPointsUp"), 1);
    }
  }
}

// The settings dialog's two font buttons hand the font dialog the size at the screen's DPI:
// a 9-point font shows as 9 points, and unchanged Oks leave its height as it was.
TEST(HighDpi, TheFontDialogShowsTheFontsSizeAndUnchangedOksKeepIt) {
  for (DWORD dpi : {96u, 120u, 144u}) {
    const Measures m = Probe(dpi);
    ASSERT_FALSE(m.empty()) << dpi;
    EXPECT_EQ(Number(m, "screenDpi"), static_cast<int>(dpi));
    EXPECT_EQ(m.count("fontDialogSize") ? m.at("fontDialogSize") : "", "9") << dpi;
    EXPECT_EQ(m.count("headerFontDialogSize") ? m.at("headerFontDialogSize") : "", "9") << dpi;
    EXPECT_EQ(Number(m, "fontAfterOks"), -12) << dpi;
    EXPECT_EQ(Number(m, "headerFontAfterOks"), -12) << dpi;
  }
}

}  // namespace
