// The seam of the DLL: messages go to the real host and editor windows.
#pragma once

#include "plugin/host_seam.h"

namespace host {

class Win32Seam final : public HostSeam {
 public:
  LResult send(Window window, unsigned msg, WParam wParam, LParam lParam) override;
  bool post(Window window, unsigned msg, WParam wParam, LParam lParam) override;
  std::uintptr_t callingThread() const override;
  std::uintptr_t windowThread(Window window) const override;
};

// The process-wide Win32 seam, for the DLL to install at load.
Win32Seam& win32Seam();

}  // namespace host
