// The panel's side of the kept bookmarks: what a collection found in a document with a path is
// kept for its file, written to the store's file a little later (never per keystroke), and
// when the document is opened again, or its markers were cleared by a reload, the kept
// bookmarks go back onto the lines whose text they remember.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plugin/host_api.h"
#include "plugin/kept_store.h"
#include "plugin/platform.h"

struct ttab;

class tKeptBookmarks {
 public:
  // The store's file, beside the settings file.
  static constexpr const wchar_t* kFileName = L"BookmarksZarn.bookmarks";
  // How far from its kept line a bookmark's text is looked for.
  static constexpr int kSearchLines = 5000;
  // How long after a change the file is written: a burst of changes is written once.
  static constexpr unsigned kWriteDelayMs = 3000;

  // Reads the store from `path` (empty: the store lives in memory only). A file that could not
  // be read is reported by loadError and never written over.
  // A write of the timer's that failed is handed to onWriteFailure.
  tKeptBookmarks(std::wstring path, std::function<void(const std::wstring& why)> onWriteFailure);
  const std::wstring& path() const { return path_; }
  const std::wstring& loadError() const { return loadError_; }
  const tKeptStore& store() const { return store_; }

  // The record's bookmarks, as just collected, become those kept for its file (a file without
  // a whole path is not kept); the file is written a little later.
  void keep(const ttab& tab);
  // Every collected record with a path, as `keep` does each (a note changed somewhere).
  void keepAll();
  // The kept bookmarks of the record's file go onto the lines of `editor`'s current document,
  // which is the record's: each on the line nearest its kept line that has its text, else on
  // its kept line; a line that already carries a bookmark gets no second one. A note kept with
  // a bookmark that moved takes the new line, so that the notes bind to it. Answers the number
  // of markers added; notesMoved tells whether a note's line changed.
  int putBack(const ttab& tab, host::Window editor, bool& notesMoved);
  // Writes the store now if it changed since it was written; false when the write failed.
  bool flush(std::wstring* why = nullptr);
  bool dirty() const { return dirty_; }

 private:
  void changed();

  std::wstring path_;
  tKeptStore store_;
  std::wstring loadError_;
  std::function<void(const std::wstring&)> onWriteFailure_;
  std::unique_ptr<tTimer> writeTimer_;
  bool dirty_ = false;
};
