// What the panel does when the host closes, moves, renames or saves a document, and how a note
// typed into the list reaches its bookmark and the file.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"

void tpanel::deleteTab(std::uintptr_t bufferId) {
  for (int view = 0; view < 2; ++view) {
    tViewTabs& cache = viewTabs[view];
    for (std::size_t i = cache.size(); i-- > 0;) {
      if (!cache[i] || cache[i]->bufferid != bufferId) continue;
      const bool refill = !cache[i]->bookmarks.empty() && settings.Tabs != 0;
      cache[i]->releaseNotes();
      cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
      // The host closes a tab behind the current one without activating anything, and the
      // current tab moves down with the others.
      if (current.view == view && current.index > static_cast<std::intptr_t>(i)) --current.index;
      if (refill) Bookmarks2Panel(false);
      return;
    }
  }
}

void tpanel::moveTab(std::uintptr_t bufferId) {
  // A clone is asked for in the view of its record (or the current view) first.
  const ptab known = findTab(bufferId);
  const std::intptr_t priority = known ? known->view : current.view;
  const host::LResult pos =
      host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID, bufferId, priority == 1 ? 1 : 0);
  if (pos < 0) return;  // a buffer the host does not know: no view, no position
  const std::intptr_t view = pos >> host::kPosViewShift;
  if (view != 0 && view != 1) return;
  const auto to = static_cast<std::size_t>(pos & host::kPosIndexMask);
  tViewTabs& cache = viewTabs[view];
  std::size_t from = cache.size();
  for (std::size_t i = cache.size(); i-- > 0;) {
    if (cache[i] && cache[i]->bufferid == bufferId) {
      from = i;
      break;
    }
  }
  if (from < cache.size()) {
    // The cache may have been sized before more documents were opened.
    if (to >= cache.size()) cache.resize(to + 1);
    const auto first = cache.begin();
    const auto f = static_cast<std::ptrdiff_t>(from);
    const auto t = static_cast<std::ptrdiff_t>(to);
    if (from < to) {
      std::rotate(first + f, first + f + 1, first + t + 1);
    } else {
      std::rotate(first + t, first + f, first + f + 1);
    }
  } else {
    // A tab never collected moved, and the collected ones beside it with it: where each now is,
    // only the host knows.
    placeByHost(static_cast<int>(view));
  }
  // The current document may be one of those that moved.
  if (currentIsActive()) updateCurrent();
  Bookmarks2Panel(false);
}

void tpanel::placeAllByHost() {
  // Every record out first: one left in a slot that is no longer its own would stand in the way
  // of the record whose slot it is.
  std::vector<std::unique_ptr<ttab>> records;
  for (auto& cache : viewTabs) {
    for (auto& entry : cache) {
      if (entry) records.push_back(std::move(entry));
    }
  }
  for (auto& record : records)
    rehome(std::move(record));
}

void tpanel::placeByHost(int view) {
  std::vector<std::unique_ptr<ttab>> records;
  for (auto& entry : viewTabs[view]) {
    if (entry) records.push_back(std::move(entry));
  }
  for (auto& record : records)
    rehome(std::move(record));
}

void tpanel::renameTab(std::uintptr_t bufferId) {
  if (findTab(bufferId) == nullptr) return;
  followPath(bufferId);
  Bookmarks2Panel(false);
}

void tpanel::fileSaved(std::uintptr_t bufferId) {
  // A new path is shown in every row of the document: the rows are filled after the
  // notification, with the document's collection.
  collectFromNotification(ready && followPath(bufferId));
}

int tpanel::defaultColumnAt(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= lv->ColumnsOrder.order.size()) return -1;
  return lv->column2default(column);
}

void tpanel::note(int item) {
  if (item == -1) {
    // A refresh that is waiting runs before the editor opens rather than while the note is
    // typed; the selection stays on its bookmark.
    refreshNow();
    const tRow* selected = lv->Selected();
    if (selected == nullptr) return;
    item = selected->rowIndex(false);
  }
  if (item < 0 || item >= lv->count()) return;
  int column = lv->default2column(pcNote);
  if (column < 0) column = lv->default2column(pcText);
  if (column < 0) return;
  lv->editCell(item, column);
}

void tpanel::lvBeforeEdit(TListViewZarn& /*Sender*/, int row, int column, bool& AllowEdit) {
  const int d = defaultColumnAt(column);
  const bool noteCell = d == pcNote || (d == pcText && lv->default2column(pcNote) < 0);
  // A row can outlive its bookmark while the list is not refilled; its note has nowhere to go.
  AllowEdit =
      noteCell && row >= 0 && row < lv->count() && rowBookmark(lv->Rows->getRow(row)) != nullptr;
}

