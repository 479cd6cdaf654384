// The list view component as a form holds it: the portable list view with its window, and the
// painting of both once a painter is given. It is one object; the window may be destroyed and
// made again during its life (a style change), and the rows, columns and selection survive.
#pragma once

#include <windows.h>

#include <list>
#include <memory>

#include "listview/data/listview.h"
#include "listview/painting/paint_hooks_win.h"
#include "listview/settings/list_menu.h"
#include "listview/settings/list_menu_win.h"
#include "listview/window/list_settings_dialog_win.h"
#include "listview/window/listview_window_win.h"
#include "support/popup_menu_win.h"

class TListViewZarnWin : public TListViewZarn {
 public:
  using CreateArgs = TListViewWindow::CreateArgs;

  TListViewZarnWin();
  // The window goes before the rows and the painter.
  ~TListViewZarnWin() override;

  // The end of building, after the columns and properties were set up in code: the look is
  // captured as the defaults and the profile's settings applied, then the window is created
  // at once unless designing (which captures the column defaults and applies the profile's
  // columns).
  bool Loaded(const CreateArgs& args);
  // UseProfiles with the plug-in module's directory and environment.
  using TListViewZarn::UseProfiles;
  void UseProfiles(const std::wstring& name, const std::vector<std::wstring>& owners = {},
                   const std::wstring& profilePath = L"Profiles");
  // The window's creation with the arguments Loaded kept, and its destruction. Creating again
  // puts back the rows' item count and the selection.
  bool CreateHandle();
  void DestroyHandle();
  // Destroys the window and makes it again where it was.
  bool RecreateWnd();

  bool HandleAllocated() const { return window_.HandleAllocated(); }
  HWND Handle() const { return window_.hwnd(); }
  HWND HeaderHandle() const { return window_.header(); }
  TListViewWindow& window() { return window_; }
  const TListViewWindow& window() const { return window_; }

  // The painting of rows and header; null leaves it to the control.
  void SetPainter(std::unique_ptr<TListPaintHooks> painter);
  TListPaintHooks* painter() const { return painter_.get(); }

  // The list's popup menu, rebuilt from the list's state each time the list opens it.
  TPopupMenuZarn popup;
  TListMenu& listMenu() { return *menu_; }
  TListPopupHostWin& popupHost() { return popupHost_; }
  // Replaces the message and input boxes of the menu (tests answer them).
  void SetDialogs(std::unique_ptr<TListDialogs> dialogs);

  // Opens a new settings dialog on this list, owned by the list's top-level window and shown
  // without blocking (the "Settings" item of the popup menu). Each dialog is freed when it
  // closes, by Ok, Cancel or its frame; those still open go with the list.
  TListSettingsDialogWin* ShowSettings();
  const std::list<std::unique_ptr<TListSettingsDialogWin>>& settingsDialogs() const {
    return settingsDialogs_;
  }
  // Set by the list's owner: takes a modeless dialog of the list into the message loop that
  // runs it (add) and out of it again, so that Tab, Enter and Escape work in the dialog. In the
  // editor that is NPPM_MODELESSDIALOG to the host's main window.
  std::function<void(HWND dialog, bool add)> OnModelessDialog;

  // Sent on to the window as WM_USER + 1 when it changes; the style hook takes it.
  bool DoubleBufferedStyle() const { return fDoubleBufferedStyle; }
  void SetDoubleBufferedStyle(bool v);

  using TListViewZarn::getClickInfo;
  // From a mouse message of the list (or of the header), or a reflected item click.
  void getClickInfo(UINT msg, WPARAM wParam, LPARAM lParam, bool header) {
    getClickInfo(TListViewWindow::ClickMessage(msg, wParam, lParam), header);
  }
  LRESULT sendHDNTrack(int code, int column, int width) {
    return window_.sendHDNTrack(code, column, width);
  }

 private:
  CreateArgs args_;
  bool fDoubleBufferedStyle = true;
  std::unique_ptr<TListPaintHooks> painter_;  // outlives the window, which calls it last
  TListPopupHostWin popupHost_{popup};
  std::unique_ptr<TListDialogs> dialogs_;
  std::unique_ptr<TListMenu> menu_;
  std::list<std::unique_ptr<TListSettingsDialogWin>> settingsDialogs_;
  TListViewWindow window_{*this};
};
