// A timer that calls OnTimer in the thread's message loop, stopped when the object goes. With a
// window it is that window's timer (and dies with it); without one it is a thread timer, which
// needs no window. Interval and Enabled work like a component timer's: changing the interval
// of a running timer starts its period again.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

class Timer {
 public:
  explicit Timer(HWND window = nullptr) : window_(window) {}
  ~Timer() { stop(); }
  // The timer procedure finds the object by its address: it must not move.
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  UINT Interval() const { return interval_; }
  void SetInterval(UINT ms);
  bool Enabled() const { return running_; }
  void SetEnabled(bool on);
  void start() { SetEnabled(true); }
  void stop() { SetEnabled(false); }
  // A window timer moves to another window (after the window was re-created); a running
  // timer keeps running there.
  void SetWindow(HWND window);

  std::function<void()> OnTimer;

 private:
  static void CALLBACK Proc(HWND window, UINT msg, UINT_PTR id, DWORD time) noexcept;
  void arm();
  void disarm();

  HWND window_;  // not owned
  UINT interval_ = 1000;
  bool running_ = false;
  UINT_PTR id_ = 0;  // ours for a window timer, the system's for a thread timer
};

}  // namespace ui
