// The panel's window: created hidden as a tool window owned by the host, given to the docking
// manager on its first show; the list fills it inside a margin. The host's docking manager talks
// to it with WM_NOTIFY; the list's messages pass through listWindowProc first.
#include "plugin/panel_form_win.h"

#include <algorithm>
#include <memory>
#include <string>

#include "plugin/command_table.h"
#include "plugin/dark_mode.h"
#include "plugin/host_seam.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "support/file_io.h"
#include "support/locale_win.h"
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
  // Its sorting and the filter's letter case follow the user's locale.
  lv->SetLocale(&userLocale());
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
  // Made before the list, so that it comes first in the order of Tab.
  if (!createFilterBox()) return false;
  RECT client{};
  GetClientRect(hwnd(), &client);
  TListViewZarnWin::CreateArgs listArgs;
  listArgs.parent = hwnd();
  listArgs.bounds = client;
  if (!list_->Loaded(listArgs)) return false;
  layout();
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
    auto previousClose = menu->OnClose;
    menu->OnClose = [this, previousClose](TPopupMenuZarn& sender) {
      lvPopupClosed();
      if (previousClose) previousClose(sender);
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

bool TPanelForm::createFilterBox() {
  const DWORD shown = settings.FilterBox ? WS_VISIBLE : 0;
  filterBox_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | shown, 0,
                               0, 0, 0, hwnd(), nullptr, ui::ModuleInstance(), nullptr);
  filterStatus_ =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE | shown,
                      0, 0, 0, 0, hwnd(), nullptr, ui::ModuleInstance(), nullptr);
  if (filterBox_ == nullptr || filterStatus_ == nullptr) return false;
  // The cue shows while the box is empty, also with the focus in it.
  SendMessageW(filterBox_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Filter"));
  filterSubclass_.attach(filterBox_, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    return filterBoxProc(msg, wParam, lParam);
  });
  return true;
}

void TPanelForm::layout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int scale = dpi();
  const int margin = ui::ScaleForDpi(kMargin, scale);
  const int width = std::max<int>(0, client.right - client.left - 2 * margin);
  int top = margin;
  boxFrame_ = RECT{};
  if (settings.FilterBox && filterBox_ != nullptr) {
    const TFontData& f = lv->Font();
    if (boxFont_.set(ui::FontAttributes{f.name, f.height, f.style, f.charset, f.quality}, scale)) {
      SendMessageW(filterBox_, WM_SETFONT, reinterpret_cast<WPARAM>(boxFont_.get()), FALSE);
      SendMessageW(filterStatus_, WM_SETFONT, reinterpret_cast<WPARAM>(boxFont_.get()), FALSE);
    }
    int textHeight = 0;
    int statusWidth = 0;
    {
      ui::WindowDc dc(hwnd());
      ui::SelectScope font(dc.dc(), boxFont_.get());
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc.dc(), &metrics);
      textHeight = metrics.tmHeight;
      const std::wstring status = filterStatus();
      if (!status.empty()) {
        // Room for the widest count of as many digits, so that the box does not jitter.
        std::wstring widest = status;
        for (wchar_t& c : widest)
          if (c >= L'0' && c <= L'9') c = L'8';
        SIZE size{};
        GetTextExtentPoint32W(dc.dc(), widest.c_str(), static_cast<int>(widest.size()), &size);
        statusWidth = size.cx + ui::ScaleForDpi(8, scale);
      }
    }
    const int pad = ui::ScaleForDpi(3, scale);
    const int boxHeight = textHeight + 2 * pad;
    const int boxWidth = std::max(0, width - statusWidth);
    boxFrame_ = RECT{margin, top, margin + boxWidth, top + boxHeight};
    MoveWindow(filterBox_, margin + pad + 1, top + pad, std::max(0, boxWidth - 2 * pad - 2),
               textHeight, TRUE);
    MoveWindow(filterStatus_, margin + boxWidth, top, statusWidth, boxHeight, TRUE);
    top += boxHeight + margin;
  }
  HWND list = list_->Handle();
  if (list == nullptr) return;
  const int height = std::max<int>(0, client.bottom - margin - top);
  MoveWindow(list, margin, top, width, height, TRUE);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void TPanelForm::filterChanged() {
  if (filterStatus_ == nullptr) return;
  const std::wstring status = filterStatus();
  wchar_t shown[64] = {};
  GetWindowTextW(filterStatus_, shown, 64);
  if (status == shown) return;
  SetWindowTextW(filterStatus_, status.c_str());
  layout();
}

