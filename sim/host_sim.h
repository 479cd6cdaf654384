// A portable model of the editor host and its two editor views, as far as the plug-in relies on
// them. It answers host and editor messages through the host seam, keeps documents as lines of
// UTF-8 bytes with markers whose handles follow their line, and calls the plug-in back
// synchronously and re-entrantly the way the host does. Every message received is logged.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugin/host_api.h"
#include "plugin/host_seam.h"

namespace sim {

using host::LParam;
using host::LResult;
using host::Window;
using host::WParam;
using BufferId = std::uintptr_t;

// One message as the simulator received it.
struct LoggedMessage {
  Window window;
  unsigned msg;
  WParam wParam;
  LParam lParam;
  bool posted;
  // Called through the view's direct function rather than sent: answered the same way.
  bool direct = false;
};

// The look of one marker number in one view.
struct MarkerStyle {
  int symbol = 0;
  int fore = 0x000000;
  int back = 0xFFFFFF;
  int alpha = 256;  // no alpha
};

struct Marker {
  int number;
  int handle;
};

// One open document. `text` holds the bytes; a line ends after each '\n', after a "\r\n" pair and
// after a '\r' alone, as in the editor, and the last line has no line end, so "a\nb\n" has three
// lines.
struct Document {
  BufferId bufferId = 0;
  std::wstring path;  // full path; the file name is the part after the last '\\' or '/'
  std::string text;
  std::vector<std::size_t> lineStarts{0};
  std::vector<std::vector<Marker>> markers{{}};  // per line, in slot order
  std::vector<std::pair<int, int>> folds;        // folded ranges: header line, last hidden line
  int nextHandle = 1;                            // marker handles are per document
  // Undo history: each step is the edits of one action, undone last to first.
  struct Edit {
    std::size_t pos;
    std::string removed;
    std::string inserted;
  };
  std::vector<std::vector<Edit>> undoSteps;
  std::vector<std::vector<Edit>> redoSteps;
  int caretLine = 0;
  int firstVisibleLine = 0;  // display line at the top of the view
  bool placeholder = false;  // the empty document a hidden view holds
  // The editor's document object behind this buffer (SCI_GETDOCPOINTER), see EditorDocument.
  std::uintptr_t docPointer = 0;

  int lineCount() const { return static_cast<int>(lineStarts.size()); }
  std::string line(int line) const;  // with its line end
  std::wstring fileName() const;
};

// A private editor window a plug-in asked for (NPPM_CREATESCINTILLAHANDLE). It shows one
// document, which no view needs to show, and holds a reference to it. Its modification
// notifications go to its parent only, and only for what its mask lets through.
struct PrivateEditor {
  Window window = nullptr;
  Window parent = nullptr;  // not owned
  std::uintptr_t document = 0;
  int modEventMask = 0;
};

// Registration of a docked window (NPPM_DMMREGASDCKDLG). The host keeps the plug-in's string
// pointers, not copies, and reads them whenever it paints the window's tab or caption: a plug-in
// must keep them alive.
struct DockedWindow {
  Window window = nullptr;
  const wchar_t* namePointer = nullptr;        // not owned
  const wchar_t* moduleNamePointer = nullptr;  // not owned
  // Read only while the mask has DWS_ADDINFO: at registration, when the window is shown, and on
  // NPPM_DMMUPDATEDISPINFO while it is shown.
  const wchar_t* addInfoPointer = nullptr;  // not owned
  int dlgId = 0;
  std::uint32_t mask = 0;
  bool visible = false;  // its tab is in its container
  bool placed = false;   // the docked notification has been sent
  // Where it is: a side of the host window (0 to 3) or a floating container (4 and up). The
  // floating container it had last is used again when it floats once more.
  int container = 3;
  int floatingContainer = -1;
  // The host's dark mode for plug-ins subclassed it: the host colours its list and answers the
  // list's custom-draw notifications itself. Registered with DWS_USEOWNDARKMODE, it is left alone.
  bool themedByHost = false;
  // The caption as the host drew it from the texts it read last: "name - info", or the name
  // alone when the information is empty or the mask lacks DWS_ADDINFO. The container shows it
  // while this window is its active tab.
  std::wstring caption;
  int captionDraws = 0;  // times the host read the texts and redrew the caption
  // Orders the windows of a container: the one shown or moved in last is its active tab.
  std::uint64_t activatedAt = 0;

