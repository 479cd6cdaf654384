// Tab cache, notes, and the binding of notes to bookmarks.
#include "plugin/bookmarks.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "support/text.h"

tViewTabs viewTabs[2];
std::vector<std::unique_ptr<tNote>> notes;
bool switching = false;
bool scanning = false;

namespace {

// More marker reports than this between two collections are not worth keeping line by line.
constexpr std::size_t kMaxMarkerLines = 4096;

void unbind(tNote& note) {
  note.BufferID = 0;
  note.handle = 0;
}

// A freed note must not stay reachable from any bookmark, also not from one of another tab that
// still shows it.
void unlinkNote(pNote gone) {
  for (auto& tabs : viewTabs) {
    for (auto& tab : tabs) {
      if (!tab) continue;
      for (auto& b : tab->bookmarks) {
        if (b.note == gone) b.note = nullptr;
      }
    }
  }
}

}  // namespace

int ttab::getIndex() const {
  if (view != 0 && view != 1) return -1;
  const tViewTabs& tabs = viewTabs[view];
  for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
    if (tabs[i].get() == this) return i;
  }
  return -1;
}

int tNote::getIndex() const {
  for (int i = static_cast<int>(notes.size()) - 1; i >= 0; --i) {
    if (notes[i].get() == this) return i;
  }
  return -1;
}

std::unique_ptr<ttab>* findTabEntry(std::uintptr_t bufferid) {
  for (auto& tabs : viewTabs) {
    for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
      if (tabs[i] && tabs[i]->bufferid == bufferid) return &tabs[i];
    }
  }
  return nullptr;
}

ptab findTab(std::uintptr_t bufferid) {
  std::unique_ptr<ttab>* entry = findTabEntry(bufferid);
  return entry ? entry->get() : nullptr;
}

bool tbookmark::carries(int markerHandle) const {
  return handle == markerHandle ||
         std::find(moreHandles.begin(), moreHandles.end(), markerHandle) != moreHandles.end();
}

namespace {

// The notes file keeps a caption on one line, without surrounding blanks: what is kept is what
// will be read back.
std::wstring keptCaption(const std::wstring& typed) {
  std::wstring caption = typed;
  for (auto& c : caption) {
    if (static_cast<unsigned>(c) < 32) c = L' ';
  }
  return text::trim(std::wstring_view(caption));
}

}  // namespace

void tbookmark::setNoteOf(int markerHandle, const std::wstring& typed) {
  // The note shown is that marker's, or none is shown and it is the first marker: the note
  // shown is the one typed into.
  const bool shownIsOwn = note != nullptr ? note->handle == markerHandle : markerHandle == handle;
  if (tab == nullptr || !carries(markerHandle) || shownIsOwn) {
    setNote(typed);
    return;
  }
  pNote own = nullptr;
  for (const auto& n : notes) {
    if (n->BufferID == tab->bufferid && n->handle == markerHandle) {
      own = n.get();
      break;
    }
  }
  const std::wstring caption = keptCaption(typed);
  if (caption.empty()) {
    if (own == nullptr) return;
    const int at = own->getIndex();
    unlinkNote(own);
    if (at >= 0) notes.erase(notes.begin() + at);
  } else {
    if (own == nullptr) {
      notes.push_back(std::make_unique<tNote>());
      own = notes.back().get();
    }
    own->caption = caption;
    own->line = line;
    own->fullfilename = tab->fullFilename;
    own->BufferID = tab->bufferid;
    own->handle = markerHandle;
  }
  // Which note the bookmark shows follows the rules of its markers' order.
  tab->assignNotes();
}

void tbookmark::setNote(const std::wstring& typed) {
  const std::wstring caption = keptCaption(typed);
  if (caption.empty()) {
    if (note != nullptr) {
      pNote gone = note;
      int at = gone->getIndex();
      unlinkNote(gone);
      note = nullptr;
      if (at >= 0) notes.erase(notes.begin() + at);
      // Another note may belong here (bound to another marker 20 of the line, or stored with
      // its line): it shows now, as it would after a restart.
      if (tab != nullptr) tab->assignNotes();
    }
    return;
  }
  if (note == nullptr) {
    notes.push_back(std::make_unique<tNote>());
    note = notes.back().get();
  }
  note->caption = caption;
  note->line = line;
  note->fullfilename = tab ? tab->fullFilename : std::wstring();
  note->BufferID = tab ? tab->bufferid : 0;
  note->handle = handle;
}

