// A list view with profiles in a directory of the test's own, shown in the recording fake
// control, built the way a form builds it: columns and design properties, then Loaded, then
// the window. Several lists over one directory stand for the editor's sessions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fake_list_control.h"
#include "fake_profile_platform.h"
#include "support/file_io.h"
#include "support/text.h"
#include "temp_dir.h"

// The design columns of the bookmark panel's list; Fullfilename starts hidden.
inline void PanelColumns(TListViewZarn& lv) {
  for (const wchar_t* caption : {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"})
    lv.Columns.Add()->SetCaption(caption);
  lv.Columns[2]->SetDataType(cInteger);
  lv.Columns[4]->SetDisabled(true);
}

struct ProfiledList {
  ProfiledList(FakeProfilePlatform& platform, const std::wstring& dir,
               const std::function<void(TListViewZarn&)>& design = PanelColumns)
      : control(lv) {
    design(lv);
    lv.UseProfiles(platform, L"lv", {L"panel"}, dir);
    lv.Loaded();
    lv.HandleCreated();
    control.log.clear();
  }
  std::vector<std::wstring> captions() const {
    std::vector<std::wstring> out;
    for (int i = 0; i < lv.Columns.Count(); ++i)
      out.push_back(lv.Columns[i]->Caption());
    return out;
  }

  TListViewZarn lv;
  FakeListControl control;
};

// The profile directory of the lists above, below `dir`.
inline std::wstring ProfileDir(const std::wstring& dir) {
  return fileio::joinPath(fileio::joinPath(fileio::joinPath(dir, L"panel"), L"lv"), L"");
}

// The profile file as its lines, without the byte-order mark; "<missing>" when there is none.
inline std::vector<std::string> FileLines(const std::wstring& path) {
  const auto bytes = fileio::readFile(path);
  if (!bytes) return {"<missing>"};
  std::string text = bytes->substr(bytes->compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

inline void WriteFile(const std::wstring& path, const std::string& bytes) {
  std::filesystem::create_directories(fileio::toFsPath(path).parent_path());
  ASSERT_TRUE(fileio::writeFileAtomic(path, bytes));
}
