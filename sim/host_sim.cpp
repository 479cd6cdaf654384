// The host simulator: documents, tabs, markers, folds and the notifications the host sends.
#include "sim/host_sim.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sim {

using namespace host;

namespace {

std::size_t clampPos(const Document& doc, std::size_t pos) {
  return std::min(pos, doc.text.size());
}

int lineFromPos(const Document& doc, std::size_t pos) {
  auto it = std::upper_bound(doc.lineStarts.begin(), doc.lineStarts.end(), pos);
  return static_cast<int>(it - doc.lineStarts.begin()) - 1;
}

}  // namespace

std::string Document::line(int line) const {
  if (line < 0 || line >= lineCount()) return {};
  std::size_t start = lineStarts[line];
  std::size_t end = line + 1 < lineCount() ? lineStarts[line + 1] : text.size();
  return text.substr(start, end - start);
}

std::wstring Document::fileName() const {
  auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

THostHandles HostSim::defaultHandles() {
  return THostHandles{reinterpret_cast<Window>(0x10010),
                      {reinterpret_cast<Window>(0x10020), reinterpret_cast<Window>(0x10030)}};
}

HostSim::HostSim(THostHandles handles) : handles_(handles) {
  // The host starts with one new, empty document in the main view. The second view is hidden
  // but still holds a document of its own, which the host counts among the view's files.
  views_[0].tabs.push_back(newBuffer(untitledName(), {}, false));
  views_[1].tabs.push_back(newBuffer(untitledName(), {}, true));
  views_[1].visible = false;
}

// --- Seam ---------------------------------------------------------------------------------------

namespace {

// One turn of the host's message loop for as long as it lives.
class Turn {
 public:
  explicit Turn(HostSim& sim) : sim_(sim) { sim_.beginTurn(); }
  ~Turn() { sim_.endTurn(); }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  HostSim& sim_;
};

// Counts a call into a plug-in for as long as it lives.
class InPlugin {
 public:
  explicit InPlugin(int& depth) : depth_(depth) { ++depth_; }
  ~InPlugin() { --depth_; }
  InPlugin(const InPlugin&) = delete;
  InPlugin& operator=(const InPlugin&) = delete;

 private:
  int& depth_;
};

}  // namespace

void HostSim::endTurn() {
  turns_ = std::max(0, turns_ - 1);
  returnToLoop();
}

void HostSim::returnToLoop() {
  if (turns_ > 0 || inPlugin_ > 0 || inLoop_ || !backInLoop) return;
  inLoop_ = true;
  // What runs there may send messages, and their notifications are answers, not new turns.
  const InPlugin inPlugin(inPlugin_);
  const auto run = backInLoop;
  run();
  inLoop_ = false;
}

LResult HostSim::send(Window window, unsigned msg, WParam wParam, LParam lParam) {
  log_.push_back({window, msg, wParam, lParam, false});
  return handle(window, msg, wParam, lParam);
}

bool HostSim::post(Window window, unsigned msg, WParam wParam, LParam lParam) {
  log_.push_back({window, msg, wParam, lParam, true});
  queue_.push_back({window, msg, wParam, lParam});
  return true;
}

int HostSim::runPosted() {
  int count = 0;
  while (!queue_.empty()) {
    Posted p = queue_.front();
    queue_.pop_front();
    handle(p.window, p.msg, p.wParam, p.lParam);
    ++count;
  }
  return count;
}

LResult HostSim::directFunction(LParam pointer, unsigned msg, WParam wParam, LParam lParam) {
  auto* target = reinterpret_cast<DirectTarget*>(pointer);
  HostSim& sim = *target->sim;
  const Window window = sim.handles_.views[target->view];
  sim.log_.push_back({window, msg, wParam, lParam, false, true});
  return sim.handleEditor(target->view, msg, wParam, lParam);
}

LResult HostSim::deliverPosted(Window window, unsigned msg, WParam wParam, LParam lParam) {
  log_.push_back({window, msg, wParam, lParam, true});
  return handle(window, msg, wParam, lParam);
}

std::vector<LoggedMessage> HostSim::messages(unsigned msg) const {
  std::vector<LoggedMessage> found;
  std::copy_if(log_.begin(), log_.end(), std::back_inserter(found),
               [msg](const LoggedMessage& m) { return m.msg == msg; });
  return found;
}

int HostSim::viewOf(Window window) const {
  if (window == nullptr) return -1;
  if (window == handles_.views[0]) return 0;
  if (window == handles_.views[1]) return 1;
  return -1;
}

LResult HostSim::handle(Window window, unsigned msg, WParam wParam, LParam lParam) {
  if (window == handles_.host) {
    if (std::find(forgotten_.begin(), forgotten_.end(), msg) != forgotten_.end()) return 0;
    return handleHost(msg, wParam, lParam);
  }
  int view = viewOf(window);
  if (view >= 0) return handleEditor(view, msg, wParam, lParam);
  for (PrivateEditor& editor : privateEditors_) {
    if (editor.window == window) return handlePrivateEditor(editor, msg, wParam, lParam);
  }
  return 0;
}

LResult HostSim::copyPath(const std::wstring& text, WParam capacity, LParam buffer) const {
  // The host takes wParam as the size of the buffer, its NUL included. A text that does not fit
  // is refused and the buffer left as it was.
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  if (out == nullptr || text.size() >= capacity) return 0;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = L'\0';
  return 1;
}

LResult HostSim::handleHost(unsigned msg, WParam wParam, LParam lParam) {
  switch (msg) {
    case NPPM_MODELESSDIALOG: {
      auto window = reinterpret_cast<Window>(lParam);
      if (window == nullptr) return 0;
      if (wParam == kModelessAdd) {
        modeless_.push_back(window);
        return lParam;
      }
      if (wParam != kModelessRemove) return 0;
      auto it = std::find(modeless_.begin(), modeless_.end(), window);
      if (it == modeless_.end()) return 0;
      modeless_.erase(it);
      return lParam;
    }
    case NPPM_GETSHORTCUTBYCMDID: {
      auto* out = reinterpret_cast<TShortcutKey*>(lParam);
      if (out == nullptr) return 0;
      *out = shortcut(static_cast<int>(wParam));
      return out->Key != 0 ? 1 : 0;
    }
    case NPPM_CREATESCINTILLAHANDLE: {
      // A new editor window with an empty document of its own. Without a parent the host's
      // window is taken.
      PrivateEditor editor;
      editor.parent = lParam != 0 ? reinterpret_cast<Window>(lParam) : handles_.host;
      editor.window = makeEditorWindow
                          ? makeEditorWindow(editor.parent)
                          : reinterpret_cast<Window>(0x30000 + 0x10 * privateEditors_.size());
      if (editor.window == nullptr) return 0;
      editor.document = newEditorDocument(0);
      privateEditors_.push_back(editor);
      return reinterpret_cast<LResult>(editor.window);
    }
    case NPPM_GETBUFFERIDFROMPOS: {
      if (lParam != 0 && lParam != 1) return 0;
      const auto& tabs = views_[lParam].tabs;
      return wParam < tabs.size() ? static_cast<LResult>(tabs[wParam]) : 0;
    }
    case NPPM_GETNBOPENFILES:
      if (lParam == kPrimaryViewFiles) return tabCount(0);
      if (lParam == kSecondViewFiles) return tabCount(1);
      if (lParam == kAllOpenFiles) return tabCount(0) + tabCount(1);
      return 0;
    case NPPM_GETMENUHANDLE:
      return wParam == kPluginsMenu ? reinterpret_cast<LResult>(pluginsMenu_) : 0;
    case NPPM_DOOPEN: {
      if (lParam == 0) return 0;
      const std::wstring path(reinterpret_cast<const wchar_t*>(lParam));
      for (const auto& [id, doc] : docs_) {
        if (doc.path == path && !doc.placeholder) {
          const auto at = position(id);
          return at && activate(at->first, at->second) ? 1 : 0;
        }
      }
      auto file = disk_.find(path);
      std::optional<std::string> bytes;
      if (file != disk_.end()) {
        bytes = file->second;
      } else if (readFile) {
        bytes = readFile(path);
      }
      if (!bytes) return 0;
      open(currentView_, path, std::move(*bytes));
      return 1;
    }
    case NPPM_ACTIVATEDOC:
      if (wParam > 1) return 0;
      return activate(static_cast<int>(wParam), static_cast<int>(lParam)) ? 1 : 0;
    case NPPM_DMMREGASDCKDLG: {
      auto* data = reinterpret_cast<const TDockingData*>(lParam);
      if (data == nullptr) return 0;
      DockedWindow docked;
      docked.window = data->hClient;
      docked.namePointer = data->pszName;
      docked.dlgId = data->dlgID;
      docked.mask = data->uMask;
      docked.moduleNamePointer = data->pszModuleName;
      docked.addInfoPointer = data->pszAddInfo;
      docked.container = docked.dockedContainer();
      docked.themedByHost = darkMode_ && (docked.mask & DWS_USEOWNDARKMODE) == 0;
      readDockingStrings(docked);
      readCaption(docked, false);
      if (DockedWindow* known = dockedWindow(docked.window)) {
        *known = docked;
      } else {
        docked_.push_back(docked);
      }
      if (onDockRegistered) onDockRegistered(*dockedWindow(docked.window));
      return 1;
    }
    case NPPM_DMMSHOW:
    case NPPM_DMMHIDE: {
      DockedWindow* docked = dockedWindow(reinterpret_cast<Window>(lParam));
      if (docked == nullptr) return 0;
      docked->visible = msg == NPPM_DMMSHOW;
      if (docked->visible) {
        readDockingStrings(*docked);
        // Shown, it is the active tab of its container, with its texts read afresh.
        activateTab(*docked);
        readCaption(*docked, true);
      }
      if (onDockVisibility) onDockVisibility(*docked);
      if (docked->visible && !docked->placed) {
        // The docking manager reports where it put the window the first time it shows it.
        docked->placed = true;
        notifyDockedWindow(docked->window, DMN_DOCK, docked->container);
      }
      changed();
      return 1;
    }
    case NPPM_DMMUPDATEDISPINFO: {
      DockedWindow* docked = dockedWindow(reinterpret_cast<Window>(lParam));
      // A hidden window is not redrawn: its texts are read when it is shown again.
      if (docked == nullptr || !docked->visible) return 0;
      readCaption(*docked, true);
      if (onDockCaption) onDockCaption(*docked);
      return 1;
    }
    case NPPM_SETMENUITEMCHECK:
      menuChecks_[static_cast<int>(wParam)] = lParam != 0;
      if (onMenuCheck) onMenuCheck(static_cast<int>(wParam), lParam != 0);
      return 1;
    case NPPM_ADDTOOLBARICON: {
      auto* icons = reinterpret_cast<const TToolbarIcons*>(lParam);
      ToolbarButton button;
      button.cmdId = static_cast<int>(wParam);
      button.bitmap = icons ? icons->hToolbarBmp : nullptr;
      toolbarButtons_.push_back(button);
      if (onToolbarIcon) onToolbarIcon(button);
      return 1;
    }
    case NPPM_ADDTOOLBARICON_FORDARKMODE: {
      auto* icons = reinterpret_cast<const TToolbarIcons*>(lParam);
      if (icons == nullptr) return 0;
      // Answered TRUE whatever becomes of it: the toolbar is built once, and a request that
      // comes later is dropped without a word.
      if (toolbarBuilt_) {
        ++lateToolbarRequests_;
        return 1;
      }
      ToolbarButton button;
      button.cmdId = static_cast<int>(wParam);
      button.bitmap = icons->hToolbarBmp;
      button.icon = icons->hToolbarIcon;
      button.darkIcon = icons->hToolbarIconDarkMode;
      button.forDarkMode = true;
      toolbarButtons_.push_back(button);
      if (onToolbarIcon) onToolbarIcon(button);
      return 1;
    }
    case NPPM_ISDARKMODEENABLED:
      return darkMode_ ? 1 : 0;
    case NPPM_GETDARKMODECOLORS: {
      if (wParam != sizeof(TDarkModeColors) || lParam == 0) return 0;
      std::memcpy(reinterpret_cast<void*>(lParam), &darkColors_, sizeof(darkColors_));
      return 1;
    }
    case NPPM_DARKMODESUBCLASSANDTHEME: {
      auto window = reinterpret_cast<Window>(lParam);
      if (window == nullptr) return 0;
      ThemeRequest request{window, wParam, darkMode_};
      themeRequests_.push_back(request);
      if (onThemeRequest) onThemeRequest(request);
      return 1;
    }
    case NPPM_GETPLUGINSCONFIGDIR:
      // Without a buffer the host answers the length, for the caller to size one.
      if (lParam == 0) return static_cast<LResult>(configDir_.size());
      return copyPath(configDir_, wParam, lParam);
    case NPPM_MENUCOMMAND:
      return runCommand(static_cast<int>(lParam)) ? 1 : 0;
    case NPPM_GETFULLPATHFROMBUFFERID: {
      // The host copies the whole path: the caller asks for the length first, without a buffer.
      const Document* doc = find(static_cast<BufferId>(wParam));
      if (doc == nullptr) return -1;
      if (lParam != 0) {
        auto* out = reinterpret_cast<wchar_t*>(lParam);
        std::copy(doc->path.begin(), doc->path.end(), out);
        out[doc->path.size()] = L'\0';
      }
      return static_cast<LResult>(doc->path.size());
    }
    case NPPM_GETCURRENTVIEW:
      return currentView_;
    case NPPM_GETPOSFROMBUFFERID: {
      auto pos = position(static_cast<BufferId>(wParam), lParam == 1 ? 1 : 0);
      if (!pos) return -1;
      return (static_cast<LResult>(pos->first) << kPosViewShift) | pos->second;
    }
    case NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR:
      return foreground_;
    case NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR:
      return background_;
    case NPPM_ADDSCNMODIFIEDFLAGS:
      modifiedFlags_ |= static_cast<int>(lParam);
      return 1;
    case NPPM_GETFULLCURRENTPATH:
      return copyPath(currentDocument(currentView_).path, wParam, lParam);
    case NPPM_GETFILENAME:
      return copyPath(currentDocument(currentView_).fileName(), wParam, lParam);
    default:
      return 0;
  }
}

LResult HostSim::handleEditor(int view, unsigned msg, WParam wParam, LParam lParam) {
  View& v = views_[view];
  Document& doc = currentDocument(view);
  if (const auto answer = readDocument(doc, msg, wParam, lParam)) return *answer;
  const int line = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool lineValid = line >= 0 && line < doc.lineCount();
  switch (msg) {
    case SCI_GOTOLINE: {
      doc.caretLine = std::clamp(line, 0, doc.lineCount() - 1);
      // The caret is scrolled into view with the least movement.
      int display = static_cast<int>(handleEditor(view, SCI_VISIBLEFROMDOCLINE, doc.caretLine, 0));
      if (display < doc.firstVisibleLine) {
        doc.firstVisibleLine = display;
      } else if (display >= doc.firstVisibleLine + v.linesOnScreen) {
        doc.firstVisibleLine = display - v.linesOnScreen + 1;
      }
      changed();
      return 0;
    }
    case SCI_MARKERDEFINE:
    case SCI_MARKERSETFORE:
    case SCI_MARKERSETBACK:
    case SCI_MARKERSETALPHA: {
      if (wParam >= static_cast<WParam>(kMarkerCount)) return 0;
      MarkerStyle& style = v.markers[wParam];
      const int value = static_cast<int>(lParam);
      if (msg == SCI_MARKERDEFINE) style.symbol = value;
      if (msg == SCI_MARKERSETFORE) style.fore = value;
      if (msg == SCI_MARKERSETBACK) style.back = value;
      if (msg == SCI_MARKERSETALPHA) style.alpha = value;
      changed();
      return 0;
    }
    case SCI_MARKERADD:
      return addMarker(view, line, static_cast<int>(lParam));
    case SCI_MARKERDELETE:
      // The editor reports the marker change whether or not the line had that marker.
      if (!deleteMarker(view, line, static_cast<int>(lParam)) && lineValid) {
        notifyMarkerChanged(view, line);
      }
      return 0;
    case SCI_MARKERDELETEALL: {
      // One notification for the whole document (line -1), and only if something went.
      if (removeAllMarkers(doc, static_cast<int>(static_cast<std::intptr_t>(wParam))))
        notifyMarkerChanged(view, -1);
      changed();
      return 0;
    }
    case SCI_GETDIRECTFUNCTION:
      return reinterpret_cast<LResult>(&HostSim::directFunction);
    case SCI_GETDIRECTPOINTER:
      return reinterpret_cast<LResult>(&directTargets_[view]);
    case SCI_GETDOCPOINTER:
      // The editor's own object for the document, which is not the host's buffer id.
      return static_cast<LResult>(doc.docPointer);
    case SCI_ADDREFDOCUMENT:
    case SCI_RELEASEDOCUMENT:
      documentReference(msg, lParam);
      return 0;
    case SCI_VISIBLEFROMDOCLINE: {
      const int target = std::clamp(line, 0, doc.lineCount());
      int display = 0;
      for (int l = 0; l < target; ++l) {
        if (lineVisible(doc, l)) ++display;
      }
      return display;
    }
    case SCI_ENSUREVISIBLE: {
      // Opens every fold that hides the line, outer ones included.
      auto hides = [line](const std::pair<int, int>& f) {
        return line > f.first && line <= f.second;
      };
      doc.folds.erase(std::remove_if(doc.folds.begin(), doc.folds.end(), hides), doc.folds.end());
      changed();
      return 0;
    }
    case SCI_SETMARGINWIDTHN:
      if (wParam < static_cast<WParam>(kMarginCount)) v.margins[wParam] = static_cast<int>(lParam);
      changed();
      return 0;
    case SCI_GETMARGINWIDTHN:
      return wParam < static_cast<WParam>(kMarginCount) ? v.margins[wParam] : 0;
    case SCI_LINESONSCREEN:
      return v.linesOnScreen;
    case SCI_SETFONTQUALITY:
      v.fontQuality = static_cast<int>(wParam);
      return 0;
    case SCI_GETFONTQUALITY:
      return v.fontQuality;
    case SCI_SETTECHNOLOGY:
      v.technology = static_cast<int>(wParam);
      return 0;
    case SCI_GETTECHNOLOGY:
      return v.technology;
    case SCI_SETFIRSTVISIBLELINE: {
      // Like the editor, the top line stays within the document: the last page ends at the last
      // line.
      int displayLines =
          static_cast<int>(handleEditor(view, SCI_VISIBLEFROMDOCLINE, doc.lineCount(), 0));
      int maxTop = std::max(0, displayLines - v.linesOnScreen);
      doc.firstVisibleLine = std::clamp(line, 0, maxTop);
      changed();
      return 0;
    }
    default:
      return 0;
  }
}

// --- Editor documents and private editors -------------------------------------------------------

std::uintptr_t HostSim::newEditorDocument(BufferId buffer) {
  // A freed address is given out again, the lowest first, as an allocator would.
  std::uintptr_t address = nextDocument_;
  if (!freedDocuments_.empty()) {
    auto lowest = std::min_element(freedDocuments_.begin(), freedDocuments_.end());
    address = *lowest;
    freedDocuments_.erase(lowest);
  } else {
    nextDocument_ += 0x40;
  }
  EditorDocument& entry = editorDocs_[address];
  entry.buffer = buffer;
  entry.references = 1;
  if (buffer == 0) entry.detached = std::make_unique<Document>();
  return address;
}

void HostSim::releaseDocument(std::uintptr_t document) {
  auto it = editorDocs_.find(document);
  if (it == editorDocs_.end() || --it->second.references > 0) return;
  editorDocs_.erase(it);
  freedDocuments_.push_back(document);
}

void HostSim::dropBuffer(BufferId id) {
  auto doc = docs_.find(id);
  if (doc == docs_.end()) return;
  const std::uintptr_t address = doc->second.docPointer;
  auto entry = editorDocs_.find(address);
  if (entry != editorDocs_.end()) {
    entry->second.buffer = 0;
    // Held by more than the host: the text and markers stay for whoever holds it.
    if (entry->second.references > 1) {
      entry->second.detached = std::make_unique<Document>(std::move(doc->second));
      entry->second.detached->bufferId = 0;
    }
  }
  docs_.erase(doc);
  freedBuffers_.push_back(id);
  releaseDocument(address);
}

std::uintptr_t HostSim::documentOf(BufferId id) const {
  auto it = docs_.find(id);
  return it == docs_.end() ? 0 : it->second.docPointer;
}

int HostSim::documentReferences(std::uintptr_t document) const {
  auto it = editorDocs_.find(document);
  return it == editorDocs_.end() ? 0 : it->second.references;
}

BufferId HostSim::bufferOfDocument(std::uintptr_t document) const {
  auto it = editorDocs_.find(document);
  return it == editorDocs_.end() ? 0 : it->second.buffer;
}

Document* HostSim::documentAt(std::uintptr_t document) {
  auto it = editorDocs_.find(document);
  if (it == editorDocs_.end()) return nullptr;
  if (it->second.buffer != 0) return find(it->second.buffer);
  return it->second.detached.get();
}

bool HostSim::documentReference(unsigned msg, LParam document) {
  auto it = editorDocs_.find(static_cast<std::uintptr_t>(document));
  if (it == editorDocs_.end()) return false;
  if (msg == SCI_ADDREFDOCUMENT) {
    ++it->second.references;
  } else {
    releaseDocument(it->first);
  }
  return true;
}

std::optional<LResult> HostSim::readDocument(const Document& doc, unsigned msg, WParam wParam,
                                             LParam lParam) const {
  const int line = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool lineValid = line >= 0 && line < doc.lineCount();
  switch (msg) {
    case SCI_GETLINECOUNT:
      return doc.lineCount();
    case SCI_MARKERLINEFROMHANDLE: {
      // The editor searches its lines for the handle, one after another: so does this.
      const int handle = static_cast<int>(wParam);
      for (int l = 0; l < doc.lineCount(); ++l) {
        for (const Marker& m : doc.markers[l]) {
          if (m.handle == handle) return l;
        }
      }
      return -1;
    }
    case SCI_MARKERNEXT: {
      const auto mask = static_cast<std::uint32_t>(lParam);
      for (int l = std::max(line, 0); l < doc.lineCount(); ++l) {
        if (markerMask(doc, l) & mask) return l;
      }
      return -1;
    }
    case SCI_MARKERGET:
      return markerMask(doc, line);
    case SCI_MARKERHANDLEFROMLINE:
    case SCI_MARKERNUMBERFROMLINE: {
      if (!lineValid) return -1;
      const auto& lineMarkers = doc.markers[line];
      if (lParam < 0 || static_cast<std::size_t>(lParam) >= lineMarkers.size()) return -1;
      const Marker& m = lineMarkers[lParam];
      return msg == SCI_MARKERHANDLEFROMLINE ? m.handle : m.number;
    }
    case SCI_GETLINE: {
      if (!lineValid) return 0;
      std::string bytes = doc.line(line);
      if (lParam != 0) std::memcpy(reinterpret_cast<char*>(lParam), bytes.data(), bytes.size());
      return static_cast<LResult>(bytes.size());
    }
    case SCI_LINELENGTH:
      return lineValid ? static_cast<LResult>(doc.line(line).size()) : 0;
    case SCI_LINEFROMPOSITION:
      return lineFromPos(doc, clampPos(doc, wParam));
    default:
      return std::nullopt;
  }
}

bool HostSim::removeAllMarkers(Document& doc, int number) {
  bool any = false;
  for (auto& lineMarkers : doc.markers) {
    auto removed = std::remove_if(lineMarkers.begin(), lineMarkers.end(), [&](const Marker& m) {
      return number == -1 || m.number == number;
    });
    any = any || removed != lineMarkers.end();
    lineMarkers.erase(removed, lineMarkers.end());
  }
  return any;
}

LResult HostSim::handlePrivateEditor(PrivateEditor& editor, unsigned msg, WParam wParam,
                                     LParam lParam) {
  switch (msg) {
    case SCI_GETDOCPOINTER:
      return static_cast<LResult>(editor.document);
    case SCI_SETDOCPOINTER: {
      // The new document is taken before the old one is let go, so showing the same document
      // again keeps it alive.
      std::uintptr_t next = static_cast<std::uintptr_t>(lParam);
      if (next == 0) {
        next = newEditorDocument(0);
      } else if (!documentReference(SCI_ADDREFDOCUMENT, lParam)) {
        return 0;
      }
      releaseDocument(editor.document);
      editor.document = next;
      return 0;
    }
    case SCI_ADDREFDOCUMENT:
    case SCI_RELEASEDOCUMENT:
      documentReference(msg, lParam);
      return 0;
    case SCI_SETMODEVENTMASK:
      editor.modEventMask = static_cast<int>(wParam);
      return 0;
    case SCI_GETMODEVENTMASK:
      return editor.modEventMask;
    default:
      break;
  }
  Document* found = documentAt(editor.document);
  if (found == nullptr) return 0;
  Document& doc = *found;
  const int line = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool lineValid = line >= 0 && line < doc.lineCount();
  // Only the document is read and changed: no view, caret or scroll position of the user's.
  if (const auto answer = readDocument(doc, msg, wParam, lParam)) return *answer;
  switch (msg) {
    case SCI_MARKERADD: {
      const int number = static_cast<int>(lParam);
      if (!lineValid || number < 0 || number >= kMarkerCount) return -1;
      const int handle = doc.nextHandle++;
      doc.markers[line].insert(doc.markers[line].begin(), Marker{number, handle});
      privateMarkerChanged(editor, doc, line);
      return handle;
    }
    case SCI_MARKERDELETE: {
      if (!lineValid) return 0;
      const int number = static_cast<int>(lParam);
      auto& lineMarkers = doc.markers[line];
      if (number == -1) {
        lineMarkers.clear();
      } else {
        auto it = std::find_if(lineMarkers.begin(), lineMarkers.end(),
                               [number](const Marker& m) { return m.number == number; });
        if (it != lineMarkers.end()) lineMarkers.erase(it);
      }
      // Reported whether or not the line had that marker, as by the views.
      privateMarkerChanged(editor, doc, line);
      return 0;
    }
    case SCI_MARKERDELETEALL: {
      if (removeAllMarkers(doc, static_cast<int>(static_cast<std::intptr_t>(wParam))))
        privateMarkerChanged(editor, doc, -1);
      return 0;
    }
    default:
      return 0;
  }
}

void HostSim::privateMarkerChanged(const PrivateEditor& editor, const Document& doc, int line) {
  // The document tells every editor attached to it; each reports the change as its mask allows.
  // The views are the host's, whose mask lets marker changes through to the host, which
  // forwards what plug-ins asked for.
  const Window privateWindow = editor.window;
  const Window parent = editor.parent;
  const int mask = editor.modEventMask;
  const std::uintptr_t address = doc.docPointer;
  changed();
  for (int view = 0; view < 2; ++view) {
    if (views_[view].visible && currentDocument(view).docPointer == address && address != 0) {
      notifyMarkerChanged(view, line);
    }
  }
  if ((mask & SC_MOD_CHANGEMARKER) == 0) return;
  HostNotification n{};
  n.hwndFrom = privateWindow;
  n.code = SCN_MODIFIED;
  n.modificationType = SC_MOD_CHANGEMARKER;
  n.line = line;
  if (parent == handles_.host) {
    // The host takes it for one of its own editors' and forwards it to every plug-in.
    notifyPlugins(n);
  } else if (sendToWindow) {
    sendToWindow(parent, WM_NOTIFY_MSG, 0, reinterpret_cast<LParam>(&n));
  }
}

// --- Notifications -------------------------------------------------------------------------------

void HostSim::notifyPlugins(HostNotification& notification) {
  // Each entry point is copied before the call: a plug-in loaded while another is notified
  // grows the list under it.
  {
    // A notification sent while a plug-in asks something of the host is part of that call.
    const InPlugin inPlugin(inPlugin_);
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
      const auto beNotified = plugins_[i].beNotified;
      if (beNotified) beNotified(&notification);
    }
  }
  returnToLoop();
}

