// The component's window creation steps around the control's own, and its re-creation.
#include "listview/window/listview_component_win.h"

#include <iterator>
#include <vector>

#include "listview/painting/paint_win.h"
#include "listview/window/styles_win.h"
#include "support/profile_platform_win.h"

TListViewZarnWin::TListViewZarnWin() {
  // A re-creation asked for by message runs outside any handler of the old window.
  window_.OnRecreate = [this] { RecreateWnd(); };
  // The component paints its rows and header itself.
  SetPainter(std::make_unique<TListPainter>(*this));
  ConnectListStyles(*this);
  SetDialogs(std::make_unique<TListDialogsWin>([this] { return window_.hwnd(); }));
  window_.PopupMenu = &popup;
  // The menu is built from the list's state each time the list opens it; a reopening after a
  // choice keeps the items it walks to.
  window_.BeforePopup = [this] { menu_->MakePopup(); };
  hooks.showSettings = [this] { ShowSettings(); };
}

void TListViewZarnWin::SetDialogs(std::unique_ptr<TListDialogs> dialogs) {
  dialogs_ = std::move(dialogs);
  menu_ = std::make_unique<TListMenu>(*this, popupHost_, *dialogs_);
}

void TListViewZarnWin::UseProfiles(const std::wstring& name,
                                   const std::vector<std::wstring>& owners,
                                   const std::wstring& profilePath) {
  UseProfiles(win32ProfilePlatform(), name, owners, profilePath);
}

TListViewZarnWin::~TListViewZarnWin() {
  // The dialogs edit this list: they go first.
  settingsDialogs_.clear();
  DestroyHandle();
}

TListSettingsDialogWin* TListViewZarnWin::ShowSettings() {
  settingsDialogs_.push_back(
      std::make_unique<TListSettingsDialogWin>(*this, [this](HWND dialog, bool add) {
        if (OnModelessDialog) OnModelessDialog(dialog, add);
      }));
  auto it = std::prev(settingsDialogs_.end());
  TListSettingsDialogWin* dialog = it->get();
  // A window that goes while it is being made is freed below, once Show has returned.
  bool goneEarly = false;
  dialog->OnClosed = [&goneEarly] { goneEarly = true; };
  HWND owner = HandleAllocated() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  if (!dialog->Show(owner) || goneEarly) {
    settingsDialogs_.erase(it);
    return nullptr;
  }
  // Freed as soon as its window is gone and none of its handlers runs any more.
  dialog->OnClosed = [this, it] { settingsDialogs_.erase(it); };
  return dialog;
}

bool TListViewZarnWin::Loaded(const CreateArgs& args) {
  args_ = args;
  fillStyleDefaults();
  TListViewZarn::Loaded();
  if (designing) return true;
  return CreateHandle();
}

bool TListViewZarnWin::CreateHandle() {
  if (window_.HandleAllocated()) return true;
  BeginColumnsUpdate(true);
  if (!window_.create(args_)) {
    EndColumnsUpdate(true, false);
    return false;
  }
  if (count() > 0) SetItemsCount(count());
  HandleCreated();
  // A new control has none of the columns yet.
  needUpdateCols = true;
  // The style that applies now, read by the drawing data of the new window. (Without one the
  // painter keeps the palette it was given, none unless a test hands it one.)
  if (auto* painter = dynamic_cast<TListPainter*>(painter_.get()); painter && styled())
    painter->SetStylePalette(stylePalette());
  window_.initStyleData();
  EndColumnsUpdate(true, true);
  // The control holds this count now: the next data update compares with it.
  lastCount = count();
  // The mirror still holds the selection the old window had; the new one gets it back.
  controlRecreated();
  return true;
}

void TListViewZarnWin::DestroyHandle() {
  window_.destroy();
}

bool TListViewZarnWin::RecreateWnd() {
  HWND window = window_.hwnd();
  if (window == nullptr) return false;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
  args_.parent = GetParent(window);
  args_.bounds = bounds;
  args_.visible = IsWindowVisible(window) != FALSE;
  DestroyHandle();
  return CreateHandle();
}

void TListViewZarnWin::SetPainter(std::unique_ptr<TListPaintHooks> painter) {
  // The window lets the old painter release its data before it is freed.
  window_.SetPaintHooks(painter.get());
  painter_ = std::move(painter);
}

void TListViewZarnWin::SetDoubleBufferedStyle(bool v) {
  if (v == fDoubleBufferedStyle) return;
  fDoubleBufferedStyle = v;
  if (window_.HandleAllocated())
    SendMessageW(window_.hwnd(), WM_ZARN_DOUBLEBUFFEREDSTYLE, v ? TRUE : FALSE, 0);
}
