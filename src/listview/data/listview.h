// TListViewZarn, the list view component: the part that needs no window. It keeps the rows and
// columns itself and reaches its platform control only through TListControl, whose
// notifications come back through the methods under "Notifications from the control".
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "listview/control/click_info.h"
#include "listview/control/list_control.h"
#include "listview/control/list_item.h"
#include "listview/control/types.h"
#include "listview/data/cell_editor.h"
#include "listview/data/columns.h"
#include "listview/data/columns_order.h"
#include "listview/data/persistence.h"
#include "listview/data/rows.h"
#include "listview/styles/appearance.h"
#include "listview/styles/styles.h"
#include "support/mem_ini_file_zarn.h"

class TLocale;
class TMenuItem;
class TPopupMenuCore;
class TListviewZarnSettings;
class TContentWidths;
class TTextWidthCache;

enum TItemChange { ctText = 0, ctImage = 1, ctState = 2 };

struct TListViewDefaults : TSettingsDefaults {
  tcolumns columns;
  bool filled = false;
};

class TListViewZarn {
 public:
  static constexpr int lowestInt = -2147483647 - 1;

  TListViewZarn();
  // Virtual: a form holds its list as this type, whichever window it has.
  virtual ~TListViewZarn();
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

  // Filtering (row_filter.cpp). Rows the filter refuses stay in the list, with their data and
  // their share of the automatic widths (so columns keep their widths while the filter
  // changes), but are not shown: Rows, count() and every index the control and the events use
  // are the shown rows, in their sorted order. A shown row that the filter hides leaves the
  // selection; the other selected rows stay selected.
  // Asked for every row in unsorted order, with the row's index in orignRows: an owner that
  // keeps what it filters by in that order need not read the rows themselves.
  using TRowFilter = std::function<bool(const tRow& row, int index)>;
  // Null shows every row. Applied at once, and again at every data update that re-sorts, and
  // when rows were added in a data update that does not.
  void SetRowFilter(TRowFilter filter);
  // What the filter compares with changed: its answers are taken again now. An open cell
  // editor stores its value first.
  void Refilter();
  bool filtered() const { return static_cast<bool>(rowFilter_); }

  // Selection and focus.
  tRow* Selected() const { return selectedRows.empty() ? nullptr : selectedRows.back(); }
  void SetSelected(tRow* row);
  int ItemFocused() const { return fItemFocused; }
  void SetItemFocused(int index);
  void clearSelected();
  // Ctrl+A: every row shown becomes selected; the focus stays. Nothing in a single-select list.
  void selectAll();
  void updateSelection();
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
  // The DPI of the list's window, read when it is created; 96 until then. The widths the
  // automatic pass adds of its own (the floor, the cell margins) scale with it.
  int Dpi = 96;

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

  // ---- The window's side: metrics read when the window is created (for its DPI), the client
  // area the window procedure keeps, the click record and the geometry built on the control's
  // hit tests, the whole-item fetch, and properties the window takes at creation or forwards.
  int cxHSCROLL = 17;
  int CXBORDER = 1;
  int CYBORDER = 1;
  TRect ClientRect() const { return TRect{0, 0, ClientWidth, ClientHeight}; }
  TLVHitTestInfoEx clickInfo;
  // Fills clickInfo from a mouse message or an item-click notification; with `header` the
  // point is hit-tested on the header and only the flags and `row` (the header item) change.
  void getClickInfo(const TClickMessage& message, bool header);
  TLVHitTestInfo getCursorInfo(std::intptr_t lParam, bool header) const;
  // The client area in the coordinates of the whole list: shifted by the horizontal scroll
  // position in pixels and by the vertical one in items.
  TRect ViewPort() const;
  bool OwnerDataFetch(int index, TListItem& item) const;
  bool DragColumns() const { return fDragColumns; }
  void SetDragColumns(bool v);  // the header lets its items be dragged
  bool MultiSelect = false;     // taken when the window is created
  // The timers of the cell editor and the popup take their interval when they start.
  int EditInterval = 700;
  int PopupInterval = 2000;
  int FindInterval = 2000;

 private:
  TLVHitTestInfo hitTest(TPoint pt, bool header) const;
  bool fDragColumns = true;

