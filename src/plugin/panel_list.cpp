// The panel's list: its columns, the rows built from the collected tabs, and the way from a row
// back to its bookmark and into the editor.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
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
  ttab* tab = findTab(ref->bufferid);
  if (tab == nullptr) return nullptr;
  if (holds(*tab, ref->bookmark) && ref->bookmark->handle == ref->handle) return ref->bookmark;
  // The tab was collected again since the fill: the bookmark may have moved in its vector.
  for (tbookmark& b : tab->bookmarks) {
    if (b.handle == ref->handle) return &b;
  }
  return nullptr;
}

void tpanel::Bookmarks2Panel(bool /*forceShow*/) {
  if (!(settings.EnablePanel || settings.Autohide) || scanning) return;

  // The selection stays on its bookmarks when they are listed again, so that moving to the
  // next bookmark continues from where the user was: in the order they were selected, the last
  // one focused.
  std::map<std::pair<std::uintptr_t, int>, std::size_t> picked;  // to its place in the order
  for (const tRow* r : lv->selectedRows) {
    if (tbookmark* b = rowBookmark(r))
      picked.emplace(std::pair(b->tab->bufferid, b->handle), picked.size());
  }
  std::vector<tRow*> reselect(picked.size(), nullptr);

  // The rows the scope shows, in fill order, and whether the rows of the last fill stand for
  // the same bookmarks in the same places: then only cells that changed are written (after a
  // typing pause, a few of many thousands).
  struct Listed {
    ttab* tab;
    tbookmark* b;
  };
  std::vector<Listed> listed;
  forEachListedTab([&](ttab& tab) {
    for (tbookmark& b : tab.bookmarks)
      listed.push_back({&tab, &b});
  });
  bool inPlace =
      listed.size() == rowRefs.size() && lv->orignRows.count() == static_cast<int>(listed.size());
  for (std::size_t i = 0; inPlace && i < listed.size(); ++i) {
    inPlace = rowRefs[i].bufferid == listed[i].tab->bufferid &&
              rowRefs[i].handle == listed[i].b->handle &&
              lv->orignRows.getRow(static_cast<int>(i))->data == &rowRefs[i];
  }

  lv->beginDataUpdate();
  if (inPlace) {
    const ttab* namedTab = nullptr;
    std::uint64_t names = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const auto& [tab, b] = listed[i];
      if (tab != namedTab) {
        namedTab = tab;
        names = namesHash(*tab);
      }
      tRowRef now{b,  tab->bufferid, b->handle, b->line, hashOf(b->text), noteHash(*b), names,
                  {}, false};
      tRowRef& was = rowRefs[i];
      writeCells(*lv->orignRows.getRow(static_cast<int>(i)), *b, *tab, was, now);
      if (now.text == was.text && now.note == was.note && now.names == was.names) {
        now.key = std::move(was.key);
        now.keyed = was.keyed;
      } else {
        filterOutdated();
      }
      was = std::move(now);
    }
  } else {
    lv->clear();
    rowRefs.clear();
    filterOutdated();
    rowRefs.reserve(listed.size());  // the rows point into it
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
      row->setCount(pcCount);
      row->getColumn(pcText).setTxt(b->text);
      if (b->note != nullptr) row->getColumn(pcNote).setTxt(b->note->caption);
      row->getColumn(pcLine).setTxt(std::to_wstring(b->line));
      row->getColumn(pcFilename).setTxt(tab->filename);
      row->getColumn(pcFullfilename).setTxt(tab->fullFilename);
      if (!picked.empty()) {
        const auto it = picked.find(std::pair(tab->bufferid, b->handle));
        if (it != picked.end()) reselect[it->second] = row;
      }
    }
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

  if (!picked.empty() &&
      std::any_of(reselect.begin(), reselect.end(), [](const tRow* r) { return r != nullptr; })) {
    lastInput = 5;
    std::unordered_map<const tRow*, int> shownAt;
    for (int i = 0; i < lv->count(); ++i)
      shownAt.emplace(lv->Rows->getRow(i), i);
    tRow* last = nullptr;
    for (tRow* row : reselect) {
      const auto at = row != nullptr ? shownAt.find(row) : shownAt.end();
      if (at == shownAt.end()) continue;  // not listed again, or hidden by the filter
      lv->Rows->select(at->second, true, false);
      last = row;
    }
    if (last != nullptr) lv->Rows->focus(shownAt[last]);
  }
  filterChanged();
  showCountInCaption();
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
