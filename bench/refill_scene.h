// The scene of the width benchmarks: the panel's five columns, three of them fitted to their
// content, and 100,000 bookmarks in 100 files (notes on every tenth row, a line number each),
// measured by `Control`, a list control that measures texts.
#pragma once

#include <algorithm>
#include <string>

#include "listview/data/listview.h"

// The width pass as it measures without kept widths: every displayed cell of every content
// column, one column after another.
template <class Control>
int measureEveryContentCell(const TListViewZarn& lv, Control& control) {
  int total = 0;
  for (int p = 0; p < lv.Columns.Count(); ++p) {
    if (!isContentMode(lv.Columns[p]->AutoWidth())) continue;
    const int cell = lv.column2default(p);
    int w = 0;
    for (const tRow* row : lv.Rows->fRows)
      w = std::max(w, control.TextWidth(row->getColumn(cell).txt(), false));
    total += w;
  }
  return total;
}

template <typename Control>
struct TRefillScene {
  TListViewZarn lv;
  Control control{lv};
  int generation = 0;

  TRefillScene() {
    const struct {
      const wchar_t* caption;
      tAutoWidth mode;
    } columns[] = {{L"Text", aScale},
                   {L"Note", aContentHeader},
                   {L"Line", aContentHeader},
                   {L"Filename", aContentHeader},
                   {L"Fullfilename", aScale}};
    for (const auto& c : columns) {
      TListColumnZarn* column = lv.Columns.Add();
      column->SetCaption(c.caption);
      column->SetWidth(100);
      column->SetAutoWidth(c.mode);
    }
    lv.fillDefaultColumns();
    lv.ClientWidth = 1200;
    // The benchmarks run the pass themselves, not the data update's.
    lv.SetAutoWidthColumns(false);
    fill(-1);
  }

  // A refill; the line text of row `changed` is one never seen before.
  void fill(int changed) {
    ++generation;
    lv.beginDataUpdate();
    lv.clear();
    for (int i = 0; i < 100000; ++i) {
      const std::wstring n = std::to_wstring(i);
      const std::wstring file = L"file" + std::to_wstring(i / 1000) + L".cpp";
      const std::wstring line = i == changed ? L"x" + std::to_wstring(generation) : n;
      lv.add({L"if (x) " + n.substr(0, 3), i % 10 == 0 ? L"todo " + n : L"", line, file,
              L"src\\" + file});
    }
    lv.endDataUpdate(-1, -1, true);
  }

  int measureAllCells() { return measureEveryContentCell(lv, control); }
};
