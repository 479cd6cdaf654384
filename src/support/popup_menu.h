// What a popup menu does inside the platform's menu loop, apart from the platform: it keeps the
// menu open for items that toggle, lets right and middle clicks run an item's handler, records
// how and which item was chosen, and walks the open submenus down to an item. The window
// procedures of TPopupMenuZarn decode the messages and call the handlers below; what the
// handlers do to the platform goes through the protected hooks, so tests can feed the messages
// and watch the answers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "support/menu_item.h"

enum tselectBy : std::uint8_t { sRMouse, sLMouse, sMMouse, sKeyboard };

// A menu window (HWND) as the portable code passes it around; 0 is none.
using MenuWindow = std::uintptr_t;

// The item last selected or clicked.
struct tPopupSelected {
  int position = 0;             // the item's position in its menu
  std::uint64_t CommandID = 0;  // 0 for an item that opens a submenu
  std::weak_ptr<TMenuItem> item;
  MenuHandle menu = 0;  // the menu that holds it
};

class TPopupMenuCore;

// What keeps a menu window's messages coming to its TPopup: the platform's subclass, removed
// when this is destroyed.
class tMenuWindowHook {
 public:
  virtual ~tMenuWindowHook() = default;
};

// One open menu window of the menu.
struct TPopup {
  MenuWindow WindowHandle = 0;  // 0 until the window has been seen
  TPopup* parent = nullptr;     // the menu window below (the parent menu), or none
  TPopupMenuCore* popupMenu = nullptr;
  MenuHandle handle = 0;  // the menu shown in the window
  std::unique_ptr<tMenuWindowHook> hook;
};

class TPopupMenuCore {
 public:
  TPopupMenuCore();
  virtual ~TPopupMenuCore();
  TPopupMenuCore(const TPopupMenuCore&) = delete;
  TPopupMenuCore& operator=(const TPopupMenuCore&) = delete;

  // The root of the items; its Handle is the menu that opens.
  TMenuItem& Items() const { return *root_; }

  // Right and middle clicks on an item call its handler, and the menu stays open.
  bool RightMiddleClick() const { return fRightMiddleClick; }
  void SetRightMiddleClick(bool value) { fRightMiddleClick = value; }

  std::weak_ptr<TMenuItem> selectItem;  // to walk to after opening; cleared when reached
  tPopupSelected selected;
  tselectBy selectBy = sLMouse;
  bool popuping = false;  // from the popup notification to the close notification
  bool visible = false;   // while the menu loop has this menu open

  // Messages the menu loop sends the window that owns the menu.
  void InitMenu(MenuHandle menu);
  void InitMenuPopup(MenuHandle menu);
  void MenuSelect(unsigned itemOrPosition, unsigned flags, MenuHandle menu);
  void EnterIdle(MenuWindow window);
  void MenuRButtonUp(int position, MenuHandle menu);
  void UninitMenuPopup(MenuHandle menu);
  void MButtonDown();
  // The private message posted after a right or middle click: runs the item's handler.
  void RunSelectedHandler();
  // A WM_COMMAND: chooses the item, which runs its automatic check and handler.
  void DispatchCommand(unsigned command);

  // Messages of one open menu window. True: the message is handled and must not reach the
  // menu window, which would close the menu.
  bool KeyReturn(TPopup& popup);
  void SelectItem(TPopup& popup, int position);
  bool ButtonDown(TPopup& popup, int position);
  bool NoClosePopup(TPopup& popup);

  // The innermost open menu window; its parent chain leads to the root.
  TPopup* activePopup() const { return activePopup_; }
  // The first position of `menu` whose item has `commandId`, else -1.
  int positionOfCommand(MenuHandle menu, std::uint64_t commandId);

 protected:
  // Gives every item a command that no other item of the tree has; call before building.
  void assignCommands();
  // Forgets the menu loop: every open menu window is let go.
  void EndTracking();

  // The platform. An item's identifier at a position of a menu (~0u for none or a submenu).
  virtual unsigned menuItemId(MenuHandle menu, int position) = 0;
  virtual int menuItemCount(MenuHandle menu) = 0;
  // Posts to the window that owns the menu: a WM_COMMAND, and the private message.
  virtual void postCommand(unsigned command) = 0;
  virtual void postRunHandler() = 0;
  // Posts to a menu window: highlight a position (-1: none), open the highlighted item's
  // submenu, close the window's submenu level (the left arrow key).
  virtual void postSelectItem(MenuWindow window, int position) = 0;
  virtual void postOpenHierarchy(MenuWindow window) = 0;
  virtual void postCloseLevel(MenuWindow window) = 0;
  // Sends the messages of `window` to `popup` until the hook is destroyed.
  virtual std::unique_ptr<tMenuWindowHook> hookMenuWindow(MenuWindow window, TPopup& popup) = 0;
  // An item was chosen: the open menu shows its new check marks.
  virtual void itemsChanged() {}

 private:
  TMenuItem* itemOfCommand(std::uint64_t command) const;
  TPopup* popupOfWindow(MenuWindow window) const;
  void walkToSelectItem();

  std::shared_ptr<TMenuItem> root_;
  bool fRightMiddleClick = true;
  bool active_ = false;  // the menu loop running is this menu's
  bool pendingPopup_ = false;
  bool popupClosed_ = false;
  std::vector<std::unique_ptr<TPopup>> popups_;
  TPopup* activePopup_ = nullptr;
  // Submenus opened and closed so far: a walk step towards the same item as the last step,
  // with no submenu opened or closed since, made no progress (the menu window ignored the
  // requests) and ends the walk.
  std::uint64_t levelChanges_ = 0;
  std::uint64_t walkMark_ = 0;
  const TMenuItem* walkTarget_ = nullptr;  // only compared, never followed
  unsigned nextCommand_ = 1;
  // Handlers may free the menu that runs them; nothing is touched after that.
  std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};
