// Settings file, refresh timer and collection of the panel.
#include "plugin/panel.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/file_io.h"
#include "support/text.h"

tpanel* panel = nullptr;

namespace {

// How soon a refresh held by a modal loop tries again.
constexpr unsigned kHeldRefreshMs = 50;

constexpr host::LParam kBookmarkMask = host::LParam{1} << host::kBookmarkMarker;

// A line carries a marker once for every time one was added to it, and lines joined onto it
// bring theirs, so there is no small limit; no editing session piles this many markers onto
// one line, and the bound keeps an editor that answers nonsense from holding the host.
constexpr host::LParam kMaxLineMarkers = 4096;

bool isAbsolutePath(const std::wstring& path) {
  return !path.empty() && fileio::toFsPath(path).is_absolute();
}

std::wstring afterLastSeparator(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The names of a document; the full path asked by buffer, so that it may be of any length. Only
// the current document's names can also be asked of the host directly.
void readNames(ttab& tab, bool isCurrent) {
  tab.fullFilename = fullPathOfBuffer(tab.bufferid);
  if (tab.fullFilename.empty() && isCurrent) tab.fullFilename = currentFullPath();
  tab.filename = isCurrent ? currentFileName() : std::wstring();
  if (tab.filename.empty()) tab.filename = afterLastSeparator(tab.fullFilename);
}

// A line's text as a bookmark shows it: decoded as UTF-8 and trimmed. `bytes` is the buffer.
std::wstring readLineText(host::Window editor, host::LResult line, std::string& bytes) {
  const host::LResult length = host::send(editor, host::SCI_LINELENGTH, line, 0);
  bytes.assign(static_cast<std::size_t>(std::max<host::LResult>(length, 0)), '\0');
  if (!bytes.empty()) {
    host::send(editor, host::SCI_GETLINE, line, reinterpret_cast<host::LParam>(bytes.data()));
  }
  return text::trim(std::wstring_view(text::fromUtf8(bytes)));
}

int lineOf(const tbookmark& b) {
  return b.line;
}
int lineOf(int line) {
  return line;
}

std::size_t cachedEntries() {
  return viewTabs[0].size() + viewTabs[1].size();
}

}  // namespace

tpanel::tpanel() : tpanel(nullptr) {}

tpanel::tpanel(std::unique_ptr<TListViewZarn> list)
    : lv(list ? std::move(list) : std::make_unique<TListViewZarn>()) {
  // The column defaults are taken when the list's window exists, before its profile applies.
  setUpList(*lv);
  lv->OnBeforeEdit = [this](TListViewZarn& sender, int row, int column, bool& allowEdit) {
    lvBeforeEdit(sender, row, column, allowEdit);
  };
  lv->OnEdit = [this](TListViewZarn& sender, int row, int column, std::wstring& value,
                      bool& editEnd, std::wstring& showMessage) {
    lvEdit(sender, row, column, value, editEnd, showMessage);
  };
  configDir = getPluginsConfigDir();
  // A relative directory would put the file wherever the current directory happens to be.
  if (!isAbsolutePath(configDir)) configDir.clear();
  if (!configDir.empty()) iniPath = fileio::joinPath(configDir, kIniFileName);
  ini = std::make_unique<TMemIniFile>(
      iniPath, [](std::string_view bytes) { return pluginPlatform().fromAnsi(bytes); });
  readSettings(*ini);
  keepingBookmarks = settings.KeepBookmarks;
  readNotes(*ini);
  iniBaseline.remember();
  Timer1 = pluginPlatform().createTimer([this] { Timer1Timer(); });
  kept = std::make_unique<tKeptBookmarks>(
      configDir.empty() ? std::wstring() : fileio::joinPath(configDir, tKeptBookmarks::kFileName),
      [this](const std::wstring& why) { reportKeptFailure(L"saved to", why); });
  Timer2 = pluginPlatform().createTimer([this] { SoonTimer(); });
}

void tpanel::FormCreate() {
  if (ini->LoadFailed()) {
    // Writing now would replace the settings and notes that could not be read.
    writeFailureReported = true;
    const std::wstring& why = ini->LoadError();
    pluginPlatform().showMessage(L"The settings could not be read from\n" + iniPath +
                                 (why.empty() ? L"" : L"\n(" + why + L")") +
                                 L"\nChanges will not be saved until the editor is restarted.");
  }
  if (settings.KeepBookmarks && !kept->loadError().empty()) {
    reportKeptFailure(L"read from", kept->loadError());
  }
  ApplySettings();
  applyHostLook();
}

void tpanel::reportKeptFailure(const std::wstring& what, const std::wstring& why) {
  if (keptFailureReported) return;
  keptFailureReported = true;
  pluginPlatform().showMessage(L"The kept bookmarks could not be " + what + L"\n" + kept->path() +
                               L"\n(" + why + L").");
}

void tpanel::saveKept() {
  // The documents' last changes may not be collected yet: the current one is collected, the
  // others with changes waiting through the private editor.
  if (settings.KeepBookmarks) {
    if (currentIsActive()) Tab2Bookmarks();
    std::vector<std::uintptr_t> waiting;
    for (const auto& tabs : viewTabs) {
      for (const auto& tab : tabs) {
        if (tab && tab->bufferid != current.bufferid) waiting.push_back(tab->bufferid);
      }
    }
    for (const std::uintptr_t id : waiting) {
      if (collectLeft(id)) {
        if (ptab tab = findTab(id)) kept->changed(*tab);
      }
    }
  }
  std::wstring why;
  if (!kept->flush(&why)) reportKeptFailure(L"saved to", why);
}

void tpanel::markersClearedUnseen(ttab& tab) {
  if (!settings.KeepBookmarks || !tab.keptPlaced) return;
  kept->keep(tab);
  // Their markers are gone: the notes bind again by line to the bookmarks put back.
  tab.releaseNotes();
  tab.keptPlaced = false;
  tab.markersChanged(-1);
}

void tpanel::keepClosing(std::uintptr_t bufferId) {
  if (!settings.KeepBookmarks) return;
  // The document's last changes may not be collected yet: the current one is collected, another
  // one through the private editor.
  if (currentIsActive() && bufferId == current.bufferid) {
    Tab2Bookmarks();
  } else {
    collectLeft(bufferId);
  }
  if (ptab tab = findTab(bufferId); tab != nullptr && tab->keptPlaced && !tab->rereadAll) {
    kept->keep(*tab);
  }
}

tpanel::~tpanel() = default;

bool tpanel::saveSettings() {
  if (iniPath.empty()) return reportNoConfigDir();
  if (ini->LoadFailed()) return false;
  std::wstring why;
  const std::size_t merged = iniBaseline.notesMerged;
  const bool written = writeSettings(*ini, &why, &iniBaseline);
  if (iniBaseline.notesMerged != merged) notesArrived();
  return written || reportWriteFailure(why);
}

bool tpanel::saveNotes() {
  if (iniPath.empty()) return reportNoConfigDir();
  if (ini->LoadFailed()) return false;
  orderNotesForFile();
  // The kept bookmarks carry their notes too.
  kept->keepAll();
  std::wstring why;
  const std::size_t merged = iniBaseline.notesMerged;
  const bool written = writeNotes(*ini, &why, &iniBaseline);
  if (iniBaseline.notesMerged != merged) notesArrived();
  return written || reportWriteFailure(why);
}

void tpanel::notesArrived() {
  // Another instance's notes bind by path and line to the bookmarks of the records that are up
  // to date, and a bookmark whose note it removed shows the next note of its line; a record with
  // changes waiting binds them when it is collected (its lines are not the editor's yet). The rows
  // follow back in the message loop: the caller may hold rows and bookmarks.
  bool any = false;
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (!tab) continue;
      if (changesWaiting(*tab)) {
        tab->notesArrived = true;
      } else {
        tab->assignNotes();
      }
      any = true;
    }
  }
  if (!any) return;
  heldForce_ = true;
  if (!Timer1->Enabled()) Timer1->Start(kHeldRefreshMs);
}