void HostSim::notifyHost(std::uint32_t code, BufferId id, Window from) {
  HostNotification n{};
  n.hwndFrom = from ? from : handles_.host;
  n.idFrom = id;
  n.code = code;
  notifyPlugins(n);
}

void HostSim::notifyModified(int view, int modificationType, std::size_t position, int linesAdded,
                             int line, std::size_t length) {
  // The host forwards an editor modification only for the flags it was asked for, and none
  // while it has switched them off.
  if ((modificationType & modifiedFlags_) == 0 || modificationsOff_) return;
  // A document shown in both views is watched by both editors: each reports the change, the
  // view it was made in first.
  const BufferId shown = currentDocument(view).bufferId;
  const int other = 1 - view;
  const bool both = views_[other].visible && currentDocument(other).bufferId == shown;
  notifyModifiedFrom(view, modificationType, position, linesAdded, line, length);
  // The first report may have let the plug-in switch what the other view shows.
  if (both && currentDocument(other).bufferId == shown) {
    notifyModifiedFrom(other, modificationType, position, linesAdded, line, length);
  }
}

void HostSim::notifyModifiedFrom(int view, int modificationType, std::size_t position,
                                 int linesAdded, int line, std::size_t length) {
  HostNotification n{};
  n.hwndFrom = handles_.views[view];
  n.idFrom = 0;
  n.code = SCN_MODIFIED;
  n.modificationType = modificationType;
  n.position = static_cast<std::intptr_t>(position);
  n.linesAdded = linesAdded;
  n.line = line;
  n.length = static_cast<std::intptr_t>(length);
  notifyPlugins(n);
}

