// The list's appearance properties: colours, zebra rows, the list and header fonts, and what a
// visual style may colour. They live here, without a window, so that profiles can save and
// load them; the window's painting reads them and is told of each change.
#include "listview/data/listview.h"

TFontData TListViewZarn::defaultFont(std::function<void(TFontData&)> onChange) {
  TFontData font;
  font.name = L"Tahoma";
  font.height = -11;
  font.color = clWindowText;
  font.charset = 1;  // the default character set
  font.OnChange = std::move(onChange);
  return font;
}

void TListViewZarn::SetZebra(bool v) {
  if (v == fZebra) return;
  fZebra = v;
  if (!loading && HandleAllocated()) control_->AppearanceChanged(acZebra);
}

void TListViewZarn::SetZebraColor(TColor v) {
  if (v == fZebraColor) return;
  fZebraColor = v;
  if (!loading && HandleAllocated()) control_->AppearanceChanged(acZebra);
}

void TListViewZarn::SetZebraDeltaColor(std::uint8_t v) {
  if (v == fZebraDeltaColor) return;
  fZebraDeltaColor = v;
  if (!loading && HandleAllocated()) control_->AppearanceChanged(acZebra);
}

void TListViewZarn::SetColor(TColor v) {
  if (v == fColor) return;
  fColor = v;
  if (!loading && HandleAllocated()) control_->AppearanceChanged(acBackground);
}

void TListViewZarn::SetHeaderColor(TColor v) {
  if (v == FHeaderColor) return;
  FHeaderColor = v;
  // Back to clDefault the painting drops its header brushes, so the header looks as it did
  // before any colour was set.
  if (!loading && HandleAllocated()) control_->AppearanceChanged(acHeaderColor);
}

void TListViewZarn::SetFont(const TFontData& v) {
  if (&v == &fFont || fFont.sameFont(v)) return;
  fFont.assignFrom(v);
  if (fFont.OnChange) fFont.OnChange(fFont);
}

void TListViewZarn::fontChanged() {
  // The control takes the new font even while loading; the rest waits for the window.
  if (HandleAllocated()) control_->AppearanceChanged(acFont);
  if (loading || !HandleAllocated()) return;
  if (!fHeaderFontEnable) {
    updateHeaderFont();  // the header shares the list's font
  } else if (fAutoWidthColumns && contentFitColumns > 0) {
    AutoWidthColumnsDo(false, 0);
  }
}

void TListViewZarn::SetHeaderFontEnable(bool v) {
  if (v == fHeaderFontEnable) return;
  fHeaderFontEnable = v;
  SetHeaderFont(v ? HeaderFontEnabled : fFont);
}

void TListViewZarn::SetHeaderFont(const TFontData& v) {
  if (&v == FHeaderFont) return;
  if (&v == &fFont || &v == &HeaderFontEnabled) {
    FHeaderFont = &v == &fFont ? &fFont : &HeaderFontEnabled;
  } else if (FHeaderFont == &fFont) {
    // The header shares the list's font: the copy changes the list's font, and the list must
    // hear of it (which also refreshes the header).
    SetFont(v);
    return;
  } else {
    if (FHeaderFont->sameFont(v)) return;
    FHeaderFont->assignFrom(v);
  }
  updateHeaderFont();
}

void TListViewZarn::updateHeaderFont() {
  if (loading || !HandleAllocated()) return;
  control_->AppearanceChanged(acHeaderFont);
  if (fAutoWidthColumns && contentFitColumns > 0) AutoWidthColumnsDo(false, 0);
}

void TListViewZarn::SetStyleElements(TStyleElements v) {
  v &= kAllStyleElements;
  if (v == fStyleElements) return;
  fStyleElements = v;
  // Only a style reads these: without one the list looks the same.
  if (!loading && HandleAllocated() && styled() && styleHooks.apply) styleHooks.apply();
}
