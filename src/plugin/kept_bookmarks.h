// The panel's side of the kept bookmarks: what a collection found in a document with a path is
// kept for its file, written to the store's file a little later (never per keystroke), and
// when the document is opened again, or its markers were cleared by a reload, the kept
// bookmarks go back onto the lines whose text they remember.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugin/host_api.h"
#include "plugin/kept_store.h"
#include "plugin/platform.h"

struct ttab;

// Puts bookmarks onto the lines of `editor`'s current document, whose file is `path`: each on
// the line nearest its kept line that has its text (within searchLines), else on its kept
// line; a line that already carries a bookmark gets no second one. A note kept with a bookmark
// that moved takes the new line, so that the unbound note stored for that path and line binds
// to it (notesMoved tells). Answers, per bookmark, the handle of the marker 20 it has now (0
// where it found no line).
// With `sessionMarks`, the document's marks are the editor's session restore's, put on the
// lines it saved whatever the file holds now: a bookmark whose text moved elsewhere takes the
// mark on its kept line along, unless another bookmark was or will be put on that line.
std::vector<int> placeBookmarks(host::Window editor, const std::wstring& path,
                                const std::vector<tKeptBookmark>& bookmarks, int searchLines,
                                bool& notesMoved, bool sessionMarks = false);

class tKeptBookmarks {
 public:
  // The store's file, beside the settings file.
  static constexpr const wchar_t* kFileName = L"BookmarksZarn.bookmarks";
  // How far from its kept line a bookmark's text is looked for.
  static constexpr int kSearchLines = 5000;
  // How long after a change the file is written: a burst of changes is written once.
  static constexpr unsigned kWriteDelayMs = 3000;

  // Reads the store from `path` (empty: the store lives in memory only). A file that could not
  // be read is reported by loadError and never written over. Another editor instance may
  // write the same file: each write takes in what it wrote meanwhile.
  // A write of the timer's that failed is handed to onWriteFailure.
  tKeptBookmarks(std::wstring path, std::function<void(const std::wstring& why)> onWriteFailure);
  const std::wstring& path() const { return path_; }
  const std::wstring& loadError() const { return loadError_; }
  const tKeptStore& store() const { return store_; }

  // The record's bookmarks, as just collected, become those kept for its file (a file without
  // a whole path is not kept); the file is written a little later.
  void keep(const ttab& tab);
  // The record's bookmarks changed: they are kept when the file is next written (a burst of
  // toggles costs nothing per toggle).
  void changed(const ttab& tab);
  // Every collected record, as `changed` does each (a note changed somewhere).
  void keepAll();
  // Nothing is kept for the file any more.
  void forget(const std::wstring& path);
  // These bookmarks join those kept for the file (a deletion undone after its document was
  // closed); a line kept already keeps what it has.
  void restore(const std::wstring& path, const std::vector<tKeptBookmark>& bookmarks);
  // The kept bookmarks of the file on these lines are no longer kept.
  void removeLines(const std::wstring& path, const std::vector<int>& lines);
  // The kept bookmarks of the record's file go onto the lines of `editor`'s current document,
  // which is the record's, as placeBookmarks puts them. Answers how many found a line.
  int putBack(const ttab& tab, host::Window editor, bool& notesMoved);
  // Keeps the changed records, then writes the store if it changed since it was written; false
  // when the write failed.
  bool flush(std::wstring* why = nullptr);
  bool dirty() const { return dirty_; }

 private:
  void storeChanged();
  void scheduleWrite();
  // Keeps these bookmarks for the file and remembers that this editor changed them.
  void put(const std::wstring& path, std::vector<tKeptBookmark> bookmarks);
  // Another editor instance wrote the file since this one last read or wrote it: its files are
  // taken in, but for those this one changed since. False (with why) when the file can no
  // longer be read, which is then not written over.
  bool takeInOtherWrites(std::wstring* why);

  std::wstring path_;
  tKeptStore store_;
  std::wstring loadError_;
  std::function<void(const std::wstring&)> onWriteFailure_;
  std::unique_ptr<tTimer> writeTimer_;
  bool dirty_ = false;
  std::vector<std::uintptr_t> changedBuffers_;  // records to keep at the next write
  // What the file held when this editor last read or wrote it (empty for no file), and the
  // paths of the files whose kept bookmarks it changed since.
  std::string fileBytes_;
  std::vector<std::wstring> changedPaths_;
};
