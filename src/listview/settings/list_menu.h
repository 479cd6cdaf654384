// The list's popup menu: its items, rebuilt from the list's state each time it opens, and
// what they do: the display toggles, the columns, the profiles (new, switch, rename, delete)
// and the defaults. Every change takes effect at once and is written to the active profile at
// once. The menu that shows the items and the message and input boxes are behind two small
// interfaces, so the actions run the same natively and in the real menu loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/menu_item.h"
#include "support/popup_menu.h"

class TListViewZarn;

// What the list's menu asks of the popup menu that shows its items.
class TListPopupHost {
 public:
  virtual ~TListPopupHost() = default;
  virtual TMenuItem& Items() = 0;
  // How the item whose handler runs was chosen, and which item and position that was.
  virtual tselectBy SelectBy() const = 0;
  virtual tPopupSelected& Selected() = 0;
  // Opens the menu at the cursor; returns when it has closed.
  virtual void PopupAtCursor() = 0;
  // Opens it again after `delay` ms where it was last shown, walking to `item` (none: null).
  virtual void Reopen(std::shared_ptr<TMenuItem> item, int delay) = 0;
  // Opens it again after `delay` ms as it was: where it was shown, at the item chosen last.
  virtual void Restore(int delay) = 0;
  // Ends the open menu loop, when there is one.
  virtual void Close() = 0;
  // A small menu of these captions at the cursor, on top of the open menu; returns the
  // position chosen, or -1.
  virtual int ContextMenu(const std::vector<std::wstring>& captions) = 0;
};

// The list's message and input boxes, titled "Zarn" and owned by the list's window.
class TListDialogs {
 public:
  virtual ~TListDialogs() = default;
  // Yes or No; true for Yes. `question`: with the question icon and No as the default button.
  virtual bool AskYesNo(const std::wstring& text, bool question) = 0;
  virtual void Warning(const std::wstring& text) = 0;
  // An input box with one prompt. `check` says why a value cannot be accepted (empty: it
  // can); that is shown as a warning and the box stays open with the value. False when the
  // user cancels.
  virtual bool InputQuery(const std::wstring& prompt, std::wstring& value,
                          const std::function<std::wstring(const std::wstring&)>& check) = 0;
};

class TListMenu {
 public:
  TListMenu(TListViewZarn& lv, TListPopupHost& host, TListDialogs& dialogs)
      : lv_(lv), host_(host), dialogs_(dialogs) {}

  // Rebuilds the menu and opens it at the cursor (nothing while designing).
  void showPopup();
  // Removes every item and builds the tree from the list's state.
  void MakePopup();
  void MakeProfilesMenu(TMenuItem& item);
  // Asks for a profile name until one that can name a profile file is given; empty when the
  // user cancels.
  std::wstring editProfileName(const std::wstring& profileName);

  // The submenus of the last build; null before the first.
  TMenuItem* profilesItem() const { return profiles_.get(); }
  TMenuItem* columnsItem() const { return columns_.get(); }

 private:
  bool chosenToAct() const;
  TMenuItem& addToggle(TMenuItem& parent, const std::wstring& caption, bool checked,
                       std::function<void()> flip);
  void saveToggle(const wchar_t* key, bool value, bool defaultValue);
  void columnClick(TMenuItem& item);
  void profileClick(TMenuItem& item);
  void newProfile();
  void renameProfile(TMenuItem& item);
  void deleteProfile(TMenuItem& item);
  void defaultsClick();
  void storeActiveName();
  // After a rebuild the chosen item may be gone: the menu must not walk to it.
  void forgetRemovedChoice();

  TListViewZarn& lv_;
  TListPopupHost& host_;
  TListDialogs& dialogs_;
  std::shared_ptr<TMenuItem> profiles_;
  std::shared_ptr<TMenuItem> columns_;
};
