// A colour box: an owner-drawn drop-down list of colours, each shown as a swatch and its name.
// Its first entry, "Custom...", holds a colour of the user's choice: picking it opens the
// system's colour dialog. A colour that is none of the named ones is shown as that custom
// entry, so every value set reads back unchanged. The dialog hands the box its WM_DRAWITEM and
// its WM_COMMAND; a changed colour is reported by the command's answer.
#pragma once

#include "ui/drop_down_list_win.h"

namespace ui {

class ColorBox : public DropDownList {
 public:
  static DialogItem Item(WORD id, RECT bounds) {
    return DropDownList::Item(id, bounds, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  }
  // Fills the list; `itemHeight` in pixels at the dialog's DPI.
  void attach(HWND dialog, WORD id, int itemHeight);
  int selected() const;
  void setSelected(int color);
  // WM_COMMAND of this box: true when the user chose another colour. Picking "Custom..." asks
  // for the colour first, and a cancelled choice goes back to the colour selected before.
  bool command(WPARAM wParam);
  void draw(const DRAWITEMSTRUCT& item) const;

 private:
  int previous_ = -1;               // the index selected before the user's choice
  COLORREF customColors_[16] = {};  // the colour dialog's custom colours
};

}  // namespace ui
