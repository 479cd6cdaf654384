// The panel's list: its columns, the rows built from the collected tabs, and the way from a row
// back to its bookmark and into the editor.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"

std::uint8_t lastInput = 0;

namespace {

std::uint64_t hashOf(std::wstring_view s, std::uint64_t h = 14695981039346656037ull) {
  for (wchar_t c : s)
    h = (h ^ static_cast<std::uint32_t>(c)) * 1099511628211ull;
  return h;
}

// The bookmarks of the selected rows, each named as its row names it (buffer and marker
// handle: handles are unique within a document only), to its place in the order of the
// selection and to the row of the last fill that showed it. One block of slots: a refill may
// look up every row it makes, and a map of one node per entry costs as much as the fill.
class tPickedRows {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Found {
    std::size_t place = kNone;
    std::size_t row = kNone;
  };

  explicit tPickedRows(std::size_t capacity) {
    if (capacity == 0) return;
    std::size_t size = 16;
    while (size < 2 * capacity)
      size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The bookmark's place; a bookmark named twice keeps its first place and row.
  std::size_t add(std::uintptr_t buffer, int handle, std::size_t row) {
    for (std::size_t i = home(buffer, handle);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.found.place == kNone) {
        slot = {buffer, handle, {count_++, row}};
        return slot.found.place;
      }
      if (slot.buffer == buffer && slot.handle == handle) return slot.found.place;
    }
  }
  Found find(std::uintptr_t buffer, int handle) const {
    if (count_ == 0) return {};
    for (std::size_t i = home(buffer, handle);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.found.place == kNone || (slot.buffer == buffer && slot.handle == handle))
        return slot.found;
    }
  }

