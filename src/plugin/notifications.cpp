// What each host notification does, and when an editor modification refreshes the panel.
#include "plugin/notifications.h"

#include "plugin/command_table.h"
#include "plugin/commands.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"

namespace {

// Insert text, delete text and marker changes.
constexpr host::LParam kModifiedFlags =
    host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT | host::SC_MOD_CHANGEMARKER;

void hostReady() {
  ready = true;
  // The host forwards only text changes until asked for marker changes too.
  host::post(hostHandles.host, host::NPPM_ADDSCNMODIFIEDFLAGS, 0, kModifiedFlags);
  pluginsMenu = reinterpret_cast<void*>(
      host::send(hostHandles.host, host::NPPM_GETMENUHANDLE, host::kPluginsMenu, 0));
  pluginSubMenu = pluginsMenu ? pluginPlatform().findPluginSubMenu(pluginsMenu) : nullptr;
  checkScopeItems();
  // With a buffer the host does not know, current would still describe another tab, whose
  // record collection would then overwrite.
  const bool known = updateCurrent();
  if (settings.Tabs == 2) {
    scanAllTabs();
  } else if (known) {
    panel->UpdatePanel(false, 0);
  }
  if (settings.EnablePanel && !settings.Autohide && !panel->Visible()) panel->showPanel(true);
}

void addToolbarIcon() {
  host::TToolbarIcons icons{pluginPlatform().loadToolbarBitmap(), nullptr, nullptr};
  host::send(hostHandles.host, host::NPPM_ADDTOOLBARICON,
             static_cast<host::WParam>(cmdIdOf(panelItem)), reinterpret_cast<host::LParam>(&icons));
}

void editorModified(int modificationType) {
  if (modificationType == host::SC_MOD_CHANGEMARKER) {
    // A marker-only change is shown at once, whatever the reaction to text changes.
    if (settings.Autohide || settings.Tabs != 0 || panel->Visible()) panel->UpdatePanel(false, 0);
    return;
  }
  if (settings.ReactTxtChanges >= 0 && (settings.Tabs != 0 || panel->Visible()) &&
      (modificationType & (host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT)) != 0) {
    panel->UpdatePanel(false, static_cast<unsigned>(settings.ReactTxtChanges));
  }
}

}  // namespace

void dispatchNotification(const host::HostNotification& n) {
  if (panel == nullptr) return;  // setInfo has not run: nothing to tell
  switch (n.code) {
    case host::NPPN_READY:
      hostReady();
      break;
    case host::NPPN_TBMODIFICATION:
      addToolbarIcon();
      break;
    case host::NPPN_FILEBEFORECLOSE:
      if (ready) panel->deleteTab(n.idFrom);
      break;
    case host::NPPN_FILESAVED:
      panel->UpdatePanel(false, 0);
      break;
    case host::NPPN_BUFFERACTIVATED:
      current.bufferid = n.idFrom;
      if (ready && updateCurrent()) panel->UpdatePanel(settings.Tabs == 0, 0);
      break;
    case host::NPPN_WORDSTYLESUPDATED:
      if (settings.ColorsNPP) panel->ColorsNPP(true);
      break;
    case host::NPPN_DOCORDERCHANGED:
      panel->moveTab(n.idFrom);
      break;
    case host::NPPN_BEFORESHUTDOWN:
      ready = false;
      break;
    case host::NPPN_CANCELSHUTDOWN:
      ready = true;
      break;
    case host::NPPN_FILERENAMED:
      panel->renameTab(n.idFrom);
      break;
    default:
      break;
  }
  // Only the current editor view's modifications count; the other view's are ignored.
  if (ready && n.hwndFrom == current.editor && n.code == host::SCN_MODIFIED) {
    editorModified(n.modificationType);
  }
}
