// Global host state and the requests that keep it current.
#include "plugin/plugin_state.h"

#include <vector>

#include "plugin/host_seam.h"

host::THostHandles hostHandles{};
tCurrentTab current;
bool ready = false;
int origTechnology = 0;
int origFontQuality = 0;
void* pluginsMenu = nullptr;
void* pluginSubMenu = nullptr;

namespace {

std::uintptr_t gActivated = 0;  // the buffer the host reported active last
bool gCurrentIsActive = false;  // `current` describes gActivated

// A path message of the host that takes the buffer size in wParam and refuses a path that does
// not fit: the text, or empty.
std::wstring fixedPath(unsigned msg) {
  wchar_t buffer[host::kMaxPath + 1] = {};
  if (host::send(hostHandles.host, msg, host::kMaxPath, reinterpret_cast<host::LParam>(buffer)) ==
      0) {
    return {};
  }
  buffer[host::kMaxPath] = L'\0';
  return std::wstring(buffer);
}

}  // namespace

host::Window editorOfView(std::intptr_t view) {
  return view == 0 || view == 1 ? hostHandles.views[view] : nullptr;
}

void bufferActivated(std::uintptr_t bufferid) {
  gActivated = bufferid;
  gCurrentIsActive = false;
}

bool updateCurrent() {
  // A document cloned into both views is found in the view asked first: the current one, where
  // the host activated it. An older host that does not know the question answers 0, the main
  // view, as before.
  const host::LResult currentView = host::send(hostHandles.host, host::NPPM_GETCURRENTVIEW, 0, 0);
  const host::LResult pos = host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, gActivated,
                                       currentView == 1 ? 1 : 0);
  // The host answers -1 for a buffer it does not know (for instance before it reported any);
  // that is neither a view nor a tab index.
  if (pos < 0) return false;
  const std::intptr_t view = pos >> host::kPosViewShift;
  if (view != 0 && view != 1) return false;
  current = tCurrentTab{gActivated, pos & host::kPosIndexMask, view, editorOfView(view)};
  gCurrentIsActive = true;
  return true;
}

bool openInBothViews(std::uintptr_t bufferid) {
  const host::LResult inMain =
      host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, bufferid, 0);
  const host::LResult inSecond =
      host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, bufferid, 1);
  return inMain >= 0 && inSecond >= 0 &&
         (inMain >> host::kPosViewShift) != (inSecond >> host::kPosViewShift);
}

bool currentIsActive() {
  return gCurrentIsActive;
}

std::wstring getPluginsConfigDir() {
  // Without a buffer the host answers the length. A host too old for that answers 0, and gets
  // the classic buffer of 260 units, which it leaves alone when the path does not fit.
  const host::LResult length = host::send(hostHandles.host, host::NPPM_GETPLUGINSCONFIGDIR, 0, 0);
  if (length <= 0) return fixedPath(host::NPPM_GETPLUGINSCONFIGDIR);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  if (host::send(hostHandles.host, host::NPPM_GETPLUGINSCONFIGDIR, buffer.size(),
                 reinterpret_cast<host::LParam>(buffer.data())) == 0) {
    return {};
  }
  buffer.back() = L'\0';
  return std::wstring(buffer.data());
}

std::wstring fullPathOfBuffer(std::uintptr_t bufferid) {
  const host::LResult length =
      host::send(hostHandles.host, host::NPPM_GETFULLPATHFROMBUFFERID, bufferid, 0);
  if (length <= 0) return {};
  // One unit more than the length for the NUL the host writes after the path.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  if (host::send(hostHandles.host, host::NPPM_GETFULLPATHFROMBUFFERID, bufferid,
                 reinterpret_cast<host::LParam>(buffer.data())) != length) {
    return {};
  }
  buffer.back() = L'\0';
  return std::wstring(buffer.data());
}

std::wstring currentFileName() {
  return fixedPath(host::NPPM_GETFILENAME);
}

std::wstring currentFullPath() {
  return fixedPath(host::NPPM_GETFULLCURRENTPATH);
}

void resetHostState() {
  hostHandles = {};
  host::setEditorViews(nullptr, nullptr);
  current = {};
  ready = false;
  origTechnology = 0;
  origFontQuality = 0;
  pluginsMenu = nullptr;
  pluginSubMenu = nullptr;
  gActivated = 0;
  gCurrentIsActive = false;
}

void registerModelessDialog(host::Window dialog, bool add) {
  if (dialog == nullptr) return;
  host::send(hostHandles.host, host::NPPM_MODELESSDIALOG,
             add ? host::kModelessAdd : host::kModelessRemove,
             reinterpret_cast<host::LParam>(dialog));
}