 private:
  struct Slot {
    std::uintptr_t buffer = 0;
    int handle = 0;
    Found found;  // no place: a free slot
  };
  std::size_t home(std::uintptr_t buffer, int handle) const {
    std::uint64_t h = static_cast<std::uint64_t>(buffer) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint32_t>(handle);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & mask_;
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

std::uint64_t noteHash(const tbookmark& b) {
  return b.note != nullptr ? hashOf(b.note->caption) | 1 : 0;
}

std::uint64_t namesHash(const ttab& tab) {
  return hashOf(tab.fullFilename, hashOf(tab.filename) ^ 0x9E3779B97F4A7C15ull);
}

void writeCells(tRow& row, const tbookmark& b, const ttab& tab, const tRowRef& was,
                const tRowRef& now) {
  if (now.text != was.text) row.getColumn(pcText).setTxt(b.text);
  if (now.note != was.note) row.getColumn(pcNote).setTxt(b.note ? b.note->caption : L"");
  if (now.line != was.line) row.getColumn(pcLine).setTxt(std::to_wstring(b.line));
  if (now.names != was.names) {
    row.getColumn(pcFilename).setTxt(tab.filename);
    row.getColumn(pcFullfilename).setTxt(tab.fullFilename);
  }
}

bool holds(const ttab& tab, const tbookmark* b) {
  if (tab.bookmarks.empty()) return false;
  const std::less_equal<const tbookmark*> notAfter;
  return notAfter(tab.bookmarks.data(), b) && notAfter(b, &tab.bookmarks.back());
}

// The place in rowRefs of a row's reference, none for a row not made by the last fill.
std::size_t refIndex(const void* data, const std::vector<tRowRef>& refs) {
  const auto* ref = static_cast<const tRowRef*>(data);
  const std::less<const tRowRef*> before;
  if (ref == nullptr || refs.empty() || before(ref, refs.data()) ||
      !before(ref, refs.data() + refs.size()))
    return tPickedRows::kNone;
  return static_cast<std::size_t>(ref - refs.data());
}

// The tabs the scope shows, in row order.
template <class F>
void forEachListedTab(F&& f) {
  if (settings.Tabs == 0) {
    const auto& cache = viewTabs[current.view == 1 ? 1 : 0];
    if (current.index >= 0 && static_cast<std::size_t>(current.index) < cache.size() &&
        cache[static_cast<std::size_t>(current.index)])
      f(*cache[static_cast<std::size_t>(current.index)]);
    return;
  }
  for (const auto& cache : viewTabs) {
    for (const auto& tab : cache) {
      if (tab) f(*tab);
    }
  }
}

// A new row's cells, as the fill writes them.
void writeNewRow(tRow& row, const tbookmark& b, const ttab& tab) {
  row.setCount(pcCount);
  row.getColumn(pcText).setTxt(b.text);
  if (b.note != nullptr) row.getColumn(pcNote).setTxt(b.note->caption);
  row.getColumn(pcLine).setTxt(std::to_wstring(b.line));
  row.getColumn(pcFilename).setTxt(tab.filename);
  row.getColumn(pcFullfilename).setTxt(tab.fullFilename);
}

// A row for bookmark `b` of `tab` at unsorted position `at`, with its reference at the same
// place in rowRefs (which then moves under the rows after it: the caller points them again).
void insertRow(TListViewZarn& lv, std::size_t at, tbookmark* b, const ttab& tab) {
  rowRefs.insert(rowRefs.begin() + static_cast<std::ptrdiff_t>(at), {b,
                                                                     tab.bufferid,
                                                                     b->handle,
                                                                     b->line,
                                                                     hashOf(b->text),
                                                                     noteHash(*b),
                                                                     namesHash(tab),
                                                                     {},
                                                                     false});
  tRow* row = static_cast<int>(at) < lv.orignRows.count()
                  ? lv.orignRows.insert(static_cast<int>(at))
                  : lv.orignRows.add();
  writeNewRow(*row, *b, tab);
}

// Each row from `first` on points at its own reference again, all of them when rowRefs grew
// into another buffer than `refsBefore`.
void repointRows(TListViewZarn& lv, std::size_t first, const tRowRef* refsBefore) {
  const std::size_t n = rowRefs.size();
  for (std::size_t k = rowRefs.data() == refsBefore ? first : 0; k < n; ++k)
    lv.orignRows.getRow(static_cast<int>(k))->data = &rowRefs[k];
}

// One bookmark the scope lists, in fill order.
struct tListed {
  ttab* tab;
  tbookmark* b;
};

// At most this many rows are inserted or deleted one by one; more changes fill the list again.
constexpr std::size_t kMaxPatchedRows = 64;

bool sameBookmark(const tRowRef& ref, const tListed& l) {
  return ref.bufferid == l.tab->bufferid && ref.handle == l.b->handle;
}

// Where the rows of the last fill and the bookmarks listed now differ by a few rows inserted
// or deleted among rows that stand for the same bookmarks in the same order: those rows are
// inserted into or deleted from the list (and rowRefs), and true is answered; the rows then
// stand one for one for `listed`, each pointing at its bookmark. `rowsKept` tells whether the
// rows kept still show what their bookmarks hold (with `textsKept`, the texts are taken as
// they were); else their cells are still to be brought up to date. Anything else leaves the
// rows as they were and answers false.
bool patchRows(TListViewZarn& lv, const std::vector<tListed>& listed, bool textsKept,
               bool& rowsKept) {
  rowsKept = textsKept;
  const ttab* namedTab = nullptr;
  std::uint64_t names = 0;
  const std::size_t n = listed.size();
  const std::size_t r = rowRefs.size();
  if (r == 0 || lv.orignRows.count() != static_cast<int>(r)) return false;
  if ((n > r ? n - r : r - n) > kMaxPatchedRows) return false;
  std::vector<std::size_t> deletions;   // indexes in rowRefs
  std::vector<std::size_t> insertions;  // indexes in listed
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n || j < r) {
    if (i < n && j < r && sameBookmark(rowRefs[j], listed[i])) {
      tRowRef& ref = rowRefs[j];
      const auto& [tab, b] = listed[i];
      ref.bookmark = b;
      if (rowsKept) {
        if (tab != namedTab) {
          namedTab = tab;
          names = namesHash(*tab);
        }
        rowsKept = ref.line == b->line && ref.note == noteHash(*b) && ref.names == names;
      }
      ++i;
      ++j;
      continue;
    }
    // The nearest place where the two meet again, rows deleted or rows inserted before it.
    bool met = false;
    for (std::size_t k = 1; k <= kMaxPatchedRows && !met; ++k) {
      if (i < n && j + k < r && sameBookmark(rowRefs[j + k], listed[i])) {
        for (std::size_t d = 0; d < k; ++d)
          deletions.push_back(j + d);
        j += k;
        met = true;
      } else if (j < r && i + k < n && sameBookmark(rowRefs[j], listed[i + k])) {
        for (std::size_t d = 0; d < k; ++d)
          insertions.push_back(i + d);
        i += k;
        met = true;
      }
    }
    if (!met) {
      if (i == n) {
        for (; j < r; ++j)
          deletions.push_back(j);
      } else if (j == r) {
        for (; i < n; ++i)
          insertions.push_back(i);
      } else {
        return false;
      }
    }
    if (deletions.size() + insertions.size() > kMaxPatchedRows) return false;
  }
  const tRowRef* const refsBefore = rowRefs.data();
  // The last first, so that the indexes before them stay; then the rows kept are in `listed`
  // order, and each inserted one goes where `listed` has it.
  for (auto d = deletions.rbegin(); d != deletions.rend(); ++d) {
    lv.orignRows.Delete(static_cast<int>(*d));
    rowRefs.erase(rowRefs.begin() + static_cast<std::ptrdiff_t>(*d));
  }
  for (const std::size_t at : insertions)
    insertRow(lv, at, listed[at].b, *listed[at].tab);
  const std::size_t first = std::min(deletions.empty() ? n : deletions.front(),
                                     insertions.empty() ? n : insertions.front());
  repointRows(lv, first, refsBefore);
  return true;
}

}  // namespace