void HostSim::notifyMarkerChanged(int view, int line) {
  const Document& doc = currentDocument(view);
  const std::size_t position = line >= 0 && line < doc.lineCount() ? doc.lineStarts[line] : 0;
  notifyModified(view, SC_MOD_CHANGEMARKER, position, 0, line);
}

void HostSim::notifyForeign(std::uint32_t code, Window from) {
  HostNotification n{};
  n.hwndFrom = from ? from : reinterpret_cast<Window>(0x7777);
  n.code = code;
  n.modificationType = SC_MOD_INSERTTEXT;
  notifyPlugins(n);
}

LResult HostSim::notifyDockedWindow(Window window, std::uint32_t code, int container) {
  if (!sendToWindow) return 0;
  NotifyHeader header{handles_.host, 0, code | (static_cast<std::uint32_t>(container) << 16)};
  return sendToWindow(window, WM_NOTIFY_MSG, 0, reinterpret_cast<LParam>(&header));
}

void HostSim::readDockingStrings(const DockedWindow& docked) const {
  // As the host does when it paints the tab and caption: through the plug-in's pointers, so a
  // plug-in that freed them is caught here (AddressSanitizer).
  volatile std::size_t length =
      docked.name().size() + docked.moduleName().size() + docked.addInfo().size();
  (void)length;
}

