// The list view component on screen for the painting tests: a TListViewZarnWin, painted by a
// TListPainter the test can reach, in a host window that every test shares, with the helpers
// to fill it and to look at it.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "listview/painting/paint_win.h"
#include "listview/window/listview_component_win.h"
#include "tests/e2e/screen_capture_win.h"

struct ListWindowOptions {
  bool themed = true;  // false: the window's theme is switched off, so it paints plain
  int left = 10;       // in the host window
  int width = 420;
  int height = 260;
  const TStylePalette* palette = nullptr;
};

class ListWindow {
 public:
  explicit ListWindow(const ListWindowOptions& options = {});
  ~ListWindow();
  ListWindow(const ListWindow&) = delete;
  ListWindow& operator=(const ListWindow&) = delete;

  // Columns of these captions and widths, then rows of these texts in one batch.
  void columns(const std::vector<std::pair<std::wstring, int>>& captionsAndWidths);
  void rows(const std::vector<std::vector<std::wstring>>& texts);
  // The type of a shown column and of its default record, as a designed column has it before
  // the first value is written.
  void dataType(int column, tDataType type);
  // Paints whatever is owed, list and header, now.
  void paint();
  e2e::Capture capture();
  // Where things are, in the list's client coordinates.
  RECT rowRect(int row) const;
  RECT cellRect(int row, int column) const;
  RECT headerItemRect(int column) const;  // in the header's coordinates
  // The header as it looks now.
  e2e::Capture headerCapture();
  // The window goes and comes back, as when a style change re-creates it.
  void recreate();

  TListViewZarnWin lv;
  TListPainter& painter;
  HWND list = nullptr;
  HWND header = nullptr;

 private:
  void created();

  ListWindowOptions options_;
};

// A capture cut to a rectangle.
e2e::Capture Crop(const e2e::Capture& from, const RECT& area);
// Pixels of `colour` in `area`, as a share of the area.
double Share(const e2e::Capture& picture, COLORREF colour, const RECT& area);