 public:
  // ---- end of the window's side

  // ---- Interaction: what the window's mouse, key and header handlers keep and report
  // (listview_mouse_win.cpp, listview_header_notify_win.cpp), and the parts of it that need no
  // window (column_track.cpp, incremental_search.cpp).
  enum TMouseButton { mbLeft, mbRight, mbMiddle };
  // The release of the last left press is still to be reported: set by every left press, cleared
  // by the one OnMouseUp it gets, from whichever comes first of the release reaching the list
  // (Wine) and the control's click notification (Windows, whose control takes the release).
  bool catchLUp = false;
  bool active = false;  // the control has the focus
  bool ChangeSettings = true;
  // The column being dragged by its header item, -1 none.
  int dragColumn = -1;
  std::wstring searchStr;
  std::uint32_t lastKeypressTime = 0;
  // Milliseconds, wrapping at 32 bits; a steady clock when not set.
  std::function<std::uint32_t()> tickCount;

  // A character typed into the list: Space applies the check of the last selected row to the
  // others, then the incremental search.
  void KeyPress(wchar_t key);
  // A key went down in the list: Ctrl+A selects every row, then OnKeyDown hears the key.
  void KeyDown(unsigned key, TShiftState shift);
  // The first row in display order one of whose cells contains `text`, any case; -1 none.
  int findRow(std::wstring_view text) const;
  // The user started dragging the divider of shown column `item`: a column batch opens, which
  // endColumnTrack closes (once, whichever way the track ended).
  void beginColumnTrack(int item);
  // The track of `item` ended with width `width`; returns the width within the column's
  // limits, which the column now has. Without an open track only the limits apply.
  int endColumnTrack(int item, int width);
  bool columnTracking() const { return trackedColumn_ >= 0; }
  int trackedColumn() const { return trackedColumn_; }
  // The divider of shown column `item` was double-clicked.
  void dividerDoubleClick(int item);
  bool beforeColumnDrag(int column);
  // Moves the shown column at `oldPos` to `newPos`; the ones between shift one place towards
  // `oldPos`. The cells, the sort keys and the header follow the settings.
  void moveColumn(int oldPos, int newPos);

  std::function<void(TListViewZarn&, TMouseButton, TShiftState, int, int)> OnMouseDown;
  std::function<void(TListViewZarn&, TMouseButton, TShiftState, int, int)> OnMouseUp;
  // Moves of the mouse over the list, with the buttons and keys held.
  std::function<void(TListViewZarn&, TShiftState, int, int)> OnMouseMove;
  // A click and a double click of the left button on the list, as the control reports them
  // (clickInfo holds the press), and a key pressed while the list has the focus.
  std::function<void(TListViewZarn&)> OnClick;
  std::function<void(TListViewZarn&)> OnDblClick;
  std::function<void(TListViewZarn&, unsigned key, TShiftState)> OnKeyDown;
  std::function<void(TListViewZarn&, int, bool)> OnColumnBeforeResize;
  std::function<void(TListViewZarn&, int)> OnColumnAfterResize;
  std::function<void(TListViewZarn&, int, bool)> OnColumnBeforeDrag;
  std::function<void(TListViewZarn&, int oldpos, int newpos)> OnColumnAfterDrag;
  // A right click on a header item, at a point in the header's coordinates.
  std::function<void(TListViewZarn&, TListColumnZarn*, TPoint)> OnColumnRightClick;
  // Shows a text centred on the list for `hidetime` ms; the window's hint window does.
  std::function<void(const std::wstring&, int hidetime)> showHintInCenter;
  void mouseDown(TMouseButton button) {
    if (OnMouseDown) OnMouseDown(*this, button, clickInfo.buttons, clickInfo.pt.x, clickInfo.pt.y);
  }
  void mouseUp(TMouseButton button) {
    if (OnMouseUp) OnMouseUp(*this, button, clickInfo.buttons, clickInfo.pt.x, clickInfo.pt.y);
  }

 private:
  int trackedColumn_ = -1;

 public:
  // ---- end of interaction