void HostSim::readCaption(DockedWindow& docked, bool draw) {
  const std::wstring info = docked.addInfo();
  docked.caption = info.empty() ? docked.name() : docked.name() + L" - " + info;
  if (draw) ++docked.captionDraws;
}

bool HostSim::closeDockedWindow(Window window) {
  DockedWindow* docked = dockedWindow(window);
  if (docked == nullptr || !docked->visible) return false;
  readDockingStrings(*docked);
  // Unlike docking and floating, the close notification carries no container number.
  notifyDockedWindow(window, DMN_CLOSE);
  // The window procedure answered in its dialog result slot; a window without one reads as 0.
  const LResult answer = readMessageResult ? readMessageResult(window) : 0;
  docked = dockedWindow(window);  // the plug-in may have registered windows meanwhile
  if (answer != 0 || docked == nullptr || !docked->visible) return false;
  // The host hides the window itself: its tab goes (the container goes with its last tab),
  // then the window is hidden. The plug-in hears of it only through the window being hidden.
  docked->visible = false;
  if (onDockVisibility) onDockVisibility(*docked);
  if (showWindow) showWindow(window, false);
  changed();
  return true;
}

bool HostSim::floatDockedWindow(Window window) {
  DockedWindow* docked = dockedWindow(window);
  if (docked == nullptr || !docked->visible || docked->floating()) return false;
  if (docked->floatingContainer < 0) docked->floatingContainer = nextFloatingContainer_++;
  docked->container = docked->floatingContainer;
  // It becomes the active tab of the container it moved into, which draws its caption.
  activateTab(*docked);
  readCaption(*docked, true);
  if (onDockContainer) onDockContainer(*docked);
  notifyDockedWindow(window, DMN_FLOAT, docked->container);
  changed();
  return true;
}

