// The popup menu's handling of its menu loop.
#include "support/popup_menu.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace {

constexpr unsigned kMfPopup = 0x10;
constexpr unsigned kNoFlags = 0xFFFF;  // WM_MENUSELECT when the menu closes
constexpr unsigned kLastCommand = 0xFFFF;

void forEachItem(TMenuItem& item, const std::function<void(TMenuItem&)>& visit) {
  for (int i = 0; i < item.Count(); ++i) {
    visit(item.Items(i));
    forEachItem(item.Items(i), visit);
  }
}

}  // namespace

TPopupMenuCore::TPopupMenuCore() : root_(TMenuItem::Create()) {}

TPopupMenuCore::~TPopupMenuCore() = default;

TMenuItem* TPopupMenuCore::itemOfCommand(std::uint64_t command) const {
  if (command == 0 || command > kLastCommand) return nullptr;
  return root_->Find(static_cast<unsigned>(command));
}

TPopup* TPopupMenuCore::popupOfWindow(MenuWindow window) const {
  if (window == 0) return nullptr;
  for (const auto& popup : popups_)
    if (popup->WindowHandle == window) return popup.get();
  return nullptr;
}

int TPopupMenuCore::positionOfCommand(MenuHandle menu, std::uint64_t commandId) {
  const int count = menuItemCount(menu);
  for (int i = 0; i < count; ++i)
    if (menuItemId(menu, i) == commandId) return i;
  return -1;
}

void TPopupMenuCore::assignCommands() {
  // Items keep their commands from one opening to the next, so a command still queued from
  // an earlier opening never reaches an item that was added since.
  std::unordered_set<unsigned> used;
  forEachItem(*root_, [&](TMenuItem& item) {
    if (item.Command() != 0 && !used.insert(item.Command()).second) item.SetCommand(0);
  });
  forEachItem(*root_, [&](TMenuItem& item) {
    if (item.Command() != 0) return;
    for (unsigned tries = 0; tries < kLastCommand; ++tries) {
      const unsigned candidate = nextCommand_;
      nextCommand_ = nextCommand_ >= kLastCommand ? 1 : nextCommand_ + 1;
      if (used.insert(candidate).second) {
        item.SetCommand(candidate);
        return;
      }
    }
  });
}

void TPopupMenuCore::EndTracking() {
  activePopup_ = nullptr;
  popups_.clear();
  pendingPopup_ = false;
  popupClosed_ = false;
  active_ = false;
  visible = false;
}

void TPopupMenuCore::InitMenu(MenuHandle menu) {
  active_ = menu != 0 && menu == root_->Handle();
  if (!active_) return;
  visible = true;
  walkTarget_ = nullptr;
}

void TPopupMenuCore::InitMenuPopup(MenuHandle menu) {
  if (!active_) return;
  pendingPopup_ = true;
  auto popup = std::make_unique<TPopup>();
  popup->handle = menu;
  popup->parent = activePopup_;
  popup->popupMenu = this;
  ++levelChanges_;
  activePopup_ = popup.get();
  popups_.push_back(std::move(popup));
}

void TPopupMenuCore::MenuSelect(unsigned itemOrPosition, unsigned flags, MenuHandle menu) {
  if (!active_ || (menu == 0 && flags != kNoFlags)) return;
  selectBy = sLMouse;
  selected.menu = menu;
  if (flags & kMfPopup) {
    selected.position = static_cast<int>(itemOrPosition);
    selected.CommandID = 0;
  } else {
    selected.CommandID = itemOrPosition;
    // Where the menu window does not report the highlighted position itself (Wine), the
    // record still holds it.
    const int position = positionOfCommand(menu, itemOrPosition);
    if (position >= 0) selected.position = position;
  }
}

void TPopupMenuCore::EnterIdle(MenuWindow window) {
  if (pendingPopup_ && activePopup_ && !popupOfWindow(window)) {
    pendingPopup_ = false;
    activePopup_->WindowHandle = window;
    activePopup_->hook = hookMenuWindow(window, *activePopup_);
  }
  if (popupClosed_) {
    popupClosed_ = false;
    activePopup_ = popupOfWindow(window);
    if (activePopup_) active_ = true;
  }
  if (active_ && !selectItem.expired()) walkToSelectItem();
}

