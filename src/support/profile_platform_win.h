// The profile's system facts from Windows: the DLL's own path, the process environment, the
// access check of zarn_win.h, MessageBoxW and the ANSI code page.
#pragma once

#include "support/profile_platform.h"

class TWin32ProfilePlatform : public TProfilePlatform {
 public:
  // The module that holds this code: the plug-in DLL, or the program it is linked into.
  std::wstring ModuleDir() const override;
  std::wstring ModuleName() const override;
  std::wstring Env(const std::wstring& name) const override;
  bool DirWritable(const std::wstring& path) const override;
  void ShowError(const std::wstring& text, const std::wstring& caption) override;
  std::wstring FromAnsi(std::string_view bytes) const override;
};

TProfilePlatform& win32ProfilePlatform();
