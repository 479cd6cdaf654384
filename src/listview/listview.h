// TListViewZarn, the list view component: the part that needs no window. It keeps the rows and
// columns itself and reaches its platform control only through TListControl, whose
// notifications come back through the methods under "Notifications from the control".
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listview/appearance.h"
#include "listview/columns.h"
#include "listview/columns_order.h"
#include "listview/list_control.h"
#include "listview/rows.h"
#include "listview/types.h"
#include "support/mem_ini_file_zarn.h"

class TLocale;

enum TItemChange { ctText = 0, ctImage = 1, ctState = 2 };

struct TListViewDefaults {
  tcolumns columns;
  bool filled = false;
};

class TListViewZarn {
 public:
  static constexpr int lowestInt = -2147483647 - 1;

  TListViewZarn();
  ~TListViewZarn();
  TListViewZarn(const TListViewZarn&) = delete;
  TListViewZarn& operator=(const TListViewZarn&) = delete;

  // The platform control; nullptr until the window exists. Not owned.
  void SetControl(TListControl* control) { control_ = control; }
  TListControl* control() const { return control_; }
  bool HandleAllocated() const { return control_ != nullptr && control_->HandleAllocated(); }
  bool WindowVisible() const { return HandleAllocated() && control_->Visible(); }
  // The user's locale; the fixed locale until set. Not owned.
  void SetLocale(const TLocale* locale);
  const TLocale& locale() const { return *locale_; }

  // Rows (orignRows owns them; sortRows and Rows only refer to them).
  tRows orignRows{this};
  tRows sortRows{this};
  tRows* Rows = &orignRows;
  std::vector<tRow*> selectedRows;

  // Columns.
  TListColumnsZarn Columns{this};
  tColumnsOrder ColumnsOrder;
  TListViewDefaults defaults;
  std::vector<TListColumnZarn*> sortColumns;
  int contentFitColumns = 0;

  tRow* add(const std::vector<TValue>& txt, const std::vector<int>& img = {});
  void clear();
  std::wstring getCell(int row, int column) const;
  void setCell(int row, int column, const std::wstring& value);
  // Makes default column `column` enumerated with these value names, lowest value first. An
  // empty list describes no enumeration and changes nothing.
  void fillEnumerated(int column, const std::vector<std::wstring>& valueNames);
  int count() const { return Rows->count(); }
  int highRow() const { return count() - 1; }
  int SelCount() const { return static_cast<int>(selectedRows.size()); }
  int column2default(int index) const {
    return ColumnsOrder.order[static_cast<std::size_t>(index)];
  }
  tcolumn* column2default(const TListColumnZarn* column) const;
  int default2column(int index) const;
  void SetItemsCount(int value);
  // Captures the column defaults from the current columns: one record each, and a position
  // for every column that is not disabled (every column while designing).
  void fillDefaultColumns();

  // Data batch.
  void beginDataUpdate();
  void endDataUpdate(int fromRow, int toRow, bool resort);
  void DataUpdate(int fromRow, int toRow, bool resort);
  bool dataUpdating() const { return dataUpdatingCount > 0; }
  int dataUpdatingCount = 0;
  int updateFrom = -1;
  int updateTo = -1;
  int lastCount = 0;

  // Column batch.
  void BeginColumnsUpdate(bool setRedraw);
  void EndColumnsUpdate(bool setRedraw, bool runAutoWidthColumns);
  bool columnsUpdating() const { return columnsUpdatingCount > 0; }
  bool notColumnsUpdating() const { return columnsUpdatingCount == 0; }
  int columnsUpdatingCount = 0;
  bool needUpdateCols = false;
  std::bitset<256> needUpdateColumns;

  // Sorting.
  void sort(bool additive, int column, tsortcmd sortcmd);
  void sort(bool additive, TListColumnZarn* column, tsortcmd sortcmd);
  void sort(bool dataUpdate);
  void unSort(bool dataUpdate);
  double compareRows(const tRow* a, const tRow* b) const;
  void orderSortColumns();  // by SortOrder, ascending; equal ranks keep their places
  // A header item was clicked: the sort cycle of that column (with Ctrl: as a further key).
  void HeaderClick(int column, bool ctrl);

  // Selection and focus.
  tRow* Selected() const { return selectedRows.empty() ? nullptr : selectedRows.back(); }
  void SetSelected(tRow* row);
  int ItemFocused() const { return fItemFocused; }
  void SetItemFocused(int index);
  void clearSelected();
  void updateSelection();
  // Selects `rows` (live rows, the most recent last) at their current positions, and only them.
  void reapplySelection(const std::vector<tRow*>& rows);
  void applyCheckToSelected();
  void MakeVisibleRow(int index, bool partialOk);
  int fItemFocused = 0;