bool HostSim::dockDockedWindow(Window window) {
  DockedWindow* docked = dockedWindow(window);
  if (docked == nullptr || !docked->visible || !docked->floating()) return false;
  docked->container = docked->dockedContainer();
  // It becomes the active tab of the container it moved into, which draws its caption.
  activateTab(*docked);
  readCaption(*docked, true);
  if (onDockContainer) onDockContainer(*docked);
  notifyDockedWindow(window, DMN_DOCK, docked->container);
  changed();
  return true;
}

bool HostSim::containerVisible(int container) const {
  return std::any_of(docked_.begin(), docked_.end(), [container](const DockedWindow& d) {
    return d.visible && d.container == container;
  });
}

const DockedWindow* HostSim::activeTab(int container) const {
  const DockedWindow* active = nullptr;
  for (const DockedWindow& d : docked_) {
    if (d.visible && d.container == container &&
        (active == nullptr || d.activatedAt > active->activatedAt)) {
      active = &d;
    }
  }
  return active;
}

std::wstring HostSim::containerCaption(int container) const {
  const DockedWindow* active = activeTab(container);
  return active ? active->captionText() : std::wstring();
}

bool HostSim::isModelessDialog(Window window) const {
  return std::find(modeless_.begin(), modeless_.end(), window) != modeless_.end();
}

TShortcutKey HostSim::shortcut(int cmdId) const {
  auto changedKey = changedShortcuts_.find(cmdId);
  if (changedKey != changedShortcuts_.end()) return changedKey->second;
  for (const Command& c : commands_) {
    if (c.cmdId == cmdId && c.item != nullptr && c.item->Func != nullptr &&
        c.item->ShortcutKey != nullptr) {
      return *c.item->ShortcutKey;
    }
  }
  return TShortcutKey{};
}

void HostSim::setShortcut(int cmdId, TShortcutKey key) {
  changedShortcuts_[cmdId] = key;
  if (onShortcutsChanged) onShortcutsChanged();
}

void HostSim::changeStyles(int foreground, int background) {
  setEditorColors(foreground, background);
  notifyHost(NPPN_WORDSTYLESUPDATED, currentDocument(currentView_).bufferId);
  changed();
}

TDarkModeColors HostSim::defaultDarkModeColors() {
  // Near-black greys with light text, the look of the host's default dark theme.
  TDarkModeColors c{};
  c.background = 0x202020;
  c.softerBackground = 0x383838;
  c.hotBackground = 0x454545;
  c.pureBackground = 0x141414;
  c.errorBackground = 0x0000B0;
  c.text = 0xE0E0E0;
  c.darkerText = 0xC0C0C0;
  c.disabledText = 0x808080;
  c.linkText = 0xFFC000;  // a light blue, as 0x00BBGGRR
  c.edge = 0x646464;
  c.hotEdge = 0x9B9B9B;
  c.disabledEdge = 0x484848;
  return c;
}

void HostSim::setDarkMode(bool on) {
  if (on == darkMode_) return;
  darkMode_ = on;
  for (DockedWindow& docked : docked_) {
    docked.themedByHost = on && (docked.mask & DWS_USEOWNDARKMODE) == 0;
  }
  if (onDarkMode) onDarkMode(on);
  notifyHost(NPPN_DARKMODECHANGED, 0);
  changed();
}

void HostSim::changed() {
  if (onChange) onChange();
}

DockedWindow* HostSim::dockedWindow(Window window) {
  for (auto& d : docked_) {
    if (d.window == window) return &d;
  }
  return nullptr;
}

// --- Plug-ins and start-up ---------------------------------------------------------------------

void HostSim::loadPlugin(PluginLink link) {
  if (link.setInfo) {
    // The host hands over a copy that lives only for the call; a plug-in must keep the values.
    host::THostHandles copy = handles_;
    link.setInfo(&copy);
    copy = {};
  }
  std::wstring name = link.getName ? std::wstring(link.getName()) : std::wstring();
  int count = 0;
  TFuncItem* items = link.getFuncsArray ? link.getFuncsArray(&count) : nullptr;
  for (int i = 0; items != nullptr && i < count; ++i) {
    // Commands are numbered one after the other; a separator gets no id.
    if (items[i].Func != nullptr) items[i].CmdID = nextCmdId_++;
    commands_.push_back(Command{name, i, items[i].CmdID, &items[i]});
  }
  plugins_.push_back(std::move(link));
}

void HostSim::startUp(const std::vector<StartupDocument>& documents) {
  const Turn turn(*this);
  notifyHost(NPPN_TBMODIFICATION, 0);
  toolbarBuilt_ = true;
  for (const auto& d : documents) {
    // Documents of the session come with their bookmarks before they are activated.
    const int view = d.view == 1 ? 1 : 0;
    // An untitled document of the session keeps its name: the host's own empty one, when it
    // stays, is named anew, so that no two documents share a name.
    for (auto& [id, other] : docs_) {
      if (other.path == d.path && other.text.empty() &&
          other.path.find_first_of(L"\\/") == std::wstring::npos) {
        other.path = untitledName();
      }
    }
    int index = addTab(view, d.path, d.text);
    Document& doc = docs_.at(views_[view].tabs[index]);
    for (int line : d.bookmarks) {
      if (line >= 0 && line < doc.lineCount()) {
        doc.markers[line].insert(doc.markers[line].begin(),
                                 Marker{kBookmarkMarker, doc.nextHandle++});
      }
    }
    activate(view, index);
  }
  notifyHost(NPPN_READY, 0);
  changed();
}