bool tpanel::changesWaiting(const ttab& tab) {
  // Reports waiting, or the signs Mark All left of bookmarks it added without a report.
  return tab.rereadAll || !tab.markerLines.empty() || !tab.markSigns.empty() ||
         tab.editedFrom != ttab::kNotEdited || tab.textFrom != ttab::kNotEdited;
}

bool tpanel::reportWriteFailure(const std::wstring& why) {
  // Once per session: a read-only directory would otherwise bring a message on every change.
  if (!writeFailureReported) {
    writeFailureReported = true;
    pluginPlatform().showMessage(L"The settings could not be saved to\n" + iniPath + L"\n(" + why +
                                 L").");
  }
  return false;
}

bool tpanel::reportNoConfigDir() {
  if (!writeFailureReported) {
    writeFailureReported = true;
    pluginPlatform().showMessage(
        L"The editor did not tell where its plug-in configuration folder is.\nSettings and "
        L"notes are kept only until the editor is closed.");
  }
  return false;
}

void tpanel::readMarkers(host::Window editor, host::LResult line, tbookmark& b) {
  // The line's markers 20 in the line's marker order: the first makes the line a bookmark, the
  // others may carry notes too. An editor that does not know the slot messages answers the
  // same for every slot; a slot that repeats the one before it, handle and all, ends the loop.
  b.handle = 0;
  b.moreHandles.clear();
  bool found = false;
  host::LResult previousNumber = -1;
  host::LResult previousHandle = -1;
  for (host::LParam slot = 0; slot < kMaxLineMarkers; ++slot) {
    const host::LResult number = host::send(editor, host::SCI_MARKERNUMBERFROMLINE, line, slot);
    if (number < 0) break;
    const bool sameNumber = number == previousNumber;
    host::LResult handle = -1;
    if (number == host::kBookmarkMarker || sameNumber) {
      handle = host::send(editor, host::SCI_MARKERHANDLEFROMLINE, line, slot);
      if (handle < 0 || (sameNumber && handle == previousHandle)) break;
      if (number == host::kBookmarkMarker) {
        if (found) {
          b.moreHandles.push_back(static_cast<int>(handle));
        } else {
          b.handle = static_cast<int>(handle);
          found = true;
        }
      }
    }
    previousNumber = number;
    previousHandle = handle;
  }
}

