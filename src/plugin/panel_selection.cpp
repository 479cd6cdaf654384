// What the panel does with the rows selected in its list: copying them as text, the popup's
// "Copy" item, and deleting their bookmarks with the Delete key.
#include <algorithm>
#include <string>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "support/menu_item.h"

namespace {

const wchar_t* const kCopy = L"Copy";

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
    const tbookmark* b = rowBookmark(row);
    if (b == nullptr || b->tab == nullptr || row->count() <= pcLine) continue;
    if (!first) text += L"\r\n";
    first = false;
    text += b->tab->fullFilename;
    text += L':';
    text += row->getColumn(pcLine).txt();
    text += L": ";
    text += b->text;
    if (b->note != nullptr && !b->note->caption.empty()) {
      text += L" \u2014 ";
      text += b->note->caption;
    }
  }
  return text;
}

void tpanel::copySelectedRows() {
  const std::wstring text = selectedRowsText();
  if (text.empty()) return;  // the clipboard keeps what it has
  PluginPlatform& platform = pluginPlatform();
  if (!platform.setClipboardText(text))
    platform.showMessage(
        L"The rows could not be copied: the clipboard is in use by another program.");
}

void tpanel::deleteSelectedRows() {
  const std::vector<const tRow*> rows = selectedShownRows(*lv);
  if (rows.empty()) return;
  if (rows.size() > 1 &&
      !pluginPlatform().askYesNo(L"Delete " + std::to_wstring(rows.size()) + L" bookmarks?"))
    return;
  deleteRowBookmarks(rows);
}

void tpanel::deleteRowBookmarks(const std::vector<const tRow*>& rows) {
  // Each deletion re-enters the notifications, which collect the document and fill the rows
  // again: the bookmarks are named by buffer and marker handle before the first one goes, and
  // by document, in the order their rows come.
  std::vector<tTabDeletions> tabs;
  for (const tRow* row : rows) {
    const tbookmark* b = rowBookmark(row);
    if (b == nullptr || b->tab == nullptr) continue;
    auto it = std::find_if(tabs.begin(), tabs.end(),
                           [&](const tTabDeletions& t) { return t.bufferid == b->tab->bufferid; });
    if (it == tabs.end()) it = tabs.insert(tabs.end(), {b->tab->bufferid, {}});
    it->handles.push_back(b->handle);
  }
  const std::uintptr_t backBuffer = current.bufferid;
  const std::intptr_t backIndex = current.index;
  const std::intptr_t backView = current.view;
  {
    // The rows are filled once, at the end, and each document is collected once, after its
    // deletions: after each deletion, many selected rows would take time in the square of
    // their number.
    const tScanningScope noFills;
    for (const tTabDeletions& t : tabs)
      deleteInTab(t);
    if (current.bufferid != backBuffer) gotoTab(backIndex, backView, true);
  }
  Bookmarks2Panel(false);
}

void tpanel::deleteInTab(const tTabDeletions& deletions) {
  ptab tab = findTab(deletions.bufferid);
  if (tab == nullptr) return;  // closed meanwhile
  if (tab->bufferid != current.bufferid) {
    const int index = tab->getIndex();
    if (index < 0) return;  // its document is not in the cache any more
    gotoTab(index, tab->view, true);
    // A view the host cannot show activates in the shown one: that document is not this one.
    if (current.bufferid != deletions.bufferid) return;
  }
  // The document is current, and no collection runs until the last marker is gone. A marker
  // already gone deletes nothing.
  switching = true;
  for (int handle : deletions.handles) {
    const host::LResult line = host::send(current.editor, host::SCI_MARKERLINEFROMHANDLE,
                                          static_cast<host::WParam>(handle), 0);
    if (line >= 0) {
      host::send(current.editor, host::SCI_MARKERDELETE, static_cast<host::WParam>(line),
                 host::kBookmarkMarker);
    }
  }
  switching = false;
  UpdatePanel(true, 0);
}

void tpanel::addCopyItem(TMenuItem& items) {
  // The menu may open again with the items it had (reopened after a right click on an item
  // or a "No"): the item is added once.
  const bool added =
      items.Count() >= 2 && items.Items(0).Caption() == kCopy && items.Items(1).IsLine();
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
