// The popup menu's windows: its owner window, the subclass of its open menu windows, and the
// menu loop.
#include "support/popup_menu_win.h"

#include <commctrl.h>

#include "support/menu_handle_win.h"
#include "ui/bound_window_win.h"

namespace {

// The menu window's private messages.
constexpr UINT kMnOpenHierarchy = 0x01E3;
constexpr UINT kMnSelectItem = 0x01E5;
constexpr UINT kMnButtonDown = 0x01ED;
constexpr UINT kMnDblClk = 0x01F1;
// Posted to the owner window: run the handler of the item right- or middle-clicked.
constexpr UINT kRunHandler = WM_USER + 1;

// A menu window's wParam carries a position as a 32-bit value, -1 for none.
int positionOf(WPARAM wParam) {
  return static_cast<int>(static_cast<std::uint32_t>(wParam));
}

// The subclass of one open menu window; removed with the window or with its TPopup.
class MenuWindowSubclass final : public tMenuWindowHook {
 public:
  MenuWindowSubclass(HWND window, TPopup& popup) : window_(window), popup_(popup) {
    attached_ = SetWindowSubclass(window, &Proc, reinterpret_cast<UINT_PTR>(this),
                                  reinterpret_cast<DWORD_PTR>(this)) != FALSE;
  }
  ~MenuWindowSubclass() override {
    if (attached_) RemoveWindowSubclass(window_, &Proc, reinterpret_cast<UINT_PTR>(this));
  }
  MenuWindowSubclass(const MenuWindowSubclass&) = delete;
  MenuWindowSubclass& operator=(const MenuWindowSubclass&) = delete;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR refData) noexcept {
    auto* self = reinterpret_cast<MenuWindowSubclass*>(refData);
    try {
      TPopup& popup = self->popup_;
      TPopupMenuCore& menu = *popup.popupMenu;
      switch (msg) {
        case WM_NCDESTROY:
          RemoveWindowSubclass(window, &Proc, id);
          self->attached_ = false;
          popup.WindowHandle = 0;
          break;
        case WM_KEYDOWN:
          if (wParam == VK_RETURN && menu.KeyReturn(popup)) return 0;
          break;
        case kMnSelectItem:
          menu.SelectItem(popup, positionOf(wParam));
          break;
        case kMnButtonDown:
        case kMnDblClk:
          if (menu.ButtonDown(popup, positionOf(wParam))) return 0;
          break;
        default:
          break;
      }
    } catch (...) {
      // The message goes on to the menu window as if nothing had looked at it.
    }
    return DefSubclassProc(window, msg, wParam, lParam);
  }

  HWND window_;  // not owned
  TPopup& popup_;
  bool attached_ = false;
};

// The hidden window that owns the menu while it is open and gets the menu loop's messages.
class TPopupListEx final : public ui::BoundWindow {
 public:
  explicit TPopupListEx(TPopupMenuCore* menu) : menu_(menu) {
    ui::WindowCreateArgs args;
    args.className = L"BookmarksZarnPopupList";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOOLWINDOW;
    createWindow(args);
  }
  // From here on the messages reach no menu.
  void Detach() { menu_ = nullptr; }

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (!menu_) return defaultProc(msg, wParam, lParam);
    switch (msg) {
      case WM_INITMENU:
        menu_->InitMenu(static_cast<MenuHandle>(wParam));
        break;
      case WM_INITMENUPOPUP:
        menu_->InitMenuPopup(static_cast<MenuHandle>(wParam));
        break;
      case WM_MENUSELECT:
        menu_->MenuSelect(LOWORD(wParam), HIWORD(wParam), static_cast<MenuHandle>(lParam));
        break;
      case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) menu_->EnterIdle(static_cast<MenuWindow>(lParam));
        break;
      case WM_MENURBUTTONUP:
        menu_->MenuRButtonUp(positionOf(wParam), static_cast<MenuHandle>(lParam));
        break;
      case WM_UNINITMENUPOPUP:
        menu_->UninitMenuPopup(static_cast<MenuHandle>(wParam));
        break;
      case WM_MBUTTONDOWN:
        menu_->MButtonDown();
        break;
      case kRunHandler:
        // The handler may free the menu and with it this window: nothing after it.
        menu_->RunSelectedHandler();
        return 0;
      case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0) menu_->DispatchCommand(LOWORD(wParam));
        return 0;
      default:
        break;
    }
    return defaultProc(msg, wParam, lParam);
  }

 private:
  TPopupMenuCore* menu_;  // not owned
};

}  // namespace

struct TPopupMenuZarn::Shared {
  std::unique_ptr<TPopupListEx> owner;
  std::unique_ptr<TMenuHandle> menu;
  bool alive = true;
};

TPopupMenuZarn::TPopupMenuZarn() : shared_(std::make_shared<Shared>()) {
  popupTimer_.OnTimer = [this] { openAfterDelay(); };
  shared_->owner = std::make_unique<TPopupListEx>(this);
  popupTimer_.SetInterval(10);
}

