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
#include <string>

#include "model_scene_win.h"
#include "plugin/host_api.h"
#include "plugin/host_seam.h"
#include "plugin/host_seam_win.h"
#include "ratio.h"

namespace {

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

constexpr const char* kFolder = "zarn-bench-collection-win";

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReport report;
  SentSeam sent;
  bench::BenchPlatform platform;
  // The baseline sends every message, a fraction of a millisecond each under Wine: it is
  // measured at a tenth of the size, and ours at both sizes.
  const int size = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int full = argc > 1 ? size : 100000;
  bench::PairTiming t;
  bool ran = true;  // each collection found the command
  int sentMessages = 0, sentRows = 0, directCalls = 0, directMessages = 0, directRows = 0;
  {
    bench::ModelScene baseline(size, sent, platform, kFolder);
    t.baseline = bench::TimeOnce([&] { ran = baseline.collect() && ran; });
    sentMessages = baseline.messages();
    sentRows = baseline.rows();
  }
  {
    bench::ModelScene ours(size, host::win32Seam(), platform, kFolder);
    t.ours = bench::TimeOnce([&] { ran = ours.collect() && ran; });
    directCalls = ours.directCalls();
    directMessages = ours.messages();
    directRows = ours.rows();
  }
  if (!ran) {
    std::printf("no \"Update panel\" command\n");
    return 1;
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
    bench::ModelScene ours(full, host::win32Seam(), platform, kFolder);
    const double seconds = bench::TimeOnce([&] { ran = ours.collect() && ran; });
    char figure[160];
    std::snprintf(figure, sizeof figure, "%.1f ms, %d messages, %d direct calls, %d rows",
                  seconds * 1e3, ours.messages(), ours.directCalls(), ours.rows());
    report.note("full collection of " + std::to_string(full) + " bookmarks (ours)", figure,
                ran && ours.rows() == full && seconds < 1.0);
  }
  return report.exitCode();
}