  // ---- Drag and drop (drag_drop.cpp): which gesture a drag from the press in clickInfo is,
  // and what its drop does. The window runs the gesture itself (drag_drop_win.cpp).
  enum tDragType { drColumn, drColumnDivider, drRow };
  bool DragRows = true;
  // The kind of the current drag, or of the last one after it ended.
  tDragType DragType = drRow;
  // For a divider drag: the press's x minus the column's width, so the width is x - resizeDelta.
  int resizeDelta = 0;
  bool sorted() const { return !sortColumns.empty(); }
  bool Dragging() const { return dragging_; }
  // The mouse moved with the left button held from the press in clickInfo to `pos` (client
  // coordinates): starts a drag of the kind the press and the movement make, or refuses one
  // (false). A divider drag opens its column's track, which DoEndDrag closes.
  bool DoStartDrag(TPoint pos);
  // The width the dragged divider's column follows the mouse with.
  int dividerWidth(int x) const { return x - resizeDelta > 0 ? x - resizeDelta : 0; }
  // The mouse moved over the list during the drag; false: the handler refuses a drop here.
  bool DragOver(int x, int y);
  // The drag was dropped on the list at (x, y): rows or a column move.
  void DragDrop(int x, int y);
  // The drag is over, dropped on the list (onTarget) or not (a drop elsewhere, Escape, a lost
  // capture). A divider drag's track is closed whichever way it ended, with the width at the
  // drop on the list, else `shownWidth` (the last width the drag gave the column); returns the
  // width the column keeps, within its limits.
  int DoEndDrag(bool onTarget, int x, int y, int shownWidth);
  // The row the selected rows land after when dropped at (x, y); -1: in front of every row.
  int rowDropTarget(int x, int y) const;
  // The shown column a column dropped at (x, y) moves to; -1: it does not move.
  int columnDropTarget(int x, int y) const;
  // The selected rows, in the order they were selected, move to just after the row at
  // `target` (-1: to the top); the selection follows them.
  void dropRows(int target);
  // How near (in pixels) to a header item's edge a press starts a divider drag.
  static float columnEdgeTolerance(int width);
  // The header item of shown column `column` in the list's client coordinates.
  TRect headColumnRectInList(int column) const;

  std::function<void(TListViewZarn&)> OnStartDrag;
  std::function<void(TListViewZarn&, int x, int y, bool& accept)> OnDragOver;
  std::function<void(TListViewZarn&, tRow*, int oldpos, int newpos)> OnRowAfterDrag;
  std::function<void(TListViewZarn&, bool onTarget, int x, int y)> OnEndDrag;

 private:
  bool dragging_ = false;

 public:
  // ---- end of drag and drop

  // ---- The cell editor (cell_editor.cpp)
  TEditor Editor{*this};
  // Opens the editor on the cell (row -1: the cell of the last click), unless OnBeforeEdit
  // refuses. The column's Edit flag is the caller's business.
  void editCell(int row, int column);
  // Stores an edited value in the cell after the float check and OnEdit; false when refused.
  bool commitEdit(int row, int column, std::wstring value, bool hideEditor);
  // The editor's part of a left press (before and after the control handled it) and of a
  // left release. A release stops a pending edit only when it ends a double click: on Windows
  // the control takes the release of a single click itself, on Wine it reaches the list.
  void editorPress();
  void editorAfterPress();
  void editorAfterRelease(bool afterDoubleClick);
  std::function<void(TListViewZarn&, int row, int column, bool& allowEdit)> OnBeforeEdit;
  std::function<void(TListViewZarn&, int row, int column, std::wstring& value, bool& editEnd,
                     std::wstring& showMessage)>
      OnEdit;
  std::function<void(TListViewZarn&, int row, int column)> OnAfterEdit;
  // ---- end of the cell editor

  // ---- Hints of cut-off cells (cell_hint.cpp): the window shows cellHint beside the cell the
  // mouse rests on (listview_cell_hint_win.cpp).
  // Whether a resting mouse gets hints at all.
  bool CellHints = true;
  // `hint` comes in with the list's own choice (the cell's whole text when it is cut off, else
  // empty) and goes out as the hint to show; empty: none.
  std::function<void(TListViewZarn&, int row, int column, std::wstring& hint)> OnCellHint;
  // Whether the painting cuts the text of the cell (display row, shown column): drawn with an
  // ellipsis for want of room, not drawn at all beside an image that takes the whole cell, or
  // running past a side of the client area. A check box cell has no text to cut, an empty
  // text nothing to lose.
  bool cellCutOff(int row, int column) const;
  // Where the painting puts the cell's text (or check box), in client coordinates: the cell
  // less its margins, the state box and the image. Empty when nothing of it is drawn.
  TRect cellTextRect(int row, int column) const;
  // The hint for the cell under a resting mouse, as OnCellHint leaves it; empty: no hint.
  // None while CellHints is off or the cell editor is open.
  std::wstring cellHint(int row, int column);

