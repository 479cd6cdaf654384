// The Plugins menu entries and keyboard shortcuts the host makes of the plug-ins' command tables.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "sim/host_sim.h"

namespace zarnhost {

// The command's name as the plug-in wrote it, read no further than the record's buffer.
std::wstring ItemName(const host::TFuncItem& item);
// The name, then a tab and the shortcut when the command has one: "Toggle panel\tCtrl+Alt+P".
std::wstring MenuItemText(const host::TFuncItem& item);
// A command without a function is a separator.
bool IsSeparator(const host::TFuncItem& item);

// Appends a submenu named after the plug-in with one item per command, in table order, each
// with the command id the model gave it and the table's initial check mark.
HMENU AddPluginSubmenu(HMENU pluginsMenu, const std::wstring& pluginName,
                       const std::vector<const sim::Command*>& commands);

// Owns an accelerator table.
class Accelerators {
 public:
  Accelerators() = default;
  ~Accelerators() { reset(); }
  Accelerators(const Accelerators&) = delete;
  Accelerators& operator=(const Accelerators&) = delete;
  HACCEL get() const { return table_; }
  // Builds the table from the commands' shortcuts; commands without a key are left out.
  void build(const std::vector<sim::Command>& commands);
  int size() const { return size_; }

 private:
  void reset();
  HACCEL table_ = nullptr;
  int size_ = 0;
};

}  // namespace zarnhost
