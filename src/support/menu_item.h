// The items of a popup menu: a tree of captions with check marks, radio groups, tags and click
// handlers. The menu that shows them builds its platform menu from this tree each time it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A platform menu handle (HMENU) as the portable code passes it around; 0 is none.
using MenuHandle = std::uintptr_t;

class TMenuItem : public std::enable_shared_from_this<TMenuItem> {
  struct Key {};

 public:
  // Items are shared so that one whose handler removes it from its menu lives until the handler
  // has returned, and so that a menu can remember an item without keeping it alive.
  static std::shared_ptr<TMenuItem> Create(std::wstring caption = {});
  TMenuItem(Key, std::wstring caption) : fCaption(std::move(caption)) {}
  // Sub-items that outlive their menu (one whose handler is running) lose their parent.
  ~TMenuItem() { Clear(); }
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::wstring& Caption() const { return fCaption; }
  void SetCaption(std::wstring value) { fCaption = std::move(value); }
  // The caption "-" makes the item a separator line.
  bool IsLine() const { return fCaption == L"-"; }

  bool Checked() const { return fChecked; }
  // Checking a radio item unchecks the radio items of its group among its siblings.
  void SetChecked(bool value);
  bool RadioItem() const { return fRadioItem; }
  void SetRadioItem(bool value) { fRadioItem = value; }
  int GroupIndex() const { return fGroupIndex; }
  void SetGroupIndex(int value) { fGroupIndex = value; }
  // A click flips the check mark (a radio item: checks it).
  bool AutoCheck() const { return fAutoCheck; }
  void SetAutoCheck(bool value) { fAutoCheck = value; }
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool value) { fEnabled = value; }
  // An invisible item is left out of the platform menu and takes no place in it.
  bool Visible() const { return fVisible; }
  void SetVisible(bool value) { fVisible = value; }
  // 0: a click leaves the menu open; any other value closes it as usual.
  std::intptr_t Tag() const { return fTag; }
  void SetTag(std::intptr_t value) { fTag = value; }
  // The item starts a new column, with a bar between the columns.
  bool Break() const { return fBreak; }
  void SetBreak(bool value) { fBreak = value; }

  std::function<void(TMenuItem& sender)> OnClick;

  TMenuItem* Parent() const { return fParent; }
  int Count() const { return static_cast<int>(fItems.size()); }
  TMenuItem& Items(int index) const { return *fItems.at(static_cast<std::size_t>(index)); }
  std::shared_ptr<TMenuItem> ItemPtr(int index) const {
    return fItems.at(static_cast<std::size_t>(index));
  }
  int IndexOf(const TMenuItem* item) const;
  // Appends a new item and returns it.
  TMenuItem& Add(std::wstring caption);
  // Appends `item`, taking it from its former parent.
  void Add(std::shared_ptr<TMenuItem> item);
  // Puts `item` at `index` (at the end past the last item), taking it from its former parent.
  void Insert(int index, std::shared_ptr<TMenuItem> item);
  void Delete(int index);
  void Clear();

  // What choosing the item does: the automatic check, then OnClick. Nothing when disabled.
  void Click();

  // The item's identifier in the platform menu: given by the menu that shows the item, never
  // 0 after that.
  unsigned Command() const { return fCommand; }
  void SetCommand(unsigned value) { fCommand = value; }
  // The platform handle of the item's submenu while a menu has built it; 0 otherwise.
  MenuHandle Handle() const { return fHandle; }
  void SetHandle(MenuHandle value) { fHandle = value; }

  // This item or the first of its descendants (depth first) whose Command is `command`.
  TMenuItem* Find(unsigned command);
  // Whether `item` is this item or one of its descendants.
  bool Contains(const TMenuItem* item) const;

 private:
  std::wstring fCaption;
  bool fChecked = false;
  bool fRadioItem = false;
  int fGroupIndex = 0;
  bool fAutoCheck = false;
  bool fEnabled = true;
  bool fVisible = true;
  std::intptr_t fTag = 0;
  bool fBreak = false;
  unsigned fCommand = 0;
  MenuHandle fHandle = 0;
  TMenuItem* fParent = nullptr;
  std::vector<std::shared_ptr<TMenuItem>> fItems;
};

// The item's position among its parent's visible items, which is its position in the platform
// menu; -1 when it has no parent or is invisible.
int visibleIndex(const TMenuItem& item);

// Breaks the children of `items` into columns so that no column is taller than screenHeight:
// an item whose column would reach it starts a new column with a bar. Items are imagesHeight + 7
// pixels high with images (imagesHeight > 0), else menuItemHeight. Items that already start a
// column start the count again; submenus are split the same way.
void split2columns(TMenuItem& items, int imagesHeight, int screenHeight, int menuItemHeight);