  std::wstring name() const { return namePointer ? namePointer : L""; }
  std::wstring moduleName() const { return moduleNamePointer ? moduleNamePointer : L""; }
  // Through the kept pointer, now; empty without DWS_ADDINFO.
  std::wstring addInfo() const {
    return (mask & host::DWS_ADDINFO) != 0 && addInfoPointer ? addInfoPointer : L"";
  }
  const std::wstring& captionText() const { return caption; }
  bool floating() const { return container >= host::kFirstFloatingContainer; }
  int dockedContainer() const {
    return static_cast<int>((mask >> host::kDockContainerShift) & 0x3);
  }
};

// A button a plug-in asked for in the toolbar: the bitmap alone (NPPM_ADDTOOLBARICON) or the
// bitmap with an icon for each mode (NPPM_ADDTOOLBARICON_FORDARKMODE). Handles not owned.
struct ToolbarButton {
  int cmdId = 0;
  void* bitmap = nullptr;
  void* icon = nullptr;
  void* darkIcon = nullptr;
  bool forDarkMode = false;  // came with NPPM_ADDTOOLBARICON_FORDARKMODE
};

// A request of NPPM_DARKMODESUBCLASSANDTHEME.
struct ThemeRequest {
  Window window = nullptr;
  WParam flags = 0;
  bool darkMode = false;  // the host's mode when it came
};

// The plug-in's six entry points, as the host calls them.
struct PluginLink {
  std::function<void(host::THostHandles*)> setInfo;
  std::function<const wchar_t*()> getName;
  std::function<host::TFuncItem*(int*)> getFuncsArray;
  std::function<void(host::HostNotification*)> beNotified;
  std::function<LResult(unsigned, WParam, LParam)> messageProc;
  std::function<bool()> isUnicode;
};

// A command the host made of a command-table entry.
struct Command {
  std::wstring pluginName;
  int position = 0;  // in the plug-in's table and its submenu
  int cmdId = 0;
  host::TFuncItem* item = nullptr;  // not owned: the plug-in keeps its table alive
};

class HostSim final : public host::HostSeam {
 public:
  // Fake window handles for native tests; the demo host passes its real windows.
  static host::THostHandles defaultHandles();
  static constexpr int kFirstCmdId = 30001;

  explicit HostSim(host::THostHandles handles = defaultHandles());
  // The views' direct functions point back at this object.
  HostSim(const HostSim&) = delete;
  HostSim& operator=(const HostSim&) = delete;

  // --- Seam: a message the plug-in sends or posts to the host or an editor view. ---
  LResult send(Window window, unsigned msg, WParam wParam, LParam lParam) override;
  bool post(Window window, unsigned msg, WParam wParam, LParam lParam) override;
  // Runs queued posted messages in order, as the host's message loop would, until none is left.
  // Returns the number run.
  int runPosted();
  // A posted message that a real message loop took from its queue (the demo host): logged as
  // posted and handled now.
  LResult deliverPosted(Window window, unsigned msg, WParam wParam, LParam lParam);

  // The host's message loop. Once a notification the host sent on its own (not while it
  // answered a plug-in's message) has returned, the host is back in its loop, which runs what
  // is due there: `backInLoop`, when set (the plug-ins' timers of no wait). An action that sends
  // several notifications (closing a tab, cloning, Inverse, Mark All, start-up, a menu command)
  // is back once, at its end, and so are the edits between beginTurn and endTurn (a macro).
  std::function<void()> backInLoop;
  void beginTurn() { ++turns_; }
  void endTurn();

  // The editor's direct function, which SCI_GETDIRECTFUNCTION hands out, with the pointer of a
  // view that SCI_GETDIRECTPOINTER hands out: answers as a message sent to that view would, and
  // is logged like one, marked direct.
  static LResult directFunction(LParam pointer, unsigned msg, WParam wParam, LParam lParam);
  // The logged messages that came through a view's direct function.
  int directCalls() const {
    return static_cast<int>(
        std::count_if(log_.begin(), log_.end(), [](const LoggedMessage& m) { return m.direct; }));
  }

