// The toolbar strip under the menu: one button per picture a plug-in added for a command; a click
// runs the command as the host's toolbar does. A button added with icons for both modes shows the
// icon of the host's current mode, any other its bitmap.
#pragma once

#include <windows.h>

#include <vector>

#include "sim/host_sim.h"
#include "theme_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class ToolbarStrip final : public ui::BoundWindow {
 public:
  bool create(HWND parent, const Theme* theme);
  void attach(sim::HostSim* model) { model_ = model; }
  // The pictures stay the plug-in's.
  void addButton(const sim::ToolbarButton& button);
  // The picture a button shows in the current mode: an HICON or an HBITMAP.
  HANDLE shownPicture(int index) const;
  int height() const { return buttonSize_ + 2 * margin_ + 1; }
  // The side icons are drawn at: the host's small toolbar icons at the system DPI.
  int iconSize() const { return iconSize_; }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  RECT buttonRect(int index) const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // At 96 DPI; scaled to the system DPI when the strip is made.
  int iconSize_ = 16;
  int buttonSize_ = 24;
  int margin_ = 3;
  void paint(HDC dc, const RECT& client);

  const Theme* theme_ = nullptr;             // not owned
  sim::HostSim* model_ = nullptr;            // not owned
  std::vector<sim::ToolbarButton> buttons_;  // pictures not owned
  int hot_ = -1;
};

}  // namespace zarnhost
