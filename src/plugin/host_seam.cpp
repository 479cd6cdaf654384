// Dispatch of host and editor messages to the installed seam.
#include "plugin/host_seam.h"

namespace host {

namespace {
HostSeam* gSeam = nullptr;  // not owned
}

void installSeam(HostSeam* seam) {
  gSeam = seam;
}

HostSeam* installedSeam() {
  return gSeam;
}

LResult send(Window window, unsigned msg, WParam wParam, LParam lParam) {
  return gSeam ? gSeam->send(window, msg, wParam, lParam) : 0;
}

bool post(Window window, unsigned msg, WParam wParam, LParam lParam) {
  return gSeam ? gSeam->post(window, msg, wParam, lParam) : false;
}

}  // namespace host