std::vector<tRowRef> rowRefs;

void tpanel::setUpList(TListViewZarn& list) {
  struct Design {
    const wchar_t* caption;
    int width;
    tAutoWidth autoWidth;
  };
  static constexpr Design kColumns[pcCount] = {
      {L"Text", 1055, aScale},        {L"Note", 36, aContentHeader},
      {L"Line", 32, aContentHeader},  {L"Filename", 62, aContentHeader},
      {L"Fullfilename", 152, aScale},
  };
  for (const Design& d : kColumns) {
    TListColumnZarn* column = list.Columns.Add();
    column->SetCaption(d.caption);
    column->SetWidth(d.width);
    column->SetAutoWidth(d.autoWidth);
  }
  list.Columns[pcNote]->SetEdit(true);
  list.Columns[pcLine]->SetDataType(cInteger);
  list.Columns[pcFullfilename]->SetDisabled(true);
  // The rows keep the order of the fill (their references and the filter rely on it).
  list.DragRows = false;
}

tbookmark* tpanel::rowBookmark(const tRow* row) {
  if (row == nullptr || row->data == nullptr) return nullptr;
  const auto* ref = static_cast<const tRowRef*>(row->data);
  if (ref->closed >= 0) return nullptr;
  ttab* tab = findTab(ref->bufferid);
  if (tab == nullptr) return nullptr;
  if (holds(*tab, ref->bookmark) && ref->bookmark->handle == ref->handle) return ref->bookmark;
  // The tab was collected again since the fill: the bookmark may have moved in its vector,
  // most often to a neighbour's place on the same line.
  auto onLine = std::lower_bound(tab->bookmarks.begin(), tab->bookmarks.end(), ref->line,
                                 [](const tbookmark& b, int line) { return b.line < line; });
  if (onLine != tab->bookmarks.end() && onLine->handle == ref->handle) return &*onLine;
  for (tbookmark& b : tab->bookmarks) {
    if (b.handle == ref->handle) return &b;
  }
  // Its line was joined onto another bookmark's: the row's marker is one of that line's now.
  for (tbookmark& b : tab->bookmarks) {
    if (b.carries(ref->handle)) return &b;
  }
  return nullptr;
}

