// A plug-in for the end-to-end tests, written as a third party would write one: a command table
// with a separator, shortcuts and a check mark, a panel it docks in the host, a toolbar icon, and
// a record of every call the host made, for the tests to read through testPluginState.
#include <windows.h>

#include <string>

#include "plugin/host_api.h"
#include "tests/e2e/testplugin/test_plugin_state.h"

namespace {

using testplugin::TestPluginState;

constexpr wchar_t kPanelClass[] = L"ZarnTestPluginPanel";
constexpr wchar_t kPanelName[] = L"Zarn test panel";
constexpr COLORREF kPanelBack = RGB(0xFF, 0xF6, 0xD8);
constexpr COLORREF kIconBack = RGB(0x2E, 0x9E, 0x5B);

HINSTANCE gInstance = nullptr;
TestPluginState gState;
host::TShortcutKey gCountKey{1, 1, 0, 'T'};
host::TShortcutKey gToggleKey{1, 1, 0, 'P'};
host::TFuncItem gItems[testplugin::kCommandCount] = {};
HBITMAP gIcon = nullptr;

HWND Host() {
  return static_cast<HWND>(gState.handles.host);
}

HWND Panel() {
  return static_cast<HWND>(gState.panel);
}

void SetItem(int index, const wchar_t* name, host::PFUNCPLUGINCMD func, host::TShortcutKey* key,
             bool checked) {
  host::TFuncItem& item = gItems[index];
  item = host::TFuncItem{};
  for (std::size_t i = 0; name[i] && i + 1 < host::kItemNameLength; ++i) {
    item.ItemName[i] = static_cast<char16_t>(name[i]);
  }
  item.Func = func;
  item.ShortcutKey = key;
  item.Checked = checked ? 1 : 0;
}

LRESULT CALLBACK PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const host::NotifyHeader*>(lParam);
      if (!header) return 0;
      const std::uint32_t code = header->code & 0xFFFF;
      if (code == host::DMN_CLOSE) {
        // The docking manager's close button: hide through our own command, as a real
        // plug-in does, so its check mark follows.
        ++gState.closeNotifications;
        PostMessageW(Host(), host::NPPM_MENUCOMMAND, 0, gItems[testplugin::kTogglePanel].CmdID);
      } else if (code == host::DMN_DOCK) {
        ++gState.dockedNotifications;
        gState.dockedContainer = static_cast<int>(header->code >> 16);
        gState.dockedFrom = header->hwndFrom;
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      SetBkColor(dc, kPanelBack);
      ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
      const std::wstring text =
          L"Test panel: Count has run " + std::to_wstring(gState.countRuns) + L" times.";
      RECT textRect{client.left + 10, client.top + 8, client.right - 10, client.bottom};
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetTextColor(dc, RGB(0x50, 0x40, 0x10));
      DrawTextW(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_WORDBREAK);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      if (window == Panel()) {
        gState.panel = nullptr;
        gState.panelShown = false;
      }
      return 0;
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

bool CreatePanel() {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(gInstance, kPanelClass, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = gInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    if (!RegisterClassExW(&wc)) return false;
  }
  // A plain popup dialog, as plug-ins make their panels; docking turns it into a child.
  HWND panel = CreateWindowExW(WS_EX_TOOLWINDOW, kPanelClass, kPanelName,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 100, 320,
                               200, Host(), nullptr, gInstance, nullptr);
  if (!panel) return false;
  gState.panel = panel;

  host::TDockingData data{};
  data.hClient = panel;
  data.pszName = kPanelName;
  data.dlgID = testplugin::kTogglePanel;
  data.uMask = host::kDockBottom;
  data.pszModuleName = L"ZarnTestPlugin.dll";
  SendMessageW(Host(), host::NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&data));
  ++gState.registrations;
  return true;
}

void Count() {
  ++gState.countRuns;
  if (Panel()) InvalidateRect(Panel(), nullptr, FALSE);
}

void TogglePanel() {
  ++gState.toggleRuns;
  if (!Panel() && !CreatePanel()) return;
  gState.panelShown = !gState.panelShown;
  SendMessageW(Host(), gState.panelShown ? host::NPPM_DMMSHOW : host::NPPM_DMMHIDE, 0,
               reinterpret_cast<LPARAM>(Panel()));
  PostMessageW(Host(), host::NPPM_SETMENUITEMCHECK, gItems[testplugin::kTogglePanel].CmdID,
               gState.panelShown ? TRUE : FALSE);
}

void ToggleChecked() {
  ++gState.checkedItemRuns;
  gState.checked = !gState.checked;
  SendMessageW(Host(), host::NPPM_SETMENUITEMCHECK, gItems[testplugin::kCheckedItem].CmdID,
               gState.checked ? TRUE : FALSE);
}

// A 16x16 green square with a light ring, drawn rather than loaded from a resource.
HBITMAP MakeIcon() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  if (!dc || !bitmap) {
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, 16, 16};
  SetBkColor(dc, kIconBack);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0xF0, 0xFF, 0xF4));
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 3, 3, 13, 13);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

void AddToolbarIcon() {
  if (!gIcon) gIcon = MakeIcon();
  if (!gIcon) return;
  host::TToolbarIcons icons{gIcon, nullptr, nullptr};
  SendMessageW(Host(), host::NPPM_ADDTOOLBARICON, gItems[testplugin::kCount].CmdID,
               reinterpret_cast<LPARAM>(&icons));
  ++gState.toolbarIconsAdded;
  gState.toolbarBitmap = gIcon;
}

}  // namespace

extern "C" {

void setInfo(host::THostHandles* handles) noexcept {
  // A new host: forget the last one, including a panel it failed to take down.
  if (Panel() && IsWindow(Panel())) DestroyWindow(Panel());
  gState = TestPluginState{};
  gState.setInfoCalls = 1;
  if (handles) gState.handles = *handles;
}

const wchar_t* getName() noexcept {
  return L"Zarn Test Plugin";
}

host::TFuncItem* getFuncsArray(int* count) noexcept {
  SetItem(testplugin::kCount, L"Count", Count, &gCountKey, false);
  SetItem(testplugin::kSeparator, L"-", nullptr, nullptr, false);
  SetItem(testplugin::kTogglePanel, L"Toggle panel", TogglePanel, &gToggleKey, false);
  SetItem(testplugin::kCheckedItem, L"Checked item", ToggleChecked, nullptr, true);
  if (count) *count = testplugin::kCommandCount;
  return gItems;
}

void beNotified(host::HostNotification* notification) noexcept {
  if (!notification) return;
  const int index = gState.notificationCount++;
  if (index < TestPluginState::kMaxNotifications) {
    gState.notificationCodes[index] = notification->code;
    gState.notificationIds[index] = notification->idFrom;
  }
  if (notification->code == host::NPPN_TBMODIFICATION) AddToolbarIcon();
}

LRESULT messageProc(UINT, WPARAM, LPARAM) noexcept {
  return 0;
}

BOOL isUnicode() noexcept {
  return TRUE;
}

TestPluginState* testPluginState() noexcept {
  return &gState;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gInstance = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    // Classes of a DLL outlive it; the next load registers its own procedure again.
    UnregisterClassW(kPanelClass, instance);
    if (gIcon) DeleteObject(gIcon);
    gIcon = nullptr;
  }
  return TRUE;
}

}  // extern "C"
