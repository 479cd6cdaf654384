// The cell editor's controls over the list's window: a text edit, a spin edit, a date-time
// picker and a drop-down list, each made a child of the list on first use and reused; the
// balloon hint for refused values; and the click-and-wait timer. Their keys go to the editor
// (Enter commits, Escape cancels), and they claim every key from a dialog's message loop: the
// panel holding the list is a modeless dialog of the host, whose IsDialogMessage would
// otherwise take Enter, Escape and Tab. The list's size, scrolling and column widths move the
// open control with its cell.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "listview/data/cell_editor.h"
#include "ui/balloon_hint_win.h"
#include "ui/spin_edit_win.h"
#include "ui/subclass_win.h"
#include "ui/timer_win.h"

class TListViewZarn;

class TCellEditorWin final : public TCellEditorView {
 public:
  TCellEditorWin(TListViewZarn& lv, HWND list);
  ~TCellEditorWin() override;
  TCellEditorWin(const TCellEditorWin&) = delete;
  TCellEditorWin& operator=(const TCellEditorWin&) = delete;

  // The list is being destroyed: its children, the controls, go now.
  void destroyControls();

  // The control in use and the window in it that takes the focus; null when none.
  HWND control() const { return ctrl_; }
  HWND focusWindow() const { return focus_; }
  ui::BalloonHint& balloon() { return balloon_; }
  // Runs when the control is shown over its cell.
  std::function<void()> OnShow;

  // TCellEditorView
  int open(TEditorKind kind, const std::wstring& value,
           const std::vector<std::wstring>& items) override;
  void place(const TRect& bounds) override;
  void show() override;
  void hide() override;
  void focus() override;
  std::wstring text() const override;
  void showMessage(const std::wstring& message) override;
  void hideMessage() override;
  void startTimer(int ms) override;
  void stopTimer() override;
  bool timerRunning() const override { return timer_.Enabled(); }

 private:
  LRESULT listMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Enter and Escape, and the claim on every key.
  LRESULT keys(ui::Subclass& subclass, UINT msg, WPARAM wParam, LPARAM lParam);
  bool make(TEditorKind kind);
  void repositionIfOpen();
  HFONT listFont() const;
  // The width of `text` in the window's font, on one line.
  static int textWidth(HWND window, const std::wstring& text);
  void spinTextChanged();

  TListViewZarn& lv_;
  HWND list_;  // not owned
  ui::Subclass listHook_;
  HWND edit_ = nullptr;  // children of the list, destroyed with it or by destroyControls
  HWND picker_ = nullptr;
  HWND combo_ = nullptr;
  ui::SpinEdit spin_;
  ui::Subclass editKeys_, spinKeys_, pickerKeys_, comboKeys_;
  TEditorKind kind_ = ekNone;
  HWND ctrl_ = nullptr;
  HWND focus_ = nullptr;
  ui::BalloonHint balloon_{3000};
  ui::Timer timer_;
};