void tpanel::Bookmarks2Panel(bool /*forceShow*/) {
  if (!(settings.EnablePanel || settings.Autohide) || scanning) return;
  if (refreshHeld(true)) return;

  // The rows the scope shows, in fill order, and whether the rows of the last fill stand for
  // the same bookmarks in the same places: then only cells that changed are written (after a
  // typing pause, a few of many thousands).
  lv->beginDataUpdate();
  // Rows of closed files, listed now or by the last fill, follow the open documents' rows: the
  // rows are then made anew, not edited or patched.
  const std::vector<tClosedRow> closed = closedRowsToList();
  const bool closedRows = !closed.empty() || (!rowRefs.empty() && rowRefs.back().closed >= 0);
  // After toggles, the rows they added or removed alone; the others are not looked at.
  const bool edited = !closedRows && editsOnly_ && !rowEdits_.empty() && applyRowEdits();
  std::vector<tListed> listed;
  if (!edited) {
    forEachListedTab([&](ttab& tab) {
      for (tbookmark& b : tab.bookmarks)
        listed.push_back({&tab, &b});
    });
  }
  bool inPlace = !edited && !closedRows && listed.size() == rowRefs.size() &&
                 lv->orignRows.count() == static_cast<int>(listed.size());
  for (std::size_t i = 0; inPlace && i < listed.size(); ++i) {
    inPlace = rowRefs[i].bufferid == listed[i].tab->bufferid &&
              rowRefs[i].handle == listed[i].b->handle &&
              lv->orignRows.getRow(static_cast<int>(i))->data == &rowRefs[i];
  }
  // The rows are about to go, and the note editor with them: what was typed into it is stored
  // first, as leaving the cell would (a note, which the rows then show). Its save may show a
  // message, inside which nothing fills.
  if (!inPlace && lv->Editor.visible()) lv->Editor.commitOpen();

  // The selection stays on its bookmarks when they are listed again, so that moving to the
  // next bookmark continues from where the user was: in the order they were selected, the last
  // one focused. A selected row is known by the buffer and marker handle it was filled from (a
  // row kept in place keeps its selection): looking for its bookmark instead would search the
  // tab for each row whose bookmark moved in its vector, every row below an added one. The
  // rows of a refill mostly come in the order of the last fill's, so each is first
  // compared with the row that followed the last one found there (or the row after it, for a
  // bookmark that went): the table is asked only where that order breaks.
  constexpr std::size_t kNotListed = tPickedRows::kNone;
  tPickedRows picked(inPlace ? 0 : lv->selectedRows.size());
  std::vector<std::size_t> placeOfRow;  // by row of the last fill
  if (!inPlace && !lv->selectedRows.empty()) {
    placeOfRow.assign(rowRefs.size(), kNotListed);
    for (const tRow* r : lv->selectedRows) {
      const std::size_t row = refIndex(r->data, rowRefs);
      if (row == kNotListed) continue;
      placeOfRow[row] = picked.add(rowRefs[row].bufferid, rowRefs[row].handle, row);
    }
  }
  // By place in that order: the place in the fill of the row listed for it again.
  std::vector<std::size_t> reselect(picked.size(), kNotListed);

  bool rowsKept = false;
  const bool patched =
      !edited && !inPlace && !closedRows && patchRows(*lv, listed, textsAsListed_, rowsKept);
  if (patched) {
    // A few bookmarks came or went among rows listed again: their rows alone were inserted or
    // deleted, and unless the others show what they showed, those are written below like rows
    // listed in place.
    filterOutdated();
    inPlace = !rowsKept;
  }
  if (inPlace) {
    // Only after a collection of the changed marker lines alone are the texts known to be those
    // listed; any other fill reads them.
    const bool textsKept = patched && textsAsListed_;
    const ttab* namedTab = nullptr;
    std::uint64_t names = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const auto& [tab, b] = listed[i];
      if (tab != namedTab) {
        namedTab = tab;
        names = namesHash(*tab);
      }
      tRowRef& was = rowRefs[i];
      const std::uint64_t note = noteHash(*b);
      if (textsKept && was.line == b->line && was.note == note && was.names == names) {
        was.bookmark = b;  // the row shows what it showed
        continue;
      }
      tRowRef now{b,    tab->bufferid, b->handle, b->line, textsKept ? was.text : hashOf(b->text),
                  note, names,         {},        false};
      writeCells(*lv->orignRows.getRow(static_cast<int>(i)), *b, *tab, was, now);
      if (now.text == was.text && now.note == was.note && now.names == was.names) {
        now.key = std::move(was.key);
        now.keyed = was.keyed;
      } else {
        filterOutdated();
      }
      was = std::move(now);
    }
  } else if (!patched && !edited) {
    lv->clear();
    // The last fill's references, kept for the selection's sake until the rows are made.
    std::vector<tRowRef> before;
    if (!picked.empty()) before.swap(rowRefs);
    rowRefs.clear();
    std::size_t next = 0;  // the row of the last fill expected next
    filterOutdated();
    rowRefs.reserve(listed.size() + closed.size());  // the rows point into it
    const ttab* namedTab = nullptr;
    std::uint64_t names = 0;
    for (const auto& [tab, b] : listed) {
      if (tab != namedTab) {
        namedTab = tab;
        names = namesHash(*tab);
      }
      rowRefs.push_back(
          {b, tab->bufferid, b->handle, b->line, hashOf(b->text), noteHash(*b), names, {}, false});
      tRow* row = lv->orignRows.add();
      row->data = &rowRefs.back();
      writeNewRow(*row, *b, *tab);
      if (!picked.empty()) {
        const std::uintptr_t buffer = tab->bufferid;
        const int handle = b->handle;
        const auto was = [&](std::size_t row) {
          return row < before.size() && before[row].bufferid == buffer &&
                 before[row].handle == handle;
        };
        std::size_t place = kNotListed;
        if (was(next) || was(next + 1)) {
          if (!was(next)) ++next;
          place = placeOfRow[next++];
        } else if (const tPickedRows::Found found = picked.find(buffer, handle);
                   found.place != kNotListed) {
          place = found.place;
          next = found.row + 1;
        }
        if (place != kNotListed) reselect[place] = rowRefs.size() - 1;
      }
    }
    for (const tClosedRow& c : closed)
      addClosedRow(c);
  }

  if (lv->filtered()) passFilter();
  if (settings.Autohide) {
    if (Visible() && lv->orignRows.count() == 0) {
      hidePanel();
    } else if (!Visible() && lv->orignRows.count() > 0) {
      showPanel(true);
    }
  }
  lv->endDataUpdate(-1, -1, true);

  if (std::any_of(reselect.begin(), reselect.end(),
                  [](std::size_t k) { return k != kNotListed; })) {
    lastInput = 5;
    // Where each row of the fill is shown, -1 where the filter hides it.
    std::vector<int> shownAt(rowRefs.size(), -1);
    for (int i = 0; i < lv->count(); ++i) {
      const std::size_t k = refIndex(lv->Rows->getRow(i)->data, rowRefs);
      if (k != kNotListed) shownAt[k] = i;
    }
    // The rows listed again and shown, in the order of the selection.
    std::vector<int> items;
    items.reserve(reselect.size());
    for (std::size_t k : reselect) {
      if (k != kNotListed && shownAt[k] >= 0) items.push_back(shownAt[k]);
    }
    lv->selectItems(items);
    if (!items.empty()) lv->Rows->focus(items.back());
  } else if ((patched || edited) && lv->ItemFocused() < 0 && !lv->selectedRows.empty()) {
    // Rows kept in place keep their selection; when the focused one went, the focus goes to
    // the last selected, as after a refill.
    const int item = lv->selectedRows.back()->rowIndex(false);
    if (item >= 0 && item < lv->count()) lv->Rows->focus(item);
  }
  filterChanged();
  showCountInCaption();
  rememberFill();
}

