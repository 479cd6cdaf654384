// The scene of the list window tests: a top-level window holding a TListViewZarnWin with named
// columns, real windows shown under Wine, and the helpers to fill and drive it.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listview/window/listview_component_win.h"

namespace listwin {

// Handles everything waiting in the thread's queue.
void Pump();

// A plain top-level window with a wide-character class, the parent of the list.
class ParentWindow {
 public:
  ParentWindow(int width, int height);
  ~ParentWindow();
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;
  HWND hwnd() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// The text the control gives anyone who asks for item `item`, shown position `position`.
std::wstring ItemText(HWND list, int item, int position);
std::wstring HeaderText(HWND header, int index);
// Moves the shown column at `from` to `to` the way a header drop does.
void MoveColumn(TListViewZarn& lv, int from, int to);

class ListWindowTest : public ::testing::Test {
 protected:
  // A list of these columns, each `width` wide, filling the parent's client area.
  void MakeList(const std::vector<std::wstring>& captions, int width = 100, bool autoWidth = false);
  // Rows of texts "r<row>c<cell>" with one cell per column, added in one batch.
  void AddRows(int count, int cells);
  HWND list() const { return lv.Handle(); }

  ParentWindow parent{640, 360};
  TListViewZarnWin lv;
};

}  // namespace listwin
