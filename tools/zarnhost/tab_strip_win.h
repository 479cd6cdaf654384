// The tab strip above an editor view: one tab per document of the view, the active one raised;
// a click activates the document through the model, which notifies the plug-ins.
#pragma once

#include <windows.h>

#include "sim/host_sim.h"
#include "theme_win.h"
#include "ui/bound_window_win.h"

namespace zarnhost {

class TabStrip final : public ui::BoundWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    int view = 0;
    const Theme* theme = nullptr;  // not owned
  };
  bool create(const CreateArgs& args);
  void attach(sim::HostSim* model) { model_ = model; }
  int height() const { return theme_->uiHeight + 12; }
  // The tab's rectangle in client coordinates; empty for an index without a tab.
  RECT tabRect(int index) const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint(HDC dc, const RECT& client);

  sim::HostSim* model_ = nullptr;  // not owned
  const Theme* theme_ = nullptr;   // not owned
  int view_ = 0;
};

}  // namespace zarnhost
