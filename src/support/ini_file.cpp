// Parsing, look-up with change tracking, and writing of the in-memory ini file.
#include "support/ini_file.h"

#include <cstdint>
#include <optional>

#include "support/file_io.h"
#include "support/text.h"

// Entry positions shift when one is erased, so the index is rebuilt from the vector, which holds
// the real order.
void TMemIniFile::Section::reindex() {
  index.clear();
  for (std::size_t i = 0; i < entries.size(); ++i)
    index.emplace(text::foldCase(entries[i].key), i);
}

TMemIniFile::TMemIniFile(std::wstring fileName, TAnsiDecoder fromAnsi)
    : fileName_(std::move(fileName)), fromAnsi_(std::move(fromAnsi)) {
  load();
}

void TMemIniFile::load() {
  sections_.clear();
  sectionIndex_.clear();
  loadFailed_ = false;
  loadError_.clear();
  bool tooLarge = false;
  synced_.reset();
  if (auto bytes = fileio::readFile(fileName_, kMaxIniFileSize, &tooLarge)) {
    loadFailed_ = !LoadText(*bytes);
    synced_ = std::move(*bytes);
  } else {
    loadFailed_ = fileio::pathExists(fileName_);
    if (tooLarge)
      loadError_ = L"the file is larger than " + text::fromInt(kMaxIniFileSize >> 20) + L" MB";
  }
  modified_ = false;
}

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Splits at CR LF, CR or LF. The loop runs one step past the end to add the last line, so "a\n"
// gives "a" and an empty line, which parseLines skips.
void splitLines(std::wstring_view all, std::vector<std::wstring>& lines) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == L'\n' || all[i] == L'\r') {
      lines.emplace_back(all.substr(start, i - start));
      if (i + 1 < all.size() && all[i] == L'\r' && all[i + 1] == L'\n') ++i;
      start = i + 1;
    }
  }
}

// UTF-16 shows by its byte-order mark, or, without one, by NUL bytes, which text in a byte
// encoding never holds: the high bytes of ASCII characters. Nullopt for other text.
std::optional<bool> utf16BigEndian(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return false;
  if (bytes.substr(0, 2) == "\xFE\xFF") return true;
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
  }
  if (even + odd == 0) return std::nullopt;
  // "[A" in little-endian order is 5B 00 41 00: two NULs at odd offsets and none at even ones, so
  // the answer is false. A tie also counts as little-endian.
  return even > odd;
}

}  // namespace

