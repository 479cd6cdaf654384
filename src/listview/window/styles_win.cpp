// The list's styles on its window, and the style client of the plug-in's other windows.
#include "listview/window/styles_win.h"

#include <vector>

#include "listview/painting/paint_win.h"
#include "listview/window/listview_component_win.h"
#include "support/menu_item.h"
#include "ui/gdi_win.h"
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
  // The styles submenu of the list's popup menu, which reports how its items are chosen.
  lv.hooks.MakeStylesMenu = [&lv](TMenuItem& item) { lv.MakeStylesMenu(item, &lv.popup); };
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

void PaintStyleBorder(HWND window, const TListViewZarn& lv) {
  const TStylePalette* palette = lv.stylePalette();
  if (palette == nullptr || !(lv.StyleElements() & seBorder) || palette->border == clDefault)
    return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  int thickness = 0;
  if (style & WS_BORDER) thickness += GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) thickness += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) thickness += GetSystemMetrics(SM_CXBORDER);
  if (thickness == 0) return;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  HDC dc = GetWindowDC(window);
  if (dc == nullptr) return;
  const COLORREF colour = static_cast<COLORREF>(palette->border);
  ui::FillSolid(dc, RECT{0, 0, w, thickness}, colour);
  ui::FillSolid(dc, RECT{0, h - thickness, w, h}, colour);
  ui::FillSolid(dc, RECT{0, 0, thickness, h}, colour);
  ui::FillSolid(dc, RECT{w - thickness, 0, w, h}, colour);
  ReleaseDC(window, dc);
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
