// Owners of USER and common-control handles: a window destroyed with its owner, an image list
// freed with its owner.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <utility>

namespace ui {

template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    Handle old = std::exchange(handle_, handle);
    if (old != nullptr) Traits::Free(old);
  }
  // Gives the handle up without freeing it (for a window that was destroyed by its parent).
  Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

struct WindowTraits {
  static void Free(HWND window) { DestroyWindow(window); }
};
struct ImageListTraits {
  static void Free(HIMAGELIST list) { ImageList_Destroy(list); }
};
struct IconTraits {
  static void Free(HICON icon) { DestroyIcon(icon); }
};

using UniqueWindow = UniqueHandle<HWND, WindowTraits>;
using UniqueImageList = UniqueHandle<HIMAGELIST, ImageListTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;

}  // namespace ui
