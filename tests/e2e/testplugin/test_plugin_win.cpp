// A plug-in for the end-to-end tests, written as a third party would write one: a command table
// with a separator, shortcuts and a check mark, a panel it docks in the host, a toolbar icon, and
// a record of every call the host made, for the tests to read through testPluginState.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "plugin/host_api.h"
#include "tests/e2e/testplugin/test_plugin_state.h"

namespace {

using testplugin::TestPluginState;

// Implements the functions the host calls in a plug-in and keeps everything they see in one global
// record. setInfo has to come first, because it stores the host window that all later messages go
// to; getFuncsArray then hands out the command table, whose CmdID members the host fills in and
// the commands use. The first toggle creates the panel and registers it with the docking manager;
// after that it is shown and hidden by messages, and docking events come back to PanelProc as
// WM_NOTIFY. No lock guards the record, so the calls must come on one thread.
constexpr wchar_t kPanelClass[] = L"ZarnTestPluginPanel";
constexpr wchar_t kDialogPanelClass[] = L"ZarnTestPluginDialogPanel";  // with DLGWINDOWEXTRA
constexpr wchar_t kPanelName[] = L"Zarn test panel";
constexpr COLORREF kPanelBack = RGB(0xFF, 0xF6, 0xD8);
constexpr COLORREF kIconBack = RGB(0x2E, 0x9E, 0x5B);

HINSTANCE gInstance = nullptr;
// Tests hold a pointer to this object, so setInfo assigns new contents to it and its address stays
// the same while the DLL is loaded.
TestPluginState gState;
// The command table points at this key and the next, so they must outlive the call that fills the
// table.
host::TShortcutKey gCountKey{1, 1, 0, 'T'};
host::TShortcutKey gToggleKey{1, 1, 0, 'P'};
// The host writes each command's id into CmdID here, and the commands read it back when they send
// messages.
host::TFuncItem gItems[testplugin::kCommandCount] = {};
// Not part of the state record, so it survives setInfo and serves later hosts until the DLL is
// unloaded.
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
  // Clears CmdID too, so the host has to assign ids after the table is filled.
  item = host::TFuncItem{};
  // Stops one short of the array's length; the zeros from the reset above then end the name. The
  // copy goes one by one because wchar_t and char16_t are distinct types.
  for (std::size_t i = 0; name[i] && i + 1 < host::kItemNameLength; ++i) {
    item.ItemName[i] = static_cast<char16_t>(name[i]);
  }
  item.Func = func;
  item.ShortcutKey = key;
  item.Checked = checked ? 1 : 0;
}

