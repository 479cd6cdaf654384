// The list's styles on its window, and the style client of the plug-in's other windows.
#include "listview/styles_win.h"

#include <vector>

#include "listview/listview_component_win.h"
#include "listview/paint_win.h"
#include "ui/messages.h"

void ConnectListStyles(TListViewZarnWin& lv) {
  TStyleManager& manager = lv.StyleManager();
  // A failed switch says why, titled as every message of the list.
  if (!manager.ShowError) {
    manager.ShowError = [](const std::wstring& text) {
      MessageBoxW(nullptr, text.c_str(), L"Zarn", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    };
  }
  lv.styleHooks.apply = [&lv] { ShowListStyle(lv); };
  lv.styleHooks.notify = [&lv] {
    // As the message a window gets when the application's style changes, so that the list
    // can drop the one that its own switch caused.
    if (lv.HandleAllocated())
      SendMessageW(lv.Handle(), ui::CM_STYLECHANGED, 0, 0);
    else
      lv.StyleChangedMessage();
  };
  lv.styleHooks.window = [&lv]() -> const void* { return lv.Handle(); };
  lv.styleHooks.parents = [&lv] {
    // Only windows of the plug-in registered with the manager are styled: the host's windows,
    // among which the panel is docked, never are.
    std::vector<TStyleClient*> parents;
    if (!lv.HandleAllocated()) return parents;
    for (HWND w = GetParent(lv.Handle()); w != nullptr; w = GetParent(w))
      if (TStyleClient* client = lv.StyleManager().ClientOfWindow(w)) parents.push_back(client);
    return parents;
  };
}

void ShowListStyle(TListViewZarnWin& lv) {
  if (auto* painter = dynamic_cast<TListPainter*>(lv.painter()))
    painter->SetStylePalette(lv.stylePalette());
  if (!lv.HandleAllocated()) return;
  lv.window().initStyleData();
  lv.window().InvalidateAndUpdate();
}

TWindowStyleClient::TWindowStyleClient(HWND window,
                                       std::function<void(const TStylePalette*)> onStyle,
                                       TStyleManager& manager)
    : window_(window), onStyle_(std::move(onStyle)), manager_(manager) {
  manager_.AddClient(this);
}

TWindowStyleClient::~TWindowStyleClient() {
  manager_.RemoveClient(this);
}

const TStylePalette* TWindowStyleClient::palette() const {
  return manager_.Palette(styleName_.empty() ? manager_.ActiveStyleName() : styleName_);
}

void TWindowStyleClient::SetClientStyleName(const std::wstring& name, bool direct) {
  if (name == styleName_) return;
  styleName_ = name;
  if (!direct && onStyle_) onStyle_(palette());
}

void TWindowStyleClient::ApplicationStyleChanged() {
  if (onStyle_) onStyle_(palette());
}
