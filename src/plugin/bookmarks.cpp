// Tab cache, notes, and the binding of notes to bookmarks.
#include "plugin/bookmarks.h"

#include <algorithm>
#include <unordered_map>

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

void tbookmark::setNote(const std::wstring& caption) {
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
  // Bookmarks are in ascending line order, so a line is found by binary search; the handles
  // wanted by bound notes are found in one pass over the bookmarks. That keeps the binding
  // linear in notes and bookmarks instead of their product.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::unordered_map<std::int64_t, std::size_t> wanted;
  for (const auto& note : notes) {
    if (note->BufferID != 0 && note->BufferID == bufferid && note->handle != 0) {
      wanted.emplace(note->handle, kNone);
    }
  }
  if (!wanted.empty()) {
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
      auto it = wanted.find(bookmarks[i].handle);
      if (it != wanted.end() && it->second == kNone) it->second = i;
    }
  }
  auto onLine = [this](int line) -> tbookmark* {
    auto it = std::lower_bound(bookmarks.begin(), bookmarks.end(), line,
                               [](const tbookmark& b, int l) { return b.line < l; });
    return it != bookmarks.end() && it->line == line ? &*it : nullptr;
  };

  bool notesChanged = false;
  for (int n = static_cast<int>(notes.size()) - 1; n >= 0; --n) {
    tNote& note = *notes[n];
    tbookmark* found = nullptr;
    if (note.BufferID != 0 && note.BufferID == bufferid && note.handle != 0) {
      std::size_t at = wanted.at(note.handle);
      if (at != kNone) {
        found = &bookmarks[at];
      } else {
        // The marker is gone: the note falls back to its path and last line.
        note.BufferID = 0;
        note.handle = 0;
      }
    }
    if (found == nullptr && note.BufferID == 0 && note.fullfilename == fullFilename) {
      found = onLine(note.line);
    }
    if (found == nullptr) continue;
    found->note = &note;
    note.handle = found->handle;
    note.BufferID = bufferid;
    if (note.line != found->line) {
      note.line = found->line;
      notesChanged = true;
    }
    if (note.fullfilename != fullFilename) {
      note.fullfilename = fullFilename;
      notesChanged = true;
    }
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