bool tpanel::deleteMarkerLine(host::Window editor, const tMarkerRef& marker) {
  // The recorded line is checked on its own markers: asking the editor for the handle's line
  // makes it search every line, which for many rows costs their number squared.
  host::LResult line = -1;
  if (marker.line >= 0) {
    for (host::LParam slot = 0; slot < kMaxLineMarkers; ++slot) {
      const host::LResult handle =
          host::send(editor, host::SCI_MARKERHANDLEFROMLINE, marker.line, slot);
      if (handle < 0) break;
      if (handle == marker.handle) {
        line = marker.line;
        break;
      }
    }
  }
  if (line < 0) {
    line = host::send(editor, host::SCI_MARKERLINEFROMHANDLE,
                      static_cast<host::WParam>(marker.handle), 0);
  }
  if (line < 0) return false;
  // Lines joined onto this one brought their markers 20: the editor's own toggle deletes until
  // none is left, and so does this.
  for (host::LParam n = 0; n < kMaxLineMarkers; ++n) {
    host::send(editor, host::SCI_MARKERDELETE, static_cast<host::WParam>(line),
               host::kBookmarkMarker);
    if ((host::send(editor, host::SCI_MARKERGET, static_cast<host::WParam>(line), 0) &
         kBookmarkMask) == 0)
      break;
  }
  return true;
}

void tpanel::rehome(std::unique_ptr<ttab> record) {
  // A record found in another tab's slot: the tab bar changed while nobody kept the cache in
  // step. The host says where its document is now; a closed document's record is freed, and
  // its notes unbound, so nothing of it ever passes to another document. Each pass puts one
  // record where it belongs and takes up the one that was there.
  for (std::size_t passes = cachedEntries() + 1; record && passes > 0; --passes) {
    // A clone is looked for first in the view whose cache held the record.
    const host::LResult pos = host::send(hostHandles.host, host::NPPM_GETPOSFROMBUFFERID,
                                         record->bufferid, record->view == 1 ? 1 : 0);
    const std::intptr_t view = pos < 0 ? -1 : pos >> host::kPosViewShift;
    if (view != 0 && view != 1) break;
    const auto index = static_cast<std::size_t>(pos & host::kPosIndexMask);
    tViewTabs& cache = viewTabs[view];
    if (index >= cache.size()) cache.resize(index + 1);
    if (cache[index] && cache[index]->bufferid == current.bufferid) break;
    record->view = static_cast<int>(view);
    std::swap(record, cache[index]);
  }
  if (record) record->releaseNotes();
}

ttab& tpanel::currentTabRecord(bool& slotChanged) {
  return tabRecord(current.bufferid, current.view, static_cast<std::size_t>(current.index),
                   slotChanged);
}

