// Without a window manager (Xvfb), Wine waits two seconds for each managed top-level window to
// be withdrawn when it is destroyed. Asking Wine to keep this program's windows away from a
// window manager removes the wait; Windows ignores the key. It is read when the first window
// is made, so a test program sets it before any test runs, under its own file name.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class UnmanagedWindows : public ::testing::Environment {
 public:
  void SetUp() override {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(n);
    const std::wstring exe = path.substr(path.find_last_of(L"\\/") + 1);
    const std::wstring subkey = L"Software\\Wine\\AppDefaults\\" + exe + L"\\X11 Driver";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      return;
    }
    const wchar_t value[] = L"N";
    RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value));
    RegCloseKey(key);
  }
};

}  // namespace testsupport
