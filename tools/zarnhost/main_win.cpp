// zarnhost.exe: the demo host as a program. Usage:
//   zarnhost [--plugin DLL]... [--config DIR] [FILE [--marks 1,5,9]]... [--ready-file PATH]
//            [--exit-after MS] [--dark]
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "demo_host_win.h"
#include "start_files_win.h"

namespace {

// Runs the demo host from start to exit: the command line becomes options, start files are read,
// the host is created and its message loop supplies the exit code. Command-line errors end it with
// 2, failed creation or an exception with 1. Problems with start files don't stop it; they are
// printed, and an interactive run also shows them in one box with the host's own errors.
std::vector<std::wstring> Arguments() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  for (int i = 1; argv && i < count; ++i)
    args.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  return args;
}

void Complain(const std::wstring& text, bool box) {
  std::fwprintf(stderr, L"zarnhost: %ls\n", text.c_str());
  if (box) MessageBoxW(nullptr, text.c_str(), L"Zarn demo host", MB_OK | MB_ICONWARNING);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // An exception that left WinMain would terminate the process without a message, so all are
  // turned into exit code 1.
  try {
    zarnhost::HostOptions options;
    std::wstring error;
    if (!zarnhost::ParseHostCommandLine(Arguments(), options, error)) {
      Complain(error, true);
      return 2;
    }
    // A scripted run has nobody to click a message box away.
    const bool interactive = options.readyFile.empty() && options.exitAfterMs == 0;

    std::vector<std::wstring> errors;
    zarnhost::DemoHost::CreateArgs args;
    args.plugins = options.plugins;
    args.configDir = options.configDir;
    args.documents = zarnhost::ReadStartFiles(options.files, errors);
    args.readyFile = options.readyFile;
    args.exitAfterMs = options.exitAfterMs;
    args.darkMode = options.darkMode;
    args.quitOnClose = true;

    zarnhost::DemoHost host;
    if (!host.create(args)) {
      Complain(L"the host windows could not be created", true);
      return 1;
    }
    // Printed without boxes, so a scripted run isn't held up waiting for a click.
    for (const std::wstring& e : errors)
      Complain(e, false);
    // Joined only after the loop above, which therefore prints the start-file errors alone.
    errors.insert(errors.end(), host.errors().begin(), host.errors().end());
    if (interactive && !errors.empty()) {
      std::wstring text;
      for (const std::wstring& e : errors)
        text += e + L"\n";
      MessageBoxW(host.mainWindow(), text.c_str(), L"Zarn demo host", MB_OK | MB_ICONWARNING);
    }
    return host.run();
  } catch (...) {
    Complain(L"unexpected failure", false);
    return 1;
  }
}
