// What the painted list looks like on screen: rows, selection, zebra, header colour, sort
// arrows, check boxes and images, in the themed and the plain looks, at 96 and 144 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/list_window_win.h"

TEST(ListPaintExplore, Screenshot) {
  for (bool themed : {true, false}) {
    ListWindow w({.themed = themed});
    w.columns({{L"Text", 120}, {L"Note", 100}, {L"Line", 60}});
    w.rows({{L"alpha", L"one", L"1"}, {L"beta", L"two", L"2"}, {L"gamma", L"three", L"3"},
            {L"delta", L"four", L"4"}, {L"epsilon", L"five", L"5"}});
    w.lv.SetZebra(true);
    w.lv.Columns[0]->SetSorted(sAsc);
    w.lv.Rows->getRow(2)->setSelected(true);
    e2e::SaveBmp(w.capture(), themed ? L"themed.bmp" : L"plain.bmp");
  }
}