  const std::vector<LoggedMessage>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // The logged messages with this number, in order.
  std::vector<LoggedMessage> messages(unsigned msg) const;

  // --- Plug-ins and start-up, in the host's order. ---
  // Calls setInfo, getName and getFuncsArray, and gives the table's items command ids.
  void loadPlugin(PluginLink link);
  // Sends the toolbar modification, opens the given documents into their views (each activation
  // notified) and finally the ready notification.
  struct StartupDocument {
    std::wstring path;
    std::string text;
    std::vector<int> bookmarks;  // 0-based lines
    int view = 0;
  };
  void startUp(const std::vector<StartupDocument>& documents = {});
  void shutDown(bool cancelled = false);  // before-shutdown, then cancel-shutdown if cancelled
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<PluginLink>& plugins() const { return plugins_; }
  // Runs a command as the menu or its shortcut would; false for an unknown id or a separator.
  bool runCommand(int cmdId);

  // --- Documents and tabs ---
  // Appends a tab to the view, shows the view and activates the tab (notified). The document
  // takes the place of a hidden view's placeholder. Returns the new buffer id.
  BufferId open(int view, std::wstring path, std::string text = {});
  // Makes the tab current in its view and that view the current view, as NPPM_ACTIVATEDOC does.
  // A hidden view cannot be activated: the tab at that index in the current view is activated
  // instead, and the view stays hidden. The buffer-activated notification reaches the plug-in
  // before this returns.
  bool activate(int view, int index);
  // Sends before-close, removes the tab and activates a neighbour (notified). Closing the last
  // document of a view while the other view is shown hides the view, which keeps a placeholder,
  // and makes the other view current; with the other view hidden, a new empty document takes
  // the closed one's place. Then NPPN_FILECLOSED: the buffer is gone, and so is its document
  // unless something still holds a reference to it.
  // A document cloned into both views closes in `view` only (-1: the first view holding it,
  // the main view first) and stays open in the other; the host still sends before-close.
  bool close(BufferId id, int view = -1);
  // "Clone to Other View" of the current document: the other view shows it too (one document,
  // its markers and edits seen from both), is shown and becomes current (notified). When the
  // other view already holds the document, its tab is activated.
  bool cloneToOtherView();
  // "Move to Other View": as the clone, then the document's tab in the view it came from is
  // closed (before-close sent, though the document stays open) before the other view becomes
  // current.
  bool moveToOtherView();
  // File > Reload from disk, and the automatic reload of a file changed on disk: the document
  // takes the text, every marker goes and the undo history with it, with no modification and
  // no file notification; the host only reports the buffer activated, also when it is already
  // current (a document that is not current becomes current). Its document stays the same.
  bool reload(BufferId id, std::string text);
  bool rename(BufferId id, std::wstring newPath);  // notified after the rename
  bool save(BufferId id);                          // notified
  // Save As: the document takes the new path, and the host reports only the save, never a
  // rename.
  bool saveAs(BufferId id, std::wstring newPath);
  bool moveTab(int view, int from, int to);  // order-changed notified
  // Files on the disk, by full path, for NPPM_DOOPEN: a file the host is asked to open is
  // activated when it is open, else opened into the current view from here; a path that is on
  // neither fails.
  void putFile(std::wstring path, std::string text) { disk_[std::move(path)] = std::move(text); }
  // A host in real windows reads a file not put here from its disk; nullopt when it cannot.
  std::function<std::optional<std::string>(const std::wstring& path)> readFile;

  int currentView() const { return currentView_; }
  int tabCount(int view) const { return static_cast<int>(views_[view].tabs.size()); }
  int activeIndex(int view) const { return views_[view].active; }
  bool viewVisible(int view) const { return views_[view].visible; }
  Document& document(int view, int index) { return docs_.at(views_[view].tabs.at(index)); }
  Document& currentDocument(int view);
  Document* find(BufferId id);
  // View and index of a buffer; nullopt when no tab holds it.
  // The view searched first is `priorityView`, as NPPM_GETPOSFROMBUFFERID's lParam.
  std::optional<std::pair<int, int>> position(BufferId id, int priorityView = 0) const;

