// The in-place cell editor's state and rules: which control a column's data type gets, where it
// is laid over its cell, and the row it edits. The editor holds on to the row object it opened
// on, not to its index, so a refill or a re-sort while it is open can never send the typed value
// to another row. The controls themselves are behind TCellEditorView (cell_editor_win.* on
// Windows).
#pragma once

#include <string>
#include <vector>

#include "listview/control/list_control.h"
#include "listview/control/types.h"

class TListViewZarn;
class tRow;

// The control an editor opening uses.
enum TEditorKind : unsigned char {
  ekNone,   // Boolean cells: toggled without a control
  ekText,   // a single-line edit
  ekSpin,   // an integer edit with an up-down control
  ekDate,   // a date-time picker, date and time
  ekCombo,  // a drop-down list of the column's enumerated names
};

TEditorKind EditorKindOf(tDataType type);

// What a Boolean cell becomes when it is edited: "False" after exactly "True", else "True".
std::wstring ToggledBool(const std::wstring& text);

// The bounds of the editor control over the cell `cell`, within `area` (the client area under
// the header): the visible part of the cell (all zero when none is visible), at least
// `minWidth` wide, shifted left to end inside the area but never left of 0.
TRect EditorBounds(const TRect& cell, const TRect& area, int minWidth);

// The editor's window side: the controls, the balloon hint beside them and the click-delay
// timer. Implemented by the list's window; a fake in tests.
class TCellEditorView {
 public:
  virtual ~TCellEditorView() = default;
  // Shows the control of `kind` (hidden until placed) holding `value`; a drop-down gets
  // `items` and is dropped down after it was placed. Returns the width the content needs: for
  // a drop-down its widest item (the scroll bar comes on top), for a date-time picker its text
  // and button, else 0.
  virtual int open(TEditorKind kind, const std::wstring& value,
                   const std::vector<std::wstring>& items) = 0;
  virtual void place(const TRect& bounds) = 0;
  // Shows the placed control, focuses it, and drops a drop-down down.
  virtual void show() = 0;
  // Hides the control; when it had the keyboard focus, the list gets it.
  virtual void hide() = 0;
  virtual void focus() = 0;
  // The control's value as cell text: the edit's text, the spin edit's text, the picker's
  // date-time, the drop-down's chosen item (empty for none).
  virtual std::wstring text() const = 0;
  virtual void showMessage(const std::wstring& message) = 0;
  virtual void hideMessage() = 0;
  virtual void startTimer(int ms) = 0;
  virtual void stopTimer() = 0;
  virtual bool timerRunning() const = 0;
};

// The editor: "Editor" of the list view.
class TEditor {
 public:
  explicit TEditor(TListViewZarn& lv) : lv(lv) {}
  TEditor(const TEditor&) = delete;
  TEditor& operator=(const TEditor&) = delete;

  TListViewZarn& lv;
  // Not owned; null while the list has no window (nothing opens then).
  void SetView(TCellEditorView* view);
  TCellEditorView* view() const { return view_; }

  // The cell being edited: its displayed row and shown column position as they were when it
  // was last looked up (refreshRow), and the row object and data column it belongs to.
  int row = -1;
  int column = -1;
  std::wstring valueOld;
  int minWidth = 0;
  TEditorKind kind = ekNone;
  bool visible() const { return fvisible; }
  void SetVisible(bool v);

  // Opens the editor on the cell (Boolean cells are toggled and committed at once).
  void edit(int row, int column);
  // Lays the control over its cell again, wherever the row and column are now.
  void position();
  // Finds the edited cell where it is now; false (and the editor closed) when its row or its
  // column is no longer shown.
  bool refreshRow();
  // The keys of the editor's controls.
  void Enter();
  void Escape();
  // An item of the drop-down was chosen.
  void itemChosen(const std::wstring& text);
  // The spin edit's text needs `width` pixels: the control grows to hold it.
  void contentWidth(int width);
  // Commits the open editor's value to its own cell; false when it was refused (the editor stays
  // open) or there was nothing to commit.
  bool commitOpen();
  void close();

  // The click-and-wait timer, started on a cell; when it fires, that cell is edited if its row
  // is still listed and its column still shown and editable.
  void startTimer(int row, int column, int interval);
  void stopTimer();
  bool timerRunning() const;
  void onTimer();

  // A left press on the list hit this cell (row -1: none); what happens after the control's own
  // handling of the press reads it back, wherever the row is by then.
  void notePress(int row, int column, bool doubleClick = false);
  // The pressed cell now: false when the press hit no row or its row is gone.
  bool pressedCell(int& row, int& column) const;
  bool pressWasDoubleClick() const { return pressDouble_; }

  // A row is about to be destroyed, or all rows are.
  void rowLeaving(const tRow* row);
  void rowsDestroyed();

  // A cell by its row object and its data column, which survive re-sorts and column moves;
  // the row is dropped when it leaves the list.
  struct TCellRef {
    tRow* row = nullptr;  // not owned
    int data = -1;
  };
  // A cell held while the owner's handlers run, which may change the rows: where it is after
  // them, or false when its row went meanwhile.
  class TCellWatch {
   public:
    TCellWatch(TEditor& editor, int row, int column);
    ~TCellWatch();
    TCellWatch(const TCellWatch&) = delete;
    TCellWatch& operator=(const TCellWatch&) = delete;
    bool locate(int& row, int& column) const { return editor_.locate(ref_, row, column); }

   private:
    TEditor& editor_;
    TCellRef ref_;
  };

 private:
  void track(TCellRef& ref, int row, int column);
  // Where the cell is shown now; false when not. `row` comes in as a hint.
  bool locate(const TCellRef& ref, int& row, int& column) const;

  bool fvisible = false;
  TCellEditorView* view_ = nullptr;
  TCellRef edited_;
  TCellRef timer_;
  TCellRef press_;
  std::vector<TCellRef*> watched_;
  bool pressDouble_ = false;
};
