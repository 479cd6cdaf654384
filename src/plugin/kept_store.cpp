// The kept bookmarks and their file. One line a record, fields separated by tabs:
//
//   BookmarksZarn kept bookmarks 1
//   F<tab>C:\work\a.txt
//   B<tab>12<tab>int main()<tab>the entry point
//
// Text is UTF-8; a backslash, a tab, a line end or another control character in a field is
// written as \\, \t, \n, \r or \xHH, and a code unit that is no character (a lone surrogate) as
// \u{HEX}, so that every path, text and note reads back as it was written.
#include "plugin/kept_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "support/file_io.h"
#include "support/text.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendField(std::string& out, std::wstring_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t c = static_cast<std::uint32_t>(s[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      c &= 0xFFFF;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) {
        const std::uint32_t low = static_cast<std::uint32_t>(s[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
          ++i;
          continue;
        }
      }
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      out += "\\u{";
      std::string digits;
      for (std::uint32_t v = c; v != 0 || digits.empty(); v >>= 4)
        digits += kHex[v & 0xF];
      out.append(digits.rbegin(), digits.rend());
      out += '}';
    } else {
      appendUtf8(out, c);
    }
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void appendWide(std::wstring& out, std::uint32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (c >> 10));
      out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
      return;
    }
  }
  out += static_cast<wchar_t>(c);
}

// A field as written by appendField; nullopt for an escape it never writes. The bytes are
// known to be UTF-8.
std::optional<std::wstring> readField(std::string_view f) {
  std::wstring out;
  out.reserve(f.size());
  for (std::size_t i = 0; i < f.size();) {
    const auto b = static_cast<unsigned char>(f[i]);
    if (b == '\\') {
      if (i + 1 >= f.size()) return std::nullopt;
      const char e = f[i + 1];
      i += 2;
      switch (e) {
        case '\\':
          out += L'\\';
          continue;
        case 't':
          out += L'\t';
          continue;
        case 'n':
          out += L'\n';
          continue;
        case 'r':
          out += L'\r';
          continue;
        case 'x': {
          if (i + 2 > f.size()) return std::nullopt;
          const int hi = hexDigit(f[i]), lo = hexDigit(f[i + 1]);
          if (hi < 0 || lo < 0) return std::nullopt;
          out += static_cast<wchar_t>(hi * 16 + lo);
          i += 2;
          continue;
        }
        case 'u': {
          if (i >= f.size() || f[i] != '{') return std::nullopt;
          std::uint32_t v = 0;
          std::size_t digits = 0;
          for (++i; i < f.size() && f[i] != '}'; ++i, ++digits) {
            const int d = hexDigit(f[i]);
            if (d < 0 || digits >= 8) return std::nullopt;
            v = v * 16 + static_cast<std::uint32_t>(d);
          }
          if (i >= f.size() || digits == 0) return std::nullopt;
          ++i;
          if constexpr (sizeof(wchar_t) == 2) {
            if (v > 0xFFFF) return std::nullopt;
          }
          out += static_cast<wchar_t>(v);
          continue;
        }
        default:
          return std::nullopt;
      }
    }
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    const std::size_t n = text::utf8CharLength(f, i);
    std::uint32_t c = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k)
      c = (c << 6) | (static_cast<unsigned char>(f[i + k]) & 0x3F);
    appendWide(out, c);
    i += n;
  }
  return out;
}

// The fields of a record: the parts between tabs.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

std::optional<int> readLineNumber(std::string_view f) {
  if (f.empty() || f.size() > 10) return std::nullopt;
  long long v = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 0x7FFFFFFF || (f.size() > 1 && f[0] == '0')) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::wstring pathKey(std::wstring_view path) {
  return text::upperOrdinal(path);
}

std::wstring tKeptStore::anchorOf(std::wstring_view lineText) {
  std::wstring anchor = text::trim(lineText);
  if (anchor.size() > kMaxAnchor) anchor.resize(kMaxAnchor);
  return anchor;
}

const tKeptFile* tKeptStore::find(std::wstring_view path) const {
  auto it = byKey_.find(pathKey(path));
  return it == byKey_.end() ? nullptr : &files_[it->second];
}

bool tKeptStore::put(const std::wstring& path, std::vector<tKeptBookmark> bookmarks) {
  if (path.empty()) return false;
  for (auto& b : bookmarks)
    if (b.anchor.size() > kMaxAnchor) b.anchor.resize(kMaxAnchor);
  const std::wstring key = pathKey(path);
  auto it = byKey_.find(key);
  if (it == byKey_.end()) {
    if (bookmarks.empty()) return false;
    byKey_.emplace(key, files_.size());
    files_.push_back(tKeptFile{path, std::move(bookmarks), {}});
    return true;
  }
  tKeptFile& file = files_[it->second];
  if (!bookmarks.empty() || !file.unread.empty()) {
    const bool same = file.bookmarks == bookmarks && file.path == path;
    file.bookmarks = std::move(bookmarks);
    file.path = path;
    return !same;
  }
  // Nothing kept any more: the file leaves the store, and the later files move up one place.
  const std::size_t at = it->second;
  files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(at));
  byKey_.erase(it);
  for (auto& [k, index] : byKey_)
    if (index > at) --index;
  return true;
}

std::size_t tKeptStore::bookmarkCount() const {
  std::size_t n = 0;
  for (const auto& f : files_)
    n += f.bookmarks.size();
  return n;
}