ttab& tpanel::tabRecord(std::uintptr_t bufferid, std::intptr_t v, std::size_t i,
                        bool& slotChanged) {
  tViewTabs& cache = viewTabs[v];
  if (i >= cache.size()) {
    const host::LResult count = host::send(hostHandles.host, host::NPPM_GETNBOPENFILES, 0,
                                           static_cast<host::LParam>(v + 1));
    // The host's count can lag behind the index it reported; the slot must exist either way.
    cache.resize(std::max(static_cast<std::size_t>(std::max<host::LResult>(count, 0)), i + 1));
  }
  slotChanged = false;
  if (cache[i] && cache[i]->bufferid == bufferid) return *cache[i];
  // The slot holds another record: perhaps the tabs moved without `current` following (a move
  // the panel did not hear of). Where the host has the document now decides, or the record
  // put here would push out the one that belongs here.
  if (bufferid == current.bufferid && updateCurrent() &&
      (current.view != v || static_cast<std::size_t>(current.index) != i) &&
      (current.view == 0 || current.view == 1)) {
    return currentTabRecord(slotChanged);
  }
  // The slot is empty or holds another document's record: a record belongs to its buffer, and
  // the document's own record, wherever it was left, comes here.
  std::unique_ptr<ttab> displaced = std::move(cache[i]);
  std::unique_ptr<ttab>* elsewhere = findTabEntry(bufferid);
  slotChanged = displaced != nullptr || elsewhere != nullptr;
  std::unique_ptr<ttab> record = elsewhere ? std::move(*elsewhere) : std::make_unique<ttab>();
  record->bufferid = bufferid;
  record->view = static_cast<int>(v);
  ttab& placed = *record;
  viewTabs[v][i] = std::move(record);
  rehome(std::move(displaced));
  return placed;
}

bool tpanel::Tab2Bookmarks() {
  if (switching || !ready || puttingBack_) return false;
  // Until the host has placed the buffer it reported active, `current` describes another
  // document, whose record must not receive this one's bookmarks.
  if (!currentIsActive() && !updateCurrent()) return false;
  const std::intptr_t v = current.view;
  const std::intptr_t i = current.index;
  if ((v != 0 && v != 1) || i < 0) return false;
  // A clone's tab closed in one view, and the tabs after it in that view moved down: each
  // record goes where the host now has its document, and the rows follow.
  const bool replaced = placesStale;
  if (placesStale) {
    placesStale = false;
    placeAllByHost();
  }

  bool changed = false;
  ttab& tab = currentTabRecord(changed);
  changed = changed || replaced;
  return collect(tab, current.editor, changed, true);
}

bool tpanel::Tab2Bookmarks(ttab& record, host::Window editor) {
  if (!ready || editor == nullptr) return false;
  return collect(record, editor, false, currentIsActive() && record.bufferid == current.bufferid);
}

bool tpanel::readUnshown(std::uintptr_t bufferid, std::intptr_t view, std::intptr_t index) {
  if (!ready || (view != 0 && view != 1) || index < 0) return false;
  const host::Window editor = documents.attach(bufferid);
  if (editor == nullptr) return false;
  bool changed = false;
  ttab& tab = tabRecord(bufferid, view, static_cast<std::size_t>(index), changed);
  collect(tab, editor, changed, false);
  return true;
}

bool tpanel::collectLeft(std::uintptr_t bufferid) {
  if (switching || !ready || bufferid == 0) return false;
  ptab tab = findTab(bufferid);
  if (tab == nullptr || !changesWaiting(*tab)) return false;
  const host::Window editor = documents.attach(bufferid);
  return editor != nullptr && collect(*tab, editor, false, false);
}

