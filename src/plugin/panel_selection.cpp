// What the panel does with the rows selected in its list: copying them as text, the popup's
// "Copy" item, and deleting their bookmarks with the Delete key.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "support/menu_item.h"

namespace {

const wchar_t* const kCopy = L"Copy";

// Appends text with its control characters (a NUL in a line, a stray line end) as spaces:
// whoever pastes the rows gets all of them, one to a line. Tabs stay; they paste as they are.
void appendPlain(const std::wstring& from, std::wstring& to) {
  for (wchar_t c : from) {
    const bool control = (c < 0x20 && c != L'\t') || (c >= 0x7F && c <= 0x9F);
    to += control ? L' ' : c;
  }
}

// The selected rows among those shown, in display order (the order they were selected in is
// not the order the user reads them in).
std::vector<const tRow*> selectedShownRows(const TListViewZarn& list) {
  std::vector<const tRow*> rows;
  if (list.SelCount() == 0) return rows;
  for (int i = 0; i < list.count(); ++i) {
    const tRow* row = list.Rows->getRow(i);
    if (row->selected()) rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::wstring tpanel::selectedRowsText() const {
  std::wstring text;
  bool first = true;
  for (const tRow* row : selectedShownRows(*lv)) {
    std::wstring closedPath;
    if (const tKeptBookmark* k = closedBookmark(row, &closedPath)) {
      if (!first) text += L"\r\n";
      first = false;
      text += closedPath + L':' + std::to_wstring(k->line) + L": " + k->anchor;
      if (!k->note.empty()) text += L" \u2014 " + k->note;
      continue;
    }
    const tbookmark* b = rowBookmark(row);
    if (b == nullptr || b->tab == nullptr || row->count() <= pcLine) continue;
    if (!first) text += L"\r\n";
    first = false;
    appendPlain(b->tab->fullFilename, text);
    text += L':';
    appendPlain(row->getColumn(pcLine).txt(), text);
    text += L": ";
    appendPlain(b->text, text);
    if (b->note != nullptr && !b->note->caption.empty()) {
      text += L" \u2014 ";
      appendPlain(b->note->caption, text);
    }
  }
  return text;
}

void tpanel::copySelectedRows() {
  refreshNow();
  const std::wstring text = selectedRowsText();
  if (text.empty()) return;  // the clipboard keeps what it has
  PluginPlatform& platform = pluginPlatform();
  if (!platform.setClipboardText(text))
    platform.showMessage(
        L"The rows could not be copied: the clipboard is in use by another program.");
}

void tpanel::deleteSelectedRows() {
  refreshNow();
  const std::vector<const tRow*> rows = selectedShownRows(*lv);
  if (rows.empty()) return;
  std::vector<std::uintptr_t> buffers;
  for (const tRow* row : rows) {
    const auto* ref = static_cast<const tRowRef*>(row->data);
    if (ref != nullptr && ref->closed < 0) buffers.push_back(ref->bufferid);
  }
  const bool collected = collectWaiting(buffers);
  // Named before the question: its loop may run a refresh, which rebuilds the rows.
  const std::vector<tTabDeletions> tabs = deletionsOf(rows);
  tDeletion deletion = describeRows(rows);
  // Rows whose bookmark went meanwhile delete nothing, and the question does not count them.
  const std::size_t count = deletion.count();
  if (count == 0) {
    if (collected) Bookmarks2Panel(false);
    return;
  }
  if (count > 1 &&
      !pluginPlatform().askYesNo(L"Delete " + std::to_wstring(count) + L" bookmarks?")) {
    if (collected) Bookmarks2Panel(false);  // the rows show what was collected
    return;
  }
  deleteNamed(tabs, std::move(deletion));
}

bool tpanel::collectWaiting(const std::vector<std::uintptr_t>& buffers) {
  std::vector<std::uintptr_t> seen;
  bool changed = false;
  const tScanningScope noFills;  // the caller holds rows
  for (const std::uintptr_t id : buffers) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    if (id != current.bufferid) {
      changed = collectLeft(id) || changed;
    } else if (ptab tab = findTab(id);
               tab != nullptr && changesWaiting(*tab) && currentIsActive()) {
      // Text changes the panel does not follow (or not yet) are read now, their lines only.
      changed = Tab2Bookmarks() || changed;
    }
  }
  return changed;
}

std::vector<tpanel::tTabDeletions> tpanel::deletionsOf(const std::vector<const tRow*>& rows) {
  std::vector<tTabDeletions> tabs;
  for (const tRow* row : rows) {
    const tbookmark* b = rowBookmark(row);
    if (b == nullptr || b->tab == nullptr) continue;
    // Rows come document by document: the last one is nearly always the one.
    auto it = !tabs.empty() && tabs.back().bufferid == b->tab->bufferid
                  ? tabs.end() - 1
                  : std::find_if(tabs.begin(), tabs.end(), [&](const tTabDeletions& t) {
                      return t.bufferid == b->tab->bufferid;
                    });
    if (it == tabs.end()) it = tabs.insert(tabs.end(), {b->tab->bufferid, {}});
    it->markers.push_back({b->handle, b->line - 1});
  }
  return tabs;
}

tDeletion tpanel::describeRows(const std::vector<const tRow*>& rows) const {
  std::vector<const tbookmark*> open;
  std::unordered_set<const tbookmark*> named;
  for (const tRow* row : rows) {
    // Two rows made before their lines were joined find the same bookmark: it goes once.
    const tbookmark* b = rowBookmark(row);
    if (b != nullptr && named.insert(b).second) open.push_back(b);
  }
  tDeletion deletion = describeDeletion(open);
  describeClosedRows(rows, deletion);
  return deletion;
}

void tpanel::deleteRowBookmarks(const std::vector<const tRow*>& rows) {
  deleteNamed(deletionsOf(rows), describeRows(rows));
}

void tpanel::deleteNamed(const std::vector<tTabDeletions>& tabs, tDeletion deletion) {
  // Each deletion re-enters the notifications, which collect the document and fill the rows
  // again: the bookmarks are named by buffer, marker handle and line before the first one goes.
  forgetClosed(deletion);
  deletions.deleted(std::move(deletion));
  const tShownDocuments shown = shownDocuments();
  {
    // The rows are filled once, at the end, and each document is collected once, after its
    // deletions: after each deletion, many selected rows would take time in the square of
    // their number.
    const tScanningScope noFills;
    for (const tTabDeletions& t : tabs)
      deleteInTab(t);
    showAgain(shown);
  }
  Bookmarks2Panel(false);
}

void tpanel::deleteInTab(const tTabDeletions& deletions) {
  ptab tab = findTab(deletions.bufferid);
  if (tab == nullptr) return;  // closed meanwhile
  if (tab->bufferid != current.bufferid) {
    if (const host::Window editor = documents.attach(deletions.bufferid)) {
      changeUnshown(deletions.bufferid, editor, [&] {
        for (const tMarkerRef& marker : deletions.markers)
          deleteMarkerLine(editor, marker);
      });
      return;
    }
    const int index = tab->getIndex();
    if (index < 0) return;  // its document is not in the cache any more
    gotoTab(index, tab->view, true);
    // A view the host cannot show activates in the shown one: that document is not this one.
    if (current.bufferid != deletions.bufferid) return;
  }
  // The document is current, and no collection runs until the last marker is gone. A marker
  // already gone deletes nothing.
  switching = true;
  for (const tMarkerRef& marker : deletions.markers)
    deleteMarkerLine(current.editor, marker);
  switching = false;
  UpdatePanel(true, 0);
}

void tpanel::changeUnshown(std::uintptr_t bufferid, host::Window editor,
                           const std::function<void()>& change) {
  switching = true;
  change();
  switching = false;
  // A document no view shows reports nothing of the change: it is read again in full.
  if (ptab tab = findTab(bufferid)) {
    tab->markersChanged(-1);
    Tab2Bookmarks(*tab, editor);
  }
}

tpanel::tShownDocuments tpanel::shownDocuments() const {
  tShownDocuments shown{current.bufferid, current.index, current.view, 0};
  const host::Window other = editorOfView(current.view == 1 ? 0 : 1);
  if (other != nullptr && pluginPlatform().windowVisible(other))
    shown.otherDocument = host::send(other, host::SCI_GETDOCPOINTER, 0, 0);
  return shown;
}

void tpanel::showAgain(const tShownDocuments& shown) {
  const std::intptr_t otherView = shown.view == 1 ? 0 : 1;
  const host::Window other = editorOfView(otherView);
  if (shown.otherDocument != 0 && other != nullptr &&
      host::send(other, host::SCI_GETDOCPOINTER, 0, 0) != shown.otherDocument) {
    // Which of its tabs that was only the editor can tell: each is shown in turn until the
    // view shows that document again.
    const host::LResult count =
        host::send(hostHandles.host, host::NPPM_GETNBOPENFILES, 0,
                   otherView == 0 ? host::kPrimaryViewFiles : host::kSecondViewFiles);
    for (host::LResult i = 0; i < count; ++i) {
      gotoTab(static_cast<std::intptr_t>(i), otherView, true);
      if (host::send(other, host::SCI_GETDOCPOINTER, 0, 0) == shown.otherDocument) break;
    }
  }
  if (current.bufferid != shown.bufferid || current.view != shown.view)
    gotoTab(shown.index, shown.view, true);
}

void tpanel::addCopyItem(TMenuItem& items) {
  // The menu may open again with the items it had (reopened after a right click on an item
  // or a "No"): the item is added once.
  const bool added = items.Count() >= 1 && items.Items(0).Caption() == kCopy;
  if (!added) {
    auto separator = TMenuItem::Create(L"-");
    items.Insert(0, separator);
    auto copy = TMenuItem::Create(kCopy);
    copy->SetTag(1);  // a click closes the menu
    copy->OnClick = [this](TMenuItem&) { copySelectedRows(); };
    items.Insert(0, copy);
  }
  items.Items(0).SetEnabled(!selectedShownRows(*lv).empty());
}
