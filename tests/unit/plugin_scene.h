// A scene for the plug-in's portable logic: the host simulator with the plug-in loaded through
// it as the host would load the DLL, a platform whose timers the test fires, and a panel that
// records what was asked of its window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_list_control.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/notifications.h"
#include "plugin/options.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "sim/host_sim.h"
#include "support/file_io.h"
#include "support/menu_item.h"
#include "temp_dir.h"

class FakeTimer final : public tTimer {
 public:
  explicit FakeTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {}
  // Listed among `timers` while it lives.
  FakeTimer(std::function<void()> onTimer, std::vector<FakeTimer*>& timers)
      : onTimer_(std::move(onTimer)), list_(&timers) {
    list_->push_back(this);
  }
  ~FakeTimer() override {
    if (list_ != nullptr)
      list_->erase(std::remove(list_->begin(), list_->end(), this), list_->end());
  }
  FakeTimer(const FakeTimer&) = delete;
  FakeTimer& operator=(const FakeTimer&) = delete;
  void Start(unsigned intervalMs) override {
    interval_ = intervalMs;
    enabled_ = true;
    ++starts;
  }
  void Stop() override { enabled_ = false; }
  bool Enabled() const override { return enabled_; }
  unsigned Interval() const override { return interval_; }
  // The wait ran out.
  void fire() {
    if (enabled_) onTimer_();
  }
  int starts = 0;

 private:
  std::function<void()> onTimer_;
  std::vector<FakeTimer*>* list_ = nullptr;  // not owned
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class FakePlatform final : public PluginPlatform {
  class Hint final : public tShownHint {
   public:
    explicit Hint(int& shown) : shown_(shown) { ++shown_; }
    ~Hint() override { --shown_; }

   private:
    int& shown_;
  };

 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) override {
    return std::make_unique<FakeTimer>(std::move(onTimer), timers);
  }
  // Like Windows, every modal loop below runs the thread's timers before it answers: each
  // timer that is running fires once (the user took longer than its wait), after
  // `duringModalLoop` (what else happens meanwhile, when set).
  void runModalLoop() {
    const tModalLoop loop(*this);
    ++modalLoops;
    if (duringModalLoop) duringModalLoop();
    const std::vector<FakeTimer*> running = timers;
    for (FakeTimer* timer : running) {
      if (std::find(timers.begin(), timers.end(), timer) != timers.end()) timer->fire();
    }
  }
  // Back in the message loop: every running timer of no wait fires, and again while firing
  // starts more of them.
  void runDueTimers() {
    for (int round = 0; round < 16; ++round) {
      bool fired = false;
      const std::vector<FakeTimer*> running = timers;
      for (FakeTimer* timer : running) {
        if (std::find(timers.begin(), timers.end(), timer) == timers.end()) continue;
        if (timer->Enabled() && timer->Interval() == 0) {
          timer->fire();
          fired = true;
        }
      }
      if (!fired) return;
    }
  }
  void showMessage(const std::wstring& text) override {
    messages.push_back(text);
    runModalLoop();
  }
  void* loadToolbarBitmap() override { return kBitmap; }
  tToolbarImages toolbarImages() override { return images; }
  void* findPluginSubMenu(void* menu) override { return menu == pluginsMenu ? kSubMenu : nullptr; }
  void checkMenuRadioItem(void* menu, int first, int last, int checked) override {
    radio.push_back({menu, first, last, checked});
  }
  void* focusedWindow() const override { return focus; }
  void setFocus(void* window) override { focus = window; }
  bool askYesNo(const std::wstring& text) override {
    questions.push_back(text);
    runModalLoop();
    return answerYes;
  }
  void* parentWindow(void* window) const override {
    auto it = parents.find(window);
    return it == parents.end() ? nullptr : it->second;
  }
  bool topLevelWindow(void* window) const override {
    return window != nullptr && topLevel.count(window) != 0;
  }
  void dropCaption(void* window) override { captionsDropped.push_back(window); }
  bool windowVisible(void* window) const override { return shown ? shown(window) : true; }
  // Each hint counts as on screen until the scan lets it go.
  std::unique_ptr<tShownHint> showHint(const std::wstring& text) override {
    hints.push_back(text);
    return std::make_unique<Hint>(hintsShown);
  }
  // The clipboard's text after each successful copy; with clipboardBusy nothing is taken.
  bool setClipboardText(const std::wstring& text) override {
    if (clipboardBusy) return false;
    clipboard.push_back(text);
    return true;
  }
  // The options dialog "shown": the test plays the user on the form, then it closes.
  // Every file is there but those the test took away.
  bool fileExists(const std::wstring& path) const override { return missingFiles.count(path) == 0; }
  void showOptions(ToptionsForm& form, void* owner) override {
    optionsOwners.push_back(owner);
    const tModalLoop loop(*this);
    runModalLoop();
    if (onShowOptions) onShowOptions(form);
  }
  // A made-up handle for the plug-in's own hidden window; null with noHiddenParent.
  void* hiddenParentWindow() override { return noHiddenParent ? nullptr : kHiddenParent; }