  // --- Editing the current document of a view, with the notifications the editor sends. ---
  // Inserts bytes at a byte position (clamped to the text). The SCN_MODIFIED type is the insert
  // bit or-ed with `flags`: typed text is 0x2011.
  void insertText(int view, std::size_t pos, const std::string& bytes,
                  int flags = host::SC_PERFORMED_USER | host::SC_STARTACTION);
  void deleteText(int view, std::size_t pos, std::size_t length,
                  int flags = host::SC_PERFORMED_USER | host::SC_STARTACTION);
  // Whole-line helpers over the two above.
  void insertLines(int view, int line, const std::string& bytes);  // at the start of `line`
  void deleteLines(int view, int line, int count);
  // Replace All of the host: every occurrence in the view's current document, left to right,
  // with no modification notification at all, then NPPN_GLOBALMODIFIED for the buffer (sent
  // only when something was replaced). Answers the number replaced.
  int replaceAll(int view, const std::string& find, const std::string& with);
  // The editor's undo and redo of the view's current document, one action at a time, notified
  // like any edit with the undo or redo bit; false when there is nothing to undo or redo.
  bool undo(int view);
  bool redo(int view);
  // Edits between these form one action of the undo history.
  void beginUndoAction() {
    if (undoGroup_++ == 0) groupBuffer_ = 0;
  }
  void endUndoAction() { undoGroup_ = std::max(0, undoGroup_ - 1); }
  // Search > Mark with "Bookmark line", Mark All: every occurrence in the view's current
  // document is marked with an indicator (one SCN_MODIFIED of SC_MOD_CHANGEINDICATOR per match)
  // and its line, when it has no bookmark yet, gets one with no marker notification at all.
  // Answers the number of matches.
  int markAll(int view, const std::string& find);
  // Search > Bookmark > Inverse bookmark: every line with a bookmark loses it and every other
  // line gets one, one marker change per line.
  void inverseBookmarks(int view);
  // The editor's line duplication: the caret line again below it.
  void duplicateLine(int view);
  std::size_t lineStart(int view, int line);

  // Markers as the editor keeps them. addMarker answers the handle, -1 for a line out of range.
  int addMarker(int view, int line, int number = host::kBookmarkMarker);
  bool deleteMarker(int view, int line, int number = host::kBookmarkMarker);
  // Ctrl+F2 of the editor: removes the bookmark of the line if it has one, else adds one.
  void toggleBookmark(int view, int line);
  // F2 / Shift+F2: the next or previous bookmarked line from the caret, wrapping; caret moved.
  int nextBookmark(int view, bool forward);
  std::uint32_t markerMask(const Document& doc, int line) const;

  // Folds: lines header+1 to last are hidden until the fold is opened.
  void fold(int view, int header, int last);
  bool lineVisible(const Document& doc, int line) const;

  // --- View state ---
  void setLinesOnScreen(int view, int lines) { views_[view].linesOnScreen = lines; }
  int linesOnScreen(int view) const { return views_[view].linesOnScreen; }
  const MarkerStyle& markerStyle(int view, int number) const {
    return views_[view].markers[number];
  }
  int marginWidth(int view, int margin) const { return views_[view].margins[margin]; }
  int technology(int view) const { return views_[view].technology; }
  int fontQuality(int view) const { return views_[view].fontQuality; }
  void setTechnology(int view, int value) { views_[view].technology = value; }
  void setFontQuality(int view, int value) { views_[view].fontQuality = value; }

