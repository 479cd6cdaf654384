// How the demo host's menus name a command's shortcut: "Ctrl+Alt+F7", "Alt+Enter", "Ctrl+-".
#pragma once

#include <cstdint>
#include <string>

#include "plugin/host_api.h"

namespace zarnhost {

// The name of a virtual-key code as a menu shows it ("F7", "Enter", "1", "-"); "0xNN" for a
// code without a name.
std::wstring KeyName(std::uint8_t virtualKey);
// The modifiers in the order Ctrl, Alt, Shift, then the key; empty when the record has no key.
std::wstring ShortcutText(const host::TShortcutKey& key);

}  // namespace zarnhost
