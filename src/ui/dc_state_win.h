// Saves a device context's state (clip region, selected objects, colours, modes) for a scope
// and restores it, so a painter that clips or selects never leaves its changes behind, and
// never throws away a clip region the control set.
#pragma once

#include <windows.h>

namespace ui {

class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDc() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;  // not owned
  int saved_;
};

}  // namespace ui