void tpanel::rememberFill() {
  textsAsListed_ = true;
  editsOnly_ = true;
  rowEdits_.clear();
  filledTabs_.clear();
  forEachListedTab([&](const ttab& tab) {
    filledTabs_.push_back({&tab, tab.bufferid, tab.bookmarks.size(), namesHash(tab)});
  });
}

bool tpanel::applyRowEdits() {
  if (rowEdits_.size() > kMaxPatchedRows) return false;
  if (lv->orignRows.count() != static_cast<int>(rowRefs.size())) return false;
  std::sort(rowEdits_.begin(), rowEdits_.end());
  rowEdits_.erase(std::unique(rowEdits_.begin(), rowEdits_.end()), rowEdits_.end());
  // The rows to delete (unsorted positions now) and to insert (positions once done), found tab
  // by tab: the tabs listed must be those of the last fill, each with the rows of its edits
  // added or removed and nothing else.
  struct Insertion {
    std::size_t at;
    ttab* tab;
    tbookmark* b;
  };
  std::vector<std::size_t> deletions;
  std::vector<Insertion> insertions;
  std::size_t k = 0;
  std::size_t oldFirst = 0;
  std::size_t newFirst = 0;
  bool same = true;
  std::vector<const ttab*> listedTabs;
  forEachListedTab([&](ttab& tab) {
    if (!same) return;
    if (k >= filledTabs_.size()) {
      same = false;
      return;
    }
    const tFilledTab& filled = filledTabs_[k++];
    if (filled.tab != &tab || filled.bufferid != tab.bufferid || filled.names != namesHash(tab) ||
        oldFirst + filled.count > rowRefs.size()) {
      same = false;
      return;
    }
    const auto rowsBegin = rowRefs.begin() + static_cast<std::ptrdiff_t>(oldFirst);
    const auto rowsEnd = rowsBegin + static_cast<std::ptrdiff_t>(filled.count);
    std::size_t removed = 0;
    std::size_t added = 0;
    for (auto e = std::lower_bound(rowEdits_.begin(), rowEdits_.end(),
                                   std::pair<std::uintptr_t, int>(tab.bufferid, 0));
         e != rowEdits_.end() && e->first == tab.bufferid; ++e) {
      const int line = e->second;
      const auto row = std::lower_bound(rowsBegin, rowsEnd, line,
                                        [](const tRowRef& r, int l) { return r.line < l; });
      const bool wasListed = row != rowsEnd && row->line == line && row->bufferid == tab.bufferid;
      const auto b = std::lower_bound(tab.bookmarks.begin(), tab.bookmarks.end(), line,
                                      [](const tbookmark& bm, int l) { return bm.line < l; });
      const bool isListed = b != tab.bookmarks.end() && b->line == line;
      if (wasListed && isListed) {
        if (row->handle != b->handle) same = false;
      } else if (wasListed) {
        deletions.push_back(static_cast<std::size_t>(row - rowRefs.begin()));
        ++removed;
      } else if (isListed) {
        insertions.push_back(
            {newFirst + static_cast<std::size_t>(b - tab.bookmarks.begin()), &tab, &*b});
        ++added;
      }
    }
    if (filled.count - removed + added != tab.bookmarks.size()) same = false;
    listedTabs.push_back(&tab);
    oldFirst += filled.count;
    newFirst += tab.bookmarks.size();
  });
  if (!same || k != filledTabs_.size() || oldFirst != rowRefs.size()) return false;
  // A note may have gone to another bookmark of its document meanwhile: the rows of documents
  // with notes are looked at in full by the other ways of filling.
  for (const auto& note : notes) {
    for (const ttab* tab : listedTabs) {
      if (note->BufferID == tab->bufferid || note->fullfilename == tab->fullFilename) return false;
    }
  }
  const tRowRef* const refsBefore = rowRefs.data();
  std::sort(deletions.begin(), deletions.end());
  for (auto d = deletions.rbegin(); d != deletions.rend(); ++d) {
    lv->orignRows.Delete(static_cast<int>(*d));
    rowRefs.erase(rowRefs.begin() + static_cast<std::ptrdiff_t>(*d));
  }
  for (const Insertion& i : insertions)
    insertRow(*lv, i.at, i.b, *i.tab);
  std::size_t first = rowRefs.size();
  if (!deletions.empty()) first = std::min(first, deletions.front());
  if (!insertions.empty()) first = std::min(first, insertions.front().at);
  repointRows(*lv, first, refsBefore);
  filterOutdated();
  return true;
}

