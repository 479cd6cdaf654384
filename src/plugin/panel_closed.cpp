// The kept bookmarks of files that are not open, listed after the open documents' rows while
// the scope is all tabs and "Closed files" is on: greyed, with their notes; a click opens the
// file and jumps to the bookmark, a deletion removes the kept bookmark, and a file that is no
// longer there says so in its name.
#include <algorithm>
#include <unordered_set>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/menu_item.h"

namespace {

constexpr const wchar_t* kClosedFiles = L"Closed files";

std::wstring fileNameOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Halfway between two RGB colours.
TColor between(TColor a, TColor b) {
  auto mix = [&](int shift) { return (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2; };
  return static_cast<TColor>(mix(0) | (mix(8) << 8) | (mix(16) << 16));
}

}  // namespace

bool tpanel::closedFilesListed() const {
  return settings.Tabs == 2 && settings.ClosedFiles && settings.KeepBookmarks;
}

std::vector<tpanel::tClosedRow> tpanel::closedRowsToList() {
  closedPaths_.clear();
  std::vector<tClosedRow> rows;
  if (!closedFilesListed()) return rows;
  std::unordered_set<std::wstring> open;
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab && !tab->fullFilename.empty()) open.insert(pathKey(tab->fullFilename));
    }
  }
  for (const tKeptFile& file : kept->store().files()) {
    if (file.bookmarks.empty() || open.count(pathKey(file.path)) != 0) continue;
    const int index = static_cast<int>(closedPaths_.size());
    closedPaths_.push_back(file.path);
    const bool missing = !pluginPlatform().fileExists(file.path);
    for (const tKeptBookmark& b : file.bookmarks)
      rows.push_back({index, &b, missing});
  }
  return rows;
}

void tpanel::addClosedRow(const tClosedRow& closed) {
  const std::wstring& path = closedPaths_[static_cast<std::size_t>(closed.file)];
  tRowRef ref{nullptr, 0, 0, closed.kept->line, 0, 0, 0, {}, false};
  ref.closed = closed.file;
  rowRefs.push_back(std::move(ref));
  tRow* row = lv->orignRows.add();
  row->data = &rowRefs.back();
  row->setCount(pcCount);
  row->getColumn(pcText).setTxt(closed.kept->anchor);
  row->getColumn(pcNote).setTxt(closed.kept->note);
  row->getColumn(pcLine).setTxt(std::to_wstring(closed.kept->line));
  row->getColumn(pcFilename)
      .setTxt(closed.missing ? fileNameOf(path) + L" (missing)" : fileNameOf(path));
  row->getColumn(pcFullfilename).setTxt(path);
}

const tKeptBookmark* tpanel::closedBookmark(const tRow* row, std::wstring* path) const {
  if (row == nullptr || row->data == nullptr) return nullptr;
  const auto* ref = static_cast<const tRowRef*>(row->data);
  if (ref->closed < 0 || static_cast<std::size_t>(ref->closed) >= closedPaths_.size())
    return nullptr;
  const std::wstring& file = closedPaths_[static_cast<std::size_t>(ref->closed)];
  const tKeptFile* kept_ = kept->store().find(file);
  if (kept_ == nullptr) return nullptr;
  for (const tKeptBookmark& b : kept_->bookmarks) {
    if (b.line == ref->line) {
      if (path) *path = kept_->path;
      return &b;
    }
  }
  return nullptr;
}

void tpanel::openClosedRow(const tRow* row) {
  std::wstring path;
  const tKeptBookmark* b = closedBookmark(row, &path);
  if (b == nullptr) return;
  // Opening the file activates it, and its kept bookmarks go back in the collection that
  // follows; the rows are filled again meanwhile, so nothing of the row is read afterwards.
  const tKeptBookmark kept_ = *b;
  if (host::send(hostHandles.host, host::NPPM_DOOPEN, 0,
                 reinterpret_cast<host::LParam>(path.c_str())) == 0) {
    pluginPlatform().showMessage(L"The file could not be opened:\n" + path);
    return;
  }
  if (!updateCurrent()) return;
  UpdatePanel(true, 0);
  ptab tab = findTab(current.bufferid);
  if (tab == nullptr || tab->bookmarks.empty()) return;
  // The bookmark put back for this row: of those with its text, the nearest to its kept line,
  // else the nearest of all.
  const tbookmark* best = nullptr;
  auto distance = [&](const tbookmark& x) { return std::abs(x.line - kept_.line); };
  for (const tbookmark& x : tab->bookmarks) {
    const bool same = tKeptStore::anchorOf(x.text) == kept_.anchor;
    const bool bestSame = best && tKeptStore::anchorOf(best->text) == kept_.anchor;
    if (best == nullptr || (same && !bestSame) ||
        (same == bestSame && distance(x) < distance(*best)))
      best = &x;
  }
  gotoBookmark(*best);
}

void tpanel::describeClosedRows(const std::vector<const tRow*>& rows, tDeletion& deletion) const {
  for (const tRow* row : rows) {
    std::wstring path;
    const tKeptBookmark* b = closedBookmark(row, &path);
    if (b == nullptr) continue;
    auto doc =
        std::find_if(deletion.documents.begin(), deletion.documents.end(),
                     [&](const tDeletedBookmarks& d) { return d.bufferid == 0 && d.path == path; });
    if (doc == deletion.documents.end())
      doc = deletion.documents.insert(deletion.documents.end(), {0, path, {}, {}});
    doc->bookmarks.push_back(*b);
    doc->handles.push_back(0);
  }
}

void tpanel::forgetClosed(const tDeletion& deletion) {
  for (const tDeletedBookmarks& d : deletion.documents) {
    if (d.bufferid != 0) continue;
    std::vector<int> lines;
    for (const tKeptBookmark& b : d.bookmarks)
      lines.push_back(b.line);
    kept->removeLines(d.path, lines);
  }
}

TColor tpanel::rowTextColor(const tRow& row) const {
  const auto* ref = static_cast<const tRowRef*>(row.data);
  if (ref == nullptr || ref->closed < 0) return clDefault;
  const TColor text = lv->shownTextColor();
  const TColor back = lv->shownBackground();
  if (text < 0 || back < 0 || text == clDefault || back == clDefault) return 0x808080;
  return between(text, back);
}

void tpanel::setClosedFiles(bool listed) {
  if (listed == settings.ClosedFiles) return;
  settings.ClosedFiles = listed;
  Bookmarks2Panel(false);
  saveSettings();
}

void tpanel::addClosedFilesItem(TMenuItem& items) {
  int at = -1;
  int filterBox = items.Count();
  for (int i = 0; i < items.Count(); ++i) {
    if (items.Items(i).Caption() == kClosedFiles) at = i;
    if (items.Items(i).Caption() == L"Filter box") filterBox = i;
  }
  if (at < 0) {
    // A toggle like the list's own: its mark flips and the menu stays open.
    auto item = TMenuItem::Create(kClosedFiles);
    item->SetAutoCheck(true);
    item->OnClick = [this](TMenuItem& sender) { setClosedFiles(sender.Checked()); };
    items.Insert(filterBox, item);
    at = filterBox;
  }
  TMenuItem& item = items.Items(at);
  item.SetChecked(settings.ClosedFiles);
  // Closed files are listed with the all-tabs scope, from the kept bookmarks.
  item.SetEnabled(settings.KeepBookmarks && settings.Tabs == 2);
}