void TPopupMenuCore::walkToSelectItem() {
  auto target = selectItem.lock();
  if (!activePopup_ || activePopup_->WindowHandle == 0) return;
  if (!root_->Contains(target.get()) || target.get() == root_.get()) {
    selectItem.reset();
    return;
  }
  if (walkTarget_ == target.get() && walkMark_ == levelChanges_) {
    selectItem.reset();
    return;
  }
  walkTarget_ = target.get();
  walkMark_ = levelChanges_;
  const MenuWindow window = activePopup_->WindowHandle;
  TMenuItem* item = target.get();
  TMenuItem* child = target.get();
  bool moved = false;
  for (;;) {
    if (item->Handle() != 0 && item->Handle() == activePopup_->handle) {
      if (item == target.get()) {  // the target's own submenu is open
        selectItem.reset();
        return;
      }
      const int position = visibleIndex(*child);
      if (position < 0) {  // a hidden item cannot be reached
        selectItem.reset();
        return;
      }
      postSelectItem(window, position);
      if (child->Count() > 0) postOpenHierarchy(window);
      if (child == target.get()) {
        selectItem.reset();
        return;
      }
      moved = true;
    }
    if (!item->Parent()) {
      // The innermost open menu is not on the way: close it. When that is the root itself,
      // the way cannot be found (the submenus were not built), and posting more keys would
      // only make the next idle message post them again.
      if (!moved) {
        if (activePopup_->parent)
          postCloseLevel(window);
        else
          selectItem.reset();
      }
      return;
    }
    child = item;
    item = item->Parent();
  }
}

void TPopupMenuCore::MenuRButtonUp(int position, MenuHandle menu) {
  if (!active_ || !fRightMiddleClick) return;
  selectBy = sRMouse;
  selected.position = position;
  selected.menu = menu;
  TMenuItem* item = itemOfCommand(menuItemId(menu, position));
  selected.item = item ? item->weak_from_this() : std::weak_ptr<TMenuItem>();
  postRunHandler();
}

void TPopupMenuCore::UninitMenuPopup(MenuHandle menu) {
  if (!active_) return;
  if (menu == root_->Handle()) {
    visible = false;
    active_ = false;
  }
  popupClosed_ = true;
  pendingPopup_ = false;
  ++levelChanges_;
  // The popup of `menu` goes, and every popup opened above it.
  auto it = std::find_if(popups_.begin(), popups_.end(),
                         [menu](const auto& popup) { return popup->handle == menu; });
  if (it == popups_.end()) return;
  activePopup_ = (*it)->parent;
  popups_.erase(it, popups_.end());
}

void TPopupMenuCore::MButtonDown() {
  if (!active_ || !fRightMiddleClick) return;
  selectBy = sMMouse;
  TMenuItem* item = itemOfCommand(menuItemId(selected.menu, selected.position));
  selected.item = item ? item->weak_from_this() : std::weak_ptr<TMenuItem>();
  postRunHandler();
}

void TPopupMenuCore::RunSelectedHandler() {
  if (!active_) return;
  auto item = selected.item.lock();
  if (!item || !item->OnClick) return;
  auto handler = item->OnClick;
  handler(*item);
}

void TPopupMenuCore::DispatchCommand(unsigned command) {
  TMenuItem* found = itemOfCommand(command);
  if (!found) return;
  auto item = found->shared_from_this();
  // The handler reads which item was chosen and where, whichever way the command came.
  selected.item = item;
  selected.CommandID = command;
  if (TMenuItem* parent = item->Parent()) {
    selected.menu = parent->Handle();
    selected.position = visibleIndex(*item);
  }
  std::weak_ptr<bool> alive = lifetime_;
  item->Click();
  if (!alive.expired()) itemsChanged();
}

bool TPopupMenuCore::KeyReturn(TPopup& popup) {
  selectBy = sKeyboard;
  // On an item that opens a submenu (command 0) the position is already the submenu's, and a
  // search for command 0 would lose it.
  if (selected.CommandID == 0) return false;
  selected.position = positionOfCommand(popup.handle, selected.CommandID);
  return NoClosePopup(popup);
}

void TPopupMenuCore::SelectItem(TPopup&, int position) {
  if (position >= 0) selected.position = position;
}

bool TPopupMenuCore::ButtonDown(TPopup& popup, int position) {
  if (position < 0) return false;
  selectBy = sLMouse;
  selected.position = position & 0xFFFF;
  return selected.CommandID != 0 && NoClosePopup(popup);
}

bool TPopupMenuCore::NoClosePopup(TPopup& popup) {
  TMenuItem* item = itemOfCommand(selected.CommandID);
  selected.item = item ? item->weak_from_this() : std::weak_ptr<TMenuItem>();
  if (!item) return false;
  if (item->Tag() != 0) return false;
  if (item->RadioItem() && item->AutoCheck() && item->Checked()) return true;
  postCommand(item->Command());
  if (!item->AutoCheck() || !item->Enabled() || item->IsLine()) return true;
  // The highlight passes over the item that loses its check and comes back to the clicked
  // one, so both are drawn again with their new marks.
  const int clicked = selected.position;
  int losing = -1;
  if (item->RadioItem() && item->Parent()) {
    const TMenuItem& parent = *item->Parent();
    for (int i = 0; i < parent.Count(); ++i) {
      const TMenuItem& sibling = parent.Items(i);
      if (sibling.RadioItem() && sibling.GroupIndex() == item->GroupIndex() && sibling.Checked()) {
        losing = visibleIndex(sibling);
        break;
      }
    }
  }
  postSelectItem(popup.WindowHandle, losing);
  postSelectItem(popup.WindowHandle, clicked);
  return true;
}
