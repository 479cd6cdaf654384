// A scene for the plug-in's portable logic: the host simulator with the plug-in loaded through
// it as the host would load the DLL, a platform whose timers the test fires, and a panel that
// records what was asked of its window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "sim/host_sim.h"
#include "support/file_io.h"
#include "temp_dir.h"

class FakeTimer final : public tTimer {
 public:
  explicit FakeTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {}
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
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class FakePlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) override {
    auto timer = std::make_unique<FakeTimer>(std::move(onTimer));
    timers.push_back(timer.get());
    return timer;
  }
  void showMessage(const std::wstring& text) override { messages.push_back(text); }
  void* loadToolbarBitmap() override { return kBitmap; }
  void* findPluginSubMenu(void* menu) override { return menu == pluginsMenu ? kSubMenu : nullptr; }
  void checkMenuRadioItem(void* menu, int first, int last, int checked) override {
    radio.push_back({menu, first, last, checked});
  }

  static inline void* const kBitmap = reinterpret_cast<void*>(0xB175);
  static inline void* const kSubMenu = reinterpret_cast<void*>(0x5AB);
  void* pluginsMenu = reinterpret_cast<void*>(0x5000);
  std::vector<FakeTimer*> timers;  // not owned
  std::vector<std::wstring> messages;
  struct Radio {
    void* menu;
    int first, last, checked;
  };
  std::vector<Radio> radio;
};

// Records the window operations the notifications and commands ask for.
class RecordingPanel final : public tpanel {
 public:
  bool Visible() const override { return visible; }
  void Bookmarks2Panel(bool) override { ++fills; }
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
    calls.push_back(value ? "ColorsNPP(true)" : "ColorsNPP(false)");
  }

  bool visible = false;
  int fills = 0;
  std::vector<std::string> calls;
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
    panel = nullptr;
    installPluginPlatform(&platform);
    host.setPluginsConfigDir(configDir_);
    host.setPluginsMenu(platform.pluginsMenu);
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
      startPlugin(*handles, [this] {
        owned = std::make_unique<RecordingPanel>();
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
  RecordingPanel& thePanel() { return *owned; }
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
  std::unique_ptr<RecordingPanel> owned;
};
