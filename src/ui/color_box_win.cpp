// The colour box's entries, its painting and its custom colour.
#include "ui/color_box_win.h"

// after windows.h
#include <commdlg.h>

#include "ui/color_list.h"
#include "ui/gdi_win.h"

namespace ui {

namespace {

// What a swatch shows for a colour value: a plain colour as it is, a system colour (negative)
// by its index, the default entry as the window colour.
COLORREF SwatchColor(int value) {
  // A system colour keeps its index in the low byte: 0xFF000005, negative as an int, gives 5,
  // which is COLOR_WINDOW.
  if (value < 0) return GetSysColor(value & 0xFF);
  // Both special values are positive, so they are caught before the mask below, which would turn
  // kColorNone into white and kColorDefault into black.
  if (value == kColorDefault || value == kColorNone) return GetSysColor(COLOR_WINDOW);
  return static_cast<COLORREF>(value) & 0xFFFFFF;
}

}  // namespace

void ColorBox::attach(HWND dialog, WORD id, int itemHeight) {
  DropDownList::attach(dialog, id);
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, itemHeight);
  // Index -1 addresses the closed box's own field, which has a height separate from that of the
  // list's items.
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
  // The custom entry has to be added first: setSelected() and command() know it as index 0.
  add(kCustomColorName, 0);
  for (const NamedColor& c : kColorBoxColors)
    add(c.name, c.value);
  // 1 skips the custom entry and 2 is Black's place in kColorBoxColors, so index 3.
  select(1 + 2);  // black, until a colour is set
  previous_ = selectedIndex();
}

int ColorBox::selected() const {
  const int index = selectedIndex();
  return index >= 0 ? static_cast<int>(itemValue(index)) : 0;
}

void ColorBox::setSelected(int color) {
  int index = -1;
  // The search starts after the custom entry, so a named colour gets its own entry even if entry 0
  // holds the same value. An unlisted one such as 0x123456 overwrites entry 0.
  for (int i = 1; i < count() && index < 0; ++i) {
    if (static_cast<int>(itemValue(i)) == color) index = i;
  }
  if (index < 0) {
    setItemValue(0, color);
    index = 0;
  }
  select(index);
  previous_ = index;
}

bool ColorBox::command(WPARAM wParam) {
  if (!IsSelectionChange(wParam)) return false;
  const int index = selectedIndex();
  if (index < 0 || index == previous_) return false;
  if (index == 0) {
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = GetParent(hwnd_);
    // Entry 0 may hold a system colour given to setSelected(), while the dialog needs a plain RGB
    // value.
    choose.rgbResult = SwatchColor(static_cast<int>(itemValue(0)));
    choose.lpCustColors = customColors_;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&choose)) {
      // previous_ is not updated until a choice is final, so it still names the entry to go back
      // to.
      select(previous_);
      return false;
    }
    setItemValue(0, static_cast<LPARAM>(choose.rgbResult));
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  previous_ = index;
  return true;
}

void ColorBox::draw(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  const bool selectedItem = (item.itemState & ODS_SELECTED) != 0;
  FillSolid(dc, item.rcItem, GetSysColor(selectedItem ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int index = static_cast<int>(item.itemID);
  const int value = static_cast<int>(itemValue(index));
  RECT swatch = item.rcItem;
  InflateRect(&swatch, -2, -2);
  // Three wide to two high: a 20 pixel row leaves 16 after the inset, so the swatch is 24 wide.
  swatch.right = swatch.left + (swatch.bottom - swatch.top) * 3 / 2;
  UniqueBrush frame(CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT)));
  FillSolid(dc, swatch, SwatchColor(value));
  FrameRect(dc, &swatch, frame.get());
  if (value == kColorNone) {
    // No colour: the swatch is crossed out.
    UniquePen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT)));
    // Declared after the pen, so it is destroyed first and the pen is out of the DC when deleted.
    SelectScope selectPen(dc, pen.get());
    MoveToEx(dc, swatch.left, swatch.top, nullptr);
    LineTo(dc, swatch.right, swatch.bottom);
    MoveToEx(dc, swatch.right - 1, swatch.top, nullptr);
    LineTo(dc, swatch.left - 1, swatch.bottom);
  }
  RECT textRect = item.rcItem;
  textRect.left = swatch.right + 4;
  // FillSolid left the swatch's colour as the DC's background, which opaque text would show behind
  // the name.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selectedItem ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::wstring name = itemText(index);
  DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

}  // namespace ui