TPopupMenuZarn::~TPopupMenuZarn() {
  popupTimer_.stop();
  if (tracking_) Close();
  // The owner window is this menu's alone, so every command queued for it is this menu's.
  if (HWND owner = PopupListWindow()) {
    MSG msg;
    while (PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (HIWORD(msg.wParam) == 0 && msg.lParam == 0) DispatchCommand(LOWORD(msg.wParam));
  }
  EndTracking();
  shared_->alive = false;
  if (shared_->owner) shared_->owner->Detach();
}

HWND TPopupMenuZarn::PopupListWindow() const {
  return shared_->owner ? shared_->owner->hwnd() : nullptr;
}

void TPopupMenuZarn::build() {
  assignCommands();
  shared_->menu.reset();
  shared_->menu = std::make_unique<TMenuHandle>(Items());
}

HMENU TPopupMenuZarn::Handle() {
  if (!tracking_ || !shared_->menu) build();
  return shared_->menu->get();
}

void TPopupMenuZarn::split2columns() {
  ::split2columns(Items(), 0, GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CYMENU));
}

UINT TPopupMenuZarn::alignmentFlags() const {
  tPopupAlignment alignment = Alignment;
  if (RightToLeft && alignment != paCenter) alignment = alignment == paLeft ? paRight : paLeft;
  const UINT align = alignment == paRight    ? TPM_RIGHTALIGN
                     : alignment == paCenter ? TPM_CENTERALIGN
                                             : TPM_LEFTALIGN;
  return align | TPM_LEFTBUTTON | ((MenuAnimation & 0x1F) << 10);
}

void TPopupMenuZarn::track(int X, int Y, UINT flags) {
  if (tracking_ || !PopupListWindow()) return;
  // Holds the owner window and the menu while the loop runs, whatever the handlers do.
  std::shared_ptr<Shared> shared = shared_;
  PopupPoint = POINT{X, Y};
  popuping = true;
  if (OnPopup) OnPopup(*this);
  if (!shared->alive) return;
  build();
  tracking_ = true;
  TrackPopupMenuEx(shared->menu->get(), flags, X, Y, shared->owner->hwnd(), nullptr);
  if (!shared->alive) return;
  tracking_ = false;
  // Platforms differ in which closing messages they send (Wine sends none for the outer menu
  // a nested one ended): whatever came, nothing of the loop is kept.
  EndTracking();
  popuping = false;
  if (OnClose) OnClose(*this);
}

void TPopupMenuZarn::open(int X, int Y, std::shared_ptr<TMenuItem> item, UINT flags) {
  if (tracking_) return;
  selectItem = item;
  split2columns();
  track(X, Y, flags);
}

void TPopupMenuZarn::Popup(int X, int Y, std::shared_ptr<TMenuItem> selectItem, int delay) {
  if (delay <= 0) {
    open(X, Y, std::move(selectItem), alignmentFlags());
    return;
  }
  // Kept apart until the menu opens: set now, the walk would run in a menu still open.
  delayedSelectItem_ = std::move(selectItem);
  PopupPoint = POINT{X, Y};
  popupTimer_.SetInterval(static_cast<unsigned>(delay));
  popupTimer_.start();
}

void TPopupMenuZarn::openAfterDelay() {
  // Asked to reopen from inside its own menu loop: the timer ticks on until the loop is over.
  if (tracking_) return;
  popupTimer_.stop();
  open(PopupPoint.x, PopupPoint.y, std::move(delayedSelectItem_), alignmentFlags());
}

void TPopupMenuZarn::Restore(int delay) {
  if (auto item = selected.item.lock()) Popup(PopupPoint.x, PopupPoint.y, item, delay);
}

void TPopupMenuZarn::ContextMenu(int X, int Y) {
  if (X == -1 || Y == -1) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (X == -1) X = cursor.x;
    if (Y == -1) Y = cursor.y;
  }
  if (tracking_) return;
  selectItem.reset();
  track(X, Y, alignmentFlags() | TPM_RECURSE);
}

void TPopupMenuZarn::Close() {
  // The default processing of WM_CANCELMODE ends the menu loop the window takes part in.
  if (HWND owner = PopupListWindow()) SendMessageW(owner, WM_CANCELMODE, 0, 0);
}

unsigned TPopupMenuZarn::menuItemId(MenuHandle menu, int position) {
  if (menu == 0 || position < 0) return ~0u;
  return GetMenuItemID(reinterpret_cast<HMENU>(menu), position);
}

int TPopupMenuZarn::menuItemCount(MenuHandle menu) {
  if (menu == 0) return 0;
  const int count = GetMenuItemCount(reinterpret_cast<HMENU>(menu));
  return count < 0 ? 0 : count;
}

void TPopupMenuZarn::postCommand(unsigned command) {
  if (HWND owner = PopupListWindow()) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void TPopupMenuZarn::postRunHandler() {
  if (HWND owner = PopupListWindow()) PostMessageW(owner, kRunHandler, 0, 0);
}

void TPopupMenuZarn::postSelectItem(MenuWindow window, int position) {
  PostMessageW(reinterpret_cast<HWND>(window), kMnSelectItem,
               static_cast<WPARAM>(static_cast<std::uint32_t>(position)), 0);
}

void TPopupMenuZarn::postOpenHierarchy(MenuWindow window) {
  PostMessageW(reinterpret_cast<HWND>(window), kMnOpenHierarchy, 0, 0);
}

void TPopupMenuZarn::postCloseLevel(MenuWindow window) {
  PostMessageW(reinterpret_cast<HWND>(window), WM_KEYDOWN, VK_LEFT, 0);
}

std::unique_ptr<tMenuWindowHook> TPopupMenuZarn::hookMenuWindow(MenuWindow window, TPopup& popup) {
  return std::make_unique<MenuWindowSubclass>(reinterpret_cast<HWND>(window), popup);
}

void TPopupMenuZarn::itemsChanged() {
  if (shared_->menu) shared_->menu->Refresh();
}
