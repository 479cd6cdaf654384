// The entry points are C functions of the DLL; calling them is the one place the host crosses
// into plug-in code, so their types are spelled out here exactly as the host declares them.
#include "plugin_loader_win.h"

#include <utility>

namespace zarnhost {

namespace {

// The host passes its three handles by value; a 24-byte record travels as a pointer to a copy
// on x64, so taking the pointer is the same call.
using SetInfoFn = void (*)(host::THostHandles*);
using GetNameFn = const wchar_t* (*)();
using GetFuncsArrayFn = host::TFuncItem* (*)(int*);
using BeNotifiedFn = void (*)(host::HostNotification*);
using MessageProcFn = LRESULT (*)(UINT, WPARAM, LPARAM);
using IsUnicodeFn = BOOL (*)();

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
  // Through void*: FARPROC and the real signature are unrelated function types.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::wstring LastErrorText() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result = text ? text : L"";
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r'))
    result.pop_back();
  return result.empty() ? L"error " + std::to_wstring(code) : result;
}

}  // namespace

PluginModule::~PluginModule() {
  if (module_) FreeLibrary(module_);
}

PluginModule::PluginModule(PluginModule&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)) {}

PluginModule& PluginModule::operator=(PluginModule&& other) noexcept {
  if (this != &other) {
    if (module_) FreeLibrary(module_);
    module_ = std::exchange(other.module_, nullptr);
  }
  return *this;
}

std::optional<LoadedPlugin> LoadPluginDll(const std::wstring& path, std::wstring& error) {
  PluginModule module(LoadLibraryW(path.c_str()));
  if (!module.get()) {
    error = path + L": cannot be loaded (" + LastErrorText() + L")";
    return std::nullopt;
  }
  HMODULE m = module.get();
  const auto setInfo = Lookup<SetInfoFn>(m, "setInfo");
  const auto getName = Lookup<GetNameFn>(m, "getName");
  const auto getFuncsArray = Lookup<GetFuncsArrayFn>(m, "getFuncsArray");
  const auto beNotified = Lookup<BeNotifiedFn>(m, "beNotified");
  const auto messageProc = Lookup<MessageProcFn>(m, "messageProc");
  const auto isUnicode = Lookup<IsUnicodeFn>(m, "isUnicode");

  std::wstring missing;
  auto note = [&missing](bool found, const wchar_t* name) {
    if (found) return;
    if (!missing.empty()) missing += L", ";
    missing += name;
  };
  note(setInfo, L"setInfo");
  note(getName, L"getName");
  note(getFuncsArray, L"getFuncsArray");
  note(beNotified, L"beNotified");
  note(messageProc, L"messageProc");
  note(isUnicode, L"isUnicode");
  if (!missing.empty()) {
    error = path + L": not a plug-in, missing export " + missing;
    return std::nullopt;
  }

  LoadedPlugin plugin;
  plugin.module = std::move(module);
  plugin.link.setInfo = [setInfo](host::THostHandles* handles) { setInfo(handles); };
  plugin.link.getName = [getName]() {
    // A null name must not reach the model; the host then names the menu after the file.
    const wchar_t* name = getName();
    return name ? name : L"";
  };
  plugin.link.getFuncsArray = [getFuncsArray](int* count) { return getFuncsArray(count); };
  plugin.link.beNotified = [beNotified](host::HostNotification* n) { beNotified(n); };
  plugin.link.messageProc = [messageProc](unsigned msg, host::WParam w, host::LParam l) {
    return static_cast<host::LResult>(messageProc(msg, w, l));
  };
  plugin.link.isUnicode = [isUnicode]() { return isUnicode() != FALSE; };
  return plugin;
}

}  // namespace zarnhost