  static inline void* const kBitmap = reinterpret_cast<void*>(0xB175);
  static inline void* const kIcon = reinterpret_cast<void*>(0x1C0);
  static inline void* const kDarkIcon = reinterpret_cast<void*>(0xD1C0);
  tToolbarImages images{kBitmap, kIcon, kDarkIcon};
  static inline void* const kSubMenu = reinterpret_cast<void*>(0x5AB);
  static inline void* const kHiddenParent = reinterpret_cast<void*>(0x41DE);
  bool noHiddenParent = false;
  void* pluginsMenu = reinterpret_cast<void*>(0x5000);
  std::vector<FakeTimer*> timers;  // not owned
  std::vector<std::wstring> messages;
  void* focus = nullptr;  // the window with the keyboard focus
  std::vector<std::wstring> questions;
  bool answerYes = false;
  // A window tree: each window's parent, and the windows that are top-level ones.
  std::map<void*, void*> parents;
  std::set<void*> topLevel;
  std::vector<void*> captionsDropped;
  std::function<bool(void*)> shown;  // which windows are shown; all without it
  std::vector<std::wstring> hints;   // the texts of the hints shown, in order
  int hintsShown = 0;                // hints on screen now
  struct Radio {
    void* menu;
    int first, last, checked;
  };
  std::vector<Radio> radio;
  std::vector<void*> optionsOwners;
  std::vector<std::wstring> clipboard;
  bool clipboardBusy = false;
  std::set<std::wstring> missingFiles;
  std::function<void(ToptionsForm&)> onShowOptions;
  std::function<void()> duringModalLoop;
  int modalLoops = 0;  // modal loops run so far
};

// Records the window operations the notifications and commands ask for.
class RecordingPanel final : public tpanel {
 public:
  bool Visible() const override { return visible; }
  // A fill asked for during the all-tabs scan is one the real panel leaves out.
  void Bookmarks2Panel(bool) override {
    ++fills;
    if (scanning) ++fillsWhileScanning;
  }
  void showPanel(bool noActivate) override {
    calls.push_back(noActivate ? "showPanel(true)" : "showPanel(false)");
    visible = true;
  }
  void hidePanel() override {
    calls.push_back("hidePanel");
    visible = false;
  }
  void deleteTab(std::uintptr_t) override { calls.push_back("deleteTab"); }
  void moveTab(std::uintptr_t) override { calls.push_back("moveTab"); }
  void renameTab(std::uintptr_t) override { calls.push_back("renameTab"); }
  void ColorsNPP(bool value) override {
    prevColorsNPP = settings.ColorsNPP;  // as the panel's own does first
    calls.push_back(value ? "ColorsNPP(true)" : "ColorsNPP(false)");
  }

  host::Window FormWindow() const override { return formWindow; }

  bool visible = false;
  host::Window formWindow = nullptr;
  int fills = 0;
  int fillsWhileScanning = 0;
  std::vector<std::string> calls;
};

// A panel with its real list over a recording control. Its form and list windows are made-up
// handles: the list's can take the focus, and the form's is what the host's docking manager
// knows and notifies (the scene routes those notifications to the panel).
class ListPanel final : public tpanel {
 public:
  // The list's "window" exists from the start: its column defaults are taken as a window's are.
  // Its rows are multi-select, as the form makes them.
  ListPanel() {
    lv->MultiSelect = true;
    lv->HandleCreated();
  }

  static inline void* const kListWindow = reinterpret_cast<void*>(0x1157);
  static inline void* const kFormWindow = reinterpret_cast<void*>(0xF033);

  host::Window listWindow() const override { return kListWindow; }
  host::Window FormWindow() const override { return kFormWindow; }
  void setFormVisible(bool visible) override { shownAs.push_back(visible); }