  // --- Host state ---
  void setPluginsConfigDir(std::wstring dir) { configDir_ = std::move(dir); }
  const std::wstring& pluginsConfigDir() const { return configDir_; }
  void setPluginsMenu(void* menu) { pluginsMenu_ = menu; }
  void setEditorColors(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
  }
  int editorForeground() const { return foreground_; }
  int editorBackground() const { return background_; }
  // Sends the word-styles-updated notification, as after a theme change.
  void changeStyles(int foreground, int background);
  int modifiedFlags() const { return modifiedFlags_; }
  std::map<int, bool> menuChecks() const { return menuChecks_; }
  const std::vector<DockedWindow>& dockedWindows() const { return docked_; }
  DockedWindow* dockedWindow(Window window);
  // The toolbar's buttons, in the order they were asked for. The host builds its toolbar right
  // after the toolbar-modification notification: a later NPPM_ADDTOOLBARICON_FORDARKMODE is
  // answered TRUE and dropped (`lateToolbarRequests` counts them).
  const std::vector<ToolbarButton>& toolbarButtons() const { return toolbarButtons_; }
  int lateToolbarRequests() const { return lateToolbarRequests_; }
  // Forwards a notification of some other window, with a code the plug-in does not know.
  void notifyForeign(std::uint32_t code, Window from = nullptr);
  // Sends the plug-in's docked window a docking manager notification, with the container
  // number in the high 16 bits (docked and floating; 0 for the close button); needs
  // `sendToWindow`. Answers what the window procedure answered.
  LResult notifyDockedWindow(Window window, std::uint32_t code, int container = 0);
  // The close button of the window's tab. The host sends the close notification, then reads the
  // window's DWLP_MSGRESULT slot (`readMessageResult`; 0 for a window without that slot). On 0
  // it hides the window itself: the tab goes, its container is hidden when that was its last
  // tab, and the window gets ShowWindow(SW_HIDE) (`showWindow`). Answers whether it hid it.
  bool closeDockedWindow(Window window);
  // The user drags the shown window out into a floating container, or back to its side.
  // The window moves (`onDockContainer`), then is told: floating 1053, docked 1052.
  bool floatDockedWindow(Window window);
  bool dockDockedWindow(Window window);
  // A container is shown while one of its tabs is.
  bool containerVisible(int container) const;
  // The container's active tab: of its shown windows, the one shown or moved in last; null
  // while none is shown. Its caption is the one the container shows.
  const DockedWindow* activeTab(int container) const;
  std::wstring containerCaption(int container) const;

  // The host's dark mode. A window registered for docking without DWS_USEOWNDARKMODE while it
  // is on is subclassed and coloured by the host. Switching it (a change only) re-themes those
  // windows, then sends NPPN_DARKMODECHANGED to the plug-ins; `onDarkMode` runs before that, for
  // a host in real windows to repaint its own.
  void setDarkMode(bool on);
  bool darkMode() const { return darkMode_; }
  // What NPPM_GETDARKMODECOLORS hands out, whether or not dark mode is on.
  const host::TDarkModeColors& darkModeColors() const { return darkColors_; }
  void setDarkModeColors(const host::TDarkModeColors& colors) { darkColors_ = colors; }
  static host::TDarkModeColors defaultDarkModeColors();
  // NPPM_DARKMODESUBCLASSANDTHEME requests, in order.
  const std::vector<ThemeRequest>& themeRequests() const { return themeRequests_; }

  // Windows registered with NPPM_MODELESSDIALOG, in order of registration. A window added twice
  // is listed twice, and a removal takes one entry.
  const std::vector<Window>& modelessDialogs() const { return modeless_; }
  bool isModelessDialog(Window window) const;

  // The shortcut the user set for a command: the command table's default until changed. A key
  // of 0 means none.
  host::TShortcutKey shortcut(int cmdId) const;
  void setShortcut(int cmdId, host::TShortcutKey key);

  // --- The editor's document objects. Each buffer has one, which the host holds a reference
  // to while the buffer exists; a plug-in may hold more (SCI_ADDREFDOCUMENT) and a private
  // editor holds one on the document it shows. A document outlives its buffer while anything
  // still holds it, and its address is given to a new document once the last reference went.
  std::uintptr_t documentOf(BufferId id) const;  // 0 for an unknown buffer
  // The references a document has (0: it no longer exists).
  int documentReferences(std::uintptr_t document) const;
  // The buffer a document belongs to; 0 once that buffer is gone.
  BufferId bufferOfDocument(std::uintptr_t document) const;
  // The document's text and markers, also after its buffer went; null once it is gone.
  Document* documentAt(std::uintptr_t document);
  const std::vector<PrivateEditor>& privateEditors() const { return privateEditors_; }
  // The host gives a new buffer the id of one closed before, as its buffer objects' addresses
  // are reused (off by default: every buffer gets a new id).
  void setReuseBufferIds(bool reuse) { reuseBufferIds_ = reuse; }

  // Makes the model an older host that does not know this host message: it answers 0 and
  // does nothing, as the host's window procedure does with any message it does not know.
  void forgetMessage(unsigned msg) { forgotten_.push_back(msg); }

