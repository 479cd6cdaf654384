// A docking area: the one at the bottom of the main window, or the inside of a floating
// container. Windows the plug-ins register are made children of it; each visible one gets a
// caption strip and a close button, whose click the model turns into the docking manager's
// close. A double click on a caption floats the window, or docks it again.
//
// Each strip shows the caption the model composed when it last read the window's texts ("name -
// info" with DWS_ADDINFO and an information text, else the name), as the host's container shows
// it for its active tab: here every shown window is the active tab of its own strip. The area's
// window text is what its strips show, one line per shown window in the order drawn, so that a
// test reads the caption with GetWindowTextW(area).
#pragma once

#include <windows.h>

#include <functional>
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
    int container = -1;            // a floating container's number; -1: the host window's sides
  };
  bool create(const CreateArgs& args);
  void attach(sim::HostSim* model) { model_ = model; }

  // Turns a registered popup or dialog into a child of the area, hidden until shown; also moves
  // a window here from another area.
  void adopt(const sim::DockedWindow& docked);
  // True when at least one adopted window is to be shown.
  bool hasVisible() const;
  // Places and shows or hides the adopted windows after the area got its size.
  void layout();
  // The captions were read again: the strips are redrawn and the window text follows them.
  void updateCaptions();

  int containerNumber() const { return container_; }
  int captionHeight() const { return theme_->uiHeight + 10; }
  // In the area's client coordinates; empty when the window is not shown.
  RECT captionRect(HWND docked) const;
  RECT closeButtonRect(HWND docked) const;

  // A double click on a window's caption.
  std::function<void(HWND)> onCaptionDoubleClick;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<const sim::DockedWindow*> shown() const;
  void paint(HDC dc, const RECT& client);
  HWND closeButtonAt(POINT point) const;
  HWND captionAt(POINT point) const;
  bool holds(const sim::DockedWindow& docked) const;

  sim::HostSim* model_ = nullptr;  // not owned
  const Theme* theme_ = nullptr;   // not owned
  int container_ = -1;
  HWND pressed_ = nullptr;  // the window whose close button is held down
};

}  // namespace zarnhost
