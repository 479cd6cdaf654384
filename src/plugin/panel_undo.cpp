// Undoing and redoing the panel's deletions of bookmarks: Ctrl+Z and Ctrl+Y in the list, and
// the list menu's "Undo delete". An undone deletion puts its bookmarks back on the lines that
// hold their text, in their documents (each activated, as a deletion does, and the current tab
// current again); those of a document closed meanwhile go to the kept bookmarks of its file.
#include <algorithm>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/menu_item.h"

namespace {

constexpr std::intptr_t kUndoTag = 3;

std::wstring undoCaption(std::size_t count) {
  if (count == 0) return L"Undo delete";
  return L"Undo delete (" + std::to_wstring(count) + (count == 1 ? L" bookmark)" : L" bookmarks)");
}

// The open document a deletion's bookmarks belong to: its buffer while it still shows the same
// file, else any open document of that file.
ptab openRecordOf(const tDeletedBookmarks& d) {
  ptab tab = findTab(d.bufferid);
  if (tab != nullptr && pathKey(tab->fullFilename) == pathKey(d.path)) return tab;
  if (d.path.empty()) return nullptr;
  const std::wstring key = pathKey(d.path);
  for (auto& tabs : viewTabs) {
    for (auto& t : tabs) {
      if (t && pathKey(t->fullFilename) == key) return t.get();
    }
  }
  return nullptr;
}

}  // namespace

tDeletion tpanel::describeDeletion(const std::vector<const tbookmark*>& bookmarks) {
  tDeletion deletion;
  for (const tbookmark* b : bookmarks) {
    if (b == nullptr || b->tab == nullptr) continue;
    auto it =
        std::find_if(deletion.documents.begin(), deletion.documents.end(),
                     [&](const tDeletedBookmarks& d) { return d.bufferid == b->tab->bufferid; });
    if (it == deletion.documents.end()) {
      it = deletion.documents.insert(deletion.documents.end(),
                                     {b->tab->bufferid, b->tab->fullFilename, {}, {}});
    }
    it->bookmarks.push_back({b->line, tKeptStore::anchorOf(b->text),
                             b->note != nullptr ? b->note->caption : std::wstring()});
    it->handles.push_back(b->handle);
  }
  return deletion;
}

bool tpanel::bringToFront(std::uintptr_t bufferid) {
  if (bufferid == current.bufferid) return true;
  ptab tab = findTab(bufferid);
  if (tab == nullptr) return false;
  const int index = tab->getIndex();
  if (index < 0) return false;
  gotoTab(index, tab->view, true);
  // A view the host cannot show activates in the shown one: that document is not this one.
  return current.bufferid == bufferid;
}

void tpanel::undoDelete() {
  if (!deletions.canUndo()) return;
  tDeletion deletion = deletions.takeUndo();
  tDeletion again;  // what was put back, as it can be deleted again
  const tShownDocuments shown = shownDocuments();
  {
    const tScanningScope noFills;
    for (const tDeletedBookmarks& d : deletion.documents) {
      ptab tab = openRecordOf(d);
      if (tab == nullptr) {
        // Closed meanwhile: the bookmarks come back when the file is opened again.
        kept->restore(d.path, d.bookmarks);
        continue;
      }
      const std::uintptr_t bufferid = tab->bufferid;
      const std::wstring path = tab->fullFilename;
      bool notesMoved = false;
      std::vector<int> handles;
      auto place = [&](host::Window editor) {
        handles =
            placeBookmarks(editor, path, d.bookmarks, tKeptBookmarks::kSearchLines, notesMoved);
      };
      // A document seen before takes them through the private editor: no tab moves.
      const host::Window unshown =
          bufferid != current.bufferid ? documents.attach(bufferid) : nullptr;
      if (unshown != nullptr) {
        changeUnshown(bufferid, unshown, [&] { place(unshown); });
      } else {
        if (!bringToFront(bufferid)) continue;
        switching = true;  // one collection after the last marker, not one after each
        place(current.editor);
        switching = false;
        UpdatePanel(true, 0);
      }
      if (notesMoved) {
        // A line bookmarked again meanwhile took no marker, and its collection found nothing
        // changed: the notes that came back to it bind now.
        if (ptab record = findTab(bufferid)) record->assignNotes();
        saveNotes();
      }
      tDeletedBookmarks back{bufferid, d.path, {}, {}};
      for (std::size_t k = 0; k < handles.size(); ++k) {
        if (handles[k] == 0) continue;
        back.bookmarks.push_back(d.bookmarks[k]);
        back.handles.push_back(handles[k]);
      }
      again.documents.push_back(std::move(back));
    }
    showAgain(shown);
  }
  deletions.undone(std::move(again));
  Bookmarks2Panel(false);
}

void tpanel::redoDelete() {
  if (!deletions.canRedo()) return;
  const tDeletion redo = deletions.takeRedo();
  // The bookmarks as they are now, named before the first deletion re-enters the model.
  std::vector<const tbookmark*> now;
  std::vector<tTabDeletions> tabs;
  for (const tDeletedBookmarks& d : redo.documents) {
    ptab tab = findTab(d.bufferid);
    if (tab == nullptr) continue;
    tTabDeletions t{d.bufferid, {}};
    for (const tbookmark& b : tab->bookmarks) {
      for (int h : d.handles) {
        if (b.carries(h)) {
          now.push_back(&b);
          t.markers.push_back({b.handle, b.line - 1});
          break;
        }
      }
    }
    if (!t.markers.empty()) tabs.push_back(std::move(t));
  }
  tDeletion deletion = describeDeletion(now);
  const tShownDocuments shown = shownDocuments();
  {
    const tScanningScope noFills;
    for (const tTabDeletions& t : tabs)
      deleteInTab(t);
    showAgain(shown);
  }
  deletions.redone(std::move(deletion));
  Bookmarks2Panel(false);
}

void tpanel::addUndoItem(TMenuItem& items) {
  // After "Copy", once; the menu may open again with the items it had.
  int at = -1;
  for (int i = 0; i < items.Count(); ++i) {
    if (items.Items(i).Tag() == kUndoTag) at = i;
  }
  if (at < 0) {
    auto undo = TMenuItem::Create(undoCaption(0));
    undo->SetTag(kUndoTag);
    undo->OnClick = [this](TMenuItem&) { undoDelete(); };
    at = std::min(1, items.Count());
    items.Insert(at, undo);
  }
  items.Items(at).SetCaption(undoCaption(deletions.undoCount()));
  items.Items(at).SetEnabled(deletions.canUndo());
}
