// Rows and their cells. A cell stores text only; its typed value is converted to and from that
// text by the data type of the cell's default column. The text is kept as UTF-8, short texts
// inside the cell itself, so a row of a few short cells takes two blocks: the row and its
// cells.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "listview/control/list_control.h"
#include "listview/data/cell_text.h"
#include "support/value.h"

class TListViewZarn;
class tRows;

class tRow {
 public:
  // A cell of the row: a handle on the row's storage that names the cell by its place, made
  // anew by each getColumn and cheap to copy. The row keeps its cells' texts side by side,
  // sixteen bytes each, and the cells' images only once a cell has one.
  class tcolumn {
   public:
    tcolumn(tRow* row, int index) : index(index), row(row) {}

    int index;  // the default column this cell belongs to; also its place in the row
    tRow* row;  // not owned

    int ImageIndex() const { return row->cellImage(index); }  // -1 = no image
    void SetImageIndex(int v) { row->setCellImage(index, v); }

    std::wstring txt() const;
    void setTxt(std::wstring_view value);
    std::string_view txtUtf8() const { return row->cellText(index); }

    // Writing infers the column's data type from the first typed value and maps enumerated
    // values to their names; reading gives an enumerated cell's position in its names.
    TValue getVTxt() const;
    void setVTxt(const TValue& value);  // EConvertError for an enumerated column and no integer
  };

  explicit tRow(TListViewZarn* lv);
  tRow(TListViewZarn* lv, const std::vector<TValue>& txt, const std::vector<int>& img);
  tRow(const tRow&) = delete;
  tRow& operator=(const tRow&) = delete;
  ~tRow();

  TListViewZarn* lv;     // not owned
  void* data = nullptr;  // not owned
  int FGroupID = 0;
  int stateIndex = -1;   // -1 none; with check boxes 0 unchecked, 1 checked
  int controlItem = -1;  // the item at which the control selects this row; -1 none
  bool fSelected = false;
  bool listed = false;  // in the list view's unsorted list: its cells count for the widths

  int count() const { return count_; }
  void setCount(int n);
  // The caller keeps i within 0 to count() - 1. A cell of a const row is for reading.
  tcolumn getColumn(int i) { return tcolumn(this, i); }
  const tcolumn getColumn(int i) const { return tcolumn(const_cast<tRow*>(this), i); }

  // Cell i's text and image, empty and -1 for a cell the row does not have.
  std::string_view cellText(int i) const {
    return i >= 0 && i < count_ ? cells_[i].view() : std::string_view();
  }
  int cellImage(int i) const { return images_ && i >= 0 && i < count_ ? imageAt(i) : -1; }
  // Where cell i's text lies, for asking the memory for it ahead; nullptr for no such cell.
  const void* cellStorage(int i) const { return i >= 0 && i < count_ ? cells_ + i : nullptr; }
  void setCellText(int i, std::string_view utf8);  // without a word to the list view
  void setCellImage(int i, int image);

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

 private:
  // One block: count_ texts, then, once a cell has an image, count_ image indexes.
  void resize(int n, bool images);
  int imageAt(int i) const {
    int v;
    std::memcpy(&v, reinterpret_cast<const char*>(cells_ + count_) + sizeof(int) * i, sizeof v);
    return v;
  }
  void setImageAt(int i, int v) {
    std::memcpy(reinterpret_cast<char*>(cells_ + count_) + sizeof(int) * i, &v, sizeof v);
  }

  // Packed beside the flags above; a row has at most kMaxCells cells.
  std::uint16_t count_ : 15 = 0;
  std::uint16_t images_ : 1 = 0;
  tCellText* cells_ = nullptr;

 public:
  static constexpr int kMaxCells = 0x7FFF;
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
