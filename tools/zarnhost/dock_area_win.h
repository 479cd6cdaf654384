// The docking area at the bottom of the main window. Windows the plug-ins register are made
// children of it; each visible one gets a caption strip with its name and a close button, whose
// click the model turns into the docking manager's close notification to the plug-in.
#pragma once

#include <windows.h>

#include <vector>

#include "sim/host_sim.h"
#include "theme_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class DockArea final : public ui::BoundWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    const Theme* theme = nullptr;  // not owned
  };
  bool create(const CreateArgs& args);
  void attach(sim::HostSim* model) { model_ = model; }

  // Turns a registered popup or dialog into a child of the area, hidden until shown.
  void adopt(const sim::DockedWindow& docked);
  // True when at least one adopted window is to be shown.
  bool hasVisible() const;
  // Places and shows or hides the adopted windows after the area got its size.
  void layout();

  int captionHeight() const { return theme_->uiHeight + 10; }
  // In the area's client coordinates; empty when the window is not shown.
  RECT captionRect(HWND docked) const;
  RECT closeButtonRect(HWND docked) const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<const sim::DockedWindow*> shown() const;
  void paint(HDC dc, const RECT& client);
  HWND closeButtonAt(POINT point) const;

  sim::HostSim* model_ = nullptr;  // not owned
  const Theme* theme_ = nullptr;   // not owned
  std::vector<HWND> adopted_;      // not owned: the plug-ins' windows
  HWND pressed_ = nullptr;         // the window whose close button is held down
};

}  // namespace zarnhost
