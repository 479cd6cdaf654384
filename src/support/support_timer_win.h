// The timer of the support units: a handler called every interval while the timer runs, on
// the thread that made it. Each timer has a message-only window of its own, so its ticks
// reach nothing once it is gone.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/bound_window_win.h"

class SupportTimer final : private ui::BoundWindow {
 public:
  explicit SupportTimer(std::function<void()> onTimer);
  ~SupportTimer() override;

  // Takes effect at once when the timer runs.
  void SetInterval(unsigned intervalMs);
  unsigned Interval() const { return interval_; }
  void Start();
  void Stop();
  bool Enabled() const { return enabled_; }

 private:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  std::function<void()> onTimer_;
  unsigned interval_ = 1000;
  bool enabled_ = false;
};
