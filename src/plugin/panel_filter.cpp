// The panel's filter: which rows the list shows while the user types into the filter box, the
// box's keys, and deleting what the filter shows.
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "listview/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "support/locale.h"

namespace {

// The words of a filter text, in lower case; blanks of any kind separate them.
std::vector<std::wstring> wordsOf(std::wstring_view text, const TLocale& locale) {
  std::vector<std::wstring> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(static_cast<std::wint_t>(text[i])) != 0)
      ++i;
    const std::size_t from = i;
    while (i < text.size() && std::iswspace(static_cast<std::wint_t>(text[i])) == 0)
      ++i;
    if (i > from) {
      words.emplace_back();
      locale.AppendLower(text.substr(from, i - from), words.back());
    }
  }
  return words;
}

}  // namespace

const std::wstring& rowFilterKey(const tRow& row, const TLocale& locale) {
  auto* ref = static_cast<tRowRef*>(row.data);
  if (!ref->keyed) {
    // A line break never occurs in a word, so no word matches across two of the cells.
    ref->key.clear();
    for (int cell : {pcText, pcNote, pcFilename}) {
      if (cell != pcText) ref->key.push_back(L'\n');
      if (cell < row.count()) locale.AppendLower(row.getColumn(cell).txt(), ref->key);
    }
    ref->keyed = true;
  }
  return ref->key;
}

bool tpanel::rowPasses(const tRow& row) const {
  if (row.data == nullptr) return true;
  const std::wstring& key = rowFilterKey(row, lv->locale());
  for (const std::wstring& word : filterWords_) {
    if (key.find(word) == std::wstring::npos) return false;
  }
  return true;
}

void tpanel::setFilter(const std::wstring& text) {
  if (text == filterText_) return;
  filterText_ = text;
  filterWords_ = wordsOf(text, lv->locale());
  if (filterWords_.empty()) {
    lv->SetRowFilter(nullptr);
  } else if (!lv->filtered()) {
    lv->SetRowFilter([this](const tRow& row) { return rowPasses(row); });
  } else {
    lv->Refilter();
  }
  filterChanged();
}

std::wstring tpanel::filterStatus() const {
  const int all = lv->orignRows.count();
  const int shown = lv->count();
  if (!lv->filtered() || shown >= all) return {};
  return std::to_wstring(shown) + L" of " + std::to_wstring(all);
}

void tpanel::filterEnter() {
  if (lv->count() == 0) return;
  gotoRow(0, true);
  pluginPlatform().setFocus(current.editor);
}

void tpanel::filterDown() {
  if (lv->count() > 0 && lv->Selected() == nullptr) {
    // Selected by the program: the editor stays where it is until the user moves on.
    lastInput = 5;
    tRow* first = lv->Rows->getRow(0);
    first->setSelected(true);
    first->setFocused(true);
    lv->MakeVisibleRow(0, false);
  }
  if (listWindow() != nullptr) pluginPlatform().setFocus(listWindow());
}

void tpanel::askDeleteAll() {
  const int shown = lv->count();
  if (lv->filtered() && shown < lv->orignRows.count()) {
    if (shown == 0) return;
    const std::wstring question =
        shown == 1 ? std::wstring(L"Delete the shown bookmark?")
                   : L"Delete all " + std::to_wstring(shown) + L" shown bookmarks?";
    if (pluginPlatform().askYesNo(question)) deleteShownBookmarks();
    return;
  }
  if (pluginPlatform().askYesNo(L"Delete all bookmarks?")) deleteAllBookmarks();
}

void tpanel::deleteShownBookmarks() {
  // The markers of the rows shown, by document, taken before anything runs: every activation
  // and deletion re-enters the notifications, which refill the rows and rearrange the cache.
  std::vector<std::uintptr_t> order;
  std::map<std::uintptr_t, std::vector<int>> handles;
  for (int i = 0; i < lv->count(); ++i) {
    const tbookmark* b = rowBookmark(lv->Rows->getRow(i));
    if (b == nullptr) continue;
    std::vector<int>& of = handles[b->tab->bufferid];
    if (of.empty()) order.push_back(b->tab->bufferid);
    of.push_back(b->handle);
  }
  const std::uintptr_t backBuffer = current.bufferid;
  const std::intptr_t backIndex = current.index;
  const std::intptr_t backView = current.view;
  for (std::uintptr_t id : order) {
    ptab tab = findTab(id);
    if (tab == nullptr) continue;
    if (id != current.bufferid) {
      const int index = tab->getIndex();
      // A hidden view cannot be activated: the host would activate a document of the shown
      // view in its place.
      if (index < 0 || !pluginPlatform().windowVisible(editorOfView(tab->view))) continue;
      switching = true;
      host::send(hostHandles.host, host::NPPM_ACTIVATEDOC, static_cast<host::WParam>(tab->view),
                 index);
      switching = false;
      if (current.bufferid != id) continue;
    }
    // The deletions are collected once, when all of this document's are done.
    switching = true;
    for (int handle : handles[id]) {
      const host::LResult line = host::send(current.editor, host::SCI_MARKERLINEFROMHANDLE,
                                            static_cast<host::WParam>(handle), 0);
      if (line >= 0) {
        host::send(current.editor, host::SCI_MARKERDELETE, static_cast<host::WParam>(line),
                   host::kBookmarkMarker);
      }
    }
    switching = false;
    Tab2Bookmarks();
  }
  if (backBuffer != current.bufferid) {
    switching = true;
    host::send(hostHandles.host, host::NPPM_ACTIVATEDOC, static_cast<host::WParam>(backView),
               backIndex);
    switching = false;
  }
  Bookmarks2Panel(false);
}
