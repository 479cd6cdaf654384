// Global host state and the requests that keep it current.
#include "plugin/plugin_state.h"

#include "plugin/host_seam.h"

host::THostHandles hostHandles{};
tCurrentTab current;
bool ready = false;
int origTechnology = 0;
int origFontQuality = 0;
void* pluginsMenu = nullptr;
void* pluginSubMenu = nullptr;

host::Window editorOfView(std::intptr_t view) {
  return view == 0 || view == 1 ? hostHandles.views[view] : nullptr;
}

bool updateCurrent() {
  const host::LResult pos =
      host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, current.bufferid, 0);
  // The host answers -1 for a buffer it does not know (for instance before it reported any);
  // that is neither a view nor a tab index.
  if (pos < 0) return false;
  const std::intptr_t view = pos >> host::kPosViewShift;
  if (view != 0 && view != 1) return false;
  current.view = view;
  current.index = pos & host::kPosIndexMask;
  current.editor = editorOfView(view);
  return true;
}

std::wstring getPluginsConfigDir() {
  wchar_t buffer[host::kMaxPath + 1] = {};
  host::send(hostHandles.host, host::NPPM_GETPLUGINSCONFIGDIR, host::kMaxPath,
             reinterpret_cast<host::LParam>(buffer));
  buffer[host::kMaxPath] = L'\0';
  return std::wstring(buffer);
}

void resetHostState() {
  hostHandles = {};
  current = {};
  ready = false;
  origTechnology = 0;
  origFontQuality = 0;
  pluginsMenu = nullptr;
  pluginSubMenu = nullptr;
}
