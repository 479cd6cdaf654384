// Key names for the demo host's menu items. A table rather than GetKeyNameTextW: the names stay
// the same under any keyboard layout, so menu texts can be compared in tests.
#include "shortcut_text.h"

#include <cwchar>

namespace zarnhost {

namespace {

struct NamedKey {
  std::uint8_t code;
  const wchar_t* name;
};

// Virtual-key codes are Windows constants; they are spelled out here so this file stays portable.
constexpr NamedKey kNamedKeys[] = {
    {0x08, L"Backspace"}, {0x09, L"Tab"},   {0x0D, L"Enter"}, {0x13, L"Pause"}, {0x1B, L"Esc"},
    {0x20, L"Space"},     {0x21, L"PgUp"},  {0x22, L"PgDn"},  {0x23, L"End"},   {0x24, L"Home"},
    {0x25, L"Left"},      {0x26, L"Up"},    {0x27, L"Right"}, {0x28, L"Down"},  {0x2D, L"Ins"},
    {0x2E, L"Del"},       {0x6A, L"Num *"}, {0x6B, L"Num +"}, {0x6D, L"Num -"}, {0x6E, L"Num ."},
    {0x6F, L"Num /"},     {0xBA, L";"},     {0xBB, L"="},     {0xBC, L","},     {0xBD, L"-"},
    {0xBE, L"."},         {0xBF, L"/"},     {0xC0, L"`"},     {0xDB, L"["},     {0xDC, L"\\"},
    {0xDD, L"]"},         {0xDE, L"'"},
};

}  // namespace

std::wstring KeyName(std::uint8_t virtualKey) {
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
    return std::wstring(1, static_cast<wchar_t>(virtualKey));
  }
  if (virtualKey >= 0x60 && virtualKey <= 0x69) {
    return L"Num " + std::to_wstring(virtualKey - 0x60);
  }
  if (virtualKey >= 0x70 && virtualKey <= 0x87) {
    return L"F" + std::to_wstring(virtualKey - 0x70 + 1);
  }
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == virtualKey) return key.name;
  }
  wchar_t hex[8];
  std::swprintf(hex, 8, L"0x%02X", static_cast<unsigned>(virtualKey));
  return hex;
}

std::wstring ShortcutText(const host::TShortcutKey& key) {
  if (key.Key == 0) return {};
  std::wstring text;
  if (key.IsCtrl) text += L"Ctrl+";
  if (key.IsAlt) text += L"Alt+";
  if (key.IsShift) text += L"Shift+";
  return text + KeyName(key.Key);
}

}  // namespace zarnhost
