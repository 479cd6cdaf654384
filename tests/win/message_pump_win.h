// Running the test thread's messages, as the host's message loop would.
#pragma once

#include <windows.h>

// Dispatches messages until done() holds (true) or timeoutMs has passed (false).
template <typename Done>
bool pumpUntil(Done&& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (done()) return true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

inline void pumpFor(DWORD ms) {
  pumpUntil([] { return false; }, ms);
}
