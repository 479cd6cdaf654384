// The profile's system facts from Windows.
#include "support/profile_platform_win.h"

#include <windows.h>

#include <climits>

#include "support/text_win.h"
#include "support/zarn_win.h"

namespace {

// Something whose address lies in this module, to find the module by.
const int kAnchor = 0;

struct ModuleFacts {
  std::wstring dir;   // with a trailing "\"
  std::wstring name;  // without extension
};

// The path comes back whole only when the returned length is below the buffer size; a full buffer
// means it was cut, so the buffer doubles and the call repeats. "C:\Apps\Tool.dll" gives dir
// "C:\Apps\" and name "Tool". If the path cannot be read, both stay empty.
ModuleFacts readModuleFacts() {
  HMODULE module = nullptr;
  // The flag that leaves the reference count unchanged means no FreeLibrary has to follow.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&kAnchor), &module);
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // truncated: a long path
  }
  ModuleFacts facts;
  const std::size_t slash = path.find_last_of(L"\\/");
  facts.dir = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
  facts.name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // Only the last dot starts the extension, so "a.b.dll" keeps "a.b".
  const std::size_t dot = facts.name.find_last_of(L'.');
  if (dot != std::wstring::npos) facts.name.resize(dot);
  return facts;
}

// Read on the first call and kept for the life of the module; the language makes this
// initialization safe when threads meet here.
const ModuleFacts& moduleFacts() {
  static const ModuleFacts facts = readModuleFacts();
  return facts;
}

}  // namespace

std::wstring TWin32ProfilePlatform::ModuleDir() const {
  return moduleFacts().dir;
}

std::wstring TWin32ProfilePlatform::ModuleName() const {
  return moduleFacts().name;
}

// An empty variable gives the same result as an undefined one. A value of 100 characters makes the
// first call return 101, the room with the closing zero; the second returns 100. It is a loop
// because the value may grow between calls.
std::wstring TWin32ProfilePlatform::Env(const std::wstring& name) const {
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD n =
        GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return {};
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);  // n is the room needed, with the closing zero
  }
}

bool TWin32ProfilePlatform::DirWritable(const std::wstring& path) const {
  return dirWritable(path);
}

void TWin32ProfilePlatform::ShowError(const std::wstring& text, const std::wstring& caption) {
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

std::wstring TWin32ProfilePlatform::FromAnsi(std::string_view bytes) const {
  return text::fromAnsiCodePage(bytes);
}

TProfilePlatform& win32ProfilePlatform() {
  static TWin32ProfilePlatform platform;
  return platform;
}
