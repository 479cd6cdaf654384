// The DLL's exported entry points, called by the host on its user-interface thread. Nothing
// thrown inside may cross into the host.
#include <windows.h>

#include "plugin/command_table.h"
#include "plugin/host_seam_win.h"
#include "plugin/notifications.h"
#include "plugin/panel_form_win.h"
#include "plugin/platform_win.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"

namespace {

HINSTANCE gModule = nullptr;

Win32PluginPlatform& platform() {
  static Win32PluginPlatform instance(gModule);
  return instance;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gModule = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}

extern "C" __declspec(dllexport) void setInfo(host::THostHandles* data) noexcept {
  try {
    if (data == nullptr) return;
    host::installSeam(&host::win32Seam());
    installPluginPlatform(&platform());
    // The panel is never freed: the host keeps calling into it until the DLL is unloaded.
    startPlugin(*data, [] {
      auto* form = new TPanelForm();
      form->create();
      return form;
    });
  } catch (...) {
  }
}

extern "C" __declspec(dllexport) const wchar_t* getName() noexcept {
  return L"Bookmarks@Zarn";
}

extern "C" __declspec(dllexport) host::TFuncItem* getFuncsArray(int* count) noexcept {
  try {
    return buildFuncItems(count);
  } catch (...) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
}

extern "C" __declspec(dllexport) void beNotified(host::HostNotification* notification) noexcept {
  try {
    if (notification != nullptr) dispatchNotification(*notification);
  } catch (...) {
  }
}

extern "C" __declspec(dllexport) LRESULT messageProc(UINT, WPARAM, LPARAM) noexcept {
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL isUnicode() noexcept {
  return TRUE;
}
