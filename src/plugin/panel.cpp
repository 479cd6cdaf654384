// Settings file, refresh timer and collection of the panel.
#include "plugin/panel.h"

#include <algorithm>

#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/file_io.h"
#include "support/text.h"

tpanel* panel = nullptr;

namespace {

constexpr host::LParam kBookmarkMask = host::LParam{1} << host::kBookmarkMarker;

std::wstring hostPath(unsigned msg) {
  wchar_t buffer[host::kMaxPath + 1] = {};
  host::send(hostHandles.host, msg, host::kMaxPath, reinterpret_cast<host::LParam>(buffer));
  buffer[host::kMaxPath] = L'\0';
  return std::wstring(buffer);
}

}  // namespace

tpanel::tpanel() {
  configDir = getPluginsConfigDir();
  iniPath = fileio::joinPath(configDir, kIniFileName);
  ini = std::make_unique<TMemIniFile>(
      iniPath, [](std::string_view bytes) { return pluginPlatform().fromAnsi(bytes); });
  readSettings(*ini);
  readNotes(*ini);
  Timer1 = pluginPlatform().createTimer([this] { Timer1Timer(); });
}

void tpanel::FormCreate() {
  if (ini->LoadFailed()) {
    // Writing now would replace the settings and notes that could not be read.
    writeFailureReported = true;
    pluginPlatform().showMessage(L"The settings could not be read from\n" + iniPath +
                                 L"\nChanges will not be saved until the editor is restarted.");
  }
  ApplySettings();
}

tpanel::~tpanel() = default;

bool tpanel::saveSettings() {
  if (ini->LoadFailed()) return false;
  std::wstring why;
  return writeSettings(*ini, &why) || reportWriteFailure(why);
}

bool tpanel::saveNotes() {
  if (ini->LoadFailed()) return false;
  std::wstring why;
  return writeNotes(*ini, &why) || reportWriteFailure(why);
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

int tpanel::bookmarkHandle(host::Window editor, host::LResult line) {
  // The first marker 20 in the line's marker list makes the line a bookmark.
  for (host::LParam slot = 0;; ++slot) {
    const host::LResult number = host::send(editor, host::SCI_MARKERNUMBERFROMLINE, line, slot);
    if (number < 0) return 0;
    if (number == host::kBookmarkMarker) {
      return static_cast<int>(host::send(editor, host::SCI_MARKERHANDLEFROMLINE, line, slot));
    }
  }
}

bool tpanel::Tab2Bookmarks() {
  if (switching || !ready) return false;
  const bool notesExist = !notes.empty();
  const std::intptr_t v = current.view;
  const std::intptr_t i = current.index;
  if ((v != 0 && v != 1) || i < 0) return false;

  tViewTabs& cache = viewTabs[v];
  if (static_cast<std::size_t>(i) >= cache.size()) {
    const host::LResult count = host::send(hostHandles.host, host::NPPM_GETNBOPENFILES, 0,
                                           static_cast<host::LParam>(v + 1));
    // The host's count can lag behind the index it reported; the slot must exist either way.
    cache.resize(static_cast<std::size_t>(std::max<host::LResult>(count, i + 1)));
  }
  if (!cache[i]) cache[i] = std::make_unique<ttab>();
  ttab& tab = *cache[i];
  if (tab.bufferid != current.bufferid || tab.filename.empty()) {
    tab.bufferid = current.bufferid;
    tab.view = static_cast<int>(v);
    tab.filename = hostPath(host::NPPM_GETFILENAME);
    tab.fullFilename = hostPath(host::NPPM_GETFULLCURRENTPATH);
  }
  // The notes of this tab are not released before reading: a note bound to a live marker stays
  // with it while lines move, and assignNotes binds the others by path and line.

  const host::Window editor = current.editor;
  std::size_t k = 0;
  host::LResult line = 0;
  bool changed = false;
  std::string bytes;
  for (;;) {
    line = host::send(editor, host::SCI_MARKERNEXT, static_cast<host::WParam>(line), kBookmarkMask);
    if (line < 0) break;
    if (k >= tab.bookmarks.size()) {
      tab.bookmarks.resize(k + 1);
      changed = true;
    }
    const host::LResult length = host::send(editor, host::SCI_LINELENGTH, line, 0);
    bytes.assign(static_cast<std::size_t>(std::max<host::LResult>(length, 0)), '\0');
    if (!bytes.empty()) {
      host::send(editor, host::SCI_GETLINE, line, reinterpret_cast<host::LParam>(bytes.data()));
    }
    std::wstring lineText = text::trim(std::wstring_view(text::fromUtf8(bytes)));
    tbookmark& b = tab.bookmarks[k];
    const int lineNumber = static_cast<int>(line) + 1;
    if (changed || b.line != lineNumber || b.text != lineText) {
      changed = true;
      b.handle = bookmarkHandle(editor, line);
      b.text = std::move(lineText);
      b.line = lineNumber;
      b.tab = &tab;
      b.note = nullptr;
    } else if (b.note != nullptr &&
               host::send(editor, host::SCI_MARKERLINEFROMHANDLE, b.handle, 0) != line) {
      // The bookmark was removed and set again on its line while nothing collected: the line
      // is the same, its marker is not. The note follows the new marker.
      b.handle = bookmarkHandle(editor, line);
      if (b.note->BufferID == tab.bufferid) b.note->handle = b.handle;
    }
    ++line;
    ++k;
  }
  if (tab.bookmarks.size() > k) {
    tab.bookmarks.resize(k);
    changed = true;
  }
  if (notesExist && changed && tab.assignNotes()) saveNotes();
  return changed;
}

void tpanel::UpdatePanel(bool force, unsigned delay) {
  if (delay != 0) {
    if (Timer1->Enabled()) Timer1->Stop();
    Timer1->Start(delay);
    return;
  }
  const bool changed = Tab2Bookmarks();
  if (force || changed) Bookmarks2Panel(false);
}

void tpanel::Timer1Timer() {
  Timer1->Stop();
  UpdatePanel(false, 0);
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
}
