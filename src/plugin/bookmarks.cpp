// Tab cache, notes, and the binding of notes to bookmarks.
#include "plugin/bookmarks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "support/text.h"

tViewTabs viewTabs[2];
std::vector<std::unique_ptr<tNote>> notes;
bool switching = false;
bool scanning = false;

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

ptab findTab(std::uintptr_t bufferid) {
  for (auto& tabs : viewTabs) {
    for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
      if (tabs[i] && tabs[i]->bufferid == bufferid) return tabs[i].get();
    }
  }
  return nullptr;
}

namespace {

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

void tbookmark::setNote(const std::wstring& typed) {
  // The notes file keeps a caption on one line, without surrounding blanks: what is kept here
  // is what will be read back.
  std::wstring caption = typed;
  for (auto& c : caption) {
    if (static_cast<unsigned>(c) < 32) c = L' ';
  }
  caption = text::trim(std::wstring_view(caption));
  if (caption.empty()) {
    if (note != nullptr) {
      pNote gone = note;
      int at = gone->getIndex();
      unlinkNote(gone);
      note = nullptr;
      if (at >= 0) notes.erase(notes.begin() + at);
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

void ttab::releaseNotes() {
  if (notes.empty()) return;
  for (auto& b : bookmarks) {
    if (b.note != nullptr) {
      b.note->handle = 0;
      b.note->BufferID = 0;
    }
  }
}

bool ttab::assignNotes() {
  // A note stays with the live marker it is bound to, wherever that marker's line has gone; a
  // note whose marker is gone, or that was never bound in this run, binds by path and line.
  // Notes bound by marker claim their bookmarks first, so a note found by line never takes a
  // bookmark from the note that follows its marker; each bookmark shows at most one note, the
  // earliest in `notes`. Bookmarks are in ascending line order, so a line is found by binary
  // search, and the handles wanted by bound notes are found in one pass over the bookmarks:
  // the binding stays linear in notes and bookmarks instead of their product.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A note bound to a buffer no tab holds any more (its close went unnoticed) is unbound.
  std::unordered_set<std::uintptr_t> liveBuffers;
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab) liveBuffers.insert(tab->bufferid);
    }
  }
  std::unordered_map<std::int64_t, std::size_t> wanted;
  for (const auto& note : notes) {
    if (note->BufferID != 0 && liveBuffers.count(note->BufferID) == 0) {
      note->BufferID = 0;
      note->handle = 0;
    }
    if (note->BufferID == bufferid && note->BufferID != 0 && note->handle != 0) {
      wanted.emplace(note->handle, kNone);
    }
  }
  if (!wanted.empty()) {
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
      auto it = wanted.find(bookmarks[i].handle);
      if (it != wanted.end() && it->second == kNone) it->second = i;
    }
  }
  for (auto& b : bookmarks)
    b.note = nullptr;

  bool notesChanged = false;
  auto bind = [&](tNote& note, tbookmark& found) {
    found.note = &note;
    note.handle = found.handle;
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
    if (note.BufferID == 0 || note.BufferID != bufferid || note.handle == 0) continue;
    const std::size_t at = wanted.at(note.handle);
    if (at != kNone && bookmarks[at].note == nullptr) {
      bind(note, bookmarks[at]);
    } else {
      // The marker is gone, or another note follows it: this one falls back to its path and
      // last line.
      note.BufferID = 0;
      note.handle = 0;
    }
  }
  for (auto& owned : notes) {
    tNote& note = *owned;
    if (note.BufferID != 0 || note.fullfilename != fullFilename) continue;
    auto it = std::lower_bound(bookmarks.begin(), bookmarks.end(), note.line,
                               [](const tbookmark& b, int l) { return b.line < l; });
    if (it != bookmarks.end() && it->line == note.line && it->note == nullptr) bind(note, *it);
  }
  return notesChanged;
}

void resetBookmarkModel() {
  for (auto& tabs : viewTabs)
    tabs.clear();
  notes.clear();
  switching = false;
  scanning = false;
}
