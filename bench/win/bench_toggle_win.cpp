// How long the host's window waits while bookmarks are toggled, with the editor's views in real
// windows answering from the simulator and the DLL's seam with the views' direct function. The
// plug-in's timers are the DLL's thread timers, and after each toggle the thread's messages are
// pumped as the host's message loop would, waiting for any timer the plug-in set to run soon,
// so that the work it leaves for the loop is measured with the toggle. Meanwhile
// another thread sends the host's window a message in a loop and times each round trip: the
// host's thread answers it only between two pieces of work. The same for "Update panel" over
// the whole document, and the toggle's cost against it. Figures only: nothing here is a
// pass or a fail on time.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model_scene_win.h"
#include "plugin/host_seam_win.h"
#include "plugin/platform_win.h"
#include "ratio.h"

namespace {

// A timer interval up to this is work handed to the message loop (a burst read once, a refresh
// moved out of a notification), not a wait for the user: the reaction interval and the kept
// bookmarks' write delay are seconds.
constexpr unsigned kLoopWorkMs = 50;
// A timer of the loop's work that has not run by then never will: the run is broken.
constexpr double kLoopWorkGiveUpSeconds = 10;

// The DLL's thread timers, each watched, so that the pump knows whether the plug-in left work
// for the loop; the rest shows nothing and answers no, as in the other benchmarks.
class LoopPlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()> onTimer) override {
    return std::make_unique<WatchedTimer>(win32_.createTimer(std::move(onTimer)), timers_);
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}

  // Whether a timer of the plug-in is running with an interval of the loop's work.
  bool loopWorkPending() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const tTimer* t) {
      return t->Enabled() && t->Interval() <= kLoopWorkMs;
    });
  }

 private:
  class WatchedTimer final : public tTimer {
   public:
    WatchedTimer(std::unique_ptr<tTimer> timer, std::vector<const tTimer*>& all)
        : timer_(std::move(timer)), all_(all) {
      all_.push_back(this);
    }
    ~WatchedTimer() override { all_.erase(std::find(all_.begin(), all_.end(), this)); }
    WatchedTimer(const WatchedTimer&) = delete;
    WatchedTimer& operator=(const WatchedTimer&) = delete;
    void Start(unsigned intervalMs) override { timer_->Start(intervalMs); }
    void Stop() override { timer_->Stop(); }
    bool Enabled() const override { return timer_->Enabled(); }
    unsigned Interval() const override { return timer_->Interval(); }

   private:
    std::unique_ptr<tTimer> timer_;
    std::vector<const tTimer*>& all_;  // not owned
  };

  Win32PluginPlatform win32_{GetModuleHandleW(nullptr)};
  std::vector<const tTimer*> timers_;  // not owned: each removes itself
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs what the plug-in left for the message loop, as the loop would: every queued message is
// dispatched, and while a timer of the loop's work runs, the thread waits for it as the loop
// does. Answers the time spent dispatching, or a negative time when the work never ran. Only
// the dispatching is timed: taking a message from the queue also answers the messages other
// threads sent meanwhile, which is not the plug-in's work, and the waits are the loop's idle
// time.
double RunLoopWork(const LoopPlatform& platform) {
  double busy = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      busy += bench::TimeOnce([&msg] {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      });
    }
    if (!platform.loopWorkPending()) return busy;
    if (Seconds(start) > kLoopWorkGiveUpSeconds) return -1;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kLoopWorkMs, QS_ALLINPUT);
  }
}

