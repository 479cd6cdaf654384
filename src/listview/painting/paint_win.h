// The painting of TListViewZarn's window: its rows through the control's custom draw, and the
// whole of its column header. The window hands it the moments and messages that drawing needs
// (TListPaintHooks); the drawing state it keeps is in draw_state_win.h.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <vector>

#include "listview/data/listview.h"
#include "listview/painting/draw_state_win.h"
#include "listview/painting/paint_hooks_win.h"

class TListPainter final : public TListPaintHooks {
 public:
  explicit TListPainter(TListViewZarn& lv) : lv_(lv) {}

  void initStyleData(HWND list, HWND header, int dpi) override;
  void releaseStyleData() override;
  LRESULT customDraw(NMLVCUSTOMDRAW& draw, LRESULT result) override;
  bool headerMessage(HWND header, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void appearanceChanged(TAppearanceChange change) override;
  HFONT listFont() const override { return state_.listFont.get(); }
  HFONT headerFont() const override { return state_.headerFont.get(); }

  // The colours of a visual style that applies to the list (null: none). Read by the next
  // initStyleData, as a style change re-creates the window.
  void SetStylePalette(const TStylePalette* palette) { palette_ = palette; }
  const TDrawState& state() const { return state_; }

  // The paint routines; the row is a display index.
  // True when it painted the plain selection brush.
  bool drawRowBack(int aRow, HDC dc, const RECT& r, UINT itemState);
  void drawRow(int aRow, HDC dc, const RECT& r, UINT itemState, COLORREF textColor);
  void drawCell(int aRow, int aColumn, HDC dc, COLORREF textColor);
  void headerDraw(HDC dc, const RECT& rc);
  // A cell's rectangle as the control's sub-item rectangle has it: the row's bounds cut to
  // the column's header item.
  TRect cellRect(int aRow, int aColumn);

 private:
  void updateBackground();
  void updateZebraBrush();
  void updateHeaderBrushes();
  void updateListFont();
  void updateHeaderFont();

  void paintHeader(HWND header);
  void fillHeaderBackground(HDC dc, const RECT& rc);
  void setHotColumn(int column);
  void redrawHeader();
  HIMAGELIST smallImages() const;
  bool isRow(int item) const { return item >= 0 && item < lv_.count(); }
  // What a paint of the rows reads once instead of once per cell: where the columns are (the
  // header's items) and the image lists. Read again at the start of every paint.
  struct PaintCycle {
    bool read = false;
    std::vector<RECT> columns;  // right < 0: the header has no such item
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST stateImages = nullptr;
  };
  const PaintCycle& paintCycle();
  RECT rowBounds(int aRow) const;
  TRect cellIn(const RECT& bounds, int aRow, int aColumn);
  void drawCellIn(const RECT& bounds, int aRow, int aColumn, HDC dc, COLORREF textColor);

  TListViewZarn& lv_;
  HWND list_ = nullptr;                     // not owned
  HWND header_ = nullptr;                   // not owned
  const TStylePalette* palette_ = nullptr;  // not owned
  TDrawState state_;
  PaintCycle cycle_;
};
