// Small owners of GDI handles and device contexts, so every path frees or restores them.
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

// Owns a GDI object (font, brush, pen, bitmap) and deletes it.
template <typename Handle>
class UniqueGdi {
 public:
  UniqueGdi() = default;
  explicit UniqueGdi(Handle handle) : handle_(handle) {}
  ~UniqueGdi() { reset(); }
  UniqueGdi(UniqueGdi&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueGdi& operator=(UniqueGdi&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueGdi(const UniqueGdi&) = delete;
  UniqueGdi& operator=(const UniqueGdi&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

using UniqueFont = UniqueGdi<HFONT>;
using UniqueBrush = UniqueGdi<HBRUSH>;
using UniquePen = UniqueGdi<HPEN>;
using UniqueBitmap = UniqueGdi<HBITMAP>;

// Selects an object into a DC for the life of a scope and puts the previous one back.
class SelectScope {
 public:
  SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectScope() { SelectObject(dc_, previous_); }
  SelectScope(const SelectScope&) = delete;
  SelectScope& operator=(const SelectScope&) = delete;

 private:
  HDC dc_;  // not owned
  HGDIOBJ previous_;
};

// BeginPaint / EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const PAINTSTRUCT& paint() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// GetDC / ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
};

// A memory DC the size of a rectangle; drawing happens there and is copied to the target when
// the scope ends, so a window never shows half a frame.
class BufferedDc {
 public:
  BufferedDc(HDC target, const RECT& area)
      : target_(target),
        area_(area),
        dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
        previous_(SelectObject(dc_, bitmap_.get())) {
    SetViewportOrgEx(dc_, -area.left, -area.top, nullptr);
  }
  ~BufferedDc() {
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_,
           0, 0, SRCCOPY);
    // The bitmap leaves the DC before the DC goes; the member then deletes the bitmap.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  BufferedDc(const BufferedDc&) = delete;
  BufferedDc& operator=(const BufferedDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC target_;  // not owned
  RECT area_;
  HDC dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ previous_;
};

// The painting messages of a window that paints all of its client area itself: WM_PAINT
// (through a back buffer when `buffered`), WM_PRINTCLIENT for captures, and WM_ERASEBKGND,
// which has nothing to do. True when `msg` was one of them; `result` is then its answer.
template <typename Paint>
bool HandlePaintMessage(HWND window, UINT msg, WPARAM wParam, bool buffered, Paint&& paint,
                        LRESULT& result) {
  result = 0;
  if (msg == WM_ERASEBKGND) {
    result = 1;
    return true;
  }
  if (msg != WM_PAINT && msg != WM_PRINTCLIENT) return false;
  RECT client{};
  GetClientRect(window, &client);
  if (msg == WM_PRINTCLIENT) {
    paint(reinterpret_cast<HDC>(wParam), client);
    return true;
  }
  PaintScope paintScope(window);
  if (client.right > 0 && client.bottom > 0) {
    if (buffered) {
      BufferedDc buffer(paintScope.dc(), client);
      paint(buffer.dc(), client);
    } else {
      paint(paintScope.dc(), client);
    }
  }
  return true;
}

inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace ui