// Another thread sending WM_NULL to a window in a loop, as another program or a plug-in's
// worker thread would, timing each round trip until stopped.
class Pinger {
 public:
  explicit Pinger(HWND window)
      : thread_([this, window] {
          while (!stop_.load()) {
            DWORD_PTR answer = 0;
            const auto start = std::chrono::steady_clock::now();
            const bool answered =
                SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &answer) != 0;
            roundTrips_.push_back(answered ? Seconds(start) : kTimeoutMs / 1e3);
            unanswered_ += answered ? 0 : 1;
          }
          done_.store(true);
        }) {}
  ~Pinger() { stop(); }
  Pinger(const Pinger&) = delete;
  Pinger& operator=(const Pinger&) = delete;

  // Stops the thread (its last message answered once the caller's thread takes it) and
  // answers every round trip, in seconds.
  std::vector<double> stop() {
    stop_.store(true);
    if (thread_.joinable()) {
      // The last message waits for this thread: take it while joining.
      while (!done_.load()) {
        bench::PumpMessages();
        Sleep(1);
      }
      thread_.join();
    }
    return roundTrips_;
  }
  int unanswered() const { return unanswered_; }

 private:
  static constexpr UINT kTimeoutMs = 10000;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::vector<double> roundTrips_;  // written by the thread only until it is joined
  int unanswered_ = 0;
  std::thread thread_;  // last: starts once the rest is made
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

void PrintRoundTrips(const std::vector<double>& roundTrips, int unanswered) {
  char figure[200];
  std::snprintf(
      figure, sizeof figure,
      "%zu messages: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, %d unanswered",
      roundTrips.size(), Percentile(roundTrips, 0.5) * 1e3, Percentile(roundTrips, 0.99) * 1e3,
      Percentile(roundTrips, 1.0) * 1e3, unanswered);
  std::printf("%-48s %s\n", "  other thread's round trip", figure);
}

struct Toggles {
  int count = 0;
  double meanSeconds = 0;
  double worstSeconds = 0;
  // The toggle's call alone (the editor's work and the plug-in's notification), before the
  // loop's work.
  double meanInNotification = 0;
  double worstInNotification = 0;
  int messages = 0;
  int directCalls = 0;
  bool loopWorkRan = true;
  int rowsAdded = 0;    // after the first pass, which bookmarks lines between bookmarks
  int rowsRemoved = 0;  // after the second, which takes them off again
};

// `lines` lines between two bookmarks, spread evenly over the document, each toggled on in a
// first pass and off again in a second; each toggle is followed by the loop's work.
Toggles ToggleSpread(bench::ModelScene& scene, const LoopPlatform& platform, int bookmarks,
                     int lines) {
  Toggles result;
  std::vector<int> toggled;
  for (int j = 0; j < lines; ++j)
    toggled.push_back(3 * static_cast<int>((2LL * j + 1) * bookmarks / (2LL * lines)) + 1);
  const int before = scene.rows();
  scene.model().clearLog();
  double total = 0, totalInside = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const int line : toggled) {
      const auto start = std::chrono::steady_clock::now();
      scene.model().toggleBookmark(0, line);
      const double inside = Seconds(start);
      const double loop = RunLoopWork(platform);
      result.loopWorkRan = result.loopWorkRan && loop >= 0;
      const double seconds = inside + std::max(loop, 0.0);
      total += seconds;
      totalInside += inside;
      result.worstSeconds = std::max(result.worstSeconds, seconds);
      result.worstInNotification = std::max(result.worstInNotification, inside);
      ++result.count;
    }
    (pass == 0 ? result.rowsAdded : result.rowsRemoved) = scene.rows() - before;
  }
  result.meanSeconds = total / result.count;
  result.meanInNotification = totalInside / result.count;
  result.messages = scene.messages();
  result.directCalls = scene.directCalls();
  return result;
}

struct Collections {
  std::vector<double> seconds;
  int messages = 0;
  int directCalls = 0;
  int rows = 0;
  bool ran = true;  // the command was there each time
  bool loopWorkRan = true;
};

