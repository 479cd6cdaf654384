// The panel's last deletions of bookmarks, so that they can be undone and redone: each holds
// the bookmarks it removed, by document, with their lines, texts and notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "plugin/kept_store.h"

struct tDeletedBookmarks {
  std::uintptr_t bufferid = 0;  // the document they were in, while it is open
  std::wstring path;
  std::vector<tKeptBookmark> bookmarks;
  std::vector<int> handles;  // each bookmark's marker 20 when it was deleted or put back
};

// One deletion from the panel: a quick right click, Delete, or Delete all.
struct tDeletion {
  std::vector<tDeletedBookmarks> documents;
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& d : documents)
      n += d.bookmarks.size();
    return n;
  }
};

class tDeletionHistory {
 public:
  static constexpr std::size_t kKept = 10;

  // A new deletion: what was undone can no longer be redone.
  void deleted(tDeletion deletion) {
    if (deletion.count() == 0) return;
    undo_.push_back(std::move(deletion));
    if (undo_.size() > kKept) undo_.pop_front();
    redo_.clear();
  }
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The number of bookmarks the next undo brings back.
  std::size_t undoCount() const { return undo_.empty() ? 0 : undo_.back().count(); }
  tDeletion takeUndo() { return take(undo_); }
  tDeletion takeRedo() { return take(redo_); }
  // An undone deletion, as it can be done again; a redone one, as it can be undone again.
  void undone(tDeletion deletion) { push(redo_, std::move(deletion)); }
  void redone(tDeletion deletion) { push(undo_, std::move(deletion)); }
  void clear() {
    undo_.clear();
    redo_.clear();
  }

 private:
  static tDeletion take(std::deque<tDeletion>& from) {
    tDeletion d = std::move(from.back());
    from.pop_back();
    return d;
  }
  static void push(std::deque<tDeletion>& to, tDeletion d) {
    if (d.count() == 0) return;
    to.push_back(std::move(d));
    if (to.size() > kKept) to.pop_front();
  }
  std::deque<tDeletion> undo_;
  std::deque<tDeletion> redo_;
};
