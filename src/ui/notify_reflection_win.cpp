// The parent side of the reflection. The parent keeps the number of marked children that rely
// on its subclass in a window property; the subclass goes when the last one leaves or the
// parent is destroyed.
#include "ui/notify_reflection_win.h"

#include <commctrl.h>

#include "ui/messages.h"

namespace ui {

namespace {

constexpr wchar_t kReflectedProp[] = L"Zarn.ReflectedNotifications";
constexpr wchar_t kUsersProp[] = L"Zarn.ReflectingFor";
constexpr UINT_PTR kReflectorId = 0x5A524546;  // one subclass per parent

UINT_PTR Users(HWND parent) {
  return reinterpret_cast<UINT_PTR>(GetPropW(parent, kUsersProp));
}

LRESULT CALLBACK ReflectorProc(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR) noexcept {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && NotifyReflection::IsReflected(header->hwndFrom) &&
          GetParent(header->hwndFrom) == parent) {
        return SendMessageW(header->hwndFrom, CN_NOTIFY, wParam, lParam);
      }
      break;
    }
    case WM_NOTIFYFORMAT:
      // Our controls take the wide notifications whatever the parent's window class is.
      if (lParam == NF_QUERY && NotifyReflection::IsReflected(reinterpret_cast<HWND>(wParam)))
        return NFR_UNICODE;
      break;
    case WM_NCDESTROY:
      RemovePropW(parent, kUsersProp);
      RemoveWindowSubclass(parent, &ReflectorProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(parent, msg, wParam, lParam);
}

}  // namespace

bool NotifyReflection::IsReflected(HWND window) {
  return window != nullptr && GetPropW(window, kReflectedProp) != nullptr;
}

bool NotifyReflection::attach(HWND control) {
  detach();
  HWND parent = control != nullptr ? GetParent(control) : nullptr;
  if (parent == nullptr) return false;
  const UINT_PTR users = Users(parent);
  if (users == 0 && !SetWindowSubclass(parent, &ReflectorProc, kReflectorId, 0)) return false;
  SetPropW(parent, kUsersProp, reinterpret_cast<HANDLE>(users + 1));
  SetPropW(control, kReflectedProp, reinterpret_cast<HANDLE>(1));
  control_ = control;
  parent_ = parent;
  return true;
}

void NotifyReflection::detach() {
  if (control_ == nullptr) return;
  if (IsWindow(control_)) RemovePropW(control_, kReflectedProp);
  const UINT_PTR users = IsWindow(parent_) ? Users(parent_) : 0;
  if (users > 1) {
    SetPropW(parent_, kUsersProp, reinterpret_cast<HANDLE>(users - 1));
  } else if (users == 1) {
    RemovePropW(parent_, kUsersProp);
    RemoveWindowSubclass(parent_, &ReflectorProc, kReflectorId);
  }
  control_ = nullptr;
  parent_ = nullptr;
}

}  // namespace ui
