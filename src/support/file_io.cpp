// File reads and atomic writes over std::filesystem, with wide paths on every platform.
#include "support/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>  // _commit: the C runtime's flush to disk
#else
#include <unistd.h>
#endif

#include "support/text.h"

namespace fileio {

namespace fs = std::filesystem;

namespace {

int gFailWrites = 0;
std::atomic<unsigned long> gWrites{0};

std::FILE* openForWriting(const fs::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

bool syncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

std::wstring describe(const std::error_code& ec) {
  return text::fromUtf8(ec.message());
}

// A temporary file of writeFileAtomic for `target`: its name, ".~" and eight hex digits.
bool isOurTemporary(const fs::path& candidate, const fs::path& target) {
  const std::wstring name = fromFsPath(candidate.filename());
  const std::wstring prefix = fromFsPath(target.filename()) + L".~";
  if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const wchar_t c = name[i];
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
  }
  return true;
}

// A write that was killed between creating its temporary file and moving it leaves the file
// behind, full size, for ever. Once the file has been written again, the temporary files of
// its name that no write can still be busy with go; younger ones may belong to another
// process saving the same file right now.
void removeStaleTemporaries(const fs::path& target) {
  if (!target.has_parent_path()) return;  // a relative name: no directory of ours to tidy
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!isOurTemporary(it->path(), target)) continue;
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const auto written = it->last_write_time(entryError);
    if (entryError || now - written < kStaleTemporaryAge) continue;
    fs::remove(it->path(), entryError);
  }
}

}  // namespace

fs::path toFsPath(const std::wstring& path) {
#ifdef _WIN32
  return fs::path(path);
#else
  return fs::path(text::toUtf8(path));
#endif
}

std::wstring fromFsPath(const fs::path& path) {
#ifdef _WIN32
  return path.wstring();
#else
  return text::fromUtf8(path.string());
#endif
}

std::wstring joinPath(const std::wstring& dir, const std::wstring& name) {
  if (dir.empty()) return name;
  wchar_t last = dir.back();
  if (last == L'\\' || last == L'/') return dir + name;
  return dir + kSeparator + name;
}

std::optional<std::string> readFile(const std::wstring& path, std::size_t maxSize, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // The stream library reports a failed read (a directory, a locked file) by throwing.
  try {
    std::ifstream in(toFsPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    // Read in blocks up to one byte past the limit: a file that grows meanwhile, or whose size
    // the system does not tell, is bounded all the same.
    std::string bytes;
    char block[65536];
    while (in && bytes.size() <= maxSize) {
      const std::size_t room = maxSize - bytes.size();
      const std::size_t want = room >= sizeof block ? sizeof block : room + 1;
      in.read(block, static_cast<std::streamsize>(want));
      bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    if (bytes.size() > maxSize) {
      if (tooLarge) *tooLarge = true;
      return std::nullopt;
    }
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool writeFileAtomic(const std::wstring& path, const std::string& bytes, std::wstring* error) {
  static std::atomic<unsigned> counter{0};
  const fs::path target = toFsPath(path);
  fs::path temp = target;
  // A random part keeps two processes that save the same file from sharing a temporary file.
  static const unsigned session = std::random_device()();
  char suffix[16];
  std::snprintf(suffix, sizeof(suffix), ".~%04x%04x", session & 0xFFFF, ++counter & 0xFFFF);
  temp += suffix;
  auto fail = [&](const std::wstring& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    if (error) *error = why;
    return false;
  };
  // The bytes reach the disk before the move, so that after a power loss the file is either
  // the old one or the new one, never an empty one.
  std::FILE* out = openForWriting(temp);
  if (out == nullptr) return fail(L"cannot create a file in the directory");
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                 std::fflush(out) == 0 && syncToDisk(out);
  // Closed before anything else: Windows cannot remove or move a file that is still open.
  written = std::fclose(out) == 0 && written && gFailWrites == 0;
  if (!written) return fail(L"cannot write the file (is the disk full?)");
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) return fail(L"cannot replace the file: " + describe(ec));
  ++gWrites;
  removeStaleTemporaries(target);
  return true;
}

ScopedWriteFailure::ScopedWriteFailure() {
  ++gFailWrites;
}
ScopedWriteFailure::~ScopedWriteFailure() {
  --gFailWrites;
}

unsigned long writeCount() {
  return gWrites.load();
}

bool fileExists(const std::wstring& path) {
  std::error_code ec;
  return fs::is_regular_file(toFsPath(path), ec);
}

bool pathExists(const std::wstring& path) {
  std::error_code ec;
  return fs::exists(toFsPath(path), ec);
}

bool removeFile(const std::wstring& path) {
  std::error_code ec;
  return fs::remove(toFsPath(path), ec);
}

bool moveFileNoReplace(const std::wstring& from, const std::wstring& to, std::wstring* error) {
  const fs::path source = toFsPath(from);
  const fs::path target = toFsPath(to);
#ifdef _WIN32
  // The C runtime's rename never replaces an existing file, and renames a file whose name
  // changes only in case.
  if (_wrename(source.c_str(), target.c_str()) == 0) return true;
  const int why = errno;
#else
  // A hard link fails when the name is taken; only then is the old name let go.
  if (link(source.c_str(), target.c_str()) == 0) {
    if (unlink(source.c_str()) == 0) return true;
    const int why = errno;
    unlink(target.c_str());
    if (error) *error = text::fromUtf8(std::generic_category().message(why));
    return false;
  }
  const int why = errno;
#endif
  if (error) {
    *error = why == EEXIST || why == EACCES
                 ? (pathExists(to) ? L"a file of that name exists" : L"access denied")
                 : text::fromUtf8(std::generic_category().message(why));
  }
  return false;
}

}  // namespace fileio