std::vector<std::wstring> decodeIniLines(std::string_view bytes, const TAnsiDecoder& fromAnsi) {
  std::vector<std::wstring> lines;
  if (auto bigEndian = utf16BigEndian(bytes)) {
    std::wstring all = text::fromUtf16(bytes, *bigEndian);
    std::size_t marks = 0;  // the byte-order mark, and a doubled one
    while (marks < all.size() && all[marks] == L'\uFEFF')
      ++marks;
    splitLines(std::wstring_view(all).substr(marks), lines);
    return lines;
  }
  // Editors that add a byte-order mark to a file that has one leave two.
  while (bytes.substr(0, 3) == kUtf8Bom)
    bytes.remove_prefix(3);
  // Line by line, so that a line typed in an ANSI editor into a file of UTF-8 reads as the
  // user wrote it without spoiling the others. Line ends are never part of a multi-byte
  // character, in UTF-8 or in the ANSI code pages.
  auto decodeLine = [&fromAnsi](std::string_view line) {
    if (text::isUtf8(line)) return text::fromUtf8(line);
    // An editor that showed the UTF-8 as ANSI text keeps its bytes (the delimiters of the
    // notes among them) and adds what the user typed in the code page: each part is read
    // in its own encoding.
    std::wstring out;
    std::size_t run = 0;
    auto flush = [&](std::size_t end) {
      if (end > run)
        out += fromAnsi ? fromAnsi(line.substr(run, end - run))
                        : text::fromLatin1(line.substr(run, end - run));
    };
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t n = text::utf8CharLength(line, i);
      if (n < 2) {
        ++i;
        continue;
      }
      flush(i);
      out += text::fromUtf8(line.substr(i, n));
      i += n;
      run = i;
    }
    flush(line.size());
    return out;
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
      lines.push_back(decodeLine(bytes.substr(start, i - start)));
      if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

bool TMemIniFile::LoadText(std::string_view bytes) {
  const std::vector<std::wstring> lines = decodeIniLines(bytes, fromAnsi_);
  sections_.clear();
  sectionIndex_.clear();
  preamble_.clear();
  bool understood = true;
  for (const auto& line : lines) {
    if (line.find(L'\0') != std::wstring::npos) understood = false;
  }
  understood = understood && parseLines(lines);
  if (!understood) {
    sections_.clear();
    sectionIndex_.clear();
    preamble_.clear();
  }
  return understood;
}

bool TMemIniFile::parseLines(const std::vector<std::wstring>& lines) {
  Section* current = nullptr;
  bool repeated = false;  // current's name came again: its lines are kept, not read
  bool headers = false;
  bool content = false;
  auto keep = [&](const std::wstring& line, std::wstring foldedKey) {
    if (current == nullptr) {
      preamble_.push_back(line);
    } else {
      current->kept.push_back(Kept{line, std::move(foldedKey)});
    }
  };
  bool first = true;
  for (const auto& raw : lines) {
    std::wstring line = text::trim(raw);
    if (first) {
      // The first line follows the byte-order mark the writer puts first, and marks at the
      // start of a file are read as marks: blanks and marks before it are not part of it.
      std::size_t from = 0;
      while (from < line.size() &&
             (line[from] == L'\uFEFF' || static_cast<std::uint32_t>(line[from]) <= 32))
        ++from;
      line.erase(0, from);
    }
    if (line.empty()) continue;
    first = false;
    if (line[0] == L';') {
      keep(line, {});
      continue;
    }
    content = true;
    if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
      headers = true;
      std::wstring name = text::trim(std::wstring_view(line).substr(1, line.size() - 2));
      // The lines under a repeated section header are not read; they stay with the section
      // of that name, header and all.
      if (Section* first = find(name)) {
        current = first;
        repeated = true;
        keep(line, {});
        continue;
      }
      sectionIndex_.emplace(text::foldCase(name), sections_.size());
      sections_.push_back(Section{name, {}, {}, {}});
      current = &sections_.back();
      repeated = false;
      continue;
    }
    if (current == nullptr || repeated) {  // before the first section, or not read
      keep(line, {});
      continue;
    }
    auto eq = line.find(L'=');
    std::wstring key = text::trim(std::wstring_view(line).substr(0, eq));
    std::wstring value = eq == std::wstring::npos
                             ? std::wstring()
                             : text::trim(std::wstring_view(line).substr(eq + 1));
    auto folded = text::foldCase(key);
    auto it = current->index.find(folded);
    if (it != current->index.end()) {  // a repeated key: the first one counts
      keep(line, std::move(folded));
      continue;
    }
    current->index.emplace(folded, current->entries.size());
    current->entries.push_back(Entry{key, value});
  }
  return headers || !content;
}

// The pointer leads into sections_ and is good only until a section is added or erased.
TMemIniFile::Section* TMemIniFile::find(const std::wstring& section) {
  auto it = sectionIndex_.find(text::foldCase(section));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const TMemIniFile::Section* TMemIniFile::find(const std::wstring& section) const {
  auto it = sectionIndex_.find(text::foldCase(section));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const TMemIniFile::Entry* TMemIniFile::findEntry(const std::wstring& section,
                                                 const std::wstring& key) const {
  const Section* s = find(section);
  if (s == nullptr) return nullptr;
  auto it = s->index.find(text::foldCase(key));
  return it == s->index.end() ? nullptr : &s->entries[it->second];
}

// The default stands in for a missing section or key only; a key with an empty value returns the
// empty string.
std::wstring TMemIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue) const {
  const Entry* e = findEntry(section, key);
  return e ? e->value : defaultValue;
}

void TMemIniFile::WriteString(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value) {
  Section* s = find(section);
  if (s == nullptr) {
    sectionIndex_.emplace(text::foldCase(section), sections_.size());
    sections_.push_back(Section{section, {}, {}, {}});
    s = &sections_.back();
  }
  auto folded = text::foldCase(key);
  auto it = s->index.find(folded);
  if (it == s->index.end()) {
    s->index.emplace(folded, s->entries.size());
    s->entries.push_back(Entry{key, value});
    modified_ = true;
  } else if (s->entries[it->second].value != value) {
    s->entries[it->second].value = value;
    modified_ = true;
  }
}

bool TMemIniFile::SectionExists(const std::wstring& section) const {
  return find(section) != nullptr;
}

bool TMemIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
  return findEntry(section, key) != nullptr;
}

void TMemIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  Section* s = find(section);
  if (s == nullptr) return;
  auto it = s->index.find(text::foldCase(key));
  if (it == s->index.end()) return;
  const std::wstring folded = it->first;
  s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->reindex();
  // A repeated line of the key would be read in its place next time.
  std::erase_if(s->kept, [&](const Kept& k) { return k.foldedKey == folded; });
  modified_ = true;
}

void TMemIniFile::KeepAsText(const std::wstring& section, const std::wstring& key) {
  Section* s = find(section);
  if (s == nullptr) return;
  auto it = s->index.find(text::foldCase(key));
  if (it == s->index.end()) return;
  const Entry& e = s->entries[it->second];
  s->kept.push_back(Kept{e.key + L"=" + e.value, it->first});
  s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->reindex();
}

void TMemIniFile::ClearEntries(const std::wstring& section) {
  Section* s = find(section);
  if (s == nullptr) return;
  if (s->kept.empty()) {
    EraseSection(section);
    return;
  }
  if (s->entries.empty()) return;
  s->entries.clear();
  s->index.clear();
  modified_ = true;
}

std::optional<std::string> TMemIniFile::ReadIfChanged(bool& unreadable) const {
  unreadable = false;
  bool tooLarge = false;
  auto bytes = fileio::readFile(fileName_, kMaxIniFileSize, &tooLarge);
  if (!bytes) {
    unreadable = tooLarge || fileio::pathExists(fileName_);
    return std::nullopt;
  }
  if (synced_ && *synced_ == *bytes) return std::nullopt;
  return bytes;
}

void TMemIniFile::EraseSection(const std::wstring& section) {
  auto it = sectionIndex_.find(text::foldCase(section));
  if (it == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  sectionIndex_.clear();
  // Sections after the erased one move up, so their stored positions are stale: with the second of
  // three gone, the third is now at 1.
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    sectionIndex_.emplace(text::foldCase(sections_[i].name), i);
  }
  modified_ = true;
}

void TMemIniFile::Clear() {
  if (!sections_.empty() || !preamble_.empty()) modified_ = true;
  sections_.clear();
  sectionIndex_.clear();
  preamble_.clear();
}

std::vector<std::wstring> TMemIniFile::ReadSections() const {
  std::vector<std::wstring> names;
  for (const auto& s : sections_)
    names.push_back(s.name);
  return names;
}

// A missing section and one without keys both give an empty list.
std::vector<std::wstring> TMemIniFile::ReadSection(const std::wstring& section) const {
  std::vector<std::wstring> keys;
  if (const Section* s = find(section)) {
    for (const auto& e : s->entries)
      keys.push_back(e.key);
  }
  return keys;
}

std::vector<std::wstring> TMemIniFile::GetStrings() const {
  std::vector<std::wstring> lines = preamble_;
  for (const auto& s : sections_) {
    lines.push_back(L"[" + s.name + L"]");
    for (const auto& e : s.entries)
      lines.push_back(e.key + L"=" + e.value);
    for (const auto& k : s.kept)
      lines.push_back(k.line);
    lines.emplace_back();
  }
  return lines;
}

void TMemIniFile::SetStrings(const std::vector<std::wstring>& lines) {
  sections_.clear();
  sectionIndex_.clear();
  preamble_.clear();
  parseLines(lines);
  modified_ = true;
}

// With reload, the content and Modified come from load. Without it, the content in memory stays
// and a different name marks it as modified, since the new file does not hold it yet.
void TMemIniFile::Rename(const std::wstring& fileName, bool reload) {
  if (fileName != fileName_) modified_ = true;
  fileName_ = fileName;
  if (reload) load();
}

std::string TMemIniFile::ToText() const {
  std::string out = "\xEF\xBB\xBF";
  for (const auto& line : GetStrings()) {
    out += text::toUtf8(line);
    out += "\r\n";
  }
  return out;
}

bool TMemIniFile::UpdateFile(std::wstring* error) {
  std::string bytes = ToText();
  if (!fileio::writeFileAtomic(fileName_, bytes, error)) return false;
  synced_ = std::move(bytes);
  modified_ = false;
  return true;
}
