// Rows and their cells. A cell stores text only; its typed value is converted to and from that
// text by the data type of the cell's default column. The text is kept as UTF-8, which holds
// short texts inside the string object itself, so a row of a few short cells needs no further
// allocation (a wide string would on platforms where wchar_t is four bytes).
#pragma once

#include <string>
#include <vector>

#include "listview/control/list_control.h"
#include "support/value.h"

class TListViewZarn;
class tRows;

class tRow {
 public:
  class tcolumn {
   public:
    tcolumn(tRow* row, int index);
    tcolumn(tRow* row, int index, const TValue& txt, int imageIndex);

    int index;       // the default column this cell belongs to; also its place in the row
    int ImageIndex;  // -1 = no image
    tRow* row;       // not owned

    std::wstring txt() const;
    void setTxt(std::wstring_view value);
    const std::string& txtUtf8() const { return txt_; }

    // Writing infers the column's data type from the first typed value and maps enumerated
    // values to their names; reading gives an enumerated cell's position in its names.
    TValue getVTxt() const;
    void setVTxt(const TValue& value);  // EConvertError for an enumerated column and no integer

   private:
    std::string txt_;
  };

  explicit tRow(TListViewZarn* lv);
  tRow(TListViewZarn* lv, const std::vector<TValue>& txt, const std::vector<int>& img);
  tRow(const tRow&) = delete;
  tRow& operator=(const tRow&) = delete;

  bool fSelected = false;
  bool listed = false;  // in the list view's unsorted list: its cells count for the widths
  int FGroupID = 0;
  TListViewZarn* lv;  // not owned
  std::vector<tcolumn> columns;
  int stateIndex = -1;   // -1 none; with check boxes 0 unchecked, 1 checked
  int controlItem = -1;  // the item at which the control selects this row; -1 none
  void* data = nullptr;  // not owned

  int count() const { return static_cast<int>(columns.size()); }
  void setCount(int n);
  tcolumn& getColumn(int i) { return columns[static_cast<std::size_t>(i)]; }
  const tcolumn& getColumn(int i) const { return columns[static_cast<std::size_t>(i)]; }

  int rowIndex(bool unsorted) const;

  bool selected() const { return fSelected; }
  // Asks the control; the flag follows when the control reports the change.
  void setSelected(bool v);
  // A row whose stateIndex is still -1 reads as checked: only the low byte is tested.
  bool checked() const { return (stateIndex & 0xFF) != 0; }
  void setChecked(bool v) { stateIndex = v ? 1 : 0; }
  bool focused() const;
  void setFocused(bool v);
  TRect rect(int code) const;
  TPoint Position() const;
  void SetPosition(TPoint p);
  int GroupID() const { return FGroupID; }
  void SetGroupID(int v);
};

class tRows {
 public:
  explicit tRows(TListViewZarn* lv) : lv(lv) {}
  tRows(const tRows&) = delete;
  tRows& operator=(const tRows&) = delete;

  std::vector<tRow*> fRows;  // rows are owned by the list view's unsorted list
  TListViewZarn* lv;         // not owned

  int count() const { return static_cast<int>(fRows.size()); }
  int highIndex() const { return count() - 1; }
  tRow* getRow(int i) const { return fRows[static_cast<std::size_t>(i)]; }
  int indexOf(const tRow* row) const;

  // New rows always enter the unsorted list, whichever list is called; the data update that
  // follows places them in the sorted one.
  tRow* add();
  tRow* add(const std::vector<TValue>& txt, const std::vector<int>& img);
  tRow* insert(int index);  // nullptr unless 0 <= index <= highIndex
  bool Delete(int index);
  void move(int pos1, int pos2);

  bool focus(int index);
  bool select(int index, bool value, bool focus);
  TRect rect(int index, int code) const;
  TPoint GetPosition(int index) const;
  void SetPosition(int index, TPoint p);

 private:
  tRow* enter(tRow* row, int position);
};
