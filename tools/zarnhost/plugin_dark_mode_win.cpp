// Subclassing with SetWindowSubclass; the model is read at every notification, so the colours
// follow a theme change.
#include "plugin_dark_mode_win.h"

#include <commctrl.h>

namespace zarnhost {

namespace {

constexpr UINT_PTR kSubclassId = 0x5A44;  // "ZD"

bool IsListView(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

void ColourList(HWND list, const sim::HostSim& model) {
  const auto fore = static_cast<COLORREF>(model.editorForeground());
  const auto back = static_cast<COLORREF>(model.editorBackground());
  SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(fore));
}

BOOL CALLBACK ColourChild(HWND child, LPARAM model) {
  if (IsListView(child)) ColourList(child, *reinterpret_cast<const sim::HostSim*>(model));
  return TRUE;
}

LRESULT CALLBACK ThemedProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) noexcept {
  const auto* model = reinterpret_cast<const sim::HostSim*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(window, ThemedProc, kSubclassId);
  } else if (msg == WM_NOTIFY && model) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
        IsListView(header->hwndFrom)) {
      // Answered here; the plug-in's window procedure does not see it.
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        draw->clrText = static_cast<COLORREF>(model->editorForeground());
        draw->clrTextBk = static_cast<COLORREF>(model->editorBackground());
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
  }
  return DefSubclassProc(window, msg, wParam, lParam);
}

}  // namespace

void ThemePluginWindow(HWND window, const sim::HostSim* model) {
  if (!IsWindow(window) || !model) return;
  SetWindowSubclass(window, ThemedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(model));
  EnumChildWindows(window, ColourChild, reinterpret_cast<LPARAM>(model));
}

}  // namespace zarnhost
