// What a profile asks of the system it runs on: where the plug-in module lives, environment
// variables, whether a directory can be written, a message for the user, and the ANSI code
// page of files written by earlier versions. Windows answers in profile_platform_win.h; tests
// answer with a fake.
#pragma once

#include <string>
#include <string_view>

class TProfilePlatform {
 public:
  virtual ~TProfilePlatform() = default;

  // The directory of the loaded plug-in module, ending with a separator.
  virtual std::wstring ModuleDir() const = 0;
  // The module's file name without its extension ("BookmarksZarn").
  virtual std::wstring ModuleName() const = 0;
  // The value of an environment variable; empty when it is not defined.
  virtual std::wstring Env(const std::wstring& name) const = 0;
  // Whether the directory, or its nearest existing ancestor, can be written by the user.
  virtual bool DirWritable(const std::wstring& path) const = 0;
  // A message box of its own (no owner window) with an error icon and an OK button.
  virtual void ShowError(const std::wstring& text, const std::wstring& caption) = 0;
  // Text in the system's ANSI code page. Away from Windows there is none; Latin-1 is taken,
  // whose characters are those of the western code page that most such files were in.
  virtual std::wstring FromAnsi(std::string_view bytes) const;
};