void HostSim::shutDown(bool cancelled) {
  const Turn turn(*this);
  // The host saves where each docked window was, under the module name it registered.
  for (const DockedWindow& docked : docked_)
    readDockingStrings(docked);
  notifyHost(NPPN_BEFORESHUTDOWN, 0);
  if (cancelled) notifyHost(NPPN_CANCELSHUTDOWN, 0);
}

bool HostSim::runCommand(int cmdId) {
  const Turn turn(*this);
  for (const Command& c : commands_) {
    if (c.cmdId == cmdId) {
      if (c.item == nullptr || c.item->Func == nullptr) return false;
      c.item->Func();
      return true;
    }
  }
  return false;
}

// --- Documents and tabs ------------------------------------------------------------------------

BufferId HostSim::newBuffer(std::wstring path, std::string text, bool placeholder) {
  Document doc;
  if (reuseBufferIds_ && !freedBuffers_.empty()) {
    doc.bufferId = freedBuffers_.back();
    freedBuffers_.pop_back();
  } else {
    doc.bufferId = nextBuffer_++;
  }
  doc.docPointer = newEditorDocument(doc.bufferId);
  doc.path = std::move(path);
  doc.text = std::move(text);
  doc.placeholder = placeholder;
  recountLines(doc);
  doc.markers.assign(doc.lineStarts.size(), {});
  BufferId id = doc.bufferId;
  docs_.emplace(id, std::move(doc));
  return id;
}

std::wstring HostSim::untitledName() const {
  // Like the host, the lowest number no open document is named after.
  for (int n = 1;; ++n) {
    std::wstring name = L"new " + std::to_wstring(n);
    if (std::none_of(docs_.begin(), docs_.end(),
                     [&](const auto& entry) { return entry.second.path == name; })) {
      return name;
    }
  }
}

void HostSim::recountLines(Document& doc) {
  doc.lineStarts.assign(1, 0);
  // As the editor counts them: LF, CR LF and a CR alone each end a line.
  const std::string& t = doc.text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'))) {
      doc.lineStarts.push_back(i + 1);
    }
  }
}

Document& HostSim::currentDocument(int view) {
  const View& v = views_[view];
  return docs_.at(v.tabs.at(v.active));
}

Document* HostSim::find(BufferId id) {
  auto it = docs_.find(id);
  return it == docs_.end() ? nullptr : &it->second;
}

std::optional<std::pair<int, int>> HostSim::position(BufferId id, int priorityView) const {
  for (int view : {priorityView, 1 - priorityView}) {
    const auto& tabs = views_[view].tabs;
    auto it = std::find(tabs.begin(), tabs.end(), id);
    if (it != tabs.end()) return std::make_pair(view, static_cast<int>(it - tabs.begin()));
  }
  return std::nullopt;
}

BufferId HostSim::open(int view, std::wstring path, std::string text) {
  const Turn turn(*this);
  int index = addTab(view, std::move(path), std::move(text));
  views_[view].visible = true;
  activate(view, index);
  return views_[view].tabs[index];
}

int HostSim::addTab(int view, std::wstring path, std::string text) {
  View& v = views_[view];
  BufferId id = newBuffer(std::move(path), std::move(text), false);
  // A file opened into a view takes the place of its placeholder, or of the first "new"
  // document while that is still untitled and empty, as the host does.
  // A document the other view shows too is no placeholder.
  const auto& others = views_[1 - view].tabs;
  bool replace =
      v.tabs.size() == 1 && std::find(others.begin(), others.end(), v.tabs[0]) == others.end();
  if (replace) {
    const Document& only = docs_.at(v.tabs[0]);
    replace = only.placeholder || (only.text.empty() && only.path.rfind(L"new ", 0) == 0 &&
                                   only.path.find_first_of(L"\\/") == std::wstring::npos);
  }
  if (replace) {
    // The replaced document goes without any close notification.
    dropBuffer(v.tabs[0]);
    v.tabs[0] = id;
    v.visible = true;
    return 0;
  }
  v.tabs.push_back(id);
  return static_cast<int>(v.tabs.size()) - 1;
}

bool HostSim::activate(int view, int index) {
  if (view < 0 || view > 1) return false;
  // A hidden view is never activated: the index is taken in the current view.
  if (!views_[view].visible) view = currentView_;
  View& v = views_[view];
  if (index < 0 || index >= static_cast<int>(v.tabs.size())) return false;
  v.active = index;
  currentView_ = view;
  changed();
  notifyHost(NPPN_BUFFERACTIVATED, v.tabs[index]);
  return true;
}

bool HostSim::close(BufferId id, int inView) {
  const Turn turn(*this);
  bool gone = false;
  if (!closeTab(id, inView, gone)) return false;
  if (gone) notifyHost(NPPN_FILECLOSED, id);
  return true;
}

bool HostSim::closeTab(BufferId id, int inView, bool& gone) {
  auto holds = [this, id](int view) {
    const auto& tabs = views_[view].tabs;
    return std::find(tabs.begin(), tabs.end(), id) != tabs.end();
  };
  if (inView != -1 && (inView < 0 || inView > 1 || !holds(inView))) return false;
  if (!position(id)) return false;
  notifyHost(NPPN_FILEBEFORECLOSE, id);
  // The plug-in may have moved things while notified.
  const int view = inView != -1 ? inView : (holds(0) ? 0 : 1);
  if (!holds(view)) return false;
  View& v = views_[view];
  const int index = static_cast<int>(std::find(v.tabs.begin(), v.tabs.end(), id) - v.tabs.begin());
  v.tabs.erase(v.tabs.begin() + index);
  // A clone closes in one view; the document lives on in the other.
  if (!holds(1 - view)) {
    dropBuffer(id);
    gone = true;
  }
  if (v.tabs.empty()) {
    const int other = 1 - view;
    v.active = 0;
    if (!views_[other].visible) {
      v.tabs.push_back(newBuffer(untitledName(), {}, false));
    } else {
      // The view goes, keeping a placeholder, and the other view takes over.
      v.tabs.push_back(newBuffer(untitledName(), {}, true));
      v.visible = false;
      if (currentView_ == view) {
        currentView_ = other;
        return activate(other, views_[other].active);
      }
      changed();
      return true;
    }
  }
  // The tab that took the closed one's place becomes active, or the new last one. Closing a tab
  // in the background keeps the active one, and the host activates nothing.
  const bool wasActive = v.active == index;
  if (v.active > index) --v.active;
  v.active = std::clamp(v.active, 0, static_cast<int>(v.tabs.size()) - 1);
  if (currentView_ == view && wasActive) return activate(view, v.active);
  changed();
  return true;
}

int HostSim::showInOtherView(BufferId id) {
  const int other = 1 - currentView_;
  View& o = views_[other];
  auto it = std::find(o.tabs.begin(), o.tabs.end(), id);
  int index = static_cast<int>(it - o.tabs.begin());
  if (it == o.tabs.end()) {
    // A hidden view's placeholder makes way for the document.
    if (!o.visible && o.tabs.size() == 1 && docs_.at(o.tabs[0]).placeholder) {
      docs_.erase(o.tabs[0]);
      o.tabs.clear();
    }
    o.tabs.push_back(id);
    index = static_cast<int>(o.tabs.size()) - 1;
  }
  o.active = index;
  o.visible = true;
  return index;
}

bool HostSim::cloneToOtherView() {
  const Turn turn(*this);
  const int other = 1 - currentView_;
  const int index = showInOtherView(currentDocument(currentView_).bufferId);
  return activate(other, index);
}

