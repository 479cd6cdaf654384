// The tree of popup menu items.
#include "support/menu_item.h"

#include <algorithm>

// Keeps a tree in which a parent owns its sub-items through shared pointers and each sub-item
// points back with a plain fParent. Add, Insert, Delete and Clear change both sides together, and
// moving an item goes through its old parent's Delete. The free functions at the end work out
// positions and column breaks from the finished tree.
std::shared_ptr<TMenuItem> TMenuItem::Create(std::wstring caption) {
  return std::make_shared<TMenuItem>(Key{}, std::move(caption));
}

void TMenuItem::SetChecked(bool value) {
  fChecked = value;
  if (!value || !fRadioItem || !fParent) return;
  // The flag is written directly, since unchecking a sibling has no effect on the rest of the
  // group.
  for (const auto& sibling : fParent->fItems)
    if (sibling.get() != this && sibling->fRadioItem && sibling->fGroupIndex == fGroupIndex)
      sibling->fChecked = false;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  for (std::size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].get() == item) return static_cast<int>(i);
  return -1;
}

TMenuItem& TMenuItem::Add(std::wstring caption) {
  auto item = Create(std::move(caption));
  TMenuItem& added = *item;
  Add(std::move(item));
  return added;
}

void TMenuItem::Add(std::shared_ptr<TMenuItem> item) {
  // Putting an item below itself or its own descendant would make a cycle of owners and endless
  // recursion.
  if (!item || item.get() == this || item->Contains(this)) return;
  if (TMenuItem* old = item->fParent) old->Delete(old->IndexOf(item.get()));
  item->fParent = this;
  fItems.push_back(std::move(item));
}

void TMenuItem::Insert(int index, std::shared_ptr<TMenuItem> item) {
  if (!item || item.get() == this || item->Contains(this)) return;
  if (TMenuItem* old = item->fParent) old->Delete(old->IndexOf(item.get()));
  item->fParent = this;
  // Clamped after the removal, which may have shortened this very list: with A, B, C, Insert(3, A)
  // leaves B, C, so A goes in at 2.
  const auto at = std::clamp(index, 0, Count());
  fItems.insert(fItems.begin() + at, std::move(item));
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // The parent is cleared before the erase, which may drop the last reference to the item.
  auto it = fItems.begin() + index;
  (*it)->fParent = nullptr;
  fItems.erase(it);
}

void TMenuItem::Clear() {
  for (const auto& item : fItems)
    item->fParent = nullptr;
  fItems.clear();
}

void TMenuItem::Click() {
  if (!fEnabled) return;
  // Clicking a radio item checks it: a click never leaves its group without a checked item.
  if (fAutoCheck) SetChecked(fRadioItem ? true : !fChecked);
  if (OnClick) {
    // The handler may remove this item from its menu; it lives until the handler is done.
    auto self = shared_from_this();
    // A copy runs, so the handler may replace OnClick while it is executing.
    auto handler = OnClick;
    handler(*self);
  }
}

TMenuItem* TMenuItem::Find(unsigned command) {
  // 0 marks items without a command yet, and would match the first of them.
  if (command == 0) return nullptr;
  if (fCommand == command) return this;
  for (const auto& item : fItems)
    if (TMenuItem* found = item->Find(command)) return found;
  return nullptr;
}

bool TMenuItem::Contains(const TMenuItem* item) const {
  // Climbs from the item to its root, so a null item gives false.
  for (; item; item = item->fParent)
    if (item == this) return true;
  return false;
}

int visibleIndex(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (!parent || !item.Visible()) return -1;
  int index = 0;
  for (int i = 0; i < parent->Count(); ++i) {
    const TMenuItem& sibling = parent->Items(i);
    if (&sibling == &item) return index;
    if (sibling.Visible()) ++index;
  }
  return -1;
}

void split2columns(TMenuItem& items, int imagesHeight, int screenHeight, int menuItemHeight) {
  const int itemHeight = imagesHeight > 0 ? imagesHeight + 7 : menuItemHeight;
  int height = 0;
  for (int i = 0; i < items.Count(); ++i) {
    TMenuItem& child = items.Items(i);
    if (child.Break()) height = 0;
    if (child.Visible()) height += itemHeight;
    // With images 16 high and a screen of 100, items are 23 high: four make 92, the fifth would
    // make 115, so it breaks and the count restarts at 23.
    if (height >= screenHeight) {
      child.SetBreak(true);
      height = itemHeight;
    }
    if (child.Count() > 0) split2columns(child, imagesHeight, screenHeight, menuItemHeight);
  }
}
