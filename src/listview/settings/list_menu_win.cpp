// The list's popup menu host and dialogs over Win32.
#include "listview/settings/list_menu_win.h"

#include <memory>

#include "ui/input_box_win.h"

namespace {

const wchar_t* const kCaption = L"Zarn";

}  // namespace

void TListPopupHostWin::PopupAtCursor() {
  POINT cursor{};
  GetCursorPos(&cursor);
  menu_.Popup(cursor.x, cursor.y);
}

void TListPopupHostWin::Reopen(std::shared_ptr<TMenuItem> item, int delay) {
  menu_.Popup(menu_.PopupPoint.x, menu_.PopupPoint.y, std::move(item), delay);
}

void TListPopupHostWin::Close() {
  if (menu_.Tracking()) menu_.Close();
}

int TListPopupHostWin::ContextMenu(const std::vector<std::wstring>& captions) {
  int chosen = -1;
  {
    TPopupMenuZarn context;
    for (std::size_t i = 0; i < captions.size(); ++i) {
      TMenuItem& item = context.Items().Add(captions[i]);
      item.SetTag(1);
      item.OnClick = [&chosen, i](TMenuItem&) { chosen = static_cast<int>(i); };
    }
    if (OnContextPopup) context.OnPopup = OnContextPopup;
    context.ContextMenu(-1, -1);
    // The command of the chosen item is still queued: it runs as the menu goes.
  }
  return chosen;
}

bool TListDialogsWin::AskYesNo(const std::wstring& text, bool question) {
  const UINT style = MB_YESNO | (question ? MB_ICONQUESTION | MB_DEFBUTTON2 : 0);
  return MessageBoxW(owner_ ? owner_() : nullptr, text.c_str(), kCaption, style) == IDYES;
}

void TListDialogsWin::Warning(const std::wstring& text) {
  MessageBoxW(owner_ ? owner_() : nullptr, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
}

bool TListDialogsWin::InputQuery(const std::wstring& prompt, std::wstring& value,
                                 const std::function<std::wstring(const std::wstring&)>& check) {
  ui::InputBoxArgs args;
  args.owner = owner_ ? owner_() : nullptr;
  args.caption = kCaption;
  args.prompt = prompt;
  args.check = check;
  return ui::InputBox(args, value);
}
