// The plug-in's picture of the editor's bookmarks: a cache of the collected tabs of both views,
// each with the bookmarks found in its document, and the user's notes with the rules that bind
// them to bookmarks.
#pragma once

#include <cstddef>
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
  // The line's other markers 20, after `handle` in the line's marker order. A line carries
  // several when bookmarked lines were joined onto it; a note bound to any of them stays here.
  std::vector<int> moreHandles;

  // Creates, replaces or (for empty text) removes the bookmark's note. Control characters become
  // blanks and surrounding blanks go, so the caption reads back from the file as it is kept.
  // A removed note leaves the bookmark to the next note that would bind to it. Does not write
  // the file.
  void setNote(const std::wstring& caption);
  // The same for the note of one of the line's markers 20 (a row made before bookmarked lines
  // were joined stands for its own marker): the note bound to that marker is created, replaced
  // or removed, and the note of another marker, also when it is the one shown, stays.
  void setNoteOf(int markerHandle, const std::wstring& caption);
  bool carries(int markerHandle) const;
};

struct ttab {
  std::uintptr_t bufferid = 0;
  int view = 0;
  std::wstring filename;
  std::wstring fullFilename;
  std::vector<tbookmark> bookmarks;  // in ascending line order

  // What the editor reported about this document since its last collection, so that the next
  // collection reads the markers of the lines that may have changed, not of every line.
  bool rereadAll = true;  // the record is new, or the reports were lost
  // Notes another editor instance stored arrived while changes were waiting: the next
  // collection reads every line and binds the notes by line.
  bool notesArrived = false;
  std::vector<int> markerLines;  // 0-based lines whose markers changed
  // Up to this many lines with changed markers are read one by one, and the record's other
  // bookmarks are kept unread; more are found by reading every marker line of the document,
  // which then costs less than the lines alone.
  static constexpr std::size_t kMaxMarkerLinesAlone = 64;
  // Lowest position where lines were added or removed, in the text as it is now.
  std::size_t editedFrom = kNotEdited;
  static constexpr std::size_t kNotEdited = static_cast<std::size_t>(-1);

  // Positions (in the text as it is now) between which text was typed or removed by edits
  // that added or removed no line; textFrom is kNotEdited while there was none.
  std::size_t textFrom = kNotEdited;
  std::size_t textTo = 0;

  // The bookmarks kept for this document's file have been put back into it (or there were
  // none); cleared when the editor cleared its markers, as a reload does.
  bool keptPlaced = false;
  // Positions where an indicator changed since the last collection (Mark All marks each match
  // with one, and with "Bookmark line" bookmarks its line without reporting the marker).
  std::vector<std::size_t> markSigns;

  void markersChanged(int line);  // -1: on every line
  // The first 0-based line of a bookmark that no marker report named since the last collection,
  // -1 if none: the line a collection of the named lines alone keeps unread.
  int firstUnnamedLine() const;
  void indicatorChanged(std::size_t position);
  void linesMoved(std::size_t position);
  void textEdited(std::size_t position, std::size_t length, bool inserted);

  // Position in viewTabs[view], -1 if absent.
  int getIndex() const;
  // Unbinds every note bound to this tab's document; the bookmarks keep their links.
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

// `scanning` is set while it lives, so the list is not filled again meanwhile; whatever held it
// before gets it back.
class tScanningScope {
 public:
  tScanningScope() : was_(scanning) { scanning = true; }
  ~tScanningScope() { scanning = was_; }
  tScanningScope(const tScanningScope&) = delete;
  tScanningScope& operator=(const tScanningScope&) = delete;

 private:
  bool was_;
};

// The collected tab holding this buffer: view 0 first, each view from its last entry down.
ptab findTab(std::uintptr_t bufferid);
// The cache entry holding that tab, or null.
std::unique_ptr<ttab>* findTabEntry(std::uintptr_t bufferid);

// The host closes this buffer: its record is freed and the notes bound to it are unbound, so
// that nothing of it passes to a document that later gets the same id. True if a record went.
bool forgetBuffer(std::uintptr_t bufferid);

// Frees the note, and no bookmark shows it any more (the bookmarks that did show none until
// their notes are bound again).
void removeNote(pNote note);

// Puts every note that a bookmark shows in front of the other notes stored with the same path
// and line, so that after a restart, when notes bind by path and line in file order, each
// bookmark shows the note it showed before. True if the order changed.
bool orderNotesForFile();

void resetBookmarkModel();
