// SendMessageW and PostMessageW behind the host seam.
#include "plugin/host_seam_win.h"

#include <windows.h>

namespace host {

LResult Win32Seam::send(Window window, unsigned msg, WParam wParam, LParam lParam) {
  return SendMessageW(static_cast<HWND>(window), msg, wParam, lParam);
}

bool Win32Seam::post(Window window, unsigned msg, WParam wParam, LParam lParam) {
  // True means queued, not handled, so anything lParam points to must outlive this call.
  return PostMessageW(static_cast<HWND>(window), msg, wParam, lParam) != FALSE;
}

std::uintptr_t Win32Seam::callingThread() const {
  return GetCurrentThreadId();
}

std::uintptr_t Win32Seam::windowThread(Window window) const {
  // 0 for a window that does not exist: never the calling thread's id.
  return GetWindowThreadProcessId(static_cast<HWND>(window), nullptr);
}

Win32Seam& win32Seam() {
  // Built on the first call and kept until the DLL unloads, so the unowned pointer installSeam
  // stores stays valid.
  static Win32Seam seam;
  return seam;
}

}  // namespace host
