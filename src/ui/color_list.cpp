// The colour box's named colours.
#include "ui/color_list.h"

namespace ui {

// The order matters: ColorBox::attach adds the entries as they stand here and selects Black by its
// position. Blue is the high byte, so 0x000080 is a dark red and 0x800000 a dark blue.
const NamedColor kColorBoxColors[22] = {
    {kColorNone, L"None"},      {kColorDefault, L"Default"}, {0x000000, L"Black"},
    {0x000080, L"Maroon"},      {0x008000, L"Green"},        {0x008080, L"Olive"},
    {0x800000, L"Navy"},        {0x800080, L"Purple"},       {0x808000, L"Teal"},
    {0x808080, L"Gray"},        {0xC0C0C0, L"Silver"},       {0x0000FF, L"Red"},
    {0x00FF00, L"Lime"},        {0x00FFFF, L"Yellow"},       {0xFF0000, L"Blue"},
    {0xFF00FF, L"Fuchsia"},     {0xFFFF00, L"Aqua"},         {0xFFFFFF, L"White"},
    {0xC0DCC0, L"Money Green"}, {0xF0CAA6, L"Sky Blue"},     {0xF0FBFF, L"Cream"},
    {0xA4A0A0, L"Medium Gray"},
};

}  // namespace ui
