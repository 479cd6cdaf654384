// Building a Win32 menu from menu items.
#include "support/menu_handle_win.h"

namespace {

// Turns the visible part of an item tree into a Win32 popup menu and later rewrites its entries in
// place. The constructor clears the old handles and creates the root popup; fill then inserts the
// items level by level down the tree and records where each one went. Refresh walks those records,
// and both take an item's look from describe.
void clearHandles(TMenuItem& item) {
  item.SetHandle(0);
  for (int i = 0; i < item.Count(); ++i)
    clearHandles(item.Items(i));
}

// The caption buffer must outlive the call that takes the info.
MENUITEMINFOW describe(const TMenuItem& item, std::wstring& caption) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
  caption = item.Caption();
  if (item.IsLine()) {
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    info.fType = MFT_SEPARATOR;
  } else {
    info.fType = MFT_STRING | (item.RadioItem() ? MFT_RADIOCHECK : 0);
    info.dwTypeData = caption.data();
    info.cch = static_cast<UINT>(caption.size());
  }
  // Added to either type, so a separator can start a column too.
  if (item.Break()) info.fType |= MFT_MENUBARBREAK;
  info.fState = (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED) |
                (item.Enabled() ? MFS_ENABLED : MFS_DISABLED);
  return info;
}

}  // namespace

TMenuHandle::TMenuHandle(TMenuItem& root) : menu_(CreatePopupMenu()) {
  // Done before the early return, so a failed creation leaves no handle of an earlier menu in the
  // tree.
  clearHandles(root);
  if (!menu_.get()) return;
  root.SetHandle(reinterpret_cast<MenuHandle>(menu_.get()));
  fill(menu_.get(), root);
}

void TMenuHandle::fill(HMENU menu, TMenuItem& parent) {
  UINT position = 0;
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = parent.Items(i);
    if (!item.Visible()) continue;
    std::wstring caption;
    MENUITEMINFOW info = describe(item, caption);
    info.fMask |= MIIM_ID;
    info.wID = item.Command();
    HMENU submenu = nullptr;
    if (item.Count() > 0 && !item.IsLine()) {
      submenu = CreatePopupMenu();
      if (submenu) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = submenu;
      }
    }
    if (!InsertMenuItemW(menu, position, TRUE, &info)) {
      // A submenu that was not attached has no parent to destroy it. The position is not advanced
      // either, so the recorded positions stay consecutive.
      if (submenu) DestroyMenu(submenu);
      continue;
    }
    entries_.push_back(Entry{item.weak_from_this(), menu, position});
    ++position;
    if (submenu) {
      // From here the submenu is destroyed with its parent.
      item.SetHandle(reinterpret_cast<MenuHandle>(submenu));
      fill(submenu, item);
    }
  }
}

void TMenuHandle::Refresh() const {
  for (const Entry& entry : entries_) {
    auto item = entry.item.lock();
    if (!item) continue;
    std::wstring caption;
    // The mask has no MIIM_ID or MIIM_SUBMENU here, so the entry keeps its command and its
    // submenu.
    const MENUITEMINFOW info = describe(*item, caption);
    SetMenuItemInfoW(entry.menu, entry.position, TRUE, &info);
  }
}