void tpanel::gotoRow(int index, bool selectRow) {
  if (index < 0 || index >= lv->count()) return;
  tRow* row = lv->Rows->getRow(index);
  if (selectRow) {
    lastInput = 5;
    if (lv->Selected() != row || lv->SelCount() != 1) {
      lv->SetSelected(nullptr);
      row->setSelected(true);
    }
    row->setFocused(true);
    lv->MakeVisibleRow(index, false);
  }
  if (closedBookmark(row) != nullptr) {
    openClosedRow(row);
    if (settings.HideAfterSelect) hidePanel();
    return;
  }
  // A row may outlive its bookmark while the list is not refilled.
  tbookmark* bookmark = rowBookmark(row);
  if (bookmark == nullptr) return;
  gotoBookmark(*bookmark);
  if (settings.HideAfterSelect) hidePanel();
}

void tpanel::gotoTab(std::intptr_t index, std::intptr_t view, bool restoreFocus) {
  if (index < 0 || (view != 0 && view != 1)) return;
  PluginPlatform& platform = pluginPlatform();
  host::Window focused = nullptr;
  if (restoreFocus) {
    focused = platform.focusedWindow();
    if (focused == current.editor) focused = nullptr;
  }
  switching = true;
  host::send(hostHandles.host, host::NPPM_ACTIVATEDOC, static_cast<host::WParam>(view),
             static_cast<host::LParam>(index));
  switching = false;
  if (focused != nullptr) platform.setFocus(focused);
}

