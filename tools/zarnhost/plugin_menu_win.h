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

// Puts each command's current shortcut (the user's, else the table's) into its menu text.
void UpdateShortcutTexts(HMENU menu, const sim::HostSim& model);

// The host's own editing commands, with ids below the plug-ins' and the shortcuts the host
// gives them. They act on the current editor and leave the focus in it; copy, cut and paste go
// to whichever window has the focus.
enum HostCommand : WORD {
  kSelectAll = 110,
  kUndo,
  kRedo,
  kDuplicateLine,
  kCopy,
  kCut,
  kPaste,
};
struct HostShortcut {
  HostCommand command;
  BYTE key;  // with Ctrl
};
constexpr HostShortcut kHostShortcuts[] = {
    {kSelectAll, 'A'}, {kUndo, 'Z'}, {kRedo, 'Y'},  {kDuplicateLine, 'D'},
    {kCopy, 'C'},      {kCut, 'X'},  {kPaste, 'V'},
};

// Owns an accelerator table.
class Accelerators {
 public:
  Accelerators() = default;
  ~Accelerators() { reset(); }
  Accelerators(const Accelerators&) = delete;
  Accelerators& operator=(const Accelerators&) = delete;
  HACCEL get() const { return table_; }
  // Builds the table from the host's editing shortcuts, then the shortcuts the user has for
  // the plug-ins' commands (the command tables' defaults unless changed); commands without a
  // key are left out. The host's own come first and win a key both claim.
  void build(const sim::HostSim& model);
  int size() const { return size_; }

 private:
  void reset();
  HACCEL table_ = nullptr;
  int size_ = 0;
};

}  // namespace zarnhost