bool HostSim::moveToOtherView() {
  const Turn turn(*this);
  const int from = currentView_;
  const int other = 1 - from;
  const BufferId id = currentDocument(from).bufferId;
  const int index = showInOtherView(id);
  // The host closes the tab it came from while that view is still current; what that view
  // shows next is reported, then the other view becomes current.
  close(id, from);
  if (!views_[other].visible) return false;
  const auto& tabs = views_[other].tabs;
  const int now = static_cast<int>(std::find(tabs.begin(), tabs.end(), id) - tabs.begin());
  return activate(other, now < static_cast<int>(tabs.size()) ? now : index);
}

bool HostSim::reload(BufferId id, std::string text) {
  Document* doc = find(id);
  if (doc == nullptr) return false;
  doc->text = std::move(text);
  recountLines(*doc);
  doc->markers.assign(doc->lineStarts.size(), {});
  doc->folds.clear();
  doc->undoSteps.clear();
  doc->redoSteps.clear();
  doc->caretLine = std::clamp(doc->caretLine, 0, doc->lineCount() - 1);
  doc->firstVisibleLine = 0;
  changed();
  if (currentDocument(currentView_).bufferId == id) {
    notifyHost(NPPN_BUFFERACTIVATED, id);
    return true;
  }
  const auto pos = position(id, currentView_);
  return activate(pos->first, pos->second);
}

bool HostSim::rename(BufferId id, std::wstring newPath) {
  Document* doc = find(id);
  if (doc == nullptr) return false;
  doc->path = std::move(newPath);
  doc->placeholder = false;
  changed();
  notifyHost(NPPN_FILERENAMED, id);
  return true;
}

bool HostSim::save(BufferId id) {
  if (find(id) == nullptr) return false;
  notifyHost(NPPN_FILESAVED, id);
  return true;
}

bool HostSim::saveAs(BufferId id, std::wstring newPath) {
  Document* doc = find(id);
  if (doc == nullptr) return false;
  doc->path = std::move(newPath);
  doc->placeholder = false;
  changed();
  notifyHost(NPPN_FILESAVED, id);
  return true;
}

