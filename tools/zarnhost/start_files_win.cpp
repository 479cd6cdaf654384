// Files are read as bytes: the editor holds UTF-8 and decodes it when drawing.
#include "start_files_win.h"

#include <windows.h>

namespace zarnhost {

namespace {

// Loads the start files into documents, in the order given. Each path is made absolute and its
// file read whole; a failure adds an error and the loop goes on, so the result can be shorter than
// the input.
std::wstring AbsolutePath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  // The first call counts the terminator, the second does not: C:\a.txt gives 9, then 8. A length
  // of `needed` or more means the buffer was too small.
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

}  // namespace

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30);
  if (ok) {
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
          read == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

std::vector<sim::HostSim::StartupDocument> ReadStartFiles(const std::vector<StartFile>& files,
                                                          std::vector<std::wstring>& errors) {
  std::vector<sim::HostSim::StartupDocument> documents;
  for (const StartFile& file : files) {
    sim::HostSim::StartupDocument doc;
    doc.path = AbsolutePath(ToWindowsPath(file.path));
    if (!ReadFileBytes(doc.path, doc.text)) {
      errors.push_back(doc.path + L": cannot be read");
      continue;
    }
    for (int mark : file.marks)
      doc.bookmarks.push_back(mark - 1);
    documents.push_back(std::move(doc));
  }
  return documents;
}

}  // namespace zarnhost
