// The cell editor's rules: opening by data type, placing over the cell, committing through the
// owner's events, the click-and-wait start, and finding the edited row again after the list
// changed under it.
#include "listview/data/cell_editor.h"

#include <algorithm>

#include "listview/data/listview.h"
#include "support/value.h"

namespace {

constexpr int kMinEditorWidth = 45;

}  // namespace

TEditorKind EditorKindOf(tDataType type) {
  switch (type) {
    case cInteger:
      return ekSpin;
    case cDate:
      return ekDate;
    case cBool:
      return ekNone;
    case cEnumerate:
      return ekCombo;
    case cDefault:
    case cString:
    case cFloat:
    default:
      return ekText;
  }
}

std::wstring ToggledBool(const std::wstring& text) {
  return text == L"True" ? L"False" : L"True";
}

TRect EditorBounds(const TRect& cell, const TRect& area, int minWidth) {
  TRect r{std::max(cell.left, area.left), std::max(cell.top, area.top),
          std::min(cell.right, area.right), std::min(cell.bottom, area.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) r = TRect{};
  if (r.right - r.left < minWidth) r.right = r.left + minWidth;
  const int w = area.right - area.left;
  if (r.right > w) {
    r.left -= r.right - w;
    r.right = area.right;
  }
  if (r.left < 0) r.left = 0;
  return r;
}

// ---- TEditor

void TEditor::SetView(TCellEditorView* view) {
  if (view == view_) return;
  if (view_ != nullptr) {
    view_->stopTimer();
    if (fvisible) view_->hide();
  }
  fvisible = false;
  edited_ = timer_ = press_ = TCellRef{};
  view_ = view;
}

void TEditor::SetVisible(bool v) {
  if (view_ == nullptr || kind == ekNone) return;
  fvisible = v;
  if (v) {
    view_->show();
  } else {
    view_->hide();
    view_->hideMessage();
  }
}

void TEditor::track(TCellRef& ref, int r, int c) {
  ref.row = r >= 0 && r < lv.count() ? lv.Rows->getRow(r) : nullptr;
  ref.data = c >= 0 && c < lv.ColumnsOrder.count() ? lv.column2default(c) : -1;
}

bool TEditor::locate(const TCellRef& ref, int& rowOut, int& columnOut) const {
  if (ref.row == nullptr || ref.data < 0) return false;
  const int c = lv.default2column(ref.data);
  if (c < 0 || c >= lv.Columns.Count() || c >= lv.ColumnsOrder.count()) return false;
  // The row is most often still where it was.
  const bool same = rowOut >= 0 && rowOut < lv.count() && lv.Rows->getRow(rowOut) == ref.row;
  const int i = same ? rowOut : lv.Rows->indexOf(ref.row);
  if (i < 0) return false;
  rowOut = i;
  columnOut = c;
  return true;
}

void TEditor::edit(int aRow, int aColumn) {
  if (lv.designing || view_ == nullptr) return;
  if (aRow < 0 || aRow >= lv.count() || aColumn < 0 || aColumn >= lv.ColumnsOrder.count() ||
      aColumn >= lv.Columns.Count())
    return;
  // Another cell may be open: it closes without storing (a click commits it first).
  close();
  minWidth = 0;
  row = aRow;
  column = aColumn;
  valueOld = lv.getCell(aRow, aColumn);
  const TListColumnZarn& shown = *lv.Columns[aColumn];
  kind = EditorKindOf(shown.DataType());
  if (kind == ekNone) {
    lv.commitEdit(aRow, aColumn, ToggledBool(valueOld), true);
    return;
  }
  track(edited_, aRow, aColumn);
  const int content = view_->open(
      kind, valueOld, kind == ekCombo ? shown.Enumerated() : std::vector<std::wstring>());
  minWidth = kind == ekCombo ? content + lv.cxVSCROLL : std::max(kMinEditorWidth, content);
  position();
  SetVisible(true);
}

bool TEditor::refreshRow() {
  if (locate(edited_, row, column)) return true;
  close();
  return false;
}

void TEditor::position() {
  if (view_ == nullptr || kind == ekNone || !locate(edited_, row, column)) return;
  // The rows' part of the client area: an editor over the header would hide it.
  TRect area = lv.ClientRect();
  const TRect head = lv.headColumnRect(0);
  if (head.bottom > head.top) area.top = std::min(head.bottom, area.bottom);
  view_->place(EditorBounds(lv.cellRect(row, column), area, minWidth));
}

void TEditor::contentWidth(int width) {
  if (width <= minWidth) return;
  minWidth = width;
  if (fvisible) position();
}

bool TEditor::commitOpen() {
  if (!fvisible || view_ == nullptr || !refreshRow()) return false;
  return lv.commitEdit(row, column, view_->text(), true);
}

void TEditor::Enter() {
  if (!fvisible) return;
  // A drop-down with nothing chosen has no value to store.
  if (kind == ekCombo && view_->text().empty()) {
    close();
    return;
  }
  commitOpen();
}

void TEditor::Escape() {
  if (!fvisible) return;
  if (locate(edited_, row, column)) valueOld = lv.getCell(row, column);
  close();
}

void TEditor::itemChosen(const std::wstring& text) {
  if (!fvisible || !refreshRow()) return;
  lv.commitEdit(row, column, text, true);
}

void TEditor::close() {
  if (fvisible) SetVisible(false);
  fvisible = false;
  edited_ = TCellRef{};
}

void TEditor::startTimer(int aRow, int aColumn, int interval) {
  track(timer_, aRow, aColumn);
  if (view_ == nullptr || timer_.row == nullptr) return;
  view_->startTimer(interval);
}

void TEditor::stopTimer() {
  if (view_ != nullptr) view_->stopTimer();
  timer_ = TCellRef{};
}

bool TEditor::timerRunning() const {
  return view_ != nullptr && view_->timerRunning();
}

void TEditor::onTimer() {
  if (view_ != nullptr) view_->stopTimer();
  int r = -1;
  int c = -1;
  const bool found = locate(timer_, r, c);
  timer_ = TCellRef{};
  // The list may have been refilled, re-sorted or rearranged while the timer ran.
  if (found && lv.Columns[c]->Edit()) lv.editCell(r, c);
}

void TEditor::notePress(int aRow, int aColumn, bool doubleClick) {
  track(press_, aRow, aColumn);
  pressDouble_ = doubleClick;
}

bool TEditor::pressedCell(int& aRow, int& aColumn) const {
  aRow = -1;
  return locate(press_, aRow, aColumn);
}

TEditor::TCellWatch::TCellWatch(TEditor& editor, int aRow, int aColumn) : editor_(editor) {
  editor_.track(ref_, aRow, aColumn);
  editor_.watched_.push_back(&ref_);
}

TEditor::TCellWatch::~TCellWatch() {
  auto& w = editor_.watched_;
  w.erase(std::remove(w.begin(), w.end(), &ref_), w.end());
}

void TEditor::rowLeaving(const tRow* r) {
  if (r == nullptr) return;
  if (r == timer_.row) stopTimer();
  if (r == press_.row) press_.row = nullptr;
  for (TCellRef* watched : watched_)
    if (watched->row == r) watched->row = nullptr;
  if (r == edited_.row) close();
}

void TEditor::rowsDestroyed() {
  if (timer_.row != nullptr) stopTimer();
  press_ = TCellRef{};
  for (TCellRef* watched : watched_)
    watched->row = nullptr;
  close();
}

// ---- TListViewZarn

void TListViewZarn::editCell(int row, int column) {
  if (row == -1) {
    row = clickInfo.row;
    column = clickInfo.column;
  }
  if (row < 0 || row >= count() || column < 0 || column >= ColumnsOrder.count() ||
      column >= Columns.Count())
    return;
  bool allowEdit = true;
  if (OnBeforeEdit) {
    const TEditor::TCellWatch cell(Editor, row, column);
    OnBeforeEdit(*this, row, column, allowEdit);
    // The handler may have changed the rows: the cell is edited where it is now.
    if (!cell.locate(row, column)) return;
  }
  if (allowEdit) Editor.edit(row, column);
}

bool TListViewZarn::commitEdit(int row, int column, std::wstring value, bool hideEditor) {
  TCellEditorView* view = Editor.view();
  if (view != nullptr) view->hideMessage();
  if (row < 0 || row >= count() || column < 0 || column >= ColumnsOrder.count() ||
      column >= Columns.Count())
    return false;
  const tDataType type = Columns[column]->DataType();
  const wchar_t* invalid = nullptr;
  if (type == cFloat && !value::parseFloat(value, locale())) {
    invalid = L"Incorrect value (must be real)";
  } else if (type == cInteger && !value::parseInteger(value)) {
    invalid = L"Incorrect value (must be integer)";
  }
  if (invalid != nullptr) {
    if (view != nullptr) view->showMessage(invalid);
    return false;
  }
  bool accepted = true;
  std::wstring message;
  tRow* r = Rows->getRow(row);
  // The row is held across the owner's handlers, which may change the rows: nothing is stored
  // in a row that went, and the events name the row where it is then.
  const TEditor::TCellWatch cell(Editor, row, column);
  if (OnEdit) {
    OnEdit(*this, row, column, value, accepted, message);
    if (!cell.locate(row, column)) return false;
  }
  if (!accepted) {
    if (!message.empty() && view != nullptr) view->showMessage(message);
    return false;
  }
  const std::wstring old = getCell(row, column);
  // A sorted column re-sorts here.
  setCell(row, column, value);
  if (old != value && cell.locate(row, column)) {
    if (OnAfterEdit) OnAfterEdit(*this, row, column);
    if (OnChange && cell.locate(row, column)) OnChange(*this, r, ctText);
  }
  if (hideEditor) Editor.close();
  return true;
}

void TListViewZarn::editorPress() {
  Editor.notePress(clickInfo.row, clickInfo.column, clickInfo.button == wm::kLButtonDblClk);
}

void TListViewZarn::editorAfterPress() {
  if (EditInterval < 0) return;
  int row = -1;
  int column = clickInfo.column;
  const bool onRow = Editor.pressedCell(row, column);
  if (!onRow) column = clickInfo.column;
  if (column < 0 || column >= Columns.Count() || !Columns[column]->Edit()) return;
  if (Editor.visible()) Editor.commitOpen();
  if (!onRow || !Editor.pressedCell(row, column)) return;
  if (EditInterval > 0) {
    // A double click is no click-and-wait, whether or not its release reaches the list.
    if (Editor.pressWasDoubleClick()) {
      Editor.stopTimer();
    } else {
      Editor.startTimer(row, column, EditInterval);
    }
  } else {
    editCell(row, column);
  }
}

void TListViewZarn::editorAfterRelease(bool afterDoubleClick) {
  if (EditInterval < 0 || clickInfo.row < 0) return;
  if (Editor.visible()) Editor.view()->focus();
  if (afterDoubleClick && Editor.timerRunning()) Editor.stopTimer();
}