bool tpanel::collect(ttab& tab, host::Window editor, bool changed, bool isCurrent) {
  const bool notesExist = !notes.empty();
  const bool textsWereListed = textsAsListed_;
  const bool editsWereOnly = editsOnly_;
  textsAsListed_ = false;
  editsOnly_ = false;
  bool renamed = false;
  if (tab.filename.empty() || tab.fullFilename.empty()) {
    const std::wstring before = tab.fullFilename;
    readNames(tab, isCurrent);
    // Notes bound to the bookmarks take the path the document now has.
    renamed = !tab.bookmarks.empty() && tab.fullFilename != before;
  }

  const bool notesArrived = std::exchange(tab.notesArrived, false);
  if (notesArrived) tab.rereadAll = true;
  bool keptNotesMoved = false;
  if (!tab.keptPlaced) {
    // The document was opened (or its markers were cleared) since the file's bookmarks were
    // last kept: they go back before the markers are read, and all of them are read then (a
    // document no view shows reports no marker added).
    tab.keptPlaced = true;
    puttingBack_ = true;
    if (kept->putBack(tab, editor, keptNotesMoved) > 0) tab.markersChanged(-1);
    puttingBack_ = false;
  }
  std::string bytes;
  if (!tab.markSigns.empty()) {
    std::vector<std::size_t> signs = std::move(tab.markSigns);
    tab.markSigns.clear();
    if (!changed && !renamed && !tab.rereadAll && tab.editedFrom == ttab::kNotEdited) {
      if (tab.textFrom != ttab::kNotEdited) {
        tab.rereadAll = true;  // typing since moved the marked positions
      } else {
        checkMarkSigns(editor, tab, signs);
      }
    }
  }
  const std::size_t textFrom = tab.textFrom;
  const std::size_t textTo = tab.textTo;
  tab.textFrom = ttab::kNotEdited;
  tab.textTo = 0;
  if (!changed && !renamed && !tab.rereadAll && tab.editedFrom == ttab::kNotEdited &&
      tab.markerLines.empty()) {
    // Since the last collection text was only typed or removed within lines, and no marker
    // changed: every bookmark is where it was, and only those on the edited lines can read
    // differently. Typing into a long list of bookmarks costs the lines typed into.
    if (textFrom == ttab::kNotEdited) {
      // Nothing happened since: the rows stand as filled.
      textsAsListed_ = textsWereListed;
      editsOnly_ = editsWereOnly;
      return false;
    }
    const host::LResult first = host::send(editor, host::SCI_LINEFROMPOSITION, textFrom, 0);
    const host::LResult last = host::send(editor, host::SCI_LINEFROMPOSITION, textTo, 0);
    bool retexted = false;
    auto b = std::lower_bound(tab.bookmarks.begin(), tab.bookmarks.end(), first + 1,
                              [](const tbookmark& bm, host::LResult l) { return bm.line < l; });
    for (; b != tab.bookmarks.end() && b->line <= last + 1; ++b) {
      std::wstring lineText = readLineText(editor, b->line - 1, bytes);
      if (lineText == b->text) continue;
      b->text = std::move(lineText);
      retexted = true;
    }
    if (retexted) {
      // The kept bookmarks find their lines again by these texts.
      kept->changed(tab);
    } else {
      textsAsListed_ = textsWereListed;
      editsOnly_ = editsWereOnly;
    }
    return retexted;
  }
  if (!changed && !renamed && !tab.rereadAll && tab.editedFrom == ttab::kNotEdited &&
      textFrom == ttab::kNotEdited && tab.markerLines.size() <= ttab::kMaxMarkerLinesAlone) {
    // Only markers changed, on the lines the editor named, and no line moved since: each of
    // those lines is read alone, and its bookmark is added, kept or removed in place. A toggle
    // costs the messages of its line, however many bookmarks the document has.
    std::vector<int> edited;
    bool relinked = false;
    changed = collectMarkerLines(tab, editor, edited, relinked);
    textsAsListed_ = textsWereListed;
    editsOnly_ = editsWereOnly && !relinked;
    if (editsOnly_) {
      for (const int line : edited)
        rowEdits_.emplace_back(tab.bufferid, line);
    }
    if (notesExist && changed) {
      const bool linesMoved = tab.assignNotes();
      if (orderNotesForFile() || linesMoved) saveNotes();
    }
    if (changed) kept->changed(tab);
    return changed;
  }
  // The lines whose markers may have changed since the last collection: those the marker
  // notifications named, and every line from the first one that edits added or removed (they
  // move markers and join the markers of removed lines onto the line that stays). A bookmark
  // elsewhere whose line and text are unchanged keeps its markers without asking.
  host::LResult rereadFrom = std::numeric_limits<host::LResult>::max();
  if (tab.rereadAll) {
    rereadFrom = 0;
  } else if (tab.editedFrom != ttab::kNotEdited) {
    // From the line before: text typed between a CR and its LF at the very position of an
    // earlier join makes that position begin the next line, while the joined markers stay on
    // the line of the CR.
    rereadFrom = std::max<host::LResult>(
        0, host::send(editor, host::SCI_LINEFROMPOSITION, tab.editedFrom, 0) - 1);
  }
  std::vector<int> markerLines = std::move(tab.markerLines);
  std::sort(markerLines.begin(), markerLines.end());
  tab.markerLines.clear();
  tab.rereadAll = false;
  tab.editedFrom = ttab::kNotEdited;

  std::size_t k = 0;
  host::LResult line = 0;
  bool relinked = false;
  for (;;) {
    const host::LResult from = line;
    line = host::send(editor, host::SCI_MARKERNEXT, static_cast<host::WParam>(line), kBookmarkMask);
    // A window that is no editor answers 0 to everything: a line before the one asked from
    // would start the walk over and over.
    if (line < from) break;
    if (k >= tab.bookmarks.size()) {
      tab.bookmarks.resize(k + 1);
      changed = true;
    }
    std::wstring lineText = readLineText(editor, line, bytes);
    tbookmark& b = tab.bookmarks[k];
    const int lineNumber = static_cast<int>(line) + 1;
    if (b.line != lineNumber || b.text != lineText) {
      changed = true;
      readMarkers(editor, line, b);
      b.text = std::move(lineText);
      b.line = lineNumber;
      b.tab = &tab;
      b.note = nullptr;
    } else if (line >= rereadFrom ||
               std::binary_search(markerLines.begin(), markerLines.end(), line)) {
      const int handleBefore = b.handle;
      const std::vector<int> moreBefore = b.moreHandles;
      readMarkers(editor, line, b);
      if (b.handle != handleBefore || b.moreHandles != moreBefore) relinked = true;
    }
    ++line;
    ++k;
  }
  if (tab.bookmarks.size() > k) {
    tab.bookmarks.resize(k);
    changed = true;
  }
  changed = changed || relinked || renamed;
  // A note takes its marker's line when its document is left with edits not collected
  // (flushNotes), while the record keeps the lines of its last collection. When the lines come
  // back to the record's (an edit reported only as a global modification, undone lines), the
  // record reads as unchanged, yet the note's line is not its bookmark's: it is bound again.
  bool notesAstray = false;
  if (notesExist && !changed) {
    notesAstray = std::any_of(tab.bookmarks.begin(), tab.bookmarks.end(), [](const tbookmark& b) {
      return b.note != nullptr && b.note->line != b.line;
    });
  }
  if (notesExist && (changed || notesAstray || notesArrived)) {
    // The order of the notes in the file decides which note a line shows after a restart.
    const bool linesMoved = tab.assignNotes();
    if (orderNotesForFile() || linesMoved || keptNotesMoved) saveNotes();
  }
  if (changed) kept->changed(tab);
  return changed;
}

