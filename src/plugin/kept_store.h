// The bookmarks kept for files while they are closed or reloaded: per file, each bookmark's
// line, the text of that line (to find the line again after the file changed) and its note.
// Kept in a text file of its own beside the settings, read once and written whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct tKeptBookmark {
  int line = 0;         // counted from 1
  std::wstring anchor;  // the line's text, trimmed, at most kMaxAnchor characters
  std::wstring note;    // empty for none
  bool operator==(const tKeptBookmark&) const = default;
};

struct tKeptFile {
  std::wstring path;  // as the host spells it
  std::vector<tKeptBookmark> bookmarks;
  // Lines of this file's section that the reader did not understand (a newer version's, or
  // edited by hand): written back as they were, so that nothing is lost by a write.
  std::vector<std::string> unread;
};

class tKeptStore {
 public:
  // A longer line text is kept as its first kMaxAnchor characters, and matched by them.
  static constexpr std::size_t kMaxAnchor = 240;
  // A store file larger than this is not read (and so never written over).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  static constexpr std::string_view kHeader = "BookmarksZarn kept bookmarks 1";

  // The file's kept bookmarks, found by path as the file system compares paths (without
  // regard to letter case); null when none are kept.
  const tKeptFile* find(std::wstring_view path) const;
  // Keeps these bookmarks for the file, in place of what was kept; none forgets the file.
  // True when what is kept changed.
  bool put(const std::wstring& path, std::vector<tKeptBookmark> bookmarks);
  bool forget(std::wstring_view path) { return put(std::wstring(path), {}); }
  // Every file with kept bookmarks, in the order they were first kept.
  const std::vector<tKeptFile>& files() const { return files_; }
  std::size_t bookmarkCount() const;
  bool empty() const { return files_.empty(); }
  void clear();

  // The store as its file holds it, and back. parse refuses (nullopt, with the reason) bytes
  // that are not a store: another header, text that is not UTF-8. Lines it does not
  // understand are kept and written back as they were.
  std::string serialize() const;
  static std::optional<tKeptStore> parse(std::string_view bytes, std::wstring* why = nullptr);

  // Reads the file (a missing file is an empty store). A file that cannot be read, is too
  // large or is not a store leaves the store empty and loadFailed set, and save then refuses
  // to write over it.
  // `bytes`, when given, gets what the file held (empty for no file) or what was written.
  bool load(const std::wstring& path, std::wstring* why = nullptr, std::string* bytes = nullptr);
  bool save(const std::wstring& path, std::wstring* why = nullptr,
            std::string* bytes = nullptr) const;
  bool loadFailed() const { return loadFailed_; }

  // The anchor a line's text is kept as.
  static std::wstring anchorOf(std::wstring_view lineText);

 private:
  std::vector<tKeptFile> files_;
  std::unordered_map<std::wstring, std::size_t> byKey_;  // folded path -> index in files_
  std::vector<std::string> unreadHead_;                  // not understood, before any file
  bool loadFailed_ = false;
};

// The line (from 1) where a kept bookmark belongs in a document of lineCount lines whose
// trimmed line texts textOf(line) gives: the nearest line whose anchor matches, searching
// outward from the kept line (the line below first at equal distance) up to maxDistance lines
// away; else the kept line if the document still has it; else nullopt.
std::optional<int> placeKeptBookmark(int lineCount,
                                     const std::function<std::wstring(int line)>& textOf,
                                     const tKeptBookmark& kept, int maxDistance);

// A path folded as the Windows file system compares names: letter case does not count.
std::wstring pathKey(std::wstring_view path);
