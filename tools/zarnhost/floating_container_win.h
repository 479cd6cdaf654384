// A floating docking container: a top-level window of its own, owned by the main window, with a
// docking area inside. The docked window's parent is that area, so the parent of its parent is
// this top-level window, as with the host's floating containers.
#pragma once

#include <windows.h>

#include "dock_area_win.h"
#include "sim/host_sim.h"
#include "theme_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class FloatingContainer final : public ui::BoundWindow {
 public:
  struct CreateArgs {
    HWND owner = nullptr;
    const Theme* theme = nullptr;   // not owned
    sim::HostSim* model = nullptr;  // not owned
    int container = host::kFirstFloatingContainer;
    RECT bounds{0, 0, 360, 240};
  };
  bool create(const CreateArgs& args);

  DockArea& area() { return area_; }
  // Shown while one of its windows is, hidden after its last; its title follows its area's
  // caption.
  void update();

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  sim::HostSim* model_ = nullptr;  // not owned
  DockArea area_;
};

}  // namespace zarnhost
