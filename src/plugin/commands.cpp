// Command procedures. Those that move in the panel's list wait for the panel's window; the
// toggles, the scope and the refresh work on the model, and Options opens the options dialog.
#include "plugin/commands.h"

#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/options.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"

namespace {

void postCheck(int position, bool checked) {
  host::post(hostHandles.host, host::NPPM_SETMENUITEMCHECK,
             static_cast<host::WParam>(cmdIdOf(position)), checked ? 1 : 0);
}

}  // namespace

void panelCmd() {
  if (!ready) return;
  settings.EnablePanel = !settings.EnablePanel;
  if (settings.EnablePanel && !panel->Visible()) {
    panel->Bookmarks2Panel(false);
    panel->showPanel(false);
  } else if (!settings.EnablePanel && panel->Visible()) {
    panel->hidePanel();
  }
  // The check mark follows the panel's visibility (its show and hide), not this command.
  if (!settings.Autohide) panel->saveSettings();
}

void autohideCmd() {
  settings.Autohide = !settings.Autohide;
  panel->Bookmarks2Panel(false);
  postCheck(autohideItem, settings.Autohide);
  panel->saveSettings();
}

void hideAfterSelectCmd() {
  settings.HideAfterSelect = !settings.HideAfterSelect;
  postCheck(hideAfterSelectItem, settings.HideAfterSelect);
  panel->saveSettings();
}

void checkScopeItems() {
  if (pluginSubMenu == nullptr || settings.Tabs > 2) return;
  pluginPlatform().checkMenuRadioItem(pluginSubMenu, scopeItems[0], scopeItems[2],
                                      scopeItems[settings.Tabs]);
}

void setScope(std::uint8_t scope) {
  if (scope == settings.Tabs || scope > 2) return;
  settings.Tabs = scope;
  panel->saveSettings();
  checkScopeItems();
  if (scope == 2) {
    scanAllTabs();
  } else {
    panel->Bookmarks2Panel(false);
  }
}

void currentTabCmd() {
  setScope(0);
}
void visitedTabsCmd() {
  setScope(1);
}
void allTabsCmd() {
  setScope(2);
}

void updatePanelCmd() {
  panel->UpdatePanel(true, 0);
}

// The all-tabs scan shows a "Please wait..." hint while it visits the tabs; it comes with the
// hint window and the panel's list.
void scanAllTabs() {}

// Moving through the list's rows, editing a row's note and the focus switch need the panel's
// list.
void gotoRelative(int /*delta*/) {}
void gotoNumber(int /*n*/) {}
void noteCmd() {}
void switchCmd() {}

void optionsCmd() {
  if (panel == nullptr) return;
  ToptionsForm form(*panel);
  form.FormCreate();
  // Until the panel's form has a window, the dialog belongs to the host's main window.
  host::Window owner = panel->FormWindow();
  if (owner == nullptr) owner = hostHandles.host;
  pluginPlatform().showOptions(form, owner);
}

void previousBookmarkCmd() {
  gotoRelative(-1);
}
void nextBookmarkCmd() {
  gotoRelative(1);
}
