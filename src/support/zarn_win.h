// The utilities of zarn.h that ask Windows: system colours, the file finder and the access
// test behind "can the user write here?".
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A negative colour names a system colour by its low byte and becomes that colour's current
// RGB value; any other value is returned as it is.
std::int32_t resolveSysColor(std::int32_t color);
// shadeRGB of the resolved colour.
std::int32_t shadeColor(std::int32_t color, std::uint8_t delta);

// One found entry: the find-data fields, and the searched directory joined with FileName.
struct tWin32FindDataEx {
  DWORD FileAttributes = 0;
  FILETIME CreationTime{};
  FILETIME LastAccessTime{};
  FILETIME LastWriteTime{};
  DWORD FileSizeHigh = 0;
  DWORD FileSizeLow = 0;
  DWORD Reserved0 = 0;
  DWORD Reserved1 = 0;
  wchar_t FileName[MAX_PATH] = {};
  wchar_t AlternateFileName[14] = {};  // stays empty: only basic information is asked for
  std::wstring FullFileName;
};
using tWin32FindDataArray = std::vector<tWin32FindDataEx>;

// The entries of `dir` matching `mask`, in the order found. An entry is kept only when it has
// every bit of attrMask (0 keeps all); directories are kept only withDirs, and with
// `recursive` the matching directories are searched the same way, right after their own
// entry. "." and ".." never appear. A missing directory gives an empty array. growBy (> 0) is
// the room reserved at first.
tWin32FindDataArray findFilesData(const std::wstring& dir, const std::wstring& mask, bool withDirs,
                                  bool recursive, DWORD attrMask, int growBy);
// The same entries as full paths or as bare names.
std::vector<std::wstring> findFiles(const std::wstring& dir, const std::wstring& mask,
                                    bool fullPaths, bool withDirs, bool recursive, DWORD attrMask,
                                    int growBy);

// Whether the calling thread (or else the process) would be granted desiredAccess (generic
// rights allowed, mapped as for files) on the file or directory, by its security descriptor.
// Any failure reads as false.
bool accessAllowed(const std::wstring& fileName, DWORD desiredAccess);
// Whether the nearest existing directory of `path` (itself, or its nearest existing ancestor)
// can be read and written by the current user. Never fails: any failure reads as false.
bool dirWritable(const std::wstring& path);