 private:
  int cellImage(int row, int column) const;

 public:
  // ---- end of cell hints

  // ---- Styles (list_styles.cpp): the list's own style or the application's, its style file,
  // the styles menu. The window shows the style the list names through styleHooks.apply.
  std::wstring StylesSubDir = L"Styles";
  // Prefix of the styles folder, with its trailing separator; empty: the current directory.
  std::wstring ModulePath;
  std::wstring stylesDir() const { return ModulePath + StylesSubDir; }
  // The list's own style name; empty: it follows the application's style.
  const std::wstring& StyleName() const { return fStyleName; }
  // The file of the list's style inside the styles folder; empty for a registered style.
  const std::wstring& styleFile() const { return fStyleFile; }
  bool GlobalStyle() const { return fGlobalStyle; }
  void SetGlobalStyle(bool v);
  bool GlobalStyleAllow() const { return fGlobalStyleAllow; }
  void SetGlobalStyleAllow(bool v);
  // The registered styles captured in styleDefaults and the valid style files of the styles
  // folder, sorted by name.
  std::vector<tstyle> StyleList() const;
  // Makes a style the list's (with GlobalStyle: the application's). A file that is missing, not
  // valid or named with a folder part gives the system look "Windows".
  void setStyle(const std::wstring& styleName, const std::wstring& styleFile);
  // The list's own style name, or the application's while it has none.
  std::wstring currentStyleName() const;
  // The colours of the style that applies to the list; while that is the system look, the
  // host's look (SetHostPalette), else null.
  const TStylePalette* stylePalette() const;
  // The look the host asks for (its dark mode) while no style of the user's choice applies;
  // null: none. Not owned; the list shows it at once.
  void SetHostPalette(const TStylePalette* palette);
  bool styled() const { return stylePalette() != nullptr; }
  // What the rows are shown in: the style's background while it colours the client area (else
  // Color), and the style's text colour while it colours the text (else the font's). Colours
  // as stored, system colours unresolved.
  TColor shownBackground() const;
  TColor shownTextColor() const;
  // Fills `item` with one radio item per style of StyleList, the current one checked; choosing
  // one (with the left button or the keyboard, as `menu` reports) applies it and saves it.
  void MakeStylesMenu(TMenuItem& item, const TPopupMenuCore* menu = nullptr);
  // The styles menu's choice of styles[position].
  void chooseStyle(int position);
  // The "Style" value of a profile for the current style: name, U+2588, file.
  std::wstring styleProfileValue() const;
  // Whether the current style is the one the list was loaded with (a profile then holds none).
  bool styleIsDefault() const;
  // Applies a profile's "Style" value (name, U+2588, file; a value without the separator is a
  // name alone). An empty value changes nothing.
  void setStyleFromProfile(const std::wstring& value);
  // CM_STYLECHANGED reached the list: the application's style changed.
  void StyleChangedMessage();
  std::vector<tstyle> styles;  // the list the styles menu was built from
  std::vector<std::wstring> ParentsStyle;
  bool blockCMStyleChanged = false;
  struct TStyleDefaults {
    bool filled = false;
    std::wstring ActiveStyle;
    std::wstring styleName;
    std::wstring styleFile;
    std::vector<std::wstring> styles;  // the registered names
  } styleDefaults;
  // Captures styleDefaults once, when the list is loaded.
  void fillStyleDefaults();
  // What the window and the owner do for the styles; each is called only when set.
  struct StyleHooks {
    std::function<void()> apply;   // show the style that applies now
    std::function<void()> notify;  // deliver CM_STYLECHANGED; unset: StyleChangedMessage
    // The chosen style is to be stored in the active profile (styleProfileValue, or no key
    // when styleIsDefault) and the profile saved.
    std::function<void()> saveStyle;
    // The style clients among the list's parent windows, nearest first.
    std::function<std::vector<TStyleClient*>()> parents;
    std::function<const void*()> window;  // the list's window (HWND)
  } styleHooks;
  TStyleManager& StyleManager() const { return styleLink_.manager(); }
  void SetStyleManager(TStyleManager& manager) { styleLink_.SetManager(manager); }
  // Given by the style link: the name set directly or through the property.
  void setStyleName(const std::wstring& name, bool direct);

