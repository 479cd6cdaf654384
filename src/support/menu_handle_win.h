// The platform menu of a tree of menu items: built when the menu opens, and brought up to date
// in place while it is open, so check marks change under the user's eyes.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/menu_item.h"

// Owns a popup menu and, through it, its submenus.
class UniqueMenu {
 public:
  UniqueMenu() = default;
  explicit UniqueMenu(HMENU menu) : menu_(menu) {}
  ~UniqueMenu() { reset(); }
  UniqueMenu(UniqueMenu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
  UniqueMenu& operator=(UniqueMenu&& other) noexcept {
    if (this != &other) reset(std::exchange(other.menu_, nullptr));
    return *this;
  }
  UniqueMenu(const UniqueMenu&) = delete;
  UniqueMenu& operator=(const UniqueMenu&) = delete;

  HMENU get() const { return menu_; }
  void reset(HMENU menu = nullptr) {
    if (menu_) DestroyMenu(menu_);
    menu_ = menu;
  }

 private:
  HMENU menu_ = nullptr;
};

class TMenuHandle {
 public:
  // Builds the menu of root's visible items; every item must have its Command. Items with
  // sub-items get their submenu's Handle, all others 0.
  explicit TMenuHandle(TMenuItem& root);
  HMENU get() const { return menu_.get(); }
  // Captions, check marks, radio marks, enabled states and breaks of the items still there
  // are written into the menu again. Items added since are not shown, removed ones stay.
  void Refresh() const;

 private:
  struct Entry {
    std::weak_ptr<TMenuItem> item;
    HMENU menu;  // not owned
    UINT position;
  };
  void fill(HMENU menu, TMenuItem& parent);

  UniqueMenu menu_;
  std::vector<Entry> entries_;
};
