// A full collection of a document's bookmarks (what "Update panel" runs) with the editor's
// views in real windows, as the demo host has them: each view's window answers the editor's
// messages from the simulator, and hands out the simulator's direct function. Ours: the DLL's
// seam, which asks the views through their direct function. Baseline: every editor message
// sent to the view's window (SendMessageW), as a view without a direct function gets them.
// Under Wine a message to a window of the same thread costs a round through the window
// machinery; the counts say how many the collection asks.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/host_seam_win.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "ratio.h"
#include "sim/host_sim.h"
#include "support/text.h"

namespace {

sim::HostSim* gModel = nullptr;  // not owned

// The host's window and its two views: every message of the host's and the editor's ranges
// goes to the model, as the demo host's windows pass them on.
LRESULT CALLBACK ModelWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER && gModel != nullptr) return gModel->send(window, msg, wParam, lParam);
  return DefWindowProcW(window, msg, wParam, lParam);
}

HWND MakeWindow() {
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

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The DLL's messages, without the views' direct function: every editor message is sent.
class SentSeam final : public host::HostSeam {
 public:
  host::LResult send(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    if (msg == host::SCI_GETDIRECTFUNCTION) return 0;
    return SendMessageW(static_cast<HWND>(window), msg, w, l);
  }
  bool post(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    return PostMessageW(static_cast<HWND>(window), msg, w, l) != FALSE;
  }
};

class IdleTimer final : public tTimer {
 public:
  void Start(unsigned intervalMs) override {
    interval_ = intervalMs;
    enabled_ = true;
  }
  void Stop() override { enabled_ = false; }
  bool Enabled() const override { return enabled_; }
  unsigned Interval() const override { return interval_; }

 private:
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class BenchPlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()>) override {
    return std::make_unique<IdleTimer>();
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}
};

class ShownPanel final : public tpanel {
 public:
  bool Visible() const override { return true; }
};

// The plug-in over one document with `bookmarks` bookmarks, one every third line, in the
// model behind real windows, with the given seam.
class Scene {
 public:
  Scene(int bookmarks, host::HostSeam& seam) : seam_(&seam) {
    resetHostState();
    resetBookmarkModel();
    resetCommandTable();
    settings = tSettings();
    panel = nullptr;
    installPluginPlatform(&platform_);
    for (HWND& w : windows_)
      w = MakeWindow();
    model_ =
        std::make_unique<sim::HostSim>(host::THostHandles{windows_[0], {windows_[1], windows_[2]}});
    gModel = model_.get();
    const auto dir = std::filesystem::temp_directory_path() / "zarn-bench-collection-win";
    std::filesystem::create_directories(dir);
    model_->setPluginsConfigDir(dir.wstring());
    std::string text;
    std::vector<int> marks;
    for (int i = 0; i < bookmarks * 3; ++i) {
      text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
      if (i % 3 == 0) marks.push_back(i);
    }
    sim::PluginLink link;
    link.setInfo = [this](host::THostHandles* handles) {
      startPlugin(*handles, [this] {
        panel_ = std::make_unique<ShownPanel>();
        return panel_.get();
      });
    };
    link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
    model_->loadPlugin(link);
    settings.Tabs = 0;
    model_->startUp({{L"C:\\src\\big.cpp", text, marks}});
    Pump();
    panel_->UpdatePanel(true, 0);
  }
  ~Scene() {
    panel = nullptr;
    panel_.reset();
    installPluginPlatform(nullptr);
    gModel = nullptr;
    model_.reset();
    for (HWND w : windows_)
      DestroyWindow(w);
  }
  // "Update panel": the whole document read again, the rows listed.
  void collect() {
    model_->clearLog();
    findTab(current.bufferid)->markersChanged(-1);
    panel_->UpdatePanel(true, 0);
  }
  int rows() const { return panel_->lv->count(); }
  int directCalls() const { return model_->directCalls(); }
  // Editor messages that went through a view's window.
  int messages() const {
    int n = 0;
    for (const sim::LoggedMessage& m : model_->log())
      n += !m.direct && model_->viewOf(m.window) >= 0 ? 1 : 0;
    return n;
  }

 private:
  host::ScopedSeam seam_;
  BenchPlatform platform_;
  HWND windows_[3] = {};
  std::unique_ptr<sim::HostSim> model_;
  std::unique_ptr<ShownPanel> panel_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReport report;
  SentSeam sent;
  // The baseline sends every message, a fraction of a millisecond each under Wine: it is
  // measured at a tenth of the size, and ours at both sizes.
  const int size = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int full = argc > 1 ? size : 100000;
  bench::PairTiming t;
  int sentMessages = 0, sentRows = 0, directCalls = 0, directMessages = 0, directRows = 0;
  {
    Scene baseline(size, sent);
    t.baseline = bench::TimeOnce([&] { baseline.collect(); });
    sentMessages = baseline.messages();
    sentRows = baseline.rows();
  }
  {
    Scene ours(size, host::win32Seam());
    t.ours = bench::TimeOnce([&] { ours.collect(); });
    directCalls = ours.directCalls();
    directMessages = ours.messages();
    directRows = ours.rows();
  }
  if (sentRows != size || directRows != size) {
    std::printf("full collection of %d bookmarks: %d and %d rows\n", size, sentRows, directRows);
    return 1;
  }
  // A plain window answers a message of its own thread quickly under Wine; the editor's own
  // windows (subclassed by the host, hooked) cost far more a message. Ours must not be slower.
  report.add("full collection of " + std::to_string(size) + " bookmarks", t, 1);
  report.note("  editor messages sent (baseline)", std::to_string(sentMessages), true);
  report.note("  editor messages sent / direct calls (ours)",
              std::to_string(directMessages) + " / " + std::to_string(directCalls),
              directMessages == 0);
  if (full != size) {
    Scene ours(full, host::win32Seam());
    const double seconds = bench::TimeOnce([&] { ours.collect(); });
    char figure[160];
    std::snprintf(figure, sizeof figure, "%.1f ms, %d messages, %d direct calls, %d rows",
                  seconds * 1e3, ours.messages(), ours.directCalls(), ours.rows());
    report.note("full collection of " + std::to_string(full) + " bookmarks (ours)", figure,
                ours.rows() == full && seconds < 1.0);
  }
  return report.exitCode();
}
