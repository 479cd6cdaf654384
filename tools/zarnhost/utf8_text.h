// Stepping over whole UTF-8 characters when the caret moves or a character is deleted. The
// conversion to and from wide text is text::fromUtf8 and text::toUtf8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarnhost {

// The start of the character before `pos`, or 0.
std::size_t PreviousCharStart(std::string_view bytes, std::size_t pos);
// The position after the character at `pos`, or the size.
std::size_t NextCharEnd(std::string_view bytes, std::size_t pos);

}  // namespace zarnhost
