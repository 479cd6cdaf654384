// An ini file kept in memory: ordered sections of ordered keys, looked up without regard to
// letter case, with a Modified flag that only real changes set. Read once when created, written
// only when its owner asks (UpdateFile). Files are written as UTF-8 with a byte-order mark and
// CR LF line ends; they are read in UTF-8, UTF-16 of either byte order, or, line by line where
// they are not UTF-8, the ANSI code page of hand-edited files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Text in the system's ANSI code page to wide text.
using TAnsiDecoder = std::function<std::wstring(std::string_view)>;

// The largest file read as ini text (settings, notes, profiles): a larger one is no file this
// system wrote, and reading it would hold the editor for seconds and gigabytes.
constexpr std::size_t kMaxIniFileSize = 4u << 20;

// The text of a file as the ini reader reads it, as lines without their line ends: UTF-16 by
// its byte-order mark or its NUL bytes, otherwise UTF-8 after any number of byte-order marks,
// a line that is not UTF-8 in the ANSI code page (`fromAnsi`, or Latin-1 without one).
std::vector<std::wstring> decodeIniLines(std::string_view bytes, const TAnsiDecoder& fromAnsi);

class TMemIniFile {
 public:
  // Reads the file at once; a missing file gives an empty ini. Lines that are not UTF-8 are
  // read with `fromAnsi`, or as Latin-1 without one.
  explicit TMemIniFile(std::wstring fileName, TAnsiDecoder fromAnsi = {});
  virtual ~TMemIniFile() = default;

  const std::wstring& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  // The file is there but could not be read (locked, no access) or was not understood (no
  // section, text that is not ini text): the content is empty, and writing it would replace
  // what could not be read.
  bool LoadFailed() const { return loadFailed_; }
  // Why, for the user, when there is more to say than that it failed (a file too large).
  const std::wstring& LoadError() const { return loadError_; }
  void SetModified(bool value) { modified_ = value; }

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) const;
  // Appends the section or key when missing; Modified is set only when something changed.
  void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  bool SectionExists(const std::wstring& section) const;
  bool ValueExists(const std::wstring& section, const std::wstring& key) const;
  void DeleteKey(const std::wstring& section, const std::wstring& key);
  void EraseSection(const std::wstring& section);
  void Clear();
  std::vector<std::wstring> ReadSections() const;
  std::vector<std::wstring> ReadSection(const std::wstring& section) const;  // the keys

  // The entry becomes a kept line: no longer read, and written back as it is (after the
  // section's entries). Modified is not set: the file stays the same.
  void KeepAsText(const std::wstring& section, const std::wstring& key);
  // Removes the section's entries and keeps its kept lines (the whole section goes when it has
  // none).
  void ClearEntries(const std::wstring& section);

  // Another writer's change since this object last read or wrote its file: the file's bytes
  // when they differ from those, nullopt when they do not or the file is gone. `unreadable` is
  // set when the file is there but cannot be read (or is too large).
  std::optional<std::string> ReadIfChanged(bool& unreadable) const;

  // The file as lines, and the content replaced from lines (as read from a file).
  std::vector<std::wstring> GetStrings() const;
  void SetStrings(const std::vector<std::wstring>& lines);
  // Another file name: the content is reloaded from that file.
  void Rename(const std::wstring& fileName, bool reload = true);
  // Writes the whole content to the file, whole or not at all. Clears Modified on success;
  // false with a reason in `error` otherwise.
  bool UpdateFile(std::wstring* error = nullptr);

  // The text form: UTF-8 with a byte-order mark, CR LF line ends.
  std::string ToText() const;
  // Replaces the content with the file's text. False, with the content empty, when the text is
  // not understood: it holds a NUL character, or lines but no section.
  bool LoadText(std::string_view bytes);

 private:
  struct Entry {
    std::wstring key;
    std::wstring value;
  };
  // A line the reader does not take as an entry: a comment, a repeated key, a repeated section
  // header and the lines under it. It is written back after its section's entries, so that a
  // write keeps what another program or a newer version put there.
  struct Kept {
    std::wstring line;
    std::wstring foldedKey;  // the key it repeats; empty for other lines
  };
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
    std::unordered_map<std::wstring, std::size_t> index;  // folded key -> entry
    std::vector<Kept> kept;
    void reindex();
  };

  Section* find(const std::wstring& section);
  const Section* find(const std::wstring& section) const;
  const Entry* findEntry(const std::wstring& section, const std::wstring& key) const;
  void load();
  // False when there were lines to read but none opened a section.
  bool parseLines(const std::vector<std::wstring>& lines);

  std::wstring fileName_;
  TAnsiDecoder fromAnsi_;
  std::vector<std::wstring> preamble_;  // lines before the first section, kept as they are
  std::vector<Section> sections_;
  std::unordered_map<std::wstring, std::size_t> sectionIndex_;  // folded name -> section
  bool modified_ = false;
  bool loadFailed_ = false;
  std::wstring loadError_;
  // The file's bytes as last read or written here; nullopt while there was no file.
  std::optional<std::string> synced_;
};
