// Menu items carry the model's command ids, so WM_COMMAND from the menu and from an accelerator
// both reach the model the same way.
#include "plugin_menu_win.h"

#include "shortcut_text.h"

namespace zarnhost {

// Turns the model's commands into a plug-in submenu and an accelerator table. AddPluginSubmenu
// writes the shortcuts from the command table, while UpdateShortcutTexts and Accelerators::build
// read the model's current ones, so both have to run after a shortcut changes to keep the menu
// text and the keys in step. Entries without an item or a function become separators in the menu
// and are skipped elsewhere. ItemName stops at the terminator or the buffer's end, so a name that
// fills the buffer needs no terminator.
std::wstring ItemName(const host::TFuncItem& item) {
  std::wstring name;
  for (std::size_t i = 0; i < host::kItemNameLength && item.ItemName[i] != 0; ++i) {
    name += static_cast<wchar_t>(item.ItemName[i]);
  }
  return name;
}

bool IsSeparator(const host::TFuncItem& item) {
  return item.Func == nullptr;
}

std::wstring MenuItemText(const host::TFuncItem& item) {
  std::wstring text = ItemName(item);
  if (item.ShortcutKey) {
    const std::wstring shortcut = ShortcutText(*item.ShortcutKey);
    if (!shortcut.empty()) text += L"\t" + shortcut;
  }
  return text;
}

HMENU AddPluginSubmenu(HMENU pluginsMenu, const std::wstring& pluginName,
                       const std::vector<const sim::Command*>& commands) {
  HMENU submenu = CreatePopupMenu();
  if (!submenu) return nullptr;
  for (const sim::Command* command : commands) {
    // The null test must come first, because IsSeparator takes a reference.
    if (!command->item || IsSeparator(*command->item)) {
      AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::wstring text = MenuItemText(*command->item);
    const UINT check = command->item->Checked ? MF_CHECKED : MF_UNCHECKED;
    AppendMenuW(submenu, MF_STRING | check, static_cast<UINT_PTR>(command->cmdId), text.c_str());
  }
  // The menu owns the submenu from here on and destroys it with itself.
  AppendMenuW(pluginsMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
              pluginName.c_str());
  return submenu;
}

void UpdateShortcutTexts(HMENU menu, const sim::HostSim& model) {
  for (const sim::Command& command : model.commands()) {
    if (!command.item || IsSeparator(*command.item)) continue;
    std::wstring text = ItemName(*command.item);
    const std::wstring shortcut = ShortcutText(model.shortcut(command.cmdId));
    if (!shortcut.empty()) text += L"\t" + shortcut;
    // Only the text: the check mark stays as it is.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    // FALSE looks the item up by command id, which also searches submenus, so `menu` can be a
    // parent of the plug-in submenus.
    SetMenuItemInfoW(menu, static_cast<UINT>(command.cmdId), FALSE, &info);
  }
}

void Accelerators::reset() {
  if (table_) DestroyAcceleratorTable(table_);
  table_ = nullptr;
  size_ = 0;
}

void Accelerators::build(const sim::HostSim& model) {
  // The old table is destroyed at once, so a handle taken from get() earlier is invalid after a
  // rebuild.
  reset();
  std::vector<ACCEL> entries;
  for (const HostShortcut& shortcut : kHostShortcuts) {
    entries.push_back(ACCEL{FVIRTKEY | FCONTROL, shortcut.key, shortcut.command});
  }
  for (const sim::Command& command : model.commands()) {
    const host::TFuncItem* item = command.item;
    if (!item || IsSeparator(*item)) continue;
    // Accelerator command ids are 16 bits wide.
    if (command.cmdId <= 0 || command.cmdId > 0xFFFF) continue;
    const host::TShortcutKey key = model.shortcut(command.cmdId);
    if (key.Key == 0) continue;
    ACCEL entry{};
    // FVIRTKEY makes `key` a virtual-key code, not a character. Ctrl+Alt+P becomes FVIRTKEY,
    // FCONTROL and FALT with 'P'.
    entry.fVirt = FVIRTKEY | (key.IsCtrl ? FCONTROL : 0) | (key.IsAlt ? FALT : 0) |
                  (key.IsShift ? FSHIFT : 0);
    entry.key = key.Key;
    entry.cmd = static_cast<WORD>(command.cmdId);
    entries.push_back(entry);
  }
  table_ = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  // A failed creation leaves a null table, and the size reads 0 to match.
  size_ = table_ ? static_cast<int>(entries.size()) : 0;
}

}  // namespace zarnhost