// "Update panel" `times` times over the whole document, each followed by the loop's work.
Collections CollectWhole(bench::ModelScene& scene, const LoopPlatform& platform, int times) {
  Collections result;
  for (int i = 0; i < times; ++i) {
    const double inside = bench::TimeOnce([&] { result.ran = scene.collect() && result.ran; });
    const double loop = RunLoopWork(platform);
    result.loopWorkRan = result.loopWorkRan && loop >= 0;
    result.seconds.push_back(inside + std::max(loop, 0.0));
  }
  result.messages = scene.messages();
  result.directCalls = scene.directCalls();
  result.rows = scene.rows();
  return result;
}

// Toggles and collections at one size; false when the rows were not the bookmarks.
bool MeasureSize(int bookmarks, LoopPlatform& platform, bench::RatioReport& report) {
  // Fewer lines than bookmarks, so that no two of them are the same line.
  const int toggledLines = std::min(150, bookmarks);
  constexpr int kCollections = 5;
  bench::ModelScene scene(bookmarks, host::win32Seam(), platform, "zarn-bench-toggle-win");
  if (RunLoopWork(platform) < 0 || scene.rows() != bookmarks) {
    std::printf("%d bookmarks: %d rows listed before the toggles\n", bookmarks, scene.rows());
    return false;
  }
  const std::string size = std::to_string(bookmarks) + " bookmarks";
  char figure[200];

  Toggles toggles;
  {
    Pinger pinger(scene.hostWindow());
    toggles = ToggleSpread(scene, platform, bookmarks, toggledLines);
    const std::vector<double> roundTrips = pinger.stop();
    std::snprintf(figure, sizeof figure,
                  "%d toggles: mean %.3f ms, worst %.3f ms (the call: mean %.3f, worst %.3f ms)",
                  toggles.count, toggles.meanSeconds * 1e3, toggles.worstSeconds * 1e3,
                  toggles.meanInNotification * 1e3, toggles.worstInNotification * 1e3);
    std::printf("%-48s %s\n", ("toggle with " + size).c_str(), figure);
    std::snprintf(figure, sizeof figure, "%.1f / %.1f", toggles.messages * 1.0 / toggles.count,
                  toggles.directCalls * 1.0 / toggles.count);
    std::printf("%-48s %s\n", "  editor messages / direct calls per toggle", figure);
    PrintRoundTrips(roundTrips, pinger.unanswered());
  }

  Collections collections;
  {
    Pinger pinger(scene.hostWindow());
    collections = CollectWhole(scene, platform, kCollections);
    const std::vector<double> roundTrips = pinger.stop();
    std::snprintf(figure, sizeof figure,
                  "%d times: median %.1f ms, worst %.1f ms; %d messages, %d direct calls",
                  kCollections, bench::Median(collections.seconds) * 1e3,
                  Percentile(collections.seconds, 1.0) * 1e3, collections.messages,
                  collections.directCalls);
    std::printf("%-48s %s\n", ("Update panel with " + size).c_str(), figure);
    PrintRoundTrips(roundTrips, pinger.unanswered());
  }

  report.add("toggle against Update panel, " + size,
             {bench::Median(collections.seconds), toggles.meanSeconds}, 0);

  bool right = true;
  if (!toggles.loopWorkRan || !collections.loopWorkRan) {
    std::printf("%s: a timer of the loop's work never ran\n", size.c_str());
    right = false;
  }
  if (!collections.ran) {
    std::printf("no \"Update panel\" command\n");
    right = false;
  }
  if (toggles.rowsAdded != toggledLines || toggles.rowsRemoved != 0 ||
      collections.rows != bookmarks) {
    std::printf("%s: %+d rows after the toggles on, %+d after them off, %d after Update panel\n",
                size.c_str(), toggles.rowsAdded, toggles.rowsRemoved, collections.rows);
    right = false;
  }
  return right;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10000, 100000};
  if (argc > 1) sizes = {std::atoi(argv[1])};
  LoopPlatform platform;
  bench::RatioReport report;
  bool right = true;
  for (const int bookmarks : sizes)
    right = MeasureSize(bookmarks, platform, report) && right;
  return right ? 0 : 1;
}
