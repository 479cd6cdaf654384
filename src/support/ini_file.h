// An ini file kept in memory: ordered sections of ordered keys, looked up without regard to
// letter case, with a Modified flag that only real changes set. Read once when created, written
// only when its owner asks (UpdateFile). Files are written as UTF-8 with a byte-order mark and
// CR LF line ends; they are read in UTF-8, UTF-16 of either byte order, or, line by line where
// they are not UTF-8, the ANSI code page of hand-edited files.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Text in the system's ANSI code page to wide text.
using TAnsiDecoder = std::function<std::wstring(std::string_view)>;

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
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
    std::unordered_map<std::wstring, std::size_t> index;  // folded key -> entry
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
  std::vector<Section> sections_;
  std::unordered_map<std::wstring, std::size_t> sectionIndex_;  // folded name -> section
  bool modified_ = false;
  bool loadFailed_ = false;
};
