// The plug-in over one document of many bookmarks with the host's window and the editor's
// views in real windows, as the demo host has them: each window answers the host's and the
// editor's messages from the simulator, and the views hand out the simulator's direct
// function. Shared by the Windows benchmarks of the plug-in, which pick the seam and the
// platform.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/plugin_bench.h"
#include "listview/data/listview.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "sim/host_sim.h"

namespace bench {

// Every message of the host's and the editor's ranges goes to the model the window carries
// (none yet while it is made, none once the model went), as the demo host's windows pass them
// on; the rest is a plain window's.
inline LRESULT CALLBACK ModelWindowProc(HWND window, UINT msg, WPARAM wParam,
                                        LPARAM lParam) noexcept {
  auto* model = reinterpret_cast<sim::HostSim*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (msg >= WM_USER && model != nullptr) return model->send(window, msg, wParam, lParam);
  return DefWindowProcW(window, msg, wParam, lParam);
}

inline HWND MakeModelWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ModelWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZarnBenchModelWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"ZarnBenchModelWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Dispatches the thread's queued messages until none is left.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

class ModelScene {
 public:
  // One document of `bookmarks` bookmarks, one every third line, the current tab's rows listed
  // by a shown panel; the plug-in's configuration in `folder` below the temporary directory.
  ModelScene(int bookmarks, host::HostSeam& seam, PluginPlatform& platform, const char* folder)
      : seam_(&seam) {
    resetPluginState();
    for (HWND& w : windows_)
      w = MakeModelWindow();
    model_ =
        std::make_unique<sim::HostSim>(host::THostHandles{windows_[0], {windows_[1], windows_[2]}});
    for (HWND w : windows_)
      SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(model_.get()));
    loadShownPanel(*model_, platform, panel_, folder);
    std::string text;
    std::vector<int> marks;
    for (int i = 0; i < bookmarks * 3; ++i) {
      text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
      if (i % 3 == 0) marks.push_back(i);
    }
    settings.Tabs = 0;
    model_->startUp({{L"C:\\src\\big.cpp", text, marks}});
    PumpMessages();
    panel_->UpdatePanel(true, 0);
  }
  ~ModelScene() {
    unloadPlugin();
    panel_.reset();
    // Messages still queued for the windows find no model.
    for (HWND w : windows_)
      SetWindowLongPtrW(w, GWLP_USERDATA, 0);
    model_.reset();
    for (HWND w : windows_)
      DestroyWindow(w);
  }
  ModelScene(const ModelScene&) = delete;
  ModelScene& operator=(const ModelScene&) = delete;

  // "Update panel" as its menu item runs it: the whole document read again, the rows listed.
  // False when the plug-in has no such command.
  bool collect() {
    model_->clearLog();
    for (const sim::Command& c : model_->commands()) {
      if (c.item != nullptr && std::u16string_view(c.item->ItemName) == u"Update panel")
        return model_->runCommand(c.cmdId);
    }
    return false;
  }
  sim::HostSim& model() { return *model_; }
  HWND hostWindow() const { return windows_[0]; }
  int rows() const { return panel_->lv->count(); }
  int directCalls() const { return model_->directCalls(); }
  // Logged editor messages that went through a view's window.
  int messages() const {
    int n = 0;
    for (const sim::LoggedMessage& m : model_->log())
      n += !m.direct && model_->viewOf(m.window) >= 0 ? 1 : 0;
    return n;
  }

 private:
  host::ScopedSeam seam_;
  HWND windows_[3] = {};  // the host's window and its two views
  std::unique_ptr<sim::HostSim> model_;
  std::unique_ptr<ShownPanel> panel_;
};

}  // namespace bench
