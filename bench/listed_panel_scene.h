// The plug-in loaded into the simulated host with its panel shown over a list control of the
// tests, as the benchmarks that click, select and delete rows need it.
#pragma once

#include <functional>
#include <memory>

#include "listview/data/listview.h"
#include "plugin/host_seam.h"
#include "plugin_bench.h"
#include "sim/host_sim.h"
#include "tests/unit/fake_list_control.h"

namespace bench {

struct ListedPanelScene {
  BenchPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<FakeListControl> control;

  // `configure` sets the platform up before the plug-in loads over the folder `folder`; with
  // `multiSelect` the list selects several rows.
  ListedPanelScene(const char* folder, bool multiSelect,
                   const std::function<void(BenchPlatform&)>& configure) {
    resetPluginState();
    configure(platform);
    loadShownPanel(host, platform, owned, folder);
    owned->bindListEvents();
    control = std::make_unique<FakeListControl>(*owned->lv);
    owned->lv->MultiSelect = multiSelect;
    owned->lv->HandleCreated();
  }
  ~ListedPanelScene() {
    control.reset();
    unloadPlugin();
  }
  ListedPanelScene(const ListedPanelScene&) = delete;
  ListedPanelScene& operator=(const ListedPanelScene&) = delete;
};

}  // namespace bench