bool tpanel::collectMarkerLines(ttab& tab, host::Window editor, std::vector<int>& edited,
                                bool& relinked) {
  std::vector<int> lines = std::move(tab.markerLines);
  tab.markerLines.clear();
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  bool changed = false;
  std::string bytes;
  for (const int line : lines) {
    // Whether the line is a bookmark, as the walk over every marker line would find it.
    const bool marked = host::send(editor, host::SCI_MARKERNEXT, static_cast<host::WParam>(line),
                                   kBookmarkMask) == line;
    tbookmark found;
    if (marked) readMarkers(editor, line, found);
    auto b = std::lower_bound(tab.bookmarks.begin(), tab.bookmarks.end(), line + 1,
                              [](const tbookmark& bm, int l) { return bm.line < l; });
    const bool listed = b != tab.bookmarks.end() && b->line == line + 1;
    if (marked && listed) {
      if (b->handle == found.handle && b->moreHandles == found.moreHandles) continue;
      b->handle = found.handle;
      b->moreHandles = std::move(found.moreHandles);
      relinked = true;
    } else if (marked) {
      found.text = readLineText(editor, line, bytes);
      found.line = line + 1;
      found.tab = &tab;
      tab.bookmarks.insert(b, std::move(found));
      edited.push_back(line + 1);
    } else if (listed) {
      tab.bookmarks.erase(b);
      edited.push_back(line + 1);
    } else {
      continue;
    }
    changed = true;
  }
  return changed;
}