  // --- Hooks for a host that puts the model into real windows; all optional. ---
  std::function<void()> onChange;  // after anything that changes what the views show
  std::function<void(const DockedWindow&)> onDockRegistered;
  std::function<void(const DockedWindow&)> onDockVisibility;
  // The caption of a shown window was read again and redrawn (NPPM_DMMUPDATEDISPINFO).
  std::function<void(const DockedWindow&)> onDockCaption;
  std::function<void(int cmdId, bool checked)> onMenuCheck;
  std::function<void(const ToolbarButton&)> onToolbarIcon;
  std::function<void(bool dark)> onDarkMode;
  // A plug-in asked for its dialog's controls to be themed for the current mode.
  std::function<void(const ThemeRequest&)> onThemeRequest;
  // Delivers a message to one of the plug-in's own windows (WM_NOTIFY of the docking manager).
  std::function<LResult(Window, unsigned, WParam, LParam)> sendToWindow;
  // GetWindowLongPtr(window, DWLP_MSGRESULT); without it, every window answers 0.
  std::function<LResult(Window)> readMessageResult;
  // ShowWindow of a plug-in's window by the host.
  std::function<void(Window, bool shown)> showWindow;
  // A docked window moved to another container (floating or docked again).
  std::function<void(const DockedWindow&)> onDockContainer;
  // The user changed a command's shortcut.
  std::function<void()> onShortcutsChanged;
  // Makes the window of a private editor a plug-in asked for, under the parent it gave; a host
  // in real windows gives a window that hands editor messages to the model. Without it the
  // model makes up a handle; a null answer refuses the editor.
  std::function<Window(Window parent)> makeEditorWindow;

  const host::THostHandles& handles() const { return handles_; }
  // The view whose editor window this is, or -1.
  int viewOf(Window window) const;

 private:
  struct View {
    std::vector<BufferId> tabs;
    int active = 0;
    bool visible = true;
    int linesOnScreen = 30;
    MarkerStyle markers[host::kMarkerCount];
    int margins[host::kMarginCount] = {16, 16, 16, 0, 0};
    int technology = 0;
    int fontQuality = 0;
  };
  // What a view's direct pointer points to.
  struct DirectTarget {
    HostSim* sim;
    int view;
  };
  struct Posted {
    Window window;
    unsigned msg;
    WParam wParam;
    LParam lParam;
  };

  LResult handle(Window window, unsigned msg, WParam wParam, LParam lParam);
  LResult handleHost(unsigned msg, WParam wParam, LParam lParam);
  LResult handleEditor(int view, unsigned msg, WParam wParam, LParam lParam);
  LResult handlePrivateEditor(PrivateEditor& editor, unsigned msg, WParam wParam, LParam lParam);
  // What a view and a private editor answer alike about the document they show: its lines,
  // texts and markers. Nothing for any other message.
  std::optional<LResult> readDocument(const Document& doc, unsigned msg, WParam wParam,
                                      LParam lParam) const;
  // SCI_MARKERDELETEALL: every marker `number` (-1: every marker) goes; true if one did.
  static bool removeAllMarkers(Document& doc, int number);
  // SCI_ADDREFDOCUMENT and SCI_RELEASEDOCUMENT, which every editor window answers alike.
  bool documentReference(unsigned msg, LParam document);
  // A marker of `doc` changed through a private editor: each view showing the document reports
  // it as its own change, and the private editor reports it to its parent if its mask says so.
  void privateMarkerChanged(const PrivateEditor& editor, const Document& doc, int line);
  std::uintptr_t newEditorDocument(BufferId buffer);
  void releaseDocument(std::uintptr_t document);
  // The buffer goes (closed, or replaced by an opened file): the host gives up its document.
  void dropBuffer(BufferId id);
  // Closes the buffer's tab in the view (-1: the first holding it); `gone` when no view holds
  // it any more and the buffer was dropped.
  bool closeTab(BufferId id, int inView, bool& gone);
  void notifyHost(std::uint32_t code, BufferId id, Window from = nullptr);
  void notifyModified(int view, int modificationType, std::size_t position, int linesAdded,
                      int line, std::size_t length = 0);
  void notifyModifiedFrom(int view, int modificationType, std::size_t position, int linesAdded,
                          int line, std::size_t length);
  void notifyMarkerChanged(int view, int line);  // -1: every line
  void notifyPlugins(host::HostNotification& notification);
  void recordEdit(Document& doc, std::size_t pos, std::string removed, std::string inserted);
  bool replay(int view, bool undoing);
  void readDockingStrings(const DockedWindow& docked) const;
  // Reads the name and the information and composes the caption; `draw` counts a redraw.
  static void readCaption(DockedWindow& docked, bool draw);
  void activateTab(DockedWindow& docked) { docked.activatedAt = ++tabActivations_; }
  void changed();
  BufferId newBuffer(std::wstring path, std::string text, bool placeholder);
  std::wstring untitledName() const;  // "new 1", "new 2", ...: a name no open document has
  int addTab(int view, std::wstring path, std::string text);  // answers the new tab's index
  // Shows the buffer in the other view of the current one (a tab added there unless it has
  // one) and makes it that view's active tab, without a notification. Answers the index.
  int showInOtherView(BufferId id);
  // Answers the lines added (negative: removed), as the editor reports them.
  int replaceText(Document& doc, std::size_t pos, std::size_t removeLength,
                  const std::string& insert);
  static void recountLines(Document& doc);
  LResult copyPath(const std::wstring& text, WParam capacity, LParam buffer) const;

