// Every running timer is found through a table of the thread's timers by its id, never by an
// address taken from a message: a WM_TIMER already queued may arrive after its timer is gone.
#include "ui/timer_win.h"

#include <map>
#include <utility>

namespace ui {

namespace {

// By window and id: thread timers (no window) have ids the system chooses. The table is made
// on the thread's first timer and never freed: a thread-local object with a destructor would
// have the runtime pin the DLL until the thread ends, so that a host could never unload it
// (and a host that loads it again would find the old plug-in's state).
std::map<std::pair<HWND, UINT_PTR>, Timer*>& RunningTimers() {
  thread_local std::map<std::pair<HWND, UINT_PTR>, Timer*>* timers = nullptr;
  if (timers == nullptr) timers = new std::map<std::pair<HWND, UINT_PTR>, Timer*>();
  return *timers;
}

// Ids of window timers: high enough not to meet the ids a control uses for its own timers.
UINT_PTR NextWindowTimerId() {
  thread_local UINT_PTR next = 0x5A000000;
  return ++next;
}

}  // namespace

void Timer::SetInterval(UINT ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (running_) arm();
}

void Timer::SetEnabled(bool on) {
  if (on == running_) return;
  if (on) {
    arm();
  } else {
    disarm();
  }
}

void Timer::SetWindow(HWND window) {
  if (window == window_) return;
  const bool was = running_;
  disarm();
  window_ = window;
  if (was) arm();
}

void Timer::arm() {
  // A zero interval would fire as fast as the loop runs; like a component timer, it does not
  // run at all.
  if (interval_ == 0) {
    disarm();
    return;
  }
  if (window_ != nullptr && running_) {
    // Setting an existing id again restarts its period.
    running_ = SetTimer(window_, id_, interval_, &Timer::Proc) != 0;
    if (!running_) RunningTimers().erase({window_, id_});
    return;
  }
  disarm();
  if (window_ != nullptr) {
    const UINT_PTR id = NextWindowTimerId();
    id_ = SetTimer(window_, id, interval_, &Timer::Proc) != 0 ? id : 0;
  } else {
    id_ = SetTimer(nullptr, 0, interval_, &Timer::Proc);
  }
  running_ = id_ != 0;
  if (running_) RunningTimers()[{window_, id_}] = this;
}

void Timer::disarm() {
  if (!running_) return;
  running_ = false;
  KillTimer(window_, id_);
  RunningTimers().erase({window_, id_});
  id_ = 0;
}

void CALLBACK Timer::Proc(HWND window, UINT, UINT_PTR id, DWORD) noexcept {
  auto it = RunningTimers().find({window, id});
  if (it == RunningTimers().end()) return;
  Timer* timer = it->second;
  if (!timer->OnTimer) return;
  try {
    // The handler may stop or destroy the timer: it runs from a copy.
    const std::function<void()> handler = timer->OnTimer;
    handler();
  } catch (...) {
    // Nothing may escape into the message loop.
  }
}

}  // namespace ui