// Serves both panel classes. Windows sends messages here during CreateWindowExW, before the panel
// and its controls are stored in gState, so the cases below check for them.
LRESULT CALLBACK PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const host::NotifyHeader*>(lParam);
      if (!header) return 0;
      // The list's notifications come through the same message as the docking manager's, so they
      // are handled before the sender check below drops them. NM_CUSTOMDRAW is negative and the
      // code is unsigned, hence the casts.
      if (header->hwndFrom == gState.list &&
          static_cast<int>(header->code) == static_cast<int>(NM_CUSTOMDRAW)) {
        ++gState.customDraws;
        return CDRF_DODEFAULT;
      }
      if (header->hwndFrom != Host()) return 0;
      // The low half names the event and the high half the container: a code of (3 << 16) |
      // DMN_DOCK is a docking in container 3.
      const std::uint32_t code = header->code & 0xFFFF;
      if (code == host::DMN_CLOSE) {
        // The docking manager's close button: hide through our own command, as a real
        // plug-in does, so its check mark follows; the answer goes into the result slot.
        ++gState.closeNotifications;
        // Only the class registered with DLGWINDOWEXTRA has room for this slot; the plain one has
        // no extra bytes to write to.
        if (gState.panelHasResultSlot)
          SetWindowLongPtrW(window, DWLP_MSGRESULT, gState.closeAnswer);
        if (gState.closeByCommand) {
          // Posted rather than sent, so this notification returns to the host before the toggle
          // hides the panel.
          PostMessageW(Host(), host::NPPM_MENUCOMMAND, 0, gItems[testplugin::kTogglePanel].CmdID);
        }
      } else if (code == host::DMN_FLOAT) {
        ++gState.floatNotifications;
        gState.floatContainer = static_cast<int>(header->code >> 16);
        // The floating frame loses its caption, when it is one: a top-level window that is
        // not the host's.
        HWND frame = GetParent(GetParent(window));
        // Recorded before the style test, so a test sees the parent even when its caption is left
        // alone.
        gState.floatingFrame = frame;
        if (frame && frame != Host() && !(GetWindowLongPtrW(frame, GWL_STYLE) & WS_CHILD)) {
          LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
          style = (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_POPUP;
          SetWindowLongPtrW(frame, GWL_STYLE, style);
          // Windows recalculates a frame after a style change only when told to with
          // SWP_FRAMECHANGED. The other flags keep size, position, order and activation as they
          // were.
          SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                           SWP_FRAMECHANGED | SWP_NOACTIVATE);
        }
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
      // With ETO_OPAQUE and no text this fills the rectangle in the background colour, without
      // creating a brush.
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
      // WM_PAINT covers the whole client area, so erasing first would only cause flicker.
      return 1;
    case WM_SIZE: {
      const int width = LOWORD(lParam);
      const int height = HIWORD(lParam);
      // Keeps a margin of 10 on both sides. A client area of 320 by 200 gives the edit a width of
      // 300 and the list 300 by 130, the sizes they are created with.
      if (gState.edit) MoveWindow(static_cast<HWND>(gState.edit), 10, 30, width - 20, 22, TRUE);
      if (gState.list) {
        MoveWindow(static_cast<HWND>(gState.list), 10, 60, width - 20, height - 70, TRUE);
      }
      return 0;
    }
    case WM_SHOWWINDOW:
      // A zero wParam means the window is being hidden.
      if (!wParam) ++gState.hiddenByShowWindow;
      return DefWindowProcW(window, msg, wParam, lParam);
    case WM_DESTROY:
      // Clears the record only for the current panel. With the pointers null, the next toggle
      // creates a new panel instead of using a dead window. The modeless registration is withdrawn
      // first, while the handle still exists.
      if (window == Panel()) {
        if (gState.registerModeless) {
          SendMessageW(Host(), host::NPPM_MODELESSDIALOG, host::kModelessRemove,
                       reinterpret_cast<LPARAM>(window));
        }
        gState.panel = nullptr;
        gState.list = nullptr;
        gState.edit = nullptr;
        gState.panelShown = false;
      }
      return 0;
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

bool RegisterPanelClass(const wchar_t* name, int extra) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // An earlier panel may have registered the class already, and registering the same name twice
  // fails, so an existing one counts as success.
  if (GetClassInfoExW(gInstance, name, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PanelProc;
  wc.cbWndExtra = extra;
  wc.hInstance = gInstance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

// An edit standing for a note editor, and a list of three rows.
bool CreateControls(HWND panel) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10,
                              30, 300, 22, panel, nullptr, gInstance, nullptr);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT,
                              10, 60, 300, 130, panel, nullptr, gInstance, nullptr);
  gState.edit = edit;
  gState.list = list;
  if (!edit || !list) return false;
  // A list in report style shows its rows under columns, so one has to exist before the rows are
  // useful.
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 200;
  column.pszText = const_cast<wchar_t*>(L"Row");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < 3; ++i) {
    std::wstring text = L"row " + std::to_wstring(i + 1);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    // The member is a pointer to non-const text, hence a string with a writable buffer. The list
    // copies it, so the string may end with the loop round.
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  return true;
}

// Creates the panel without WS_VISIBLE and registers it; showing it is left to TogglePanel. The
// options in gState are read here, so a test has to set them before the first toggle.
bool CreatePanel() {
  // The extra bytes are fixed when a class is registered, so the two kinds of panel need two class
  // names.
  const wchar_t* className = gState.panelHasResultSlot ? kDialogPanelClass : kPanelClass;
  if (!RegisterPanelClass(className, gState.panelHasResultSlot ? DLGWINDOWEXTRA : 0)) return false;
  // A plain popup dialog, as plug-ins make their panels; docking turns it into a child.
  HWND panel = CreateWindowExW(WS_EX_TOOLWINDOW, className, kPanelName,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 100, 320,
                               200, Host(), nullptr, gInstance, nullptr);
  if (!panel) return false;
  // Stored before the calls below, so PanelProc already recognises the window when they cause
  // messages.
  gState.panel = panel;
  if (gState.withControls && !CreateControls(panel)) return false;
  if (gState.registerModeless) {
    SendMessageW(Host(), host::NPPM_MODELESSDIALOG, host::kModelessAdd,
                 reinterpret_cast<LPARAM>(panel));
  }

  host::TDockingData data{};
  data.hClient = panel;
  data.pszName = kPanelName;
  // This is the command's position in the table, not the id the host assigned to it.
  data.dlgID = testplugin::kTogglePanel;
  data.uMask = gState.dockMask;
  data.pszModuleName = L"ZarnTestPlugin.dll";
  // Sent, not posted, because data is on the stack and must stay valid while the host reads it.
  SendMessageW(Host(), host::NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&data));
  ++gState.registrations;
  return true;
}

