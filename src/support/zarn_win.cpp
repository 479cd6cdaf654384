// System colours, the file finder and the access test.
#include "support/zarn_win.h"

#include <cwchar>

#include "support/zarn.h"

// These helpers ask Windows and turn the answers into plain values. Colours are resolved before
// shading, since the channel arithmetic needs a real RGB value. findFiles takes its names from
// findFilesData, whose entries findInto gathers depth first into one shared array. dirWritable
// climbs to an existing directory and lets accessAllowed check that directory's security
// descriptor against the caller's token. A search that cannot start adds nothing, and a failed
// access query reads as false.
std::int32_t resolveSysColor(std::int32_t color) {
  if (color >= 0) return color;
  // The high bit only marks the colour as a system one; 0x8000000F asks for index 15.
  return static_cast<std::int32_t>(GetSysColor(color & 0xFF));
}

std::int32_t shadeColor(std::int32_t color, std::uint8_t delta) {
  return shadeRGB(resolveSysColor(color), delta);
}

namespace {

bool endsWithSeparator(const std::wstring& s) {
  return !s.empty() && (s.back() == L'\\' || s.back() == L'/');
}

HANDLE findFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data) {
  HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // Systems older than the flags reject them; the plain search finds the same entries.
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)
    h = FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr,
                         0);
  return h;
}

void findInto(tWin32FindDataArray& out, std::wstring dir, const std::wstring& mask, bool withDirs,
              bool recursive, DWORD attrMask) {
  // Both the search pattern and FullFileName are built by plain appending, so dir must end in a
  // separator from here on.
  if (!endsWithSeparator(dir)) dir += L'\\';
  WIN32_FIND_DATAW data;
  HANDLE h = findFirst(dir + mask, data);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    // continue in a do-while still runs the FindNextFileW condition, so skipping moves on to the
    // next entry. A directory lacking a bit of attrMask is not descended into either.
    if ((data.dwFileAttributes & attrMask) != attrMask) continue;
    const bool isDir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // These two must go before the recursion below: "." would search the same directory again
    // without end, and ".." would climb out of it.
    if (isDir &&
        (std::wcscmp(data.cFileName, L".") == 0 || std::wcscmp(data.cFileName, L"..") == 0))
      continue;
    if (withDirs || !isDir) {
      tWin32FindDataEx& e = out.emplace_back();
      e.FileAttributes = data.dwFileAttributes;
      e.CreationTime = data.ftCreationTime;
      e.LastAccessTime = data.ftLastAccessTime;
      e.LastWriteTime = data.ftLastWriteTime;
      e.FileSizeHigh = data.nFileSizeHigh;
      e.FileSizeLow = data.nFileSizeLow;
      e.Reserved0 = data.dwReserved0;
      e.Reserved1 = data.dwReserved1;
      std::wmemcpy(e.FileName, data.cFileName, MAX_PATH);
      // Guarantees an end to the text, because FullFileName and findFiles read FileName up to its
      // null.
      e.FileName[MAX_PATH - 1] = L'\0';
      e.FullFileName = dir + e.FileName;
    }
    // Outside the withDirs test, so directories are searched even when they are not listed. The
    // mask applies to their names too: with *.txt only a directory named like sub.txt is entered.
    // This level's search handle stays open meanwhile.
    if (isDir && recursive)
      findInto(out, dir + data.cFileName, mask, withDirs, recursive, attrMask);
  } while (FindNextFileW(h, &data));
  FindClose(h);
}

// Closes a handle however the function that opened it is left.
class Handle {
 public:
  Handle() = default;
  ~Handle() {
    if (h_ != nullptr) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE* out() { return &h_; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_ = nullptr;
};

bool isDirectory(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

tWin32FindDataArray findFilesData(const std::wstring& dir, const std::wstring& mask, bool withDirs,
                                  bool recursive, DWORD attrMask, int growBy) {
  tWin32FindDataArray out;
  // Further growth is left to the vector: steps of growBy would copy a large result over and
  // over.
  out.reserve(growBy > 0 ? static_cast<std::size_t>(growBy) : 1);
  findInto(out, dir, mask, withDirs, recursive, attrMask);
  out.shrink_to_fit();
  return out;
}

std::vector<std::wstring> findFiles(const std::wstring& dir, const std::wstring& mask,
                                    bool fullPaths, bool withDirs, bool recursive, DWORD attrMask,
                                    int growBy) {
  std::vector<std::wstring> names;
  const tWin32FindDataArray found = findFilesData(dir, mask, withDirs, recursive, attrMask, growBy);
  names.reserve(found.size());
  for (const tWin32FindDataEx& e : found)
    names.push_back(fullPaths ? e.FullFileName : std::wstring(e.FileName));
  return names;
}

bool accessAllowed(const std::wstring& fileName, DWORD desiredAccess) {
  const SECURITY_INFORMATION what =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  // The first call passes no buffer and is expected to fail with ERROR_INSUFFICIENT_BUFFER,
  // leaving the required size in needed. Any other outcome gives no size to work with.
  if (GetFileSecurityW(fileName.c_str(), what, nullptr, 0, &needed) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)
    return false;
  std::vector<BYTE> descriptor(needed);
  if (!GetFileSecurityW(fileName.c_str(), what, descriptor.data(), needed, &needed)) return false;

  const DWORD rights = TOKEN_IMPERSONATE | TOKEN_QUERY | TOKEN_DUPLICATE | STANDARD_RIGHTS_READ;
  Handle token;
  // A thread has a token of its own only while it impersonates; otherwise the process token speaks
  // for the user. TRUE opens the thread token with the rights of the process rather than those of
  // the impersonated user.
  if (!OpenThreadToken(GetCurrentThread(), rights, TRUE, token.out()) &&
      !OpenProcessToken(GetCurrentProcess(), rights, token.out()))
    return false;
  // AccessCheck accepts only an impersonation token, and a process token is a primary one, hence
  // the duplicate.
  Handle impersonation;
  if (!DuplicateToken(token.get(), SecurityImpersonation, impersonation.out())) return false;

  GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                             FILE_ALL_ACCESS};
  // AccessCheck rejects generic rights, so they are first translated to the specific file rights.
  DWORD access = desiredAccess;
  MapGenericMask(&access, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesLength = sizeof privileges;
  DWORD granted = 0;
  BOOL status = FALSE;
  // The return value tells whether the check could be made; the verdict itself is in status.
  if (!AccessCheck(descriptor.data(), impersonation.get(), access, &mapping, &privileges,
                   &privilegesLength, &granted, &status))
    return false;
  return status != FALSE;
}

bool dirWritable(const std::wstring& path) {
  std::wstring dir = path;
  if (!isDirectory(dir) && endsWithSeparator(dir)) dir.pop_back();
  while (!isDirectory(dir)) {
    const std::size_t cut = dir.find_last_of(L"\\/");
    // Nothing left to cut, or what is left is a leading "\\" (of "\\x" or of a server name),
    // which would name the root of the current drive instead.
    if (cut == std::wstring::npos || cut < 2) return false;
    dir.resize(cut);
    // "C:" alone is the current directory of drive C; its root is meant.
    if (dir.size() == 2 && dir[1] == L':') {
      dir += L'\\';
      if (!isDirectory(dir)) return false;
    }
  }
  return accessAllowed(dir, FILE_GENERIC_READ | FILE_GENERIC_WRITE);
}
