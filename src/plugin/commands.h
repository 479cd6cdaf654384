// The procedures of the command table: settings toggles, the scope, refresh, and the navigation
// commands that work on the panel's list.
#pragma once

#include <cstdint>

#include "plugin/host_api.h"

void panelCmd();
void autohideCmd();
void hideAfterSelectCmd();
void currentTabCmd();
void visitedTabsCmd();
void allTabsCmd();
void noteCmd();
void updatePanelCmd();
void switchCmd();
void previousBookmarkCmd();
void nextBookmarkCmd();
void optionsCmd();

void setScope(std::uint8_t scope);
// Radio-checks the scope items of the plug-in's submenu for settings.Tabs.
void checkScopeItems();
// Visits every tab of both views so that all are collected, then fills the list once.
void scanAllTabs();
void gotoRelative(int delta);
void gotoNumber(int n);
