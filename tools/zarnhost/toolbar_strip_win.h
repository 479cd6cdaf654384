// The toolbar strip under the menu: one button per bitmap a plug-in added for a command; a click
// runs the command as the host's toolbar does.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "sim/host_sim.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class ToolbarStrip final : public ui::BoundWindow {
 public:
  bool create(HWND parent);
  void attach(sim::HostSim* model) { model_ = model; }
  // The bitmap stays the plug-in's.
  void addButton(int cmdId, HBITMAP bitmap);
  int height() const { return kButtonSize + 2 * kMargin + 1; }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  RECT buttonRect(int index) const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr int kButtonSize = 24;
  static constexpr int kMargin = 3;
  void paint(HDC dc, const RECT& client);

  sim::HostSim* model_ = nullptr;                 // not owned
  std::vector<std::pair<int, HBITMAP>> buttons_;  // bitmaps not owned
  int hot_ = -1;
};

}  // namespace zarnhost
