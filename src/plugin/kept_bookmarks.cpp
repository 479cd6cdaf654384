// Keeping the collected bookmarks of each file, and putting them back when it is opened again.
#include "plugin/kept_bookmarks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/settings.h"
#include "support/file_io.h"
#include "support/text.h"

namespace {

constexpr host::LParam kBookmarkBit = host::LParam{1} << host::kBookmarkMarker;

// A line's text, trimmed, as the collection reads it.
std::wstring lineText(host::Window editor, int line) {
  const host::LResult length = host::send(editor, host::SCI_LINELENGTH, line - 1, 0);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  host::send(editor, host::SCI_GETLINE, line - 1, reinterpret_cast<host::LParam>(bytes.data()));
  return text::trim(std::wstring_view(text::fromUtf8(bytes)));
}

}  // namespace

std::vector<int> placeBookmarks(host::Window editor, const std::wstring& path,
                                const std::vector<tKeptBookmark>& bookmarks, int searchLines,
                                bool& notesMoved, bool sessionMarks) {
  notesMoved = false;
  const int lineCount = static_cast<int>(host::send(editor, host::SCI_GETLINECOUNT, 0, 0));
  // Each line is read once, however many bookmarks look at it.
  std::unordered_map<int, std::wstring> texts;
  auto textOf = [&](int line) -> std::wstring {
    auto it = texts.find(line);
    if (it == texts.end()) it = texts.emplace(line, lineText(editor, line)).first;
    return it->second;
  };
  const std::wstring key = pathKey(path);
  std::vector<int> handles;
  handles.reserve(bookmarks.size());
  // Lines that hold a bookmark put back, and the kept lines of the bookmarks still to come.
  std::unordered_set<int> placed;
  std::unordered_multiset<int> keptLinesLeft;
  if (sessionMarks) {
    for (const tKeptBookmark& k : bookmarks)
      keptLinesLeft.insert(k.line);
  }
  for (const tKeptBookmark& k : bookmarks) {
    if (sessionMarks) keptLinesLeft.erase(keptLinesLeft.find(k.line));
    const std::optional<int> line = placeKeptBookmark(lineCount, textOf, k, searchLines);
    if (!line) {
      handles.push_back(0);
      continue;
    }
    const host::LParam at = *line - 1;
    // The session's mark on the kept line is this bookmark's, saved before the file changed.
    if (sessionMarks && *line != k.line && k.line >= 1 && k.line <= lineCount &&
        placed.count(k.line) == 0 && keptLinesLeft.count(k.line) == 0 &&
        (host::send(editor, host::SCI_MARKERGET, k.line - 1, 0) & kBookmarkBit) != 0) {
      host::send(editor, host::SCI_MARKERDELETE, k.line - 1, host::kBookmarkMarker);
    }
    placed.insert(*line);
    // The editor's session restore may have marked the line already.
    host::LResult handle = -1;
    if ((host::send(editor, host::SCI_MARKERGET, at, 0) & kBookmarkBit) != 0) {
      for (host::LParam slot = 0; handle < 0; ++slot) {
        const host::LResult number = host::send(editor, host::SCI_MARKERNUMBERFROMLINE, at, slot);
        if (number < 0) break;
        if (number == host::kBookmarkMarker)
          handle = host::send(editor, host::SCI_MARKERHANDLEFROMLINE, at, slot);
      }
    } else {
      handle = host::send(editor, host::SCI_MARKERADD, at, host::kBookmarkMarker);
    }
    handles.push_back(handle > 0 ? static_cast<int>(handle) : 0);
    if (k.note.empty() || *line == k.line) continue;
    for (auto& note : notes) {
      if (note->BufferID == 0 && note->line == k.line && note->caption == k.note &&
          pathKey(note->fullfilename) == key) {
        note->line = *line;
        notesMoved = true;
        break;
      }
    }
  }
  return handles;
}

tKeptBookmarks::tKeptBookmarks(std::wstring path,
                               std::function<void(const std::wstring&)> onWriteFailure)
    : path_(std::move(path)), onWriteFailure_(std::move(onWriteFailure)) {
  if (!path_.empty() && !store_.load(path_, &loadError_, &fileBytes_) && loadError_.empty())
    loadError_ = L"it could not be read";
  writeTimer_ = pluginPlatform().createTimer([this] {
    writeTimer_->Stop();
    std::wstring why;
    if (!flush(&why) && onWriteFailure_) onWriteFailure_(why);
  });
}

void tKeptBookmarks::storeChanged() {
  dirty_ = true;
  scheduleWrite();
}

void tKeptBookmarks::put(const std::wstring& path, std::vector<tKeptBookmark> bookmarks) {
  if (!store_.put(path, std::move(bookmarks))) return;
  if (std::find(changedPaths_.begin(), changedPaths_.end(), path) == changedPaths_.end())
    changedPaths_.push_back(path);
  storeChanged();
}