 private:
  void setParentsStyle(const std::wstring& name, bool direct);
  void restoreParentsStyle(bool direct);
  void applyStyle();
  void markCurrentStyle(TMenuItem& menu) const;
  std::wstring fStyleName;
  std::wstring fStyleFile;
  // The colours read from fStyleFile when the list took it: a file may share its name with a
  // registered style, or have changed since a style of its name was registered.
  std::shared_ptr<const TStylePalette> filePalette_;
  const TStylePalette* hostPalette_ = nullptr;  // not owned
  bool fGlobalStyle = false;
  bool fGlobalStyleAllow = true;

 public:
  // ---- end of styles

  // Events; each is called only when set.
  std::function<void(TListViewZarn&, tRow*, TItemChange)> OnChange;
  std::function<void(TListViewZarn&, tRow*)> OnItemChecked;
  // The item's index and row (-1 and nullptr when the change concerns every item).
  std::function<void(TListViewZarn&, int, tRow*, bool)> OnSelectItem;
  std::function<void(TListViewZarn&, TListColumnZarn*)> OnColumnClick;

  // Work done by parts of the component built elsewhere; each is called only when set.
  struct Hooks {
    // After the columns were saved to the profile (whether or not the file had to change).
    std::function<void()> saveColumns;
    // Fills the "Styles" submenu of the popup menu, which is left out while it is not set (the
    // list's window sets it to MakeStylesMenu).
    std::function<void(TMenuItem& item)> MakeStylesMenu;
    // The settings dialog, shown without blocking; the "Settings" item is left out until set.
    std::function<void()> showSettings;
  } hooks;

  // ---- Persistence (persistence.cpp): the design values become the defaults, and what the
  // user changed of the columns and the look is kept in the active profile, only where it
  // differs from them.

  // The one call that gives the list its profiles, before Loaded: `name` is the list's
  // component name and `owners` its owners' names, outermost first, which name its profile
  // directory below `profilePath` ("Profiles\panel\lv\") and its first profile ("lv").
  // Without it nothing is loaded or saved.
  void UseProfiles(TProfilePlatform& platform, const std::wstring& name,
                   const std::vector<std::wstring>& owners = {},
                   const std::wstring& profilePath = L"Profiles");
  std::unique_ptr<tProfile> profile;  // from UseProfiles on
  const std::wstring& ComponentName() const { return componentName_; }
  const std::wstring& ProfilePath() const { return fProfilePath; }
  void SetProfilePath(const std::wstring& value);
  std::function<void(TListViewZarn&)> OnLoadSettings;
  // The list's settings dialog: Read after it filled its controls from the list (the owner
  // may change or disable controls), Write before it reads them to apply them (the owner may
  // change their values first).
  using TSettingsEvent = std::function<void(TListviewZarnSettings& ListviewZarnSettings)>;
  TSettingsEvent OnSettingsEditorRead;
  TSettingsEvent OnSettingsEditorWrite;
  // The list was built: its look is taken as the defaults and the profile's settings are
  // applied (its columns wait for the window).
  void Loaded();
  // The window exists for the first time: the columns are taken as the defaults and the
  // profile's columns are applied.
  void HandleCreated();
  void fillDefaults();
  void saveSettings();
  void saveColumns();
  void loadSettings();
  void loadProfileSettings();
  tcolumns loadColumns();
  static void fixOrder(tcolumns& cols);
  void applyColumns(const tcolumns& cols);
  void restoreDefaults(bool save);
  // The colours, style and font colours the profile owns. While the owner shows colours of its
  // own in their place (the editor's, say), the list keeps these aside: saving writes them, not
  // what is shown, and a profile loaded meanwhile replaces them.
  struct TOwnLook {
    TColor Color = clWindow;
    TColor HeaderColor = clDefault;
    int fontColor = 0;
    int headerFontColor = 0;  // of HeaderFontEnabled
    std::wstring styleName;
    std::wstring styleFile;
  };
  // lent: what the list shows now is kept aside as its own look (once: lending again keeps
  // what was kept). Not lent: saving writes what is shown again.
  void LendLook(bool lent);
  bool lookLent() const { return lookLent_; }
  const TOwnLook& ownLook() const { return ownLook_; }
  TOwnLook shownLook() const;
  // profile.save, with a failure told to the user; false when nothing could be written.
  bool saveProfile();
  bool needSaveColumns = false;

