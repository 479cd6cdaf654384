// The list's popup menu on Windows: the menu that shows its items (TPopupMenuZarn) and the
// message and input boxes, owned by the list's window.
#pragma once

#include <windows.h>

#include <functional>

#include "listview/settings/list_menu.h"
#include "support/popup_menu_win.h"

class TListPopupHostWin final : public TListPopupHost {
 public:
  explicit TListPopupHostWin(TPopupMenuZarn& menu) : menu_(menu) {}

  TMenuItem& Items() override { return menu_.Items(); }
  tselectBy SelectBy() const override { return menu_.selectBy; }
  tPopupSelected& Selected() override { return menu_.selected; }
  void PopupAtCursor() override;
  void Reopen(std::shared_ptr<TMenuItem> item, int delay) override;
  void Restore(int delay) override { menu_.Restore(delay); }
  void Close() override;
  int ContextMenu(const std::vector<std::wstring>& captions) override;

  // Called as each context menu opens (tests drive it from here).
  std::function<void(TPopupMenuZarn&)> OnContextPopup;

 private:
  TPopupMenuZarn& menu_;
};

class TListDialogsWin final : public TListDialogs {
 public:
  // The window that owns the boxes, asked each time (the list's window may be made anew).
  explicit TListDialogsWin(std::function<HWND()> owner) : owner_(std::move(owner)) {}

  bool AskYesNo(const std::wstring& text, bool question) override;
  void Warning(const std::wstring& text) override;
  bool InputQuery(const std::wstring& prompt, std::wstring& value,
                  const std::function<std::wstring(const std::wstring&)>& check) override;

 private:
  std::function<HWND()> owner_;
};
