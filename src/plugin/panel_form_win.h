// The bookmark panel's form on Windows: a tool window that the host's docking manager takes in,
// with the list filling its client area. What the form does lives in the portable tpanel; this
// is its window, the list's window procedure in front of the list's own, and the keys.
#pragma once

#include <windows.h>

#include <string>

#include "listview/window/listview_component_win.h"
#include "plugin/panel.h"
#include "ui/bound_window_win.h"
#include "ui/font_win.h"
#include "ui/gdi_win.h"
#include "ui/subclass_win.h"

class TPanelForm final : public tpanel, private ui::BoundWindow {
 public:
  TPanelForm();
  // Unregisters the form as a modeless dialog of the host and destroys its window.
  ~TPanelForm() override;

  // Creates the hidden form and its list, registers the form as a modeless dialog of the host
  // (so that its keys reach it untranslated) and binds the list's events. False when a window
  // could not be made.
  bool create();

  host::Window listWindow() const override { return list_->Handle(); }
  host::Window FormWindow() const override { return hwnd(); }
  HWND Handle() const { return hwnd(); }
  TListViewZarnWin& list() { return *list_; }
  // The filter box (an edit control) and the count of rows it shows, beside it.
  HWND filterBox() const { return filterBox_; }
  HWND filterStatusLabel() const { return filterStatus_; }

 protected:
  void setFormVisible(bool visible) override;
  std::wstring moduleFileName() const override;
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  TMenuItem* popupItems() override;
  void darkModeChanged() override;
  void lookChanged() override;
  void filterChanged() override;
  void filterBoxChanged() override;

 private:
  // The list's window procedure stands behind this one (fLVWndProc).
  LRESULT listWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  void attachListWindowProc();
  // The filter box's keys: Escape clears it, Down goes into the list, Enter jumps to the first
  // row, Tab goes to the list; the plug-in's own shortcuts run as in the list.
  LRESULT filterBoxProc(UINT msg, WPARAM wParam, LPARAM lParam);
  bool createFilterBox();
  // The box and its count in a row above the list (when the box is shown), the list below.
  void layout();
  // The colours the list shows its rows in, which the box and its count take.
  COLORREF listBackground() const;
  COLORREF listTextColour() const;
  LRESULT boxColours(HDC dc);
  // The margin around the list in the list's own background, so that a dark list has no light
  // frame.
  void paintBackground(HDC dc);
  int dpi() const;
  // The modifier keys held now, and a key the list got while they are held as one of the
  // plug-in's own shortcuts.
  bool ownShortcut(WPARAM key);

  TListViewZarnWin* list_;  // owned by tpanel::lv
  ui::Subclass listSubclass_;
  HWND filterBox_ = nullptr;     // a child of the form
  HWND filterStatus_ = nullptr;  // a child of the form
  ui::Subclass filterSubclass_;
  ui::Font boxFont_;
  ui::UniqueBrush boxBrush_;
  COLORREF boxBrushColour_ = 0;
  RECT boxFrame_{};  // where the form draws the box's frame
  bool modeless_ = false;
};
