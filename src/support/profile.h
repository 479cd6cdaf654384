// A profile: one named set of a component's settings, kept in one ini file in a directory of
// that component's own. The directory also holds the file ActiveProfile, which names the
// active profile, and every other profile of the component, one file each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/mem_ini_file_zarn.h"
#include "support/profile_platform.h"

// What a profile needs of the component whose settings it holds: its name and its owner, up
// to the top of the chain (nullptr), and whether it sits in a form designer.
class TProfileOwner {
 public:
  virtual ~TProfileOwner() = default;
  virtual std::wstring ComponentName() const = 0;
  virtual const TProfileOwner* ComponentOwner() const = 0;
  virtual bool ComponentDesigning() const { return false; }
};

// Why `name` cannot name a profile file with extension `ext` on Windows: empty when it can.
// Refused are the empty name, names with a path separator or another character Windows does
// not allow in a file name (<>:"/\|?* and control characters), a trailing dot or space when
// there is no extension to follow it, the device names (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$,
// CONOUT$, alone or before an extension), unpaired surrogates (ActiveProfile could not store them),
// and names too long for a file name.
std::wstring profileNameError(std::wstring_view name, std::wstring_view ext);

// Profile names as the file system of the profiles compares them: Windows' is blind to case, so
// "LV" and "lv" name one file.
bool sameProfileName(std::wstring_view a, std::wstring_view b);

class tProfile {
 public:
  // No file is touched until a name is set. `owner` may be null (then there is no component
  // sub-directory); neither it nor the platform is owned.
  tProfile(const TProfileOwner* owner, TProfilePlatform& platform);
  tProfile(const tProfile&) = delete;
  tProfile& operator=(const tProfile&) = delete;

  // The profile directory from a base path: <NAME> markers take the environment's values, a
  // relative path is taken below the plug-in's directory, and the component sub-directory is
  // appended. Where that cannot be written, the directory falls back under APPDATA; when the
  // fallback cannot be written either, the user is told, once per call.
  void SetPath(const std::wstring& value);
  const std::wstring& Path() const { return fPath; }
  // Makes `value` the active profile: its file is loaded, or the ini emptied when there is
  // none, and onProfileChange is called. The empty name, the current name and names that
  // profileNameError refuses change nothing; false then.
  bool SetName(const std::wstring& value);
  const std::wstring& Name() const { return fName; }
  // The ini is not reloaded: the extension takes effect with the next name.
  void SetExt(const std::wstring& value);
  const std::wstring& Ext() const { return fExt; }

  // Writes the ini when it has changed (not in a designer). The first write creates the
  // directory. False, with the reason in `error`, when the write failed; the file on disk is
  // then as it was. A file that exists but could not be read is never written over: the user
  // is told once per load, and `error` is left empty.
  bool save(std::wstring* error = nullptr);
  // Stores the name as the active profile, in ActiveProfile (UTF-8 with a byte-order mark),
  // whole or not at all. False with the reason when that failed.
  bool saveName(std::wstring* error = nullptr);
  // The active profile's name as stored: the first line of ActiveProfile, decoded as the ini
  // reader decodes text (UTF-8 with or without byte-order marks, UTF-16, and the ANSI code
  // page, as earlier versions wrote it, for text that is not UTF-8). Empty when nothing usable
  // is stored (no file, an unreadable or oversized file, a name that profileNameError refuses).
  std::wstring loadName();
  // Both make the name active and store it as such; files are moved or deleted by the callers.
  // A name that profileNameError refuses is reported to the user (titled "Zarn") and nothing
  // changes. False when refused or when storing the name failed (the reason in `error`).
  bool New(const std::wstring& name, std::wstring* error = nullptr);
  bool rename(const std::wstring& newName, std::wstring* error = nullptr);
  // The names of the profiles in the directory, with the active one even before its file
  // exists (unless a file differing from it only in case stands for it), in UTF-16 code unit
  // order (letter case counts).
  std::vector<std::wstring> ProfileList() const;

  bool firstWrite = true;
  const TProfileOwner* owner;
  std::unique_ptr<TMemIniFileZarn> ini;  // from the first name on
  std::wstring FileName;                 // name + extension
  std::wstring FullFileName;             // directory + FileName
  std::wstring componentSubDir;          // "panel\lv\": empty until the names are known
  std::function<void()> onProfileChange;

 private:
  void computeSubDir();
  // Computes the sub-directory when it is still unknown, and appends it to the directory.
  void completeSubDir();
  bool makeDirectory(std::wstring* error);
  bool setNameChecked(const std::wstring& name, std::wstring* error);

  TProfilePlatform& platform_;
  bool loadFailureTold_ = false;
  std::wstring fExt = L".zarn";
  std::wstring fName;
  std::wstring fPath;
};