void ttab::markersChanged(int line) {
  if (rereadAll) return;
  if (line < 0 || markerLines.size() >= kMaxMarkerLines) {
    rereadAll = true;
    markerLines.clear();
    return;
  }
  markerLines.push_back(line);
}

int ttab::firstUnnamedLine() const {
  for (const auto& b : bookmarks) {
    if (std::find(markerLines.begin(), markerLines.end(), b.line - 1) == markerLines.end())
      return b.line - 1;
  }
  return -1;
}

void ttab::indicatorChanged(std::size_t position) {
  if (rereadAll) return;
  if (markSigns.size() >= kMaxMarkerLines) {
    // So many marks are cheaper read as a whole document.
    rereadAll = true;
    markSigns.clear();
    return;
  }
  markSigns.push_back(position);
}

void ttab::linesMoved(std::size_t position) {
  editedFrom = std::min(editedFrom, position);
}

void ttab::textEdited(std::size_t position, std::size_t length, bool inserted) {
  // Text typed or removed in front of the first line-changing edit moves where that edit is:
  // left where it was, the position would fall on a later line, and the line the edit joined
  // or split would be taken for an unchanged one.
  if (editedFrom != kNotEdited && position < editedFrom) {
    if (inserted) {
      editedFrom += length;
    } else {
      editedFrom = position + length >= editedFrom ? position : editedFrom - length;
    }
  }
  if (textFrom == kNotEdited) {
    textFrom = position;
    textTo = inserted ? position + length : position;
    return;
  }
  if (inserted) {
    // Text at or after the insertion moves on by its length.
    textTo = position > textTo ? position + length : textTo + length;
    textFrom = std::min(textFrom, position);
    return;
  }
  const std::size_t end = position + length;
  auto shifted = [&](std::size_t at) {
    return at <= position ? at : (at >= end ? at - length : position);
  };
  textFrom = std::min(shifted(textFrom), position);
  textTo = std::max(shifted(textTo), position);
}

void ttab::releaseNotes() {
  if (bufferid == 0) return;
  for (auto& note : notes) {
    if (note->BufferID == bufferid) unbind(*note);
  }
}

bool ttab::assignNotes() {
  // A note stays with the live marker it is bound to, wherever that marker's line has gone and
  // whichever of the line's markers 20 it is; a note whose marker is gone, or that was never
  // bound in this run, binds by path and line. Notes bound by marker claim their bookmarks
  // first, so a note found by line never takes a bookmark from a note that follows its marker.
  // Each bookmark shows one note: of those bound to its markers, the one of the marker first in
  // the line's order; else the earliest in `notes` stored with its line. Bookmarks are in
  // ascending line order, so a line is found by binary search, and the handles wanted by bound
  // notes are found in one pass over the bookmarks: the binding stays linear in notes and
  // bookmarks instead of their product.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A note bound to a buffer no tab holds any more (its close went unnoticed) is unbound.
  std::unordered_set<std::uintptr_t> liveBuffers{bufferid};
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab) liveBuffers.insert(tab->bufferid);
    }
  }
  struct Place {
    std::size_t bookmark = kNone;
    std::size_t rank = 0;  // 0 for the bookmark's handle, then its moreHandles in order
    bool claimed = false;
  };
  std::unordered_map<std::int64_t, Place> wanted;
  auto boundHere = [this](const tNote& note) {
    return bufferid != 0 && note.BufferID == bufferid && note.handle != 0;
  };
  for (const auto& note : notes) {
    if (note->BufferID != 0 && liveBuffers.count(note->BufferID) == 0) unbind(*note);
    if (note->BufferID == bufferid && note->handle == 0) unbind(*note);
    if (boundHere(*note)) wanted.emplace(note->handle, Place{});
  }
  if (!wanted.empty()) {
    auto placeAt = [&](int handle, std::size_t i, std::size_t rank) {
      auto it = wanted.find(handle);
      if (it != wanted.end() && it->second.bookmark == kNone) it->second = Place{i, rank, false};
    };
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
      placeAt(bookmarks[i].handle, i, 0);
      for (std::size_t r = 0; r < bookmarks[i].moreHandles.size(); ++r)
        placeAt(bookmarks[i].moreHandles[r], i, r + 1);
    }
  }
  for (auto& b : bookmarks)
    b.note = nullptr;

  bool notesChanged = false;
  auto follow = [&](tNote& note, const tbookmark& found) {
    note.BufferID = bufferid;
    if (note.line != found.line) {
      note.line = found.line;
      notesChanged = true;
    }
    if (note.fullfilename != fullFilename) {
      note.fullfilename = fullFilename;
      notesChanged = true;
    }
  };

  for (auto& owned : notes) {
    tNote& note = *owned;
    if (!boundHere(note)) continue;
    Place& place = wanted.at(note.handle);
    if (place.bookmark == kNone || place.claimed) {
      // The marker is gone, or another note follows it: this one falls back to its path and
      // last line.
      unbind(note);
      continue;
    }
    place.claimed = true;
    tbookmark& b = bookmarks[place.bookmark];
    follow(note, b);
    if (b.note == nullptr || wanted.at(b.note->handle).rank > place.rank) b.note = &note;
  }
  // Never by an empty path: documents whose path is unknown would take each other's notes.
  // Paths compare as Windows compares file names, without regard to case: a file reopened
  // under another spelling is the same file (and its notes take the spelling the host gives).
  if (!fullFilename.empty()) {
    for (auto& owned : notes) {
      tNote& note = *owned;
      if (note.BufferID != 0 || !text::samePathIgnoringCase(note.fullfilename, fullFilename))
        continue;
      auto it = std::lower_bound(bookmarks.begin(), bookmarks.end(), note.line,
                                 [](const tbookmark& b, int l) { return b.line < l; });
      if (it == bookmarks.end() || it->line != note.line || it->note != nullptr) continue;
      it->note = &note;
      note.handle = it->handle;
      follow(note, *it);
    }
  }
  return notesChanged;
}

