// The list view's window: the platform's list-view control in report view and owner-data mode,
// behind the list control seam. It answers the control's item requests from the list view's
// rows, feeds the selection mirror from the control's notifications (reflected to it by its
// parent), keeps the client size, merges bursts of resizes into one automatic width pass, and
// routes drawing to the paint hooks when there are any.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "listview/control/click_info.h"
#include "listview/control/list_control.h"
#include "listview/painting/paint_hooks_win.h"
#include "listview/window/cell_editor_win.h"
#include "support/hint_window_win.h"
#include "ui/gdi_win.h"
#include "ui/notify_reflection_win.h"
#include "ui/subclass_win.h"
#include "ui/timer_win.h"
#include "ui/user_handles_win.h"

class TListViewZarn;
class TPopupMenuZarn;
class TAutoScrollTimer;

// Posted to the list after its client width changed; when it arrives, one automatic width pass
// runs for all the resizes before it.
constexpr UINT WM_ZARN_AUTOWIDTH = WM_USER + 2;
// Posted to the list when the header gave column wParam a width outside its limits; the
// column gets the nearest width within them.
constexpr UINT WM_ZARN_COLUMNLIMITS = WM_USER + 3;
// Sent to the list with the new DoubleBufferedStyle in wParam; the style hook answers it.
constexpr UINT WM_ZARN_DOUBLEBUFFEREDSTYLE = WM_USER + 1;

