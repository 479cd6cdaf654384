// An ini file kept in memory: ordered sections of ordered keys, looked up without regard to
// letter case, with a Modified flag that only real changes set. Read once when created, written
// only when its owner asks (UpdateFile). Files are UTF-8; written with a byte-order mark and
// CR LF line ends.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class TMemIniFile {
 public:
  // Reads the file at once; a missing file gives an empty ini.
  explicit TMemIniFile(std::wstring fileName);
  virtual ~TMemIniFile() = default;

  const std::wstring& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  // The file is there but could not be read (locked, no access): the content is empty, and
  // writing it would replace what could not be read.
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
  void LoadText(const std::string& bytes);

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
  void parseLines(const std::vector<std::wstring>& lines);

  std::wstring fileName_;
  std::vector<Section> sections_;
  std::unordered_map<std::wstring, std::size_t> sectionIndex_;  // folded name -> section
  bool modified_ = false;
  bool loadFailed_ = false;
};
