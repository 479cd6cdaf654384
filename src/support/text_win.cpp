// The ANSI code page through MultiByteToWideChar.
#include "support/text_win.h"

#include <windows.h>

#include <climits>

namespace text {

// The first call only measures, the second converts. Passing an explicit length keeps a closing
// zero out of the result; empty input returns early because the API rejects a zero length.
std::wstring fromAnsiCodePage(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length =
      bytes.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, out.data(), n);
  return out;
}

}  // namespace text