class TListViewWindow final : public TListControl {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    HWND owner = nullptr;  // the form that holds the list, when it is not the parent
    RECT bounds{0, 0, 0, 0};
    int id = 0;
    bool visible = true;
  };

  explicit TListViewWindow(TListViewZarn& lv) : lv_(lv) {}
  ~TListViewWindow() override { destroy(); }
  TListViewWindow(const TListViewWindow&) = delete;
  TListViewWindow& operator=(const TListViewWindow&) = delete;

  // Creates the control, connects it to the list view and reads the system metrics for its
  // DPI. The list view's own creation steps (batches, defaults) are its owner's.
  bool create(const CreateArgs& args);
  // After each creation, once the list view's columns are set up: the paint hooks read their
  // drawing data for this window, and the fonts and check box images are given to the control.
  void initStyleData();
  // Releases the drawing data and destroys the control; the list view keeps its rows.
  void destroy();

  HWND hwnd() const { return window_.get(); }
  HWND header() const { return header_; }
  int dpi() const { return dpi_; }

  // Not owned; null: the control paints itself. Takes effect at once on a live window.
  void SetPaintHooks(TListPaintHooks* hooks);
  TListPaintHooks* paintHooks() const { return paint_; }

  // Runs when the window is asked to re-create itself (CM_RECREATEWND posted to it); the
  // owner destroys the window and makes a new one.
  std::function<void()> OnRecreate;

  // ---- Interaction (listview_mouse_win.cpp, listview_header_notify_win.cpp)

  // The menu a press and hold, or a right click on the header, opens; not owned, may be null.
  TPopupMenuZarn* PopupMenu = nullptr;
  // Runs just before PopupMenu opens (the list builds its items there).
  std::function<void()> BeforePopup;
  // Runs after every move or resize of the window, with the new position.
  std::function<void(TListViewZarn&, WINDOWPOS&)> OnWindowPosChanged;
  // The press-and-hold timer a right press starts (with ChangeSettings) and a release stops.
  ui::Timer popupTimer;
  // The hint centred on the list (search text, automatic width toggles); made when first shown.
  THintWindowZarn& HintWindow();
  // Opens PopupMenu at the cursor.
  void showPopup();
  // The hint of the cell the mouse rests on (listview_cell_hint_win.cpp); null until first
  // shown.
  THintWindowZarn* cellHintWindow() const { return cellHint_.get(); }
  // The hint goes, and the mouse has to rest again for the next.
  void hideCellHint();
  // The cell editor's controls; null while there is no window.
  TCellEditorWin* cellEditor() const { return cellEditor_.get(); }

  // A header notification as if the header had sent it, with the width `width` for item
  // `column`, delivered to the list's own header-notification handling; its answer.
  LRESULT sendHDNTrack(int code, int column, int width);
  // The click record's input from a mouse message or a reflected item-click notification.
  static TClickMessage ClickMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The modifier keys and mouse buttons held now.
  static TShiftState keyShiftState();

  // ---- Drag and drop (drag_drop_win.cpp)

  // The image shown under the cursor during the current drag; null when it has none.
  HIMAGELIST DragImages() const { return dragImages_.get(); }
  // The auto-scroll timer of the current row drag; it frees itself after the drag, so it is
  // only for looking at while the drag goes on. Null without one.
  const TAutoScrollTimer* AutoScrollTimer() const { return autoScroll_; }

  // TListControl
  bool HandleAllocated() const override { return static_cast<bool>(window_); }
  bool Visible() const override;
  void SetRedraw(bool on) override;
  void InvalidateAndUpdate() override;
  void Repaint() override;
  void RedrawHeader() override;
  void SetExtendedStyle(unsigned mask, unsigned style) override;
  void ShowHeader(bool visible) override;
  void UseCheckboxImages(bool on) override;
  void* HeaderWindow() const override { return header_; }
  TPoint ScrollPosition() const override;
  void SetItemCount(int count, unsigned flags) override;
  void RedrawItems(int first, int last) override;
  bool SetItemState(int index, unsigned state, unsigned mask) override;
  bool SetItemGroup(int index, int group) override;
  bool ItemRect(int index, int code, TRect& rect) const override;
  bool SubItemRect(int index, int subItem, int code, TRect& rect) const override;
  bool ItemPosition(int index, TPoint& p) const override;
  bool SetItemPosition(int index, TPoint p) override;
  int SubItemHitTest(TLVHitTestInfo& info) const override;
  int HitTest(TLVHitTestInfo& info) const override;
  int TopIndex() const override;
  int CountPerPage() const override;
  bool EnsureVisible(int index, bool partialOk) override;
  int HeaderHitTest(TLVHitTestInfo& info) const override;
  bool HeaderItemRect(int index, TRect& rect) const override;
  void UpdateColumn(int index, const TColumnHeaderInfo& column) override;
  void RebuildColumns(const std::vector<TColumnHeaderInfo>& columns) override;
  bool DeleteColumn(int index) override;
  int ColumnWidth(int index) const override;
  int TextWidth(const std::wstring& text, bool header) const override;
  TImageListInfo SmallImages() const override;
  TImageListInfo StateImages() const override;
  void AppearanceChanged(TAppearanceChange change) override;

 private:
  LRESULT listMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT headerMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The list's mouse buttons and the header's, before the control's own handling.
  LRESULT mouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void headerMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  // What a message of the list means for the cell hint: a move to another cell starts the wait,
  // the wait's end shows the hint, leaving, pressing, typing, scrolling and resizing hide it.
  void cellHintMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void showCellHint(POINT at);
  void leftPress(UINT msg, WPARAM wParam, LPARAM lParam);
  // The one OnMouseUp of a left press, from its release or from the control's click report.
  void leftMouseUp(const TClickMessage& message);
  void rightMouseUp(const TClickMessage& message);
  void popupTimerFired();
  // A message of the list while the left button is held or a drag goes on; true when the
  // drag answered it (in `result`) and nothing else may see it.
  bool dragMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The control detected a drag of its own (LVN_BEGINDRAG).
  void controlBeganDrag();
  bool startDrag(POINT pos);
  void dragMoved(POINT pos);
  // The drag ends: dropped with the button released at `pos`, or (not dropped) cancelled.
  void endDrag(bool dropped, POINT pos);
  HIMAGELIST GetDragImages();
  // The window goes during a drag: it ends as if cancelled, with nothing dropped.
  void abandonDrag();
  // A header item's drag: its start and drop (HDN_BEGINDRAG, HDN_ENDDRAG), the header's own
  // messages around it, and its cancellation by Escape or a lost capture.
  void headerDragBegan(int item);
  void headerItemDropped(int item, int order);
  void headerDragBefore(UINT msg, LPARAM lParam);
  void headerDragAfter(UINT msg);
  void cancelHeaderDrag();
  bool overList(POINT pos) const;
  // A WM_NOTIFY of the header; `handled` false passes it on to the control.
  LRESULT headerNotification(WPARAM wParam, LPARAM lParam, bool& handled);
  bool clickLeftOfCheckboxes() const;
  // A header item was dropped at `position`: the column moves there (drag and drop's part).
  void columnDropped(int item, int position);
  // A divider track the header ended without telling (Escape, lost capture) is closed with
  // the width the header shows.
  void closeOpenTrack();
  // A track or a divider drag ended with column `item` at `width`: the control shows it, and
  // the width pass and the saving of the columns follow as after any resize.
  void settleColumnWidth(int item, int width);
  void keepColumnLimits(int item);
  // A notification of the control, reflected by the parent (CN_NOTIFY).
  LRESULT notification(WPARAM wParam, LPARAM lParam);
  void itemData(NMLVDISPINFOW& info) const;
  void itemDataAnsi(NMLVDISPINFOA& info) const;
  void clientSizeChanged(int width, int height, bool mergeWidthPass);
  void mergedAutoWidth();
  void readMetrics();
  void applyFonts();
  void makeCheckboxImages();
  // The window is going: no notification may reach the rows any more.
  void windowGoing();
  HFONT listFont() const;
  HFONT headerFont() const;

  TListViewZarn& lv_;
  ui::UniqueWindow window_;
  HWND header_ = nullptr;  // owned by the control
  ui::Subclass listSubclass_;
  // The brush the cell editor's text box is painted with while a look's colours apply.
  HBRUSH editorColours(HDC dc);
  ui::UniqueBrush editorBrush_;
  COLORREF editorBrushColour_ = 0;
  ui::Subclass headerSubclass_;
  ui::NotifyReflection reflection_;
  ui::UniqueFont defaultFont_;  // the list's font while there are no paint hooks
  ui::UniqueImageList checkboxImages_;
  TListPaintHooks* paint_ = nullptr;  // not owned
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  bool going_ = false;
  ui::MemoryDc measureDc_{nullptr};  // screen-compatible, for measuring texts
  std::unique_ptr<THintWindowZarn> hint_;
  std::unique_ptr<THintWindowZarn> cellHint_;
  // The cell the mouse moved onto and rests on or waits over ({-1, -1}: none; a hidden hint
  // clears it, so the next move waits again), and the cell whose hint shows.
  POINT hoverCell_{-1, -1};
  POINT hintCell_{-1, -1};
  bool rightPressed_ = false;  // a right press the list has not seen end yet
  // Drag and drop: the left press a drag may start from, and the state of the drag.
  bool leftPressed_ = false;
  POINT pressPoint_{};
  bool dragEnding_ = false;  // the drag gives up the capture itself
  ui::UniqueImageList dragImages_;
  bool dragImageShown_ = false;
  TAutoScrollTimer* autoScroll_ = nullptr;  // not owned: it frees itself
  unsigned dragSerial_ = 0;                 // counts the drags, for the auto-scroll timers
  bool headerDragging_ = false;             // between HDN_BEGINDRAG and the drag's end
  bool headerDragCancelled_ = false;        // its drop notification moves nothing
  bool headerReleasing_ = false;  // the header handles a release (and lets the capture go)
  bool headerReleaseOutside_ = false;
  std::unique_ptr<TCellEditorWin> cellEditor_;
};
