// The panel's window: created hidden as a tool window owned by the host, given to the docking
// manager on its first show; the list fills it inside a margin. The host's docking manager talks
// to it with WM_NOTIFY; the list's messages pass through listWindowProc first.
#include "plugin/panel_form_win.h"

#include <memory>

#include "plugin/command_table.h"
#include "plugin/dark_mode.h"
#include "plugin/host_seam.h"
#include "plugin/plugin_state.h"
#include "support/file_io.h"
#include "support/menu_item.h"
#include "support/popup_menu_win.h"
#include "support/zarn_win.h"
#include "ui/dpi_win.h"
#include "ui/gdi_win.h"
#include "ui/messages.h"

namespace {

constexpr wchar_t kFormClass[] = L"BookmarksZarnPanel";
constexpr int kMargin = 2;
// The form's design client size, at 96 DPI.
constexpr int kDesignWidth = 1339;
constexpr int kDesignHeight = 287;

HWND HostWindow() {
  return static_cast<HWND>(hostHandles.host);
}

// The DLL's own full path.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        GetModuleFileNameW(ui::ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"BookmarksZarn.dll";
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

TPanelForm::TPanelForm()
    : tpanel(std::make_unique<TListViewZarnWin>()),
      list_(static_cast<TListViewZarnWin*>(lv.get())) {}

TPanelForm::~TPanelForm() {
  listSubclass_.detach();
  if (hwnd() != nullptr) DestroyWindow(hwnd());
}

bool TPanelForm::create() {
  const int screenDpi = ui::ScreenDpi();
  RECT bounds{0, 0, ui::ScaleForDpi(kDesignWidth, screenDpi),
              ui::ScaleForDpi(kDesignHeight, screenDpi)};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW;
  AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
  OffsetRect(&bounds, -bounds.left, -bounds.top);
  ui::WindowCreateArgs args;
  args.className = kFormClass;
  args.parent = HostWindow();  // the owner: the form stays above the host and goes with it
  args.style = style;
  args.exStyle = exStyle;
  args.title = L"BookmarksZarn";
  args.bounds = bounds;
  args.background = GetSysColorBrush(COLOR_WINDOW);
  if (!createWindow(args)) return false;
  container = hwnd();

  TFontData font = lv->Font();
  font.name = L"Verdana";
  font.height = -12;  // 12 pixels at 96 DPI; the list scales it for its window
  lv->SetFont(font);
  lv->SetItemFocused(0);
  lv->SetGlobalStyleAllow(false);
  // Several rows can be selected, to copy or delete them together.
  lv->MultiSelect = true;
  // Style files live beside the plug-in. The list's layouts are the user's, kept with the
  // plug-in's settings file; without a configuration directory they go beside the plug-in, or to
  // the user's application data when that folder cannot be written.
  const std::wstring module = ModulePath();
  list_->ModulePath = module.substr(0, module.find_last_of(L"\\/") + 1);
  list_->UseProfiles(L"lv", {L"panel"},
                     configDir.empty() ? std::wstring(L"Profiles")
                                       : fileio::joinPath(configDir, L"BookmarksZarn\\Profiles"));
  // The list's settings dialogs are modeless: the host's loop gives them their keys.
  list_->OnModelessDialog = [](HWND dialog, bool add) {
    registerModelessDialog(dialog, add);
    // In the host's dark mode the host colours the dialog and its standard controls.
    if (add) themeDialogByHost(dialog, true);
  };
  RECT client{};
  GetClientRect(hwnd(), &client);
  TListViewZarnWin::CreateArgs listArgs;
  listArgs.parent = hwnd();
  listArgs.bounds = client;
  if (!list_->Loaded(listArgs)) return false;
  layoutList();
  attachListWindowProc();
  // The window is made again on a style change; the new one gets the panel's procedure too.
  list_->window().OnRecreate = [this] {
    list_->RecreateWnd();
    attachListWindowProc();
  };
  if (TPopupMenuZarn* menu = list_->window().PopupMenu) {
    auto previous = menu->OnPopup;
    menu->OnPopup = [this, previous](TPopupMenuZarn& sender) {
      if (previous) previous(sender);
      lvPopup();
    };
  }
  bindListEvents();

  // Registered, the host hands the panel's keys to it as to a dialog instead of running its own
  // shortcuts on them: Ctrl+A in the note editor selects the note, not the document.
  SendMessageW(HostWindow(), host::NPPM_MODELESSDIALOG, host::kModelessAdd,
               reinterpret_cast<LPARAM>(hwnd()));
  modeless_ = true;
  return true;
}

void TPanelForm::attachListWindowProc() {
  if (list_->Handle() == nullptr) return;
  listSubclass_.attach(list_->Handle(), [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    return listWindowProc(msg, wParam, lParam);
  });
}

int TPanelForm::dpi() const {
  return ui::WindowDpi(hwnd());
}

void TPanelForm::layoutList() {
  HWND list = list_->Handle();
  if (list == nullptr) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int margin = ui::ScaleForDpi(kMargin, dpi());
  const int width = client.right - client.left - 2 * margin;
  const int height = client.bottom - client.top - 2 * margin;
  MoveWindow(list, margin, margin, width > 0 ? width : 0, height > 0 ? height : 0, TRUE);
}

void TPanelForm::setFormVisible(bool visible) {
  if (hwnd() != nullptr) ShowWindow(hwnd(), visible ? SW_SHOW : SW_HIDE);
}

std::wstring TPanelForm::moduleFileName() const {
  const std::wstring path = ModulePath();
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

TMenuItem* TPanelForm::popupItems() {
  TPopupMenuZarn* menu = list_->window().PopupMenu;
  return menu != nullptr ? &menu->Items() : nullptr;
}

void TPanelForm::darkModeChanged() {
  tpanel::darkModeChanged();
  // The list's open settings dialogs follow the host's new mode.
  for (const auto& dialog : list_->settingsDialogs()) {
    if (dialog->hwnd() == nullptr) continue;
    themeDialogByHost(dialog->hwnd(), false);
    RedrawWindow(dialog->hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void TPanelForm::lookChanged() {
  if (hwnd() != nullptr) InvalidateRect(hwnd(), nullptr, TRUE);
}

void TPanelForm::paintBackground(HDC dc) {
  const TStylePalette* palette = lv->stylePalette();
  TColor colour = lv->Color();
  if (palette != nullptr && (lv->StyleElements() & seClient) != 0 &&
      palette->listBackground != clDefault)
    colour = palette->listBackground;
  RECT client{};
  GetClientRect(hwnd(), &client);
  ui::FillSolid(dc, client, static_cast<COLORREF>(resolveSysColor(colour)));
}

bool TPanelForm::ownShortcut(WPARAM key) {
  if (key == VK_CONTROL || key == VK_MENU || key == VK_SHIFT || key > 0xFF) return false;
  return runOwnShortcut(static_cast<std::uint8_t>(key), GetKeyState(VK_CONTROL) < 0,
                        GetKeyState(VK_MENU) < 0, GetKeyState(VK_SHIFT) < 0);
}

LRESULT TPanelForm::listWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CONTEXTMENU:
      if (!Visible()) return 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ownShortcut(wParam)) return 0;
      if (msg == WM_KEYDOWN) lastInput = 1;
      break;
    case WM_LBUTTONDOWN:
      lastInput = 3;
      break;
    case WM_RBUTTONDOWN:
      lastInput = 2;
      break;
    case WM_MBUTTONDOWN:
      lastInput = 4;
      break;
    default:
      break;
  }
  return listSubclass_.next(msg, wParam, lParam);
}

LRESULT TPanelForm::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && header->hwndFrom == HostWindow())
        return dockingNotification(header->code);
      break;
    }
    case WM_SIZE:
      layoutList();
      return 0;
    case WM_ERASEBKGND:
      paintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_SETFOCUS:
      // The list is the form's active control.
      if (list_->Handle() != nullptr) SetFocus(list_->Handle());
      return 0;
    case WM_CLOSE:
      FormClose();
      hidePanel();
      return 0;
    case WM_DESTROY:
      if (modeless_) {
        SendMessageW(HostWindow(), host::NPPM_MODELESSDIALOG, host::kModelessRemove,
                     reinterpret_cast<LPARAM>(hwnd()));
        modeless_ = false;
      }
      break;
    default:
      break;
  }
  return defaultProc(msg, wParam, lParam);
}