void tKeptStore::clear() {
  files_.clear();
  byKey_.clear();
  unreadHead_.clear();
}

std::string tKeptStore::serialize() const {
  std::size_t estimate = kHeader.size() + 2;
  for (const auto& f : files_)
    estimate += f.path.size() + 4 + f.bookmarks.size() * 48;
  std::string out;
  out.reserve(estimate);
  out += kHeader;
  out += "\r\n";
  for (const auto& line : unreadHead_) {
    out += line;
    out += "\r\n";
  }
  char number[16];
  for (const auto& f : files_) {
    out += "F\t";
    appendField(out, f.path);
    out += "\r\n";
    for (const auto& b : f.bookmarks) {
      out += "B\t";
      const int n = std::snprintf(number, sizeof(number), "%d", b.line);
      out.append(number, static_cast<std::size_t>(n));
      out += '\t';
      appendField(out, b.anchor);
      out += '\t';
      appendField(out, b.note);
      out += "\r\n";
    }
    for (const auto& line : f.unread) {
      out += line;
      out += "\r\n";
    }
  }
  return out;
}

std::optional<tKeptStore> tKeptStore::parse(std::string_view bytes, std::wstring* why) {
  auto refuse = [&](const wchar_t* reason) -> std::optional<tKeptStore> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (!text::isUtf8(bytes)) return refuse(L"it is not UTF-8 text");
  tKeptStore store;
  tKeptFile* file = nullptr;
  // Where a line not understood goes: after what was read before it, so that a section whose
  // file line was not understood stays together with its bookmark lines.
  std::vector<std::string>* unread = &store.unreadHead_;
  bool first = true;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kHeader) return refuse(L"it does not start with the kept bookmarks' header");
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = splitFields(line);
    if (fields[0] == "F" && fields.size() == 2) {
      std::optional<std::wstring> path = readField(fields[1]);
      if (path && !path->empty()) {
        const std::wstring key = pathKey(*path);
        auto it = store.byKey_.find(key);
        if (it == store.byKey_.end()) {
          it = store.byKey_.emplace(key, store.files_.size()).first;
          store.files_.push_back(tKeptFile{std::move(*path), {}, {}});
        }
        // A file given twice gathers its bookmarks in its first section.
        file = &store.files_[it->second];
        unread = &file->unread;
        continue;
      }
      file = nullptr;
    } else if (fields[0] == "B" && fields.size() == 4 && file != nullptr) {
      const std::optional<int> number = readLineNumber(fields[1]);
      std::optional<std::wstring> anchor = readField(fields[2]);
      std::optional<std::wstring> note = readField(fields[3]);
      if (number && anchor && note && anchor->size() <= kMaxAnchor) {
        file->bookmarks.push_back(tKeptBookmark{*number, std::move(*anchor), std::move(*note)});
        continue;
      }
    }
    unread->emplace_back(line);
  }
  if (first) return refuse(L"it is empty");
  return store;
}

bool tKeptStore::load(const std::wstring& path, std::wstring* why, std::string* bytesRead) {
  if (bytesRead) bytesRead->clear();
  clear();
  loadFailed_ = false;
  auto fail = [&](const std::wstring& reason) {
    clear();
    loadFailed_ = true;
    if (why) *why = reason;
    return false;
  };
  if (!fileio::pathExists(path)) return true;
  std::error_code error;
  const auto size = std::filesystem::file_size(fileio::toFsPath(path), error);
  if (error) return fail(L"its size could not be read");
  if (size > kMaxFileBytes) return fail(L"it is larger than 64 MB");
  const std::optional<std::string> bytes = fileio::readFile(path);
  if (!bytes) return fail(L"it could not be read");
  std::wstring reason;
  std::optional<tKeptStore> read = parse(*bytes, &reason);
  if (!read) return fail(reason);
  *this = std::move(*read);
  if (bytesRead) *bytesRead = std::move(*bytes);
  return true;
}

bool tKeptStore::save(const std::wstring& path, std::wstring* why, std::string* written) const {
  if (loadFailed_) {
    if (why) *why = L"the file could not be read when the editor started";
    return false;
  }
  std::string bytes = serialize();
  if (!fileio::writeFileAtomic(path, bytes, why)) return false;
  if (written) *written = std::move(bytes);
  return true;
}

std::optional<int> placeKeptBookmark(int lineCount,
                                     const std::function<std::wstring(int line)>& textOf,
                                     const tKeptBookmark& kept, int maxDistance) {
  if (lineCount <= 0) return std::nullopt;
  // A blank line's text tells nothing: any blank line would do, so the kept line stands.
  if (kept.anchor.empty()) {
    return kept.line >= 1 && kept.line <= lineCount ? std::optional<int>(kept.line) : std::nullopt;
  }
  auto matches = [&](int line) {
    return line >= 1 && line <= lineCount && tKeptStore::anchorOf(textOf(line)) == kept.anchor;
  };
  const int reach = std::max({kept.line - 1, lineCount - kept.line, 0});
  const int limit = std::min(maxDistance, reach);
  for (int d = 0; d <= limit; ++d) {
    if (matches(kept.line + d)) return kept.line + d;
    if (d > 0 && matches(kept.line - d)) return kept.line - d;
  }
  if (kept.line >= 1 && kept.line <= lineCount) return kept.line;
  return std::nullopt;
}