  // The rows' cells in display order, one string per row: "text|note|line|file".
  std::vector<std::wstring> rows() const {
    std::vector<std::wstring> out;
    for (int i = 0; i < lv->count(); ++i) {
      std::wstring r;
      const tRow* row = lv->Rows->getRow(i);
      for (int c = 0; c < pcFullfilename; ++c)
        r += (c ? L"|" : L"") + row->getColumn(c).txt();
      out.push_back(r);
    }
    return out;
  }

  // The items of the list's popup menu, as a test builds them.
  TMenuItem* popupItems() override { return popup.get(); }
  // The list's popup menu as the user meets it: it opens, its loop runs the timers, `use`
  // plays the user on the items, and it closes.
  void openPopup(FakePlatform& platform, const std::function<void(TMenuItem&)>& use = {}) {
    lvPopup();
    platform.runModalLoop();
    if (use) use(*popup);
    lvPopupClosed();
  }
  std::shared_ptr<TMenuItem> popup = TMenuItem::Create();

  std::vector<bool> shownAs;  // each time the form was shown (true) or hidden (false)
  // Whether the form counts as shown; tests set it to start from a shown or hidden panel.
  bool& visible = formVisible;
  FakeListControl control{*lv};
};

// Stands between the plug-in and the simulator and answers some messages itself, as an
// editor or host that behaves otherwise would; everything else reaches the simulator. Its
// editor views give no direct function, so that every message passes here.
class InterceptingSeam final : public host::HostSeam {
 public:
  using Answer = std::function<std::optional<host::LResult>(host::Window, unsigned, host::WParam,
                                                            host::LParam)>;
  InterceptingSeam(sim::HostSim& sim, Answer answer) : sim_(sim), answer_(std::move(answer)) {}
  host::LResult send(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    if (auto own = answer_(window, msg, w, l)) {
      ++answered;
      return *own;
    }
    if (msg == host::SCI_GETDIRECTFUNCTION && sim_.viewOf(window) >= 0) return 0;
    return sim_.send(window, msg, w, l);
  }
  bool post(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    return sim_.post(window, msg, w, l);
  }
  int answered = 0;

 private:
  sim::HostSim& sim_;
  Answer answer_;
};

class PluginScene {
 public:
  // `configDir` outlives the scene when a test restarts the host over the same files.
  explicit PluginScene(std::wstring configDir = {})
      : configDir_(configDir.empty() ? ownDir.path() : std::move(configDir)), seam(&host) {
    resetHostState();
    resetBookmarkModel();
    resetCommandTable();
    settings = tSettings();
    lastInput = 0;  // a test that pressed keys in the list leaves nothing to the next
    panel = nullptr;
    installPluginPlatform(&platform);
    host.setPluginsConfigDir(configDir_);
    host.setPluginsMenu(platform.pluginsMenu);
    // The host's message loop runs the plug-in's timers of no wait after each notification.
    host.backInLoop = [this] {
      if (loopRunsTimers) platform.runDueTimers();
    };
    // An editor view's window is shown while its view is.
    platform.shown = [this](void* window) {
      const int view = host.viewOf(window);
      return view < 0 || host.viewVisible(view);
    };
  }
  ~PluginScene() {
    panel = nullptr;
    installPluginPlatform(nullptr);
  }
  PluginScene(const PluginScene&) = delete;
  PluginScene& operator=(const PluginScene&) = delete;

  // The host loads the plug-in: setInfo, getName, getFuncsArray.
  void load() {
    sim::PluginLink link;
    link.setInfo = [this](host::THostHandles* handles) {
      startPlugin(*handles, [this]() -> tpanel* {
        if (withList) {
          auto list = std::make_unique<ListPanel>();
          list->bindListEvents();
          // The docking manager's notifications reach the form's window procedure.
          host.sendToWindow = [this](host::Window window, unsigned msg, host::WParam,
                                     host::LParam l) -> host::LResult {
            if (window != ListPanel::kFormWindow || msg != host::WM_NOTIFY_MSG || !owned) return 0;
            return owned->dockingNotification(reinterpret_cast<const host::NotifyHeader*>(l)->code);
          };
          owned = std::move(list);
        } else {
          owned = std::make_unique<RecordingPanel>();
        }
        return owned.get();
      });
    };
    link.getName = [] { return L"Bookmarks@Zarn"; };
    link.getFuncsArray = [](int* count) { return buildFuncItems(count); };
    link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
    host.loadPlugin(link);
  }
  // Loads the plug-in and starts the host with these documents; the posted requests of the
  // start-up are handled as the host's message loop would.
  void start(const std::vector<sim::HostSim::StartupDocument>& documents = {}) {
    load();
    host.startUp(documents);
    host.runPosted();
  }
  RecordingPanel& thePanel() { return dynamic_cast<RecordingPanel&>(*owned); }
  // With withList set before the start.
  ListPanel& listPanel() { return dynamic_cast<ListPanel&>(*owned); }

