// Whole-file reads and whole-or-nothing writes. A file is written to a temporary file beside it
// and then moved over the old one, so a crash or a full disk never leaves half a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fileio {

// The directory separator of the platform the code runs on.
#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';
#else
constexpr wchar_t kSeparator = L'/';
#endif

// Wide paths to and from std::filesystem: UTF-16 on Windows, UTF-8 elsewhere (going through
// the locale's converter would throw for characters the "C" locale does not know).
std::filesystem::path toFsPath(const std::wstring& path);
std::wstring fromFsPath(const std::filesystem::path& path);

// dir + separator + name, without doubling a separator that dir already ends with.
std::wstring joinPath(const std::wstring& dir, const std::wstring& name);

// The file's bytes; nullopt if it does not exist or cannot be read, or when it is larger than
// `maxSize` bytes (then `tooLarge` is set, when given).
std::optional<std::string> readFile(const std::wstring& path, std::size_t maxSize = SIZE_MAX,
                                    bool* tooLarge = nullptr);

// Room a file name must leave for the temporary file of writeFileAtomic: the name it writes
// first is the file's own name and this many characters more.
constexpr std::size_t kTemporarySuffixLength = 10;

// A temporary file of this age or older, of the naming writeFileAtomic uses, is one that a
// killed write left behind.
constexpr std::chrono::minutes kStaleTemporaryAge{2};

// Replaces the file with `bytes`. On failure the old file is left as it was, the temporary file
// is removed and false is returned with a short reason in `error`. After a successful write,
// stale temporary files of the file's name (left by writes that were killed) are removed.
bool writeFileAtomic(const std::wstring& path, const std::string& bytes,
                     std::wstring* error = nullptr);

bool fileExists(const std::wstring& path);
// Anything at all at the path: a file, a directory, something else.
bool pathExists(const std::wstring& path);

// For tests: while one of these lives, every atomic write fails after writing its temporary
// file, as a full disk would make it, so callers' failure paths can be exercised.
class ScopedWriteFailure {
 public:
  ScopedWriteFailure();
  ~ScopedWriteFailure();
  ScopedWriteFailure(const ScopedWriteFailure&) = delete;
  ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};
// For tests: how many files writeFileAtomic has replaced or created so far in this process.
unsigned long writeCount();
bool removeFile(const std::wstring& path);
// Moves a file to a new name, never over another file: false, with the reason, when the name
// is taken (a change of letter case alone is a move on Windows) or the move failed.
bool moveFileNoReplace(const std::wstring& from, const std::wstring& to,
                       std::wstring* error = nullptr);

}  // namespace fileio