void tpanel::checkMarkSigns(host::Window editor, ttab& tab, std::vector<std::size_t>& signs) {
  // An indicator changed at each position: Mark All with "Bookmark line" may have put a
  // bookmark on its line without a marker report. Two messages per marked line tell whether the
  // editor's bookmark there is one the record knows; only lines that differ are read again.
  // Highlighting that bookmarks nothing costs those messages and no reading of the document.
  std::sort(signs.begin(), signs.end());
  signs.erase(std::unique(signs.begin(), signs.end()), signs.end());
  host::LResult lastLine = -1;
  for (const std::size_t position : signs) {
    const host::LResult line = host::send(editor, host::SCI_LINEFROMPOSITION, position, 0);
    if (line < 0 || line == lastLine) continue;
    lastLine = line;
    const bool marked =
        (host::send(editor, host::SCI_MARKERGET, static_cast<host::WParam>(line), 0) &
         kBookmarkMask) != 0;
    const bool known =
        std::binary_search(tab.bookmarks.begin(), tab.bookmarks.end(), static_cast<int>(line) + 1,
                           [](const auto& a, const auto& b) { return lineOf(a) < lineOf(b); });
    if (marked != known) tab.markersChanged(static_cast<int>(line));
  }
}

void tpanel::bufferRenamed(std::uintptr_t bufferId) {
  followPath(bufferId);
}

bool tpanel::followPath(std::uintptr_t bufferId) {
  ptab tab = findTab(bufferId);
  if (tab == nullptr) return false;
  const std::wstring path = fullPathOfBuffer(bufferId);
  if (path.empty() || path == tab->fullFilename) return false;
  tab->fullFilename = path;
  tab->filename = afterLastSeparator(path);
  // The file at the new path is this document now: what was kept for it gives way to the
  // document's own bookmarks.
  kept->changed(*tab);
  if (notes.empty()) return true;
  const bool notesMoved = tab->assignNotes();
  if (orderNotesForFile() || notesMoved) saveNotes();
  return true;
}

void tpanel::UpdatePanel(bool force, unsigned delay) {
  if (delay != 0) {
    if (Timer1->Enabled()) Timer1->Stop();
    Timer1->Start(delay);
    return;
  }
  if (refreshHeld(force)) return;
  markerReportsInARow = 0;
  const bool changed = Tab2Bookmarks();
  if (force || changed) Bookmarks2Panel(false);
}

void tpanel::markerReported() {
  // A command that changes a marker on every line (Inverse) reports each line. The first few
  // reports in a row are shown at once; the rest wait for the timer, which the host runs only
  // when the command is done, so the burst is read once instead of once per line.
  if (markerReportsInARow >= kImmediateMarkerReports) {
    UpdatePanel(false, kMarkerBurstDelay);
    return;
  }
  const unsigned run = markerReportsInARow + 1;
  collectFromNotification(false);
  markerReportsInARow = run;
}

void tpanel::collectFromNotification(bool force) {
  // A collection already waiting takes this one with it: the burst is read once.
  if (!force && !Timer2->Enabled() && collectsLittle()) {
    UpdatePanel(false, 0);
  } else {
    collectSoon(force);
  }
}

bool tpanel::collectsLittle() const {
  if (!currentIsActive() || placesStale) return false;
  const ptab tab = findTab(current.bufferid);
  // A document collected for the first time, or since a change that moved lines, cleared the
  // markers or came unseen, is read from its first changed line to its end.
  if (tab == nullptr || !tab->keptPlaced || tab->rereadAll || tab->editedFrom != ttab::kNotEdited ||
      !tab->markSigns.empty() || tab->markerLines.size() > ttab::kMaxMarkerLinesAlone) {
    return false;
  }
  // Rows that were not filled as the bookmarks are now (a fill left out, another collection
  // since) are all looked at by the next fill.
  if (!editsOnly_) return false;
  // A sorted or filtered list puts all its rows in order again at the fill.
  if (lv->sorted() || lv->filtered()) return false;
  // A note may pass to another bookmark of its document, and the rows of documents with notes
  // are then looked at in full.
  return std::none_of(notes.begin(), notes.end(), [&](const std::unique_ptr<tNote>& n) {
    return n->BufferID == tab->bufferid || n->fullfilename == tab->fullFilename;
  });
}

void tpanel::collectSoon(bool force) {
  soonCollect_ = true;
  soonForce_ = soonForce_ || force;
  if (!Timer2->Enabled()) Timer2->Start(0);
}