bool forgetBuffer(std::uintptr_t bufferid) {
  if (bufferid == 0) return false;
  for (auto& note : notes) {
    if (note->BufferID == bufferid) unbind(*note);
  }
  std::unique_ptr<ttab>* entry = findTabEntry(bufferid);
  if (entry == nullptr) return false;
  entry->reset();
  return true;
}

void removeNote(pNote note) {
  const int at = note->getIndex();
  if (at < 0) return;
  unlinkNote(note);
  notes.erase(notes.begin() + at);
}

bool orderNotesForFile() {
  std::unordered_set<pNote> shown;
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (!tab) continue;
      for (const auto& b : tab->bookmarks) {
        if (b.note != nullptr) shown.insert(b.note);
      }
    }
  }
  if (shown.empty()) return false;
  // Paths as the binding compares them: without regard to case.
  using Key = std::pair<std::wstring, int>;
  std::vector<std::wstring> folded;
  folded.reserve(notes.size());
  for (const auto& n : notes)
    folded.push_back(text::upperOrdinal(n->fullfilename));
  std::map<Key, std::size_t> firstOf;  // path and line -> position of the first note stored so
  for (std::size_t i = 0; i < notes.size(); ++i)
    firstOf.emplace(Key{folded[i], notes[i]->line}, i);
  // A shown note that is not the first of its path and line moves just in front of that first
  // one; every other note keeps its place.
  std::vector<std::tuple<std::size_t, int, std::size_t>> order;  // anchor, rank, position
  order.reserve(notes.size());
  bool moves = false;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    std::size_t anchor = i;
    int rank = 1;
    if (shown.count(notes[i].get()) != 0) {
      const std::size_t first = firstOf.at(Key{folded[i], notes[i]->line});
      if (first < i) {
        anchor = first;
        rank = 0;
        moves = true;
      }
    }
    order.emplace_back(anchor, rank, i);
  }
  if (!moves) return false;
  std::sort(order.begin(), order.end());
  std::vector<std::unique_ptr<tNote>> sorted;
  sorted.reserve(notes.size());
  for (const auto& [anchor, rank, i] : order)
    sorted.push_back(std::move(notes[i]));
  notes = std::move(sorted);
  return true;
}

void resetBookmarkModel() {
  for (auto& tabs : viewTabs)
    tabs.clear();
  notes.clear();
  switching = false;
  scanning = false;
}
