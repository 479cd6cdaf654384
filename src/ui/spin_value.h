// The value a spin edit's text stands for: an integer in decimal, with an optional sign and
// blanks around it, brought into the edit's range. Text that is no such integer has no value.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

std::optional<int> SpinEditValue(std::wstring_view text, int min, int max);

}  // namespace ui