void tpanel::bufferShown(std::uintptr_t left, bool force) {
  const bool leaving = left != 0 && left != current.bufferid && settings.Tabs != 0;
  if (switching || scanning) {
    // The plug-in's own activations belong to a command that collects what it needs itself.
    const bool leftChanged = leaving && collectLeft(left);
    UpdatePanel(force || leftChanged, 0);
    return;
  }
  // The refresh an edit of the document left was waiting for would collect another document:
  // the one left is collected through the private editor, unseen, with the new one.
  if (leaving) {
    const ptab tab = findTab(left);
    if (tab != nullptr && changesWaiting(*tab) &&
        std::find(soonLeft_.begin(), soonLeft_.end(), left) == soonLeft_.end()) {
      soonLeft_.push_back(left);
    }
  }
  if (!soonLeft_.empty()) {
    collectSoon(force);
  } else {
    collectFromNotification(force);
  }
}

void tpanel::SoonTimer() {
  Timer2->Stop();
  const bool collect = soonCollect_;
  const bool force = soonForce_;
  soonCollect_ = false;
  soonForce_ = false;
  // Inside a modal loop the held refresh takes it over, the documents left included.
  if (refreshHeld(force)) return;
  const bool leftChanged = runWaiting();
  if (collect || leftChanged) UpdatePanel(force || leftChanged, 0);
}

bool tpanel::runWaiting() {
  if (soonNotes_ != 0) {
    const std::uintptr_t id = soonNotes_;
    readNotedLinesWaiting();
    // Left meanwhile: its notes take their lines now, as they would have when it was left.
    if (!(currentIsActive() && id == current.bufferid)) flushNotes();
  }
  return collectLeftWaiting();
}

bool tpanel::collectLeftWaiting() {
  const std::vector<std::uintptr_t> left = std::move(soonLeft_);
  soonLeft_.clear();
  bool changed = false;
  for (const std::uintptr_t id : left) {
    // A document left and made current again is collected as the current one.
    if (currentIsActive() && id == current.bufferid) continue;
    changed = collectLeft(id) || changed;
  }
  return changed;
}

void tpanel::Timer1Timer() {
  Timer1->Stop();
  if (refreshHeld(false)) return;
  const bool force = heldForce_;
  heldForce_ = false;
  const bool leftChanged = runWaiting();
  UpdatePanel(force || leftChanged, 0);
}

bool tpanel::refreshHeld(bool force) {
  if (!pluginPlatform().insideModalLoop()) return false;
  heldForce_ = heldForce_ || force;
  // Windows keeps running the timer inside the loop; each tick there waits again.
  Timer1->Start(kHeldRefreshMs);
  return true;
}

void tpanel::refreshNow() {
  if (pluginPlatform().insideModalLoop()) return;
  if (Timer2->Enabled()) SoonTimer();
  if (Timer1->Enabled()) Timer1Timer();
}

void tpanel::postMarker(unsigned msg, int value) {
  if (value == -1) return;  // leaves the editor's own value alone
  for (int view = 0; view < 2; ++view) {
    host::post(editorOfView(view), msg, host::kBookmarkMarker, value);
  }
}

void tpanel::ApplySettings() {
  if (settings.ColorsNPP != prevColorsNPP) ColorsNPP(settings.ColorsNPP);
  postMarker(host::SCI_MARKERDEFINE, settings.Marker);
  postMarker(host::SCI_MARKERSETBACK, settings.BackgroundMarker);
  postMarker(host::SCI_MARKERSETFORE, settings.ForegroundMarker);
  postMarker(host::SCI_MARKERSETALPHA, settings.TransparencyMarker);
  if (settings.KeepBookmarks && !keepingBookmarks) keepOpenDocuments();
  keepingBookmarks = settings.KeepBookmarks;
}

void tpanel::keepOpenDocuments() {
  // While kept bookmarks were off, nothing followed the open documents: what was kept of their
  // files is older than their bookmarks. A document with a record is kept as it is; one never
  // collected has its bookmarks in the editor, and what was kept of it goes, so that it is not
  // put back over them.
  kept->keepAll();
  for (int view = 0; view < 2; ++view) {
    const host::LResult count =
        host::send(hostHandles.host, host::NPPM_GETNBOPENFILES, 0,
                   view == 0 ? host::kPrimaryViewFiles : host::kSecondViewFiles);
    for (host::LResult i = 0; i < count; ++i) {
      const auto id = static_cast<std::uintptr_t>(
          host::send(hostHandles.host, host::NPPM_GETBUFFERIDFROMPOS, static_cast<host::WParam>(i),
                     static_cast<host::LParam>(view)));
      if (id != 0 && findTab(id) == nullptr) kept->forget(fullPathOfBuffer(id));
    }
  }
}
