// What the benchmarks of the plug-in in the simulated host share: timers that never fire, a
// platform that shows nothing, a panel that counts as shown, and loading the plug-in over a
// configuration folder of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "sim/host_sim.h"
#include "support/text.h"

namespace bench {

// Never fires. With `followsStartStop` it reports itself running between Start and Stop, as a
// refresh waiting for its interval does; without, it never does, and nothing ever waits.
class BenchTimer final : public tTimer {
 public:
  explicit BenchTimer(bool followsStartStop) : follows_(followsStartStop) {}
  void Start(unsigned intervalMs) override {
    interval_ = intervalMs;
    enabled_ = follows_;
  }
  void Stop() override { enabled_ = false; }
  bool Enabled() const override { return enabled_; }
  unsigned Interval() const override { return follows_ ? interval_ : 0; }

 private:
  bool follows_;
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class BenchPlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()>) override {
    return std::make_unique<BenchTimer>(timersFollowStartStop);
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}
  bool askYesNo(const std::wstring&) override { return answerYes; }
  void* hiddenParentWindow() override { return hiddenParent; }

  bool timersFollowStartStop = true;
  bool answerYes = false;
  void* hiddenParent = nullptr;
};

class ShownPanel final : public tpanel {
 public:
  bool Visible() const override { return true; }
};

// The plug-in's global state as at its first load.
inline void resetPluginState() {
  resetHostState();
  resetBookmarkModel();
  resetCommandTable();
  settings = tSettings();
  panel = nullptr;
}

// Installs the platform and loads the plug-in into the host with its commands, its panel a
// ShownPanel (in `owned`), over an empty folder `folder` below the temporary directory. The
// host runs the collection a notification leaves for its message loop once it is back there.
inline void loadShownPanel(sim::HostSim& host, PluginPlatform& platform,
                           std::unique_ptr<ShownPanel>& owned, const char* folder) {
  installPluginPlatform(&platform);
  const auto dir = std::filesystem::temp_directory_path() / folder;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  host.setPluginsConfigDir(text::fromUtf8(dir.string()));
  sim::PluginLink link;
  link.setInfo = [&owned](host::THostHandles* handles) {
    startPlugin(*handles, [&owned] {
      owned = std::make_unique<ShownPanel>();
      return owned.get();
    });
  };
  link.getFuncsArray = [](int* count) { return buildFuncItems(count); };
  link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
  host.loadPlugin(link);
  // Back in its message loop after a notification, the host runs the timer of no wait, which
  // collects what the notification left (the timers here never fire on their own).
  host.backInLoop = [&owned] {
    if (owned && owned->Timer2->Enabled()) owned->SoonTimer();
  };
}

// The scene goes: no panel is reached and the default platform is back.
inline void unloadPlugin() {
  panel = nullptr;
  installPluginPlatform(nullptr);
}

}  // namespace bench
