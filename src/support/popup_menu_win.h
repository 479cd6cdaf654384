// TPopupMenuZarn: a popup menu that can open after a delay and walk to an item, stays open
// while items are toggled, runs an item's handler on a right or middle click, splits long item
// lists into columns, and opens nested on top of another menu.
//
// Each menu has a hidden window of its own that owns its platform menu while it is open and
// receives the menu loop's messages (TPopupListEx); each open menu window is subclassed for as
// long as it is open. Nothing else is hooked, and nothing outlives the menu.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "support/popup_menu.h"
#include "ui/timer_win.h"

enum tPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };

class TPopupMenuZarn final : public TPopupMenuCore {
 public:
  TPopupMenuZarn();
  // Commands chosen while the menu was open and not run yet run first.
  ~TPopupMenuZarn() override;

  // Opens the menu at (X, Y) in screen coordinates, with long lists split into columns, and
  // walks its submenus to selectItem when given. With delay <= 0 it opens at once and returns
  // when the menu has closed (nothing while it is open already); else it opens after `delay`
  // ms and returns at once. Asked from inside its own open menu, the delayed opening waits for
  // that menu to close, and the walk belongs to the new opening.
  void Popup(int X, int Y, std::shared_ptr<TMenuItem> selectItem = nullptr, int delay = 0);
  // Opens the menu again where it was last shown, walking to the item chosen last; nothing
  // when no item has been chosen yet.
  void Restore(int delay);
  // Opens the menu on top of another open menu, at (X, Y); -1 takes the cursor's coordinate.
  // Returns when it has closed.
  void ContextMenu(int X, int Y);
  // Closes every menu of the open menu loop.
  void Close();
  // split2columns of all items at the height of the screen.
  void split2columns();

  // The platform menu of Items, built again unless the menu is open.
  HMENU Handle();
  // The window that owns the menu while it is open.
  HWND PopupListWindow() const;
  // Between the start and the end of this menu's menu loop.
  bool Tracking() const { return tracking_; }

  POINT PopupPoint{};  // where the menu opened last
  tPopupAlignment Alignment = paLeft;
  bool RightToLeft = false;  // mirrors Alignment
  // Animation flags of the menu, TPM_HORPOSANIMATION ... TPM_NOANIMATION shifted right by 10.
  unsigned MenuAnimation = 0;

  std::function<void(TPopupMenuZarn& sender)> OnPopup;
  std::function<void(TPopupMenuZarn& sender)> OnClose;

 protected:
  unsigned menuItemId(MenuHandle menu, int position) override;
  int menuItemCount(MenuHandle menu) override;
  void postCommand(unsigned command) override;
  void postRunHandler() override;
  void postSelectItem(MenuWindow window, int position) override;
  void postOpenHierarchy(MenuWindow window) override;
  void postCloseLevel(MenuWindow window) override;
  std::unique_ptr<tMenuWindowHook> hookMenuWindow(MenuWindow window, TPopup& popup) override;
  void itemsChanged() override;

 private:
  struct Shared;
  void build();
  void track(int X, int Y, UINT flags);
  UINT alignmentFlags() const;
  void open(int X, int Y, std::shared_ptr<TMenuItem> item, UINT flags);
  void openAfterDelay();

  // The owner window and the built menu; a running menu loop holds them too, so they stay
  // while it unwinds even when the menu was freed inside it.
  std::shared_ptr<Shared> shared_;
  ui::Timer popupTimer_;
  std::shared_ptr<TMenuItem> delayedSelectItem_;
  bool tracking_ = false;
};
