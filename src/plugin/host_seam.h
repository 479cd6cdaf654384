// The one road from the plug-in to the host and its editor views: every message goes through
// send and post. The DLL installs the Win32 seam; tests install the host simulator.
#pragma once

#include <cstdint>

#include "plugin/host_api.h"

namespace host {

class HostSeam {
 public:
  virtual ~HostSeam() = default;
  // Delivers the message and waits for its result (SendMessageW).
  virtual LResult send(Window window, unsigned msg, WParam wParam, LParam lParam) = 0;
  // Queues the message and returns at once (PostMessageW); false if it could not be queued.
  virtual bool post(Window window, unsigned msg, WParam wParam, LParam lParam) = 0;
  // The calling thread, and the thread that owns a window: an editor view's direct function is
  // called only from the view's own thread. A seam with one thread answers 0 for both.
  virtual std::uintptr_t callingThread() const { return 0; }
  virtual std::uintptr_t windowThread(Window /*window*/) const { return 0; }
};

// Makes `seam` the target of send and post; null removes it. The seam is not owned. What was
// learnt of the editor views' direct functions is forgotten.
void installSeam(HostSeam* seam);
HostSeam* installedSeam();

// The host's two editor views. A message sent to one of them on its own thread goes through
// the view's direct function, which the view is asked for once (through the seam) at the first
// such message; a view that gives none, or whose window belongs to another thread (or to none),
// gets its messages through the seam. Messages to any other window, and posted ones, always go
// through the seam.
void setEditorViews(Window view0, Window view1);

// With no seam installed, send answers 0 and post answers false.
LResult send(Window window, unsigned msg, WParam wParam = 0, LParam lParam = 0);
bool post(Window window, unsigned msg, WParam wParam = 0, LParam lParam = 0);

// Keeps a seam installed for the life of a scope and restores the previous one after it.
class ScopedSeam {
 public:
  explicit ScopedSeam(HostSeam* seam) : previous_(installedSeam()) { installSeam(seam); }
  ~ScopedSeam() { installSeam(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  HostSeam* previous_;
};

}  // namespace host