  // The header and the grid lines, which the control shows.
  bool ShowColumnHeaders() const { return fShowColumnHeaders; }
  void SetShowColumnHeaders(bool v);
  bool GridLines() const { return fGridLines; }
  void SetGridLines(bool v);
  // The style (name and file) and the global style are the style engine's (list_styles.cpp).

 private:
  void profileChanged();
  void readSettingsSection();
  std::wstring componentName_;
  TProfilePlatform* profilePlatform_ = nullptr;  // not owned
  std::vector<std::unique_ptr<TProfileComponent>> profileOwners_;
  bool writeFailureTold_ = false;
  std::wstring fProfilePath = L"Profiles";
  bool fShowColumnHeaders = true;
  bool fGridLines = false;
  bool lookLent_ = false;
  TOwnLook ownLook_;

 public:
  // ---- end of persistence

  // ---- Automatic widths (auto_width.cpp) and the selection that follows moving rows
  // (selection.cpp)

  // The free width the last width pass was given.
  int lastClientAutoWidth = 0;
  // The fitted width of the shown column at `index` for a fitted or scaled `mode`: its content
  // and/or its header measured, plus the cell margins, within the column's limits.
  int measureColumnWidth(int index, tAutoWidth mode);
  // What the control measures changed: the list's or the header's font, the DPI, or a new
  // window. The text widths kept for the width pass are dropped; call it before the width
  // pass that follows the change.
  void FontsChanged();
  // The memory the kept text widths take, in bytes.
  std::size_t TextWidthCacheBytes() const;

  // The control was made anew and holds no selected or focused item: it is given the
  // mirror's selection and focus.
  void controlRecreated();

  // Called by tRows: a row entered the unsorted list, or is about to be destroyed; and by a
  // cell of a listed row, before its text becomes `newText`.
  void RowEntered(tRow* row);
  void RowLeaving(tRow* row);
  void CellTextChanging(const tRow::tcolumn& cell, std::string_view newText);

 private:
  struct WidthJob;
  void measureContent(std::vector<WidthJob>& jobs);
  int fittedWidth(int index, tAutoWidth mode, int content, const TImageListInfo& small) const;
  bool mirrorSelection(int item, bool selected);  // true when the mirror changed
  void selectionDropped(tRow* row, int item);
  // Brings the control's selected and focused items onto the positions of the selected and
  // the focused rows, asking only for the items that differ.
  void syncSelection();
  void showRowsAddedWhileSorted();
  // Rows becomes the rows the filter passes, in the sort order; collapse: a changed order keeps
  // only the last selected row selected, as re-sorting does.
  void showRows(bool collapse);
  TRowFilter rowFilter_;

  int textWidth(std::string_view utf8);
  // True, and every kept width dropped, when the control is not the one they came from.
  bool widthSourceChanged();
  void countRow(const tRow& row, bool add);

  std::unique_ptr<TTextWidthCache> widthCache_;
  std::unique_ptr<TContentWidths> contentWidths_;
  const TListControl* widthCacheControl_ = nullptr;  // not owned; what the widths came from
  tRow* focusedRow_ = nullptr;   // the row whose item the control focuses; not owned
  std::vector<int> staleItems_;  // items the control still selects for rows no longer selected
  std::vector<tRow*> rowsAddedWhileSorted_;
  int controlCount_ = 0;      // the item count the control was last given
  int selectionSyncing_ = 0;  // the control reports the list's own position requests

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

  // Last: registered with the style manager once the rest exists, and gone before it.
  TListStyleLink styleLink_{*this};
};
