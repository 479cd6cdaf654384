// Keeping the collected bookmarks of each file, and putting them back when it is opened again.
#include "plugin/kept_bookmarks.h"

#include <algorithm>
#include <unordered_map>

#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/settings.h"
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

tKeptBookmarks::tKeptBookmarks(std::wstring path,
                               std::function<void(const std::wstring&)> onWriteFailure)
    : path_(std::move(path)), onWriteFailure_(std::move(onWriteFailure)) {
  if (!path_.empty() && !store_.load(path_, &loadError_) && loadError_.empty())
    loadError_ = L"it could not be read";
  writeTimer_ = pluginPlatform().createTimer([this] {
    writeTimer_->Stop();
    std::wstring why;
    if (!flush(&why) && onWriteFailure_) onWriteFailure_(why);
  });
}

void tKeptBookmarks::changed() {
  dirty_ = true;
  if (path_.empty() || store_.loadFailed()) return;
  if (writeTimer_->Enabled()) writeTimer_->Stop();
  writeTimer_->Start(kWriteDelayMs);
}

void tKeptBookmarks::keep(const ttab& tab) {
  if (!settings.KeepBookmarks || !isWholeWindowsPath(tab.fullFilename)) return;
  std::vector<tKeptBookmark> kept;
  kept.reserve(tab.bookmarks.size());
  for (const tbookmark& b : tab.bookmarks) {
    kept.push_back({b.line, tKeptStore::anchorOf(b.text),
                    b.note != nullptr ? b.note->caption : std::wstring()});
  }
  if (store_.put(tab.fullFilename, std::move(kept))) changed();
}

void tKeptBookmarks::keepAll() {
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab && !tab->rereadAll) keep(*tab);
    }
  }
}

int tKeptBookmarks::putBack(const ttab& tab, host::Window editor, bool& notesMoved) {
  notesMoved = false;
  if (!settings.KeepBookmarks || tab.fullFilename.empty()) return 0;
  const tKeptFile* file = store_.find(tab.fullFilename);
  if (file == nullptr) return 0;
  const int lineCount = static_cast<int>(host::send(editor, host::SCI_GETLINECOUNT, 0, 0));
  // Each line is read once, however many kept bookmarks look at it.
  std::unordered_map<int, std::wstring> texts;
  auto textOf = [&](int line) -> std::wstring {
    auto it = texts.find(line);
    if (it == texts.end()) it = texts.emplace(line, lineText(editor, line)).first;
    return it->second;
  };
  // The markers added notify the panel, which might keep this file's bookmarks meanwhile.
  const std::vector<tKeptBookmark> kept = file->bookmarks;
  const std::wstring key = pathKey(tab.fullFilename);
  int added = 0;
  for (const tKeptBookmark& k : kept) {
    const std::optional<int> line = placeKeptBookmark(lineCount, textOf, k, kSearchLines);
    if (!line) continue;
    // The editor's session restore may have marked the line already.
    const host::LResult mask = host::send(editor, host::SCI_MARKERGET, *line - 1, 0);
    if ((mask & kBookmarkBit) == 0) {
      if (host::send(editor, host::SCI_MARKERADD, *line - 1, host::kBookmarkMarker) >= 0) ++added;
    }
    if (k.note.empty() || *line == k.line) continue;
    // The note stored with the kept line follows its bookmark, so that it binds there.
    for (auto& note : notes) {
      if (note->BufferID == 0 && note->line == k.line && note->caption == k.note &&
          pathKey(note->fullfilename) == key) {
        note->line = *line;
        notesMoved = true;
        break;
      }
    }
  }
  return added;
}

bool tKeptBookmarks::flush(std::wstring* why) {
  if (!dirty_ || path_.empty() || !settings.KeepBookmarks) return true;
  if (writeTimer_->Enabled()) writeTimer_->Stop();
  if (!store_.save(path_, why)) return false;
  dirty_ = false;
  return true;
}
