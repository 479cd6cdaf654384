// The demo host's command line: plug-ins to load, the plug-in config directory, files to open
// with their bookmarks, and the hooks scripted runs use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarnhost {

struct StartFile {
  std::wstring path;       // as given; made absolute when the file is read
  std::vector<int> marks;  // 1-based lines to bookmark at start
};

struct HostOptions {
  std::vector<std::wstring> plugins;
  std::wstring configDir;
  std::vector<StartFile> files;
  std::wstring readyFile;
  int exitAfterMs = 0;  // 0: run until closed
  bool darkMode = false;
};

// Fills `options` from the arguments after the program name. False with a message in `error`
// for an unknown option, a missing value, or --marks without a file before it.
bool ParseHostCommandLine(const std::vector<std::wstring>& args, HostOptions& options,
                          std::wstring& error);

// "1,5,9" as line numbers; false for anything but positive numbers separated by commas.
bool ParseMarks(std::wstring_view text, std::vector<int>& lines);

// The host runs under Wine while scripts pass Unix paths: "/a/b" becomes "Z:\a\b", the drive
// Wine maps to the Unix root. Other paths are returned unchanged.
std::wstring ToWindowsPath(const std::wstring& path);

}  // namespace zarnhost