void tpanel::lvEdit(TListViewZarn& /*Sender*/, int row, int column, std::wstring& value,
                    bool& editEnd, std::wstring& /*showMessage*/) {
  editEnd = true;
  const int d = defaultColumnAt(column);
  if (d != pcText && d != pcNote) return;
  if (row < 0 || row >= lv->count()) return;
  const tRow* edited = lv->Rows->getRow(row);
  tbookmark* b = rowBookmark(edited);
  if (b == nullptr) {
    // The bookmark went while the editor was open: nothing is kept, and the cell says so.
    value = lv->getCell(row, column);
    return;
  }
  // What was typed is the note of the row's own marker, also when the refresh found that
  // marker joined onto another bookmark's line.
  b->setNoteOf(static_cast<const tRowRef*>(edited->data)->handle, value);
  // The filter reads the row's cells again, as the editor leaves them.
  if (auto* ref = static_cast<tRowRef*>(lv->Rows->getRow(row)->data)) ref->keyed = false;
  filterOutdated();
  // The note as it is kept (one line, trimmed), or the note that shows here now that the typed
  // one was removed; in the "Text" cell, the line's text when no note is left.
  const std::wstring shown = b->note != nullptr ? b->note->caption : std::wstring();
  value = d == pcNote || !shown.empty() ? shown : b->text;
  // Last: a failed write shows its message, and nothing of the row or its bookmark is read
  // after that.
  saveNotes();
}

void tpanel::notedLinesMoved() {
  if (notes.empty() || !currentIsActive() || current.bufferid == 0) return;
  // Another document's lines still wait: they are read first, its document being left.
  if (soonNotes_ != 0 && soonNotes_ != current.bufferid) readNotedLinesWaiting();
  soonNotes_ = current.bufferid;
  if (!Timer2->Enabled()) Timer2->Start(0);
}

void tpanel::readNotedLinesWaiting() {
  const std::uintptr_t id = soonNotes_;
  soonNotes_ = 0;
  if (id == 0 || notes.empty() || !ready) return;
  const host::Window editor =
      currentIsActive() && id == current.bufferid ? current.editor : documents.attach(id);
  if (editor != nullptr) readNotedLines(id, editor);
}

void tpanel::documentLeft() {
  if (soonNotes_ != 0) {
    // Read with the document's other waiting work, once the notification has returned.
    if (!Timer2->Enabled()) Timer2->Start(0);
    return;
  }
  flushNotes();
}

void tpanel::readNotedLines(std::uintptr_t bufferid, host::Window editor) {
  if (pendingBuffer != bufferid) {
    flushNotes();
    pendingBuffer = bufferid;
  }
  // Only the notes bound now: a handle another note was bound to before may have moved since
  // without being read again.
  pendingLines.clear();
  std::unordered_set<int> bound;
  for (const auto& owned : notes) {
    const tNote& n = *owned;
    if (n.BufferID == pendingBuffer && n.handle != 0) bound.insert(n.handle);
  }
  // One pass over the bookmarked lines, reading each line's markers: the editor answers a
  // question for a handle's line by searching every line, which for every note on every Enter
  // takes time in the square of the notes. A marker that is gone leaves its note to the next
  // collection, which unbinds it.
  std::size_t found = 0;
  tbookmark markers;
  for (host::LResult line = 0; found < bound.size(); ++line) {
    line = host::send(editor, host::SCI_MARKERNEXT, static_cast<host::WParam>(line),
                      host::LParam{1} << host::kBookmarkMarker);
    if (line < 0) break;
    readMarkers(editor, line, markers);
    const auto take = [&](int handle) {
      if (bound.count(handle) != 0 &&
          pendingLines.emplace(handle, static_cast<int>(line) + 1).second)
        ++found;
    };
    if (markers.handle != 0) take(markers.handle);
    for (int handle : markers.moreHandles)
      take(handle);
  }
}

void tpanel::flushNotes() {
  readNotedLinesWaiting();
  if (pendingLines.empty()) return;
  bool moved = false;
  for (const auto& owned : notes) {
    tNote& n = *owned;
    if (n.BufferID != pendingBuffer || n.handle == 0) continue;
    auto it = pendingLines.find(n.handle);
    if (it == pendingLines.end() || it->second == n.line) continue;
    n.line = it->second;
    moved = true;
  }
  pendingLines.clear();
  pendingBuffer = 0;
  if (moved) saveNotes();
}
