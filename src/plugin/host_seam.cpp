// Dispatch of host and editor messages to the installed seam, or to an editor view's direct
// function.
#include "plugin/host_seam.h"

namespace host {

namespace {

// What an editor view said of its direct function; asked at the first message sent to it.
struct EditorView {
  Window window = nullptr;  // not owned
  bool asked = false;
  DirectFunction function = nullptr;
  LParam pointer = 0;
};

HostSeam* gSeam = nullptr;  // not owned
EditorView gViews[2];

void forgetDirectFunctions() {
  for (EditorView& v : gViews)
    v = EditorView{v.window};
}

// The view's direct function when `window` is an editor view of the calling thread that gives
// one; null otherwise.
const EditorView* directView(Window window) {
  if (window == nullptr) return nullptr;
  for (EditorView& v : gViews) {
    if (v.window != window) continue;
    // Checked at every call: the function may be called only on the view's own thread, and not
    // once the view's window is gone (it then belongs to no thread), when a message would still
    // be answered harmlessly.
    if (gSeam->windowThread(window) != gSeam->callingThread()) return nullptr;
    if (!v.asked) {
      v.asked = true;
      v.function =
          reinterpret_cast<DirectFunction>(gSeam->send(window, SCI_GETDIRECTFUNCTION, 0, 0));
      v.pointer = v.function != nullptr ? gSeam->send(window, SCI_GETDIRECTPOINTER, 0, 0) : 0;
      if (v.pointer == 0) v.function = nullptr;
    }
    return v.function != nullptr ? &v : nullptr;
  }
  return nullptr;
}

}  // namespace

void installSeam(HostSeam* seam) {
  gSeam = seam;
  forgetDirectFunctions();
}

HostSeam* installedSeam() {
  return gSeam;
}

void setEditorViews(Window view0, Window view1) {
  gViews[0] = EditorView{view0};
  gViews[1] = EditorView{view1 != view0 ? view1 : nullptr};
}

LResult send(Window window, unsigned msg, WParam wParam, LParam lParam) {
  if (gSeam == nullptr) return 0;
  if (const EditorView* view = directView(window))
    return view->function(view->pointer, msg, wParam, lParam);
  return gSeam->send(window, msg, wParam, lParam);
}

bool post(Window window, unsigned msg, WParam wParam, LParam lParam) {
  return gSeam ? gSeam->post(window, msg, wParam, lParam) : false;
}

}  // namespace host