bool tKeptBookmarks::takeInOtherWrites(std::wstring* why) {
  std::string now;
  if (fileio::pathExists(path_)) {
    std::error_code error;
    const auto size = std::filesystem::file_size(fileio::toFsPath(path_), error);
    if (error || size > tKeptStore::kMaxFileBytes) {
      if (why) *why = L"another editor changed it into a file too large to read";
      return false;
    }
    std::optional<std::string> bytes = fileio::readFile(path_);
    if (!bytes) {
      if (why) *why = L"it could not be read again before writing";
      return false;
    }
    now = std::move(*bytes);
  }
  // Unchanged, or removed: what this editor keeps is all there is.
  if (now == fileBytes_ || now.empty()) return true;
  std::wstring reason;
  std::optional<tKeptStore> theirs = tKeptStore::parse(now, &reason);
  if (!theirs) {
    if (why) *why = L"another editor changed it into something that cannot be read: " + reason;
    return false;
  }
  for (const std::wstring& path : changedPaths_) {
    const tKeptFile* mine = store_.find(path);
    theirs->put(mine != nullptr ? mine->path : path,
                mine != nullptr ? mine->bookmarks : std::vector<tKeptBookmark>{});
  }
  store_ = std::move(*theirs);
  fileBytes_ = std::move(now);
  return true;
}

void tKeptBookmarks::scheduleWrite() {
  if (path_.empty() || store_.loadFailed()) return;
  if (writeTimer_->Enabled()) writeTimer_->Stop();
  writeTimer_->Start(kWriteDelayMs);
}

void tKeptBookmarks::changed(const ttab& tab) {
  if (!settings.KeepBookmarks || tab.bufferid == 0) return;
  if (std::find(changedBuffers_.begin(), changedBuffers_.end(), tab.bufferid) ==
      changedBuffers_.end())
    changedBuffers_.push_back(tab.bufferid);
  scheduleWrite();
}

void tKeptBookmarks::keep(const ttab& tab) {
  if (!settings.KeepBookmarks || !isWholeWindowsPath(tab.fullFilename)) return;
  std::vector<tKeptBookmark> kept;
  kept.reserve(tab.bookmarks.size());
  for (const tbookmark& b : tab.bookmarks) {
    kept.push_back({b.line, tKeptStore::anchorOf(b.text),
                    b.note != nullptr ? b.note->caption : std::wstring()});
  }
  put(tab.fullFilename, std::move(kept));
}

void tKeptBookmarks::keepAll() {
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab) changed(*tab);
    }
  }
}

void tKeptBookmarks::forget(const std::wstring& path) {
  put(path, {});
}

void tKeptBookmarks::restore(const std::wstring& path,
                             const std::vector<tKeptBookmark>& bookmarks) {
  if (!settings.KeepBookmarks || !isWholeWindowsPath(path)) return;
  const tKeptFile* file = store_.find(path);
  std::vector<tKeptBookmark> merged = file ? file->bookmarks : std::vector<tKeptBookmark>{};
  for (const tKeptBookmark& b : bookmarks) {
    const bool taken = std::any_of(merged.begin(), merged.end(),
                                   [&](const tKeptBookmark& m) { return m.line == b.line; });
    if (!taken) merged.push_back(b);
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](const tKeptBookmark& a, const tKeptBookmark& b) { return a.line < b.line; });
  put(file ? file->path : path, std::move(merged));
}

void tKeptBookmarks::removeLines(const std::wstring& path, const std::vector<int>& lines) {
  const tKeptFile* file = store_.find(path);
  if (file == nullptr) return;
  std::vector<tKeptBookmark> left;
  for (const tKeptBookmark& b : file->bookmarks) {
    if (std::find(lines.begin(), lines.end(), b.line) == lines.end()) left.push_back(b);
  }
  put(file->path, std::move(left));
}

int tKeptBookmarks::putBack(const ttab& tab, host::Window editor, bool& notesMoved) {
  notesMoved = false;
  if (!settings.KeepBookmarks || tab.fullFilename.empty()) return 0;
  const tKeptFile* file = store_.find(tab.fullFilename);
  if (file == nullptr) return 0;
  // The markers added notify the panel, which might keep this file's bookmarks meanwhile.
  const std::vector<tKeptBookmark> kept = file->bookmarks;
  const std::vector<int> handles =
      placeBookmarks(editor, tab.fullFilename, kept, kSearchLines, notesMoved, true);
  return static_cast<int>(std::count_if(handles.begin(), handles.end(), [](int h) { return h; }));
}

bool tKeptBookmarks::flush(std::wstring* why) {
  // A record not read since its reports were lost keeps what was kept of it for now, and is
  // kept once it is read again: that reading may well find nothing more to change.
  std::vector<std::uintptr_t> unread;
  for (const std::uintptr_t id : changedBuffers_) {
    ptab tab = findTab(id);
    if (tab == nullptr) continue;
    if (!tab->rereadAll && tab->keptPlaced) {
      keep(*tab);
    } else {
      unread.push_back(id);
    }
  }
  changedBuffers_ = std::move(unread);
  // What was kept while they were on is written also once they are off.
  if (!dirty_ || path_.empty()) return true;
  if (writeTimer_->Enabled()) writeTimer_->Stop();
  if (store_.loadFailed()) return store_.save(path_, why);  // refused: never written over
  if (!takeInOtherWrites(why) || !store_.save(path_, why, &fileBytes_)) return false;
  changedPaths_.clear();
  dirty_ = false;
  return true;
}