void TPanelForm::filterBoxChanged() {
  if (filterBox_ == nullptr) return;
  if (!settings.FilterBox) {
    if (GetFocus() == filterBox_ && list_->Handle() != nullptr) SetFocus(list_->Handle());
    SetWindowTextW(filterBox_, L"");
  }
  const int show = settings.FilterBox ? SW_SHOW : SW_HIDE;
  ShowWindow(filterBox_, show);
  ShowWindow(filterStatus_, show);
  layout();
}

LRESULT TPanelForm::filterBoxProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      // Inside the host's dialog loop the box keeps Escape, Enter, Tab and the arrows.
      return DLGC_WANTALLKEYS | filterSubclass_.next(msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ownShortcut(wParam)) return 0;
      if (msg == WM_SYSKEYDOWN) break;
      switch (wParam) {
        case VK_ESCAPE:
          if (GetWindowTextLengthW(filterBox_) > 0) {
            SetWindowTextW(filterBox_, L"");  // its change notification clears the filter
          } else {
            pluginPlatform().setFocus(current.editor);
          }
          return 0;
        case VK_DOWN:
          filterDown();
          return 0;
        case VK_RETURN:
          filterEnter();
          return 0;
        case VK_TAB:
          if (list_->Handle() != nullptr) SetFocus(list_->Handle());
          return 0;
        default:
          break;
      }
      break;
    case WM_CHAR:
      // Their keys did their work above; the edit would only beep.
      if (wParam == L'\r' || wParam == 0x1B || wParam == L'\t') return 0;
      if (wParam == 0x7F) {
        // Ctrl+Backspace removes the word before the caret, as in the editor.
        DWORD from = 0, to = 0;
        SendMessageW(filterBox_, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(filterBox_)) + 1, L'\0');
        GetWindowTextW(filterBox_, text.data(), static_cast<int>(text.size()));
        DWORD start = std::min<DWORD>(from, static_cast<DWORD>(text.size() - 1));
        while (start > 0 && text[start - 1] == L' ')
          --start;
        while (start > 0 && text[start - 1] != L' ')
          --start;
        SendMessageW(filterBox_, EM_SETSEL, start, to);
        SendMessageW(filterBox_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
        return 0;
      }
      break;
    default:
      break;
  }
  return filterSubclass_.next(msg, wParam, lParam);
}

COLORREF TPanelForm::listBackground() const {
  return static_cast<COLORREF>(resolveSysColor(lv->shownBackground()));
}

COLORREF TPanelForm::listTextColour() const {
  return static_cast<COLORREF>(resolveSysColor(lv->shownTextColor()));
}

LRESULT TPanelForm::boxColours(HDC dc) {
  const COLORREF back = listBackground();
  if (!boxBrush_ || boxBrushColour_ != back) {
    boxBrush_ = ui::UniqueBrush(CreateSolidBrush(back));
    boxBrushColour_ = back;
  }
  SetTextColor(dc, listTextColour());
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(boxBrush_.get());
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
  if (hwnd() == nullptr) return;
  InvalidateRect(hwnd(), nullptr, TRUE);
  if (filterBox_ != nullptr) InvalidateRect(filterBox_, nullptr, TRUE);
  if (filterStatus_ != nullptr) InvalidateRect(filterStatus_, nullptr, TRUE);
}

void TPanelForm::paintBackground(HDC dc) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  ui::FillSolid(dc, client, listBackground());
  if (boxFrame_.right > boxFrame_.left) {
    // The box's frame: the style's border colour, else the system's shadow.
    const TStylePalette* palette = lv->stylePalette();
    COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    if (palette != nullptr && palette->border != clDefault)
      frame = static_cast<COLORREF>(resolveSysColor(palette->border));
    ui::UniqueBrush brush(CreateSolidBrush(frame));
    FrameRect(dc, &boxFrame_, brush.get());
  }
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
      if (msg == WM_KEYDOWN && wParam == 'F' && GetKeyState(VK_CONTROL) < 0 &&
          GetKeyState(VK_MENU) >= 0 && settings.FilterBox && filterBox_ != nullptr) {
        // Ctrl+F: to the filter box, its text selected to be typed over.
        SetFocus(filterBox_);
        SendMessageW(filterBox_, EM_SETSEL, 0, -1);
        return 0;
      }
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
      layout();
      return 0;
    case WM_COMMAND:
      if (filterBox_ != nullptr && reinterpret_cast<HWND>(lParam) == filterBox_ &&
          HIWORD(wParam) == EN_CHANGE) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(filterBox_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(filterBox_, text.data(), static_cast<int>(text.size()))));
        setFilter(text);
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == filterBox_ ||
          reinterpret_cast<HWND>(lParam) == filterStatus_)
        return boxColours(reinterpret_cast<HDC>(wParam));
      break;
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
