// Text conversions that need Windows: the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Bytes in the system's ANSI code page (CP_ACP) to wide text; bytes the code page does not
// define become the code page's default character.
std::wstring fromAnsiCodePage(std::string_view bytes);

}  // namespace text
