// A list view on screen for the painting tests: a plain SysListView32 in owner-data report mode
// whose parent answers its data requests from a TListViewZarn and hands its custom draw and its
// header's messages to a TListPainter, with a small TListControl over the window for the
// geometry. Everything a test needs to see what the user sees, and nothing of the real window.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "listview/listview.h"
#include "listview/paint_win.h"
#include "tests/e2e/screen_capture_win.h"

struct ListWindowOptions {
  int dpi = 96;
  bool themed = true;  // false: the window's theme is switched off, so it paints plain
  int left = 10;       // in the host window, which every list window shares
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
  int headerHeight() const;
  // The header as it looks now, cut out of a capture of the list.
  e2e::Capture headerCapture();
  // The window goes and comes back, as when a style change re-creates it.
  void recreate();
  // A notification of the list to its parent.
  LRESULT notify(const NMHDR& hdr);

  TListViewZarn lv;
  TListPainter painter{lv};
  HWND list = nullptr;
  HWND header = nullptr;

 private:
  void create();
  void destroy();
  static LRESULT CALLBACK HeaderProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR) noexcept;

  ListWindowOptions options_;
  HWND host_ = nullptr;  // not owned: one host window serves every test
  std::unique_ptr<TListControl> control_;
};

// A capture cut to a rectangle.
e2e::Capture Crop(const e2e::Capture& from, const RECT& area);
// Pixels of `colour` in `area`, as a share of the area.
double Share(const e2e::Capture& picture, COLORREF colour, const RECT& area);
