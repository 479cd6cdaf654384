// Parsing of the demo host's arguments, kept free of Win32 so it reads like the usage line.
#include "command_line.h"

#include <cwctype>

namespace zarnhost {

namespace {

// Accepts blanks around the number but nothing else beside digits: no sign, no inner blanks. value
// is overwritten before the digits are checked, so it means something only when the result is
// true.
bool ParsePositive(std::wstring_view text, int& value) {
  while (!text.empty() && std::iswspace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back()))
    text.remove_suffix(1);
  // Nine digits at most, leading zeros included: 999999999 fits an int, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  return value > 0;
}

}  // namespace

bool ParseMarks(std::wstring_view text, std::vector<int>& lines) {
  lines.clear();
  while (true) {
    const std::size_t comma = text.find(L',');
    int line = 0;
    // Without a comma substr takes the whole rest. "1,,5" and "1,5," fail here, on an empty piece.
    if (!ParsePositive(text.substr(0, comma), line)) return false;
    lines.push_back(line);
    if (comma == std::wstring_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool ParseHostCommandLine(const std::vector<std::wstring>& args, HostOptions& options,
                          std::wstring& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    // An option that reads args[++i] must be listed here: this test is what keeps that index in
    // range.
    const bool takesValue = arg == L"--plugin" || arg == L"--config" || arg == L"--marks" ||
                            arg == L"--ready-file" || arg == L"--exit-after";
    if (takesValue && i + 1 >= args.size()) {
      error = arg + L" needs a value";
      return false;
    }
    if (arg == L"--plugin") {
      options.plugins.push_back(args[++i]);
    } else if (arg == L"--config") {
      options.configDir = args[++i];
    } else if (arg == L"--ready-file") {
      options.readyFile = args[++i];
    } else if (arg == L"--exit-after") {
      if (!ParsePositive(args[++i], options.exitAfterMs)) {
        error = L"--exit-after needs a number of milliseconds, not \"" + args[i] + L"\"";
        return false;
      }
    } else if (arg == L"--dark") {
      options.darkMode = true;
    } else if (arg == L"--marks") {
      if (options.files.empty()) {
        error = L"--marks must follow the file it applies to";
        return false;
      }
      // ParseMarks clears the list first, so a second --marks after the same file replaces the
      // first.
      if (!ParseMarks(args[++i], options.files.back().marks)) {
        error = L"--marks needs line numbers like 1,5,9, not \"" + args[i] + L"\"";
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == L'-' && arg[1] == L'-') {
      // A lone dash or a single-dash argument such as -x is not caught here and becomes a file.
      error = L"unknown option " + arg;
      return false;
    } else {
      options.files.push_back({arg, {}});
    }
  }
  return true;
}

// Only a leading slash triggers the change: "a/b" keeps its slash.
std::wstring ToWindowsPath(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') return path;
  std::wstring out = L"Z:" + path;
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return out;
}

}  // namespace zarnhost