void tpanel::gotoBookmark(const tbookmark& bookmark) {
  const ttab* tab = bookmark.tab;
  if (tab == nullptr) return;
  if (tab->bufferid != current.bufferid) gotoTab(tab->getIndex(), tab->view, true);
  const host::Window editor = editorOfView(tab->view);
  if (editor == nullptr) return;
  const host::LResult line = host::send(editor, host::SCI_MARKERLINEFROMHANDLE,
                                        static_cast<host::WParam>(bookmark.handle), 0);
  if (line < 0) {
    // The marker is gone (cleared while the list was not refilled): nothing to jump to.
    UpdatePanel(true, 0);
    return;
  }
  host::send(editor, host::SCI_ENSUREVISIBLE, static_cast<host::WParam>(line), 0);
  host::send(editor, host::SCI_GOTOLINE, static_cast<host::WParam>(line), 0);
  host::LResult top =
      host::send(editor, host::SCI_VISIBLEFROMDOCLINE, static_cast<host::WParam>(line), 0);
  if (settings.ScreenPosition == 1) {
    top -= host::send(editor, host::SCI_LINESONSCREEN, 0, 0) / 2;
    if (top < 0) top = 0;
  }
  host::send(editor, host::SCI_SETFIRSTVISIBLELINE, static_cast<host::WParam>(top), 0);
}
