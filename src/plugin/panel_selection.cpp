// What the panel does with the rows selected in its list: copying them as text, the popup's
// "Copy" item, and deleting their bookmarks with the Delete key.
#include <string>
#include <vector>

#include "listview/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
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
  // Each deletion re-enters the notifications, which collect the document and fill the rows
  // again: the bookmarks are named by buffer and marker handle before the first one goes.
  struct Target {
    std::uintptr_t bufferid;
    int handle;
  };
  std::vector<Target> targets;
  for (const tRow* row : rows) {
    const tbookmark* b = rowBookmark(row);
    if (b != nullptr && b->tab != nullptr) targets.push_back({b->tab->bufferid, b->handle});
  }
  if (rows.size() > 1 &&
      !pluginPlatform().askYesNo(L"Delete " + std::to_wstring(rows.size()) + L" bookmarks?"))
    return;
  for (const Target& t : targets) {
    ptab tab = findTab(t.bufferid);
    if (tab == nullptr) continue;  // closed meanwhile
    for (const tbookmark& b : tab->bookmarks) {
      if (b.handle != t.handle) continue;
      deleteBookmark(b, true);
      break;
    }
  }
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