  // The documents as the editor holds them, each with its bookmarked lines (once per line),
  // for a restart of the host over the same session. Like the host, the session leaves out
  // documents that are untitled and empty, and a document cloned into both views is restored
  // once.
  std::vector<sim::HostSim::StartupDocument> session() {
    std::vector<sim::HostSim::StartupDocument> documents;
    std::set<sim::BufferId> listed;
    for (int view = 0; view < 2; ++view) {
      for (int i = 0; i < host.tabCount(view); ++i) {
        const sim::Document& doc = host.document(view, i);
        if (!restored(doc) || !listed.insert(doc.bufferId).second) continue;
        sim::HostSim::StartupDocument d{doc.path, doc.text, {}, view};
        for (int line = 0; line < doc.lineCount(); ++line) {
          if (!bookmarkHandles(doc, line).empty()) d.bookmarks.push_back(line);
        }
        documents.push_back(std::move(d));
      }
    }
    return documents;
  }
  static bool restored(const sim::Document& doc) {
    const bool untitled =
        doc.path.rfind(L"new ", 0) == 0 && doc.path.find_first_of(L"\\/") == std::wstring::npos;
    return !doc.placeholder && !(untitled && doc.text.empty());
  }
  // Activates every tab in turn, so that each is collected, and comes back to the current one.
  void visitAllTabs() {
    const int view = host.currentView();
    const int index = host.activeIndex(view);
    for (int v = 0; v < 2; ++v) {
      for (int i = 0; i < host.tabCount(v); ++i) {
        if (!host.document(v, i).placeholder) host.activate(v, i);
      }
    }
    host.activate(view, index);
  }
  // The caption each bookmark of the buffer's record shows, by line from 1 (none: empty).
  std::map<int, std::wstring> shownNotes(sim::BufferId id) const {
    std::map<int, std::wstring> shown;
    if (ptab tab = findTab(id)) {
      for (const auto& b : tab->bookmarks)
        shown[b.line] = b.note ? b.note->caption : std::wstring();
    }
    return shown;
  }
  // The markers 20 of a line in the line's order, as the editor holds them.
  static std::vector<int> bookmarkHandles(const sim::Document& doc, int line) {
    std::vector<int> handles;
    for (const sim::Marker& m : doc.markers.at(line)) {
      if (m.number == host::kBookmarkMarker) handles.push_back(m.handle);
    }
    return handles;
  }
  FakeTimer& timer() { return *platform.timers.at(0); }
  std::wstring iniPath() const { return fileio::joinPath(configDir_, L"BookmarksZarn.ini"); }
  void writeIni(const std::string& text) const { fileio::writeFileAtomic(iniPath(), text); }
  std::string readIni() const { return fileio::readFile(iniPath()).value_or(""); }
  int count(unsigned msg) const { return static_cast<int>(host.messages(msg).size()); }

  TempDir ownDir;
  std::wstring configDir_;
  FakePlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam;
  bool withList = false;  // the panel has its real list (ListPanel)
  // Off: the timers of no wait stay for the test to run (what ran inside a notification).
  bool loopRunsTimers = true;
  std::unique_ptr<tpanel> owned;
};

// "line 1" to "line n", one to a line.
inline std::string numberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "line " + std::to_string(i) + "\n";
  return text;
}

// The panel tests' scene: the plug-in with its real list, started over some documents with the
// current one collected and listed.
class PanelFixture : public testing::Test {
 protected:
  PanelFixture() { scene.withList = true; }
  void start(std::vector<sim::HostSim::StartupDocument> docs) {
    scene.start(docs);
    settings.ReactTxtChanges = 0;
    panel().UpdatePanel(true, 0);
  }
  ListPanel& panel() { return scene.listPanel(); }
  sim::Document& doc(int view = 0, int index = 0) { return scene.host.document(view, index); }

  PluginScene scene;
};
