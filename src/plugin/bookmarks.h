// The plug-in's picture of the editor's bookmarks: a cache of the collected tabs of both views,
// each with the bookmarks found in its document, and the user's notes with the rules that bind
// them to bookmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ttab;
struct tNote;
using ptab = ttab*;
using pNote = tNote*;

struct tbookmark {
  std::wstring text;  // the line's text, trimmed
  int line = 0;       // counted from 1
  int index = 0;      // reserved
  int handle = 0;     // the editor's handle of the marker 20 that makes the line a bookmark
  ptab tab = nullptr;
  pNote note = nullptr;

  // Creates, replaces or (for empty text) removes the bookmark's note. Control characters become
  // blanks and surrounding blanks go, so the caption reads back from the file as it is kept.
  // Does not write the file.
  void setNote(const std::wstring& caption);
};

struct ttab {
  std::uintptr_t bufferid = 0;
  int view = 0;
  std::wstring filename;
  std::wstring fullFilename;
  std::vector<tbookmark> bookmarks;  // in ascending line order

  // Position in viewTabs[view], -1 if absent.
  int getIndex() const;
  // Unbinds the notes of this tab's bookmarks; the bookmarks keep their links.
  void releaseNotes();
  // Binds notes to this tab's bookmarks. Returns true when a note's stored line or path changed
  // (the caller then writes the notes).
  bool assignNotes();
};

struct tNote {
  std::wstring caption;  // never empty
  std::wstring fullfilename;
  std::uintptr_t BufferID = 0;  // 0 while unbound
  std::int64_t handle = 0;      // 0 while unbound
  int line = 0;                 // from 1: the line of the bookmark it was last bound to

  int getIndex() const;  // position in notes, -1 if absent
};

using tViewTabs = std::vector<std::unique_ptr<ttab>>;

extern tViewTabs viewTabs[2];
extern std::vector<std::unique_ptr<tNote>> notes;
extern bool switching;
extern bool scanning;

// The collected tab holding this buffer: view 0 first, each view from its last entry down.
ptab findTab(std::uintptr_t bufferid);

void resetBookmarkModel();