bool HostSim::moveTab(int view, int from, int to) {
  if (view < 0 || view > 1) return false;
  View& v = views_[view];
  const int n = static_cast<int>(v.tabs.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  BufferId moved = v.tabs[from];
  BufferId active = v.tabs[v.active];
  v.tabs.erase(v.tabs.begin() + from);
  v.tabs.insert(v.tabs.begin() + to, moved);
  v.active = static_cast<int>(std::find(v.tabs.begin(), v.tabs.end(), active) - v.tabs.begin());
  changed();
  // The host reports the moved buffer in idFrom and its new index in place of the sender.
  notifyHost(NPPN_DOCORDERCHANGED, moved, reinterpret_cast<Window>(static_cast<std::intptr_t>(to)));
  return true;
}

// --- Editing -----------------------------------------------------------------------------------

int HostSim::replaceText(Document& doc, std::size_t pos, std::size_t removeLength,
                         const std::string& insert) {
  pos = clampPos(doc, pos);
  removeLength = std::min(removeLength, doc.text.size() - pos);
  const int linesBefore = doc.lineCount();
  if (removeLength > 0) {
    // A line survives while its start still begins a line: a start before the removed bytes
    // stays, one after them moves back by their length, and of two that meet the earlier one
    // wins (removing the LF of a CR LF leaves the CR ending the line alone). A line that no
    // longer begins one joins the line above it: the editor keeps its markers by moving them
    // onto that line, in front of its own. Folds follow their lines.
    const std::vector<std::size_t> before = doc.lineStarts;
    // Removing from the LF of a CR LF on, the CR ends its line alone and the line after the LF
    // begins after the CR: that line survives, markers and all, as in the editor.
    const bool splitsCrLf = pos > 0 && doc.text[pos - 1] == '\r' && doc.text[pos] == '\n';
    doc.text.erase(pos, removeLength);
    recountLines(doc);
    const std::size_t end = pos + removeLength;
    std::vector<int> target(before.size(), 0);
    int taken = -1;
    for (std::size_t l = 0; l < before.size(); ++l) {
      const std::size_t s = before[l];
      const bool afterTheLf = splitsCrLf && s == pos + 1;
      const bool inside = s > pos && s < end && !afterTheLf;
      const std::size_t mapped = s <= pos ? s : (afterTheLf ? pos : s - removeLength);
      auto it = std::lower_bound(doc.lineStarts.begin(), doc.lineStarts.end(), mapped);
      const int at = static_cast<int>(it - doc.lineStarts.begin());
      if (!inside && it != doc.lineStarts.end() && *it == mapped && at > taken) taken = at;
      target[l] = std::max(taken, 0);
    }
    // From the last line up, so that of the lines joined onto one, the later come first.
    std::vector<std::vector<Marker>> markers(doc.lineStarts.size());
    for (std::size_t l = before.size(); l-- > 0;) {
      auto& into = markers[static_cast<std::size_t>(target[l])];
      into.insert(into.end(), doc.markers[l].begin(), doc.markers[l].end());
    }
    doc.markers = std::move(markers);
    const int lastOld = static_cast<int>(before.size()) - 1;
    for (auto& f : doc.folds) {
      f.first = target[static_cast<std::size_t>(std::clamp(f.first, 0, lastOld))];
      f.second = target[static_cast<std::size_t>(std::clamp(f.second, 0, lastOld))];
    }
  }
  if (!insert.empty()) {
    // New lines open below the line of `pos`; when inserting at the very start of a line, the
    // line's markers move down with its text.
    const int line = lineFromPos(doc, pos);
    const bool atLineStart = doc.lineStarts[line] == pos;
    const int lines = doc.lineCount();
    doc.text.insert(pos, insert);
    recountLines(doc);
    const int added = doc.lineCount() - lines;
    const int at = atLineStart ? line : line + 1;
    doc.markers.insert(doc.markers.begin() + at, added, std::vector<Marker>{});
    for (auto& f : doc.folds) {
      if (f.first >= at) f.first += added;
      if (f.second >= at) f.second += added;
    }
  }
  doc.folds.erase(std::remove_if(doc.folds.begin(), doc.folds.end(),
                                 [](const auto& f) { return f.second <= f.first; }),
                  doc.folds.end());
  doc.caretLine = std::clamp(doc.caretLine, 0, doc.lineCount() - 1);
  return doc.lineCount() - linesBefore;
}

void HostSim::insertText(int view, std::size_t pos, const std::string& bytes, int flags) {
  if (bytes.empty()) return;
  Document& doc = currentDocument(view);
  pos = clampPos(doc, pos);
  const int added = replaceText(doc, pos, 0, bytes);
  recordEdit(doc, pos, {}, bytes);
  changed();
  notifyModified(view, SC_MOD_INSERTTEXT | flags, pos, added, 0, bytes.size());
}

void HostSim::deleteText(int view, std::size_t pos, std::size_t length, int flags) {
  Document& doc = currentDocument(view);
  pos = clampPos(doc, pos);
  length = std::min(length, doc.text.size() - pos);
  if (length == 0) return;
  std::string removed = doc.text.substr(pos, length);
  const int added = replaceText(doc, pos, length, {});
  recordEdit(doc, pos, std::move(removed), {});
  changed();
  notifyModified(view, SC_MOD_DELETETEXT | flags, pos, added, 0, length);
}

int HostSim::replaceAll(int view, const std::string& find, const std::string& with) {
  if (find.empty()) return 0;
  Document& doc = currentDocument(view);
  // The host switches the editor's modification notifications off for the whole operation,
  // marker changes included, and reports the buffer once afterwards.
  modificationsOff_ = true;
  beginUndoAction();
  int count = 0;
  for (std::size_t at = doc.text.find(find); at != std::string::npos;
       at = doc.text.find(find, at + with.size())) {
    replaceText(doc, at, find.size(), with);
    recordEdit(doc, at, find, with);
    ++count;
  }
  endUndoAction();
  modificationsOff_ = false;
  if (count == 0) return 0;
  changed();
  notifyHost(NPPN_GLOBALMODIFIED, 0, reinterpret_cast<Window>(doc.bufferId));
  return count;
}

void HostSim::recordEdit(Document& doc, std::size_t pos, std::string removed,
                         std::string inserted) {
  // Inside an undo action the edits of one document join the step its first edit began.
  const bool join = undoGroup_ > 0 && groupBuffer_ == doc.bufferId && !doc.undoSteps.empty();
  if (join) {
    doc.undoSteps.back().push_back({pos, std::move(removed), std::move(inserted)});
  } else {
    doc.undoSteps.push_back({{pos, std::move(removed), std::move(inserted)}});
    if (undoGroup_ > 0) groupBuffer_ = doc.bufferId;
  }
  doc.redoSteps.clear();
}

bool HostSim::replay(int view, bool undoing) {
  Document& doc = currentDocument(view);
  auto& from = undoing ? doc.undoSteps : doc.redoSteps;
  if (from.empty()) return false;
  std::vector<Document::Edit> step = std::move(from.back());
  from.pop_back();
  const int performed = undoing ? SC_PERFORMED_UNDO : SC_PERFORMED_REDO;
  auto apply = [&](std::size_t pos, const std::string& remove, const std::string& insert) {
    if (!remove.empty()) {
      const int added = replaceText(doc, pos, remove.size(), {});
      notifyModified(view, SC_MOD_DELETETEXT | performed, pos, added, 0, remove.size());
    }
    if (!insert.empty()) {
      const int added = replaceText(doc, pos, 0, insert);
      notifyModified(view, SC_MOD_INSERTTEXT | performed, pos, added, 0, insert.size());
    }
    doc.caretLine = lineFromPos(doc, pos + insert.size());
  };
  // Notified edits may let the plug-in switch documents; `doc` stays the one being replayed.
  if (undoing) {
    for (auto it = step.rbegin(); it != step.rend(); ++it)
      apply(it->pos, it->inserted, it->removed);
    doc.redoSteps.push_back(std::move(step));
  } else {
    for (const auto& edit : step)
      apply(edit.pos, edit.removed, edit.inserted);
    doc.undoSteps.push_back(std::move(step));
  }
  changed();
  return true;
}

bool HostSim::undo(int view) {
  return replay(view, true);
}

bool HostSim::redo(int view) {
  return replay(view, false);
}

int HostSim::markAll(int view, const std::string& find) {
  const Turn turn(*this);
  if (find.empty()) return 0;
  Document& doc = currentDocument(view);
  int count = 0;
  for (std::size_t at = doc.text.find(find); at != std::string::npos;
       at = doc.text.find(find, at + find.size())) {
    ++count;
    notifyModified(view, SC_MOD_CHANGEINDICATOR | SC_PERFORMED_USER, at, 0, 0, find.size());
    const int line = lineFromPos(doc, at);
    if ((markerMask(doc, line) & (1u << kBookmarkMarker)) == 0) {
      doc.markers[line].insert(doc.markers[line].begin(),
                               Marker{kBookmarkMarker, doc.nextHandle++});
    }
  }
  changed();
  return count;
}

void HostSim::inverseBookmarks(int view) {
  const Turn turn(*this);
  Document& doc = currentDocument(view);
  for (int line = 0; line < doc.lineCount(); ++line) {
    if (markerMask(doc, line) & (1u << kBookmarkMarker)) {
      auto& lineMarkers = doc.markers[line];
      lineMarkers.erase(std::remove_if(lineMarkers.begin(), lineMarkers.end(),
                                       [](const Marker& m) { return m.number == kBookmarkMarker; }),
                        lineMarkers.end());
    } else {
      doc.markers[line].insert(doc.markers[line].begin(),
                               Marker{kBookmarkMarker, doc.nextHandle++});
    }
    notifyMarkerChanged(view, line);
  }
  changed();
}

void HostSim::duplicateLine(int view) {
  Document& doc = currentDocument(view);
  std::string line = doc.line(doc.caretLine);
  const bool last = doc.caretLine + 1 >= doc.lineCount();
  // The copy goes below, with a line end of its own when the line had none.
  if (last) {
    insertText(view, doc.text.size(), "\n" + line);
  } else {
    insertText(view, doc.lineStarts[doc.caretLine + 1], line);
  }
}

std::size_t HostSim::lineStart(int view, int line) {
  Document& doc = currentDocument(view);
  if (line <= 0) return 0;
  if (line >= doc.lineCount()) return doc.text.size();
  return doc.lineStarts[line];
}

void HostSim::insertLines(int view, int line, const std::string& bytes) {
  insertText(view, lineStart(view, line), bytes);
}

void HostSim::deleteLines(int view, int line, int count) {
  std::size_t from = lineStart(view, line);
  std::size_t to = lineStart(view, line + count);
  deleteText(view, from, to - from);
}

int HostSim::addMarker(int view, int line, int number) {
  Document& doc = currentDocument(view);
  if (line < 0 || line >= doc.lineCount() || number < 0 || number >= kMarkerCount) return -1;
  // The newest marker of a line takes its first slot.
  const int handle = doc.nextHandle++;
  doc.markers[line].insert(doc.markers[line].begin(), Marker{number, handle});
  changed();
  notifyMarkerChanged(view, line);
  return handle;
}

bool HostSim::deleteMarker(int view, int line, int number) {
  Document& doc = currentDocument(view);
  if (line < 0 || line >= doc.lineCount()) return false;
  auto& lineMarkers = doc.markers[line];
  bool removed = false;
  if (number == -1) {
    removed = !lineMarkers.empty();
    lineMarkers.clear();
  } else {
    // One marker of that number goes: a line can carry the same number twice.
    auto it = std::find_if(lineMarkers.begin(), lineMarkers.end(),
                           [number](const Marker& m) { return m.number == number; });
    if (it != lineMarkers.end()) {
      lineMarkers.erase(it);
      removed = true;
    }
  }
  if (removed) {
    changed();
    notifyMarkerChanged(view, line);
  }
  return removed;
}

void HostSim::toggleBookmark(int view, int line) {
  Document& doc = currentDocument(view);
  if (markerMask(doc, line) & (1u << kBookmarkMarker)) {
    while (deleteMarker(view, line, kBookmarkMarker)) {
    }
  } else {
    addMarker(view, line, kBookmarkMarker);
  }
}

int HostSim::nextBookmark(int view, bool forward) {
  Document& doc = currentDocument(view);
  const int n = doc.lineCount();
  for (int step = 1; step <= n; ++step) {
    int l = ((forward ? doc.caretLine + step : doc.caretLine - step) % n + n) % n;
    if (markerMask(doc, l) & (1u << kBookmarkMarker)) {
      handleEditor(view, SCI_GOTOLINE, static_cast<WParam>(l), 0);
      return l;
    }
  }
  return -1;
}

std::uint32_t HostSim::markerMask(const Document& doc, int line) const {
  if (line < 0 || line >= doc.lineCount()) return 0;
  std::uint32_t mask = 0;
  for (const Marker& m : doc.markers[line])
    mask |= 1u << m.number;
  return mask;
}

void HostSim::fold(int view, int header, int last) {
  Document& doc = currentDocument(view);
  if (header < 0 || last <= header || last >= doc.lineCount()) return;
  doc.folds.emplace_back(header, last);
  changed();
}

bool HostSim::lineVisible(const Document& doc, int line) const {
  return std::none_of(doc.folds.begin(), doc.folds.end(),
                      [line](const auto& f) { return line > f.first && line <= f.second; });
}

}  // namespace sim
