// The command table the host turns into the plug-in's submenu and shortcuts. It and the
// shortcut records it points to live as long as the DLL, because the host keeps the pointers.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin/host_api.h"

extern std::vector<host::TFuncItem> funcItems;
// Positions in funcItems (and so in the submenu) of the items other code addresses.
extern int panelItem;
extern int autohideItem;
extern int hideAfterSelectItem;
extern int scopeItems[3];

constexpr int kCommandCount = 25;

int addItem(const wchar_t* name, host::PFUNCPLUGINCMD func, bool checked);
int addItemWithShortcut(const wchar_t* name, host::PFUNCPLUGINCMD func, bool checked,
                        std::uint8_t key, bool ctrl, bool alt, bool shift);

// Builds the table from the loaded settings the first time; later calls hand out the same one.
host::TFuncItem* buildFuncItems(int* count);

// The host's id of the item at `position`, read at the time of use (the host fills it in after
// getFuncsArray returned).
int cmdIdOf(int position);

void resetCommandTable();
