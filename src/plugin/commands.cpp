// Command procedures: the settings toggles, the scope with its all-tabs scan, the refresh, and
// moving through the panel's list, its notes and the focus between the list and the editor.
#include "plugin/commands.h"

#include <algorithm>
#include <memory>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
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

namespace {

void activate(std::intptr_t view, std::intptr_t index) {
  host::send(hostHandles.host, host::NPPM_ACTIVATEDOC, static_cast<host::WParam>(view),
             static_cast<host::LParam>(index));
}

std::intptr_t documentsIn(std::intptr_t view) {
  const host::LResult n = host::send(hostHandles.host, host::NPPM_GETNBOPENFILES, 0,
                                     view == 0 ? host::kPrimaryViewFiles : host::kSecondViewFiles);
  return std::max<host::LResult>(n, 0);
}

// Each activation collects its document (the activation notification does). The view that is
// not current goes first, and comes back to the document it showed, which the editor names
// by its document identity since the host tells only the current view's; then the current view,
// its current document last, so that both views end as they were.
void visitOtherView(std::intptr_t view) {
  const host::Window editor = editorOfView(view);
  // A hidden view holds a placeholder that cannot be activated: asked for, the host activates
  // the tab at that index in the current view instead.
  if (editor == nullptr || !pluginPlatform().windowVisible(editor)) return;
  const host::LResult shown = host::send(editor, host::SCI_GETDOCPOINTER, 0, 0);
  const std::intptr_t count = documentsIn(view);
  std::intptr_t back = -1;
  for (std::intptr_t i = 0; i < count; ++i) {
    activate(view, i);
    if (back < 0 && host::send(editor, host::SCI_GETDOCPOINTER, 0, 0) == shown) back = i;
  }
  if (back >= 0 && back != count - 1) activate(view, back);
}

void visitCurrentView(std::intptr_t view, std::intptr_t currentIndex) {
  const std::intptr_t count = documentsIn(view);
  const bool known = currentIndex >= 0 && currentIndex < count;
  for (std::intptr_t i = 0; i < count; ++i) {
    if (!known || i != currentIndex) activate(view, i);
  }
  if (known) activate(view, currentIndex);
}

}  // namespace

void scanAllTabs() {
  const std::unique_ptr<tShownHint> hint = pluginPlatform().showHint(L"Please wait...");
  const tCurrentTab before = current;
  const std::intptr_t view = before.view == 1 ? 1 : 0;
  {
    // The rows are filled once, when every tab has been collected.
    const tScanningScope scope;
    visitOtherView(1 - view);
    visitCurrentView(view, before.index);
  }
  panel->Bookmarks2Panel(false);
}

void gotoRelative(int delta) {
  TListViewZarn& lv = *panel->lv;
  const int n = lv.count();
  if (n == 0) return;
  const tRow* selected = lv.Selected();
  const int cur = selected != nullptr ? selected->rowIndex(false) : -1;
  int i = 0;
  if (cur < 0) {
    // Nothing selected: Next starts at the first row, Previous at the last.
    i = delta > 0 ? 0 : n - 1;
  } else {
    i = cur + delta;
    if (i > n - 1) {
      i = 0;
    } else if (i < 0) {
      i = n - 1;
    }
  }
  panel->gotoRow(i, true);
}

void gotoNumber(int n) {
  if (n >= 1 && panel->lv->count() >= n) panel->gotoRow(n - 1, true);
}

void noteCmd() {
  if (panel->Visible() && panel->lv->Selected() != nullptr) panel->note(-1);
}

void switchCmd() {
  PluginPlatform& platform = pluginPlatform();
  if (panel->listWindow() != nullptr && platform.focusedWindow() == panel->listWindow()) {
    platform.setFocus(current.editor);
    return;
  }
  if (!panel->Visible()) {
    panel->Bookmarks2Panel(false);
    panel->showPanel(false);
  }
  if (panel->listWindow() != nullptr) platform.setFocus(panel->listWindow());
}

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