  host::THostHandles handles_;
  View views_[2];
  DirectTarget directTargets_[2] = {{this, 0}, {this, 1}};
  int currentView_ = 0;
  std::map<BufferId, Document> docs_;
  std::map<std::wstring, std::string> disk_;
  BufferId nextBuffer_ = 0x1000;
  std::vector<LoggedMessage> log_;
  std::deque<Posted> queue_;
  std::vector<PluginLink> plugins_;
  std::vector<Command> commands_;
  int nextCmdId_ = kFirstCmdId;
  std::wstring configDir_ = L"C:\\Users\\zarn\\AppData\\Roaming\\Notepad++\\plugins\\config";
  void* pluginsMenu_ = reinterpret_cast<void*>(0x5000);
  int foreground_ = 0x1E1E1E;
  int background_ = 0xFFFFFF;
  // Before a plug-in asks for more, the host forwards text changes, undo and redo and indicator
  // changes.
  int modifiedFlags_ = host::SC_MOD_INSERTTEXT | host::SC_MOD_DELETETEXT | host::SC_PERFORMED_UNDO |
                       host::SC_PERFORMED_REDO | host::SC_MOD_CHANGEINDICATOR;
  bool modificationsOff_ = false;  // during Replace All
  std::map<int, bool> menuChecks_;
  std::vector<DockedWindow> docked_;
  int nextFloatingContainer_ = host::kFirstFloatingContainer;
  std::uint64_t tabActivations_ = 0;
  bool darkMode_ = false;
  host::TDarkModeColors darkColors_ = defaultDarkModeColors();
  std::vector<ThemeRequest> themeRequests_;
  std::vector<Window> modeless_;
  std::map<int, host::TShortcutKey> changedShortcuts_;
  int undoGroup_ = 0;
  BufferId groupBuffer_ = 0;  // the document the open undo action belongs to
  std::vector<unsigned> forgotten_;
  std::vector<ToolbarButton> toolbarButtons_;
  struct EditorDocument {
    BufferId buffer = 0;  // 0 once the buffer is gone
    int references = 0;
    std::unique_ptr<Document> detached;  // its text and markers once it has no buffer
  };
  std::map<std::uintptr_t, EditorDocument> editorDocs_;
  std::vector<std::uintptr_t> freedDocuments_;
  std::uintptr_t nextDocument_ = 0x7D0C0000;
  std::vector<PrivateEditor> privateEditors_;
  bool reuseBufferIds_ = false;
  std::vector<BufferId> freedBuffers_;
  bool toolbarBuilt_ = false;
  int lateToolbarRequests_ = 0;
  int turns_ = 0;        // open beginTurn calls
  int inPlugin_ = 0;     // calls into a plug-in under way
  bool inLoop_ = false;  // backInLoop runs
  void returnToLoop();
};

}  // namespace sim