void Count() {
  ++gState.countRuns;
  // Repaints the panel so that its text shows the new count; without a panel only the counter
  // changes.
  if (Panel()) InvalidateRect(Panel(), nullptr, FALSE);
}

// The run is counted even if no panel can be created. Otherwise panelShown flips first and then
// picks the message: the first toggle turns false into true and sends NPPM_DMMSHOW, the second
// sends NPPM_DMMHIDE. The window is kept in between.
void TogglePanel() {
  ++gState.toggleRuns;
  if (!Panel() && !CreatePanel()) return;
  gState.panelShown = !gState.panelShown;
  SendMessageW(Host(), gState.panelShown ? host::NPPM_DMMSHOW : host::NPPM_DMMHIDE, 0,
               reinterpret_cast<LPARAM>(Panel()));
  // Posted, so the check mark changes only once the host's message loop runs.
  PostMessageW(Host(), host::NPPM_SETMENUITEMCHECK, gItems[testplugin::kTogglePanel].CmdID,
               gState.panelShown ? TRUE : FALSE);
}

void ToggleChecked() {
  ++gState.checkedItemRuns;
  gState.checked = !gState.checked;
  // Sent, so the menu already shows the new state when the command returns.
  SendMessageW(Host(), host::NPPM_SETMENUITEMCHECK, gItems[testplugin::kCheckedItem].CmdID,
               gState.checked ? TRUE : FALSE);
}

// A 16x16 green square with a light ring, drawn rather than loaded from a resource.
HBITMAP MakeIcon() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC for its colour format; a new memory DC holds a monochrome bitmap and
  // would give a monochrome result.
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
  // An empty brush keeps Ellipse from filling the inside, so the green stays visible within the
  // ring.
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 3, 3, 13, 13);
  SelectObject(dc, previousBrush);
  // The pen must leave the DC before it is deleted, and the bitmap before it is handed out, since
  // a bitmap can be selected into only one DC at a time.
  SelectObject(dc, previousPen);
  DeleteObject(pen);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

void AddToolbarIcon() {
  // Drawn once and then reused, also for a later host in the same load.
  if (!gIcon) gIcon = MakeIcon();
  if (!gIcon) return;
  host::TToolbarIcons icons{gIcon, nullptr, nullptr};
  // The button is tied to the Count command by its id, so the host must have assigned the ids
  // before it announces the toolbar.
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
  // Also returns the panel options to their defaults, so a test has to set its own after this
  // call.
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
  // Checked here matches the initial value of gState.checked; if they differed, the first toggle
  // would leave the mark unchanged.
  SetItem(testplugin::kCheckedItem, L"Checked item", ToggleChecked, nullptr, true);
  if (count) *count = testplugin::kCommandCount;
  return gItems;
}

void beNotified(host::HostNotification* notification) noexcept {
  if (!notification) return;
  // Counts every record but stores only the first 512: the 513th gets index 512 and raises the
  // count alone.
  const int index = gState.notificationCount++;
  if (index < TestPluginState::kMaxNotifications) {
    gState.notificationCodes[index] = notification->code;
    gState.notificationIds[index] = notification->idFrom;
  }
  // The host asks for icons with this notification, and the record above is made first, so the
  // code is noted even if no icon can be drawn.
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
    // Nothing here is kept per thread, so the calls for threads starting and ending can be turned
    // off.
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    // Classes of a DLL outlive it; the next load registers its own procedure again.
    UnregisterClassW(kPanelClass, instance);
    UnregisterClassW(kDialogPanelClass, instance);
    if (gIcon) DeleteObject(gIcon);
    gIcon = nullptr;
  }
  return TRUE;
}

}  // extern "C"
