// A directory that everyone may read but nobody may write while the object lives: its access
// list is replaced by a protected one, so that the parent's inherited entries do not grant
// write back.
#pragma once

#include <windows.h>

#include <sddl.h>

#include <string>
#include <utility>

inline bool setAccessList(const std::wstring& path, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr))
    return false;
  const BOOL ok = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, sd);
  LocalFree(sd);
  return ok != FALSE;
}

class LockedDir {
 public:
  explicit LockedDir(std::wstring path) : path_(std::move(path)) {
    CreateDirectoryW(path_.c_str(), nullptr);
    locked_ = setAccessList(path_, L"D:P(A;OICI;GRGX;;;WD)");
  }
  ~LockedDir() { unlock(); }
  LockedDir(const LockedDir&) = delete;
  LockedDir& operator=(const LockedDir&) = delete;

  // Everyone may do everything again (so that the directory can be removed).
  bool unlock() { return setAccessList(path_, L"D:(A;OICI;GA;;;WD)"); }
  bool locked() const { return locked_; }
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  bool locked_ = false;
};
