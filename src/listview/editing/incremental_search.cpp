// Keys and typing in the list: Ctrl+A selects every row; each character typed within
// FindInterval of the one before extends the search text, and the first row with a cell
// containing it (in any case) is selected.
#include <algorithm>
#include <chrono>

#include "listview/data/listview.h"
#include "support/text.h"

namespace {

std::uint32_t SteadyTicks() {
  using namespace std::chrono;
  // Only differences are compared, so the wrap of the low 32 bits does no harm.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

int TListViewZarn::findRow(std::wstring_view text) const {
  const std::wstring wanted = text::foldCase(text);
  const int n = count();
  for (int i = 0; i < n; ++i) {
    const tRow* row = Rows->getRow(i);
    // A row may hold fewer cells than there are columns.
    const int cells = std::min(row->count(), Columns.Count());
    for (int c = 0; c < cells; ++c) {
      if (text::foldCase(text::fromUtf8(row->getColumn(c).txtUtf8())).find(wanted) !=
          std::wstring::npos)
        return i;
    }
  }
  return -1;
}

void TListViewZarn::KeyDown(unsigned key, TShiftState shift) {
  constexpr unsigned kKeyA = 'A';
  if (key == kKeyA && (shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl) selectAll();
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void TListViewZarn::KeyPress(wchar_t key) {
  if (fCheckboxes && key == L' ') {
    applyCheckToSelected();
    // The rows in view show their new check boxes.
    if (HandleAllocated() && !selectedRows.empty()) control_->RedrawItems(0, highRow());
  }
  // Enter, Escape, Backspace and the characters of Ctrl+letter shortcuts (Ctrl+A comes as
  // 0x01, Ctrl+C as 0x03) are keys, not text to search for.
  if (key < L' ') return;
  if (FindInterval <= 0) return;
  const std::uint32_t now = tickCount ? tickCount() : SteadyTicks();
  if (now - lastKeypressTime < static_cast<std::uint32_t>(FindInterval))
    searchStr += key;
  else
    searchStr.assign(1, key);
  lastKeypressTime = now;
  if (showHintInCenter) showHintInCenter(searchStr, FindInterval);
  const int found = findRow(searchStr);
  if (found < 0) return;
  clearSelected();
  if (HandleAllocated())
    control_->SetItemState(found, lvis::kSelected | lvis::kFocused,
                           lvis::kSelected | lvis::kFocused);
  MakeVisibleRow(found, false);
}