  // Geometry, from the control.
  TLVHitTestInfo point2Cell(int x, int y) const;
  TRect cellRect(int row, int column) const;
  TRect headColumnRect(int column) const;
  int TopItem() const;
  int GetItemAt(int x, int y) const;

  // Notifications from the control.
  void ItemData(TItemDataRequest& request) const;
  void ItemChanged(int item, unsigned oldState, unsigned newState, unsigned changed);
  bool RangeStateChanged(int from, int to, unsigned oldState, unsigned newState);
  void ItemInserted(int item);
  bool ItemDeleted(int item);
  bool AllItemsDeleted();
  void ColumnClick(int column);

  // Properties of this part.
  bool AutoWidthColumns() const { return fAutoWidthColumns; }
  void SetAutoWidthColumns(bool v);
  bool Checkboxes() const { return fCheckboxes; }
  void SetCheckboxes(bool v);
  void AutoWidthColumnsDo(bool ignoreColumnsUpdating, int freeWidth);
  bool AllowUserSort = true;
  TViewStyle ViewStyle = vsReport;
  bool loading = false;    // being read from its form
  bool designing = false;  // in a form designer
  int ClientWidth = 0;
  int ClientHeight = 0;
  int cxVSCROLL = 17;
  // The check box glyph's size, from the drawing state of the window (themes and DPI).
  TSize checkboxSize{16, 16};

  // Appearance (appearance.cpp): what the painting reads. The setters store; unless loading
  // they tell the control what to redo, and the control repaints.
  bool Zebra() const { return fZebra; }
  void SetZebra(bool v);
  TColor ZebraColor() const { return fZebraColor; }  // clDefault: shaded from the background
  void SetZebraColor(TColor v);
  std::uint8_t ZebraDeltaColor() const { return fZebraDeltaColor; }
  void SetZebraDeltaColor(std::uint8_t v);
  TColor Color() const { return fColor; }  // the background
  void SetColor(TColor v);
  TColor HeaderColor() const { return FHeaderColor; }  // clDefault: the platform's header
  void SetHeaderColor(TColor v);
  // The list's font. Whoever changes its fields in place calls its OnChange, as LoadFont does.
  TFontData& Font() { return fFont; }
  const TFontData& Font() const { return fFont; }
  void SetFont(const TFontData& v);
  bool HeaderFontEnable() const { return fHeaderFontEnable; }
  void SetHeaderFontEnable(bool v);
  // The header's font in use: the list's Font while HeaderFontEnable is clear, else
  // HeaderFontEnabled.
  const TFontData& HeaderFont() const { return *FHeaderFont; }
  void SetHeaderFont(const TFontData& v);
  bool CustomDrawAllow() const { return fCustomDrawAllow; }
  void SetCustomDrawAllow(bool v) { fCustomDrawAllow = v; }
  TStyleElements StyleElements() const { return fStyleElements; }
  void SetStyleElements(TStyleElements v);
  // The header's own font, used while HeaderFontEnable is set.
  TFontData HeaderFontEnabled = defaultFont([this](TFontData&) { updateHeaderFont(); });
  void updateHeaderFont();

  // Events; each is called only when set.
  std::function<void(TListViewZarn&, tRow*, TItemChange)> OnChange;
  std::function<void(TListViewZarn&, tRow*)> OnItemChecked;
  // The item's index and row (-1 and nullptr when the change concerns every item).
  std::function<void(TListViewZarn&, int, tRow*, bool)> OnSelectItem;
  std::function<void(TListViewZarn&, TListColumnZarn*)> OnColumnClick;

  // Work done by parts of the component built elsewhere: the automatic width pass and the
  // saving of the column settings. Called only when set.
  struct Hooks {
    std::function<void(bool ignoreColumnsUpdating, int freeWidth)> autoWidthColumnsDo;
    std::function<void()> saveColumns;
  } hooks;
  void saveColumns();

 private:
  void mirrorSelection(int item, bool selected);
  void destroyRows();

  TListControl* control_ = nullptr;
  const TLocale* locale_;
  bool fAutoWidthColumns = true;
  bool fCheckboxes = false;

  // Appearance.
  static TFontData defaultFont(std::function<void(TFontData&)> onChange);
  void fontChanged();
  bool fZebra = false;
  TColor fZebraColor = clDefault;
  std::uint8_t fZebraDeltaColor = 35;
  TColor fColor = clWindow;
  TColor FHeaderColor = clDefault;
  bool fHeaderFontEnable = false;
  bool fCustomDrawAllow = false;
  TStyleElements fStyleElements = kAllStyleElements;
  TFontData fFont = defaultFont([this](TFontData&) { fontChanged(); });
  TFontData* FHeaderFont = &fFont;
};
