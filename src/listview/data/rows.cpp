// Cells with typed access, rows, and the row lists with their requests to the control.
#include "listview/data/rows.h"

#include <algorithm>

#include "listview/data/listview.h"
#include "support/text.h"

namespace {

// The data type a column takes from the first value written to it; cDefault for empty.
tDataType inferDataType(const TValue& v) {
  switch (v.v.index()) {
    case 1:
      return cBool;
    case 2:
    case 3:
      return cInteger;
    case 4:
    case 5:
      return cFloat;
    case 6:
      return cDate;
    case 7:
    case 8:
      return cString;
    default:
      return cDefault;
  }
}

}  // namespace

// ---- cells

std::wstring tRow::tcolumn::txt() const {
  return text::fromUtf8(txtUtf8());
}

void tRow::tcolumn::setTxt(std::wstring_view value) {
  const std::string utf8 = text::toUtf8(value);
  if (row->listed) row->lv->CellTextChanging(*this, utf8);
  row->setCellText(index, utf8);
}

void tRow::tcolumn::setVTxt(const TValue& value) {
  TListViewZarn& lv = *row->lv;
  const TLocale& locale = lv.locale();
  auto& defaults = lv.defaults.columns;
  if (index < 0 || static_cast<std::size_t>(index) >= defaults.size()) {
    setTxt(value::toText(value, locale));
    return;
  }
  ::tcolumn& d = defaults[static_cast<std::size_t>(index)];
  if (d.dataType == cDefault) {
    d.dataType = inferDataType(value);
    // The shown column takes the type without its setter: a first value must not re-sort.
    if (d.order >= 0 && d.order < lv.Columns.Count()) lv.Columns[d.order]->FDataType = d.dataType;
  }
  if (d.dataType == cEnumerate) {
    const long long i = value::toInteger(value, locale);  // throws before the text changes
    if (i >= 0 && i < static_cast<long long>(d.enumerated.size())) {
      setTxt(d.enumerated[static_cast<std::size_t>(i)]);
      return;
    }
  }
  setTxt(value::toText(value, locale));
}

TValue tRow::tcolumn::getVTxt() const {
  const auto& defaults = row->lv->defaults.columns;
  std::wstring t = txt();
  if (index >= 0 && static_cast<std::size_t>(index) < defaults.size()) {
    const ::tcolumn& d = defaults[static_cast<std::size_t>(index)];
    if (d.dataType == cEnumerate) {
      for (std::size_t i = 0; i < d.enumerated.size(); ++i) {
        if (d.enumerated[i] == t) return TValue(static_cast<long long>(i));
      }
    }
  }
  return TValue(std::move(t));
}

// ---- rows

// The row's fields pack into five words on 64-bit platforms: 48 bytes with the allocator's own.
static_assert(sizeof(void*) != 8 || sizeof(tRow) == 40);

tRow::tRow(TListViewZarn* lv) : lv(lv) {
  setCount(static_cast<int>(lv->defaults.columns.size()));
}

tRow::tRow(TListViewZarn* lv, const std::vector<TValue>& txt, const std::vector<int>& img)
    : lv(lv) {
  const int n = std::min(static_cast<int>(lv->defaults.columns.size()), kMaxCells);
  const auto imageOf = [&](int i) {
    return img.empty() || static_cast<std::size_t>(i) >= txt.size()
               ? -1
               : img[std::min(img.size() - 1, static_cast<std::size_t>(i))];
  };
  bool images = false;
  for (int i = 0; i < n && !images; ++i)
    images = imageOf(i) != -1;
  resize(n, images);
  try {
    for (int i = 0; i < n; ++i) {
      if (images) setImageAt(i, imageOf(i));
      if (static_cast<std::size_t>(i) < txt.size())
        getColumn(i).setVTxt(txt[static_cast<std::size_t>(i)]);
    }
  } catch (...) {
    resize(0, false);
    throw;
  }
}

tRow::~tRow() {
  resize(0, false);
}

void tRow::resize(int n, bool images) {
  const int keep = std::min(n, count());
  tCellText* next = nullptr;
  if (n > 0) {
    const std::size_t bytes = sizeof(tCellText) * static_cast<std::size_t>(n) +
                              (images ? sizeof(int) * static_cast<std::size_t>(n) : 0);
    next = static_cast<tCellText*>(::operator new(bytes));
    for (int i = 0; i < n; ++i) {
      if (i < keep) {
        new (next + i) tCellText(std::move(cells_[i]));
      } else {
        new (next + i) tCellText();
      }
    }
  }
  const bool hadImages = images_;
  const int had = count();
  int* const nextImages = reinterpret_cast<int*>(next + n);
  if (images) {
    for (int i = 0; i < n; ++i) {
      const int v = i < keep && hadImages ? imageAt(i) : -1;
      std::memcpy(nextImages + i, &v, sizeof v);
    }
  }
  for (int i = 0; i < had; ++i)
    cells_[i].~tCellText();
  ::operator delete(cells_);
  cells_ = next;
  count_ = static_cast<std::uint16_t>(n) & kMaxCells;
  images_ = images ? 1 : 0;
}

void tRow::setCellText(int i, std::string_view utf8) {
  cells_[i].assign(utf8);
}

void tRow::setCellImage(int i, int image) {
  if (!images_) {
    if (image == -1) return;
    resize(count(), true);
  }
  setImageAt(i, image);
}

void tRow::setCount(int n) {
  n = std::clamp(n, 0, static_cast<int>(kMaxCells));
  // A missing cell reads as empty text.
  if (n < count() && listed) {
    for (int i = n; i < count(); ++i)
      lv->CellTextChanging(getColumn(i), {});
  }
  if (n != count()) resize(n, images_);
}

int tRow::rowIndex(bool unsorted) const {
  return (unsorted ? lv->orignRows : *lv->Rows).indexOf(this);
}

void tRow::setSelected(bool v) {
  if (v == fSelected) return;
  // A row that is not displayed (yet) has no item; index -1 would select every item.
  const int i = rowIndex(false);
  if (i >= 0) lv->Rows->select(i, v, true);
}

bool tRow::focused() const {
  return rowIndex(false) == lv->ItemFocused();
}

void tRow::setFocused(bool v) {
  if (!v) return;
  const int i = rowIndex(false);
  if (i >= 0) lv->Rows->focus(i);
}

TRect tRow::rect(int code) const {
  return lv->Rows->rect(rowIndex(false), code);
}

TPoint tRow::Position() const {
  return lv->Rows->GetPosition(rowIndex(false));
}

void tRow::SetPosition(TPoint p) {
  lv->Rows->SetPosition(rowIndex(false), p);
}

void tRow::SetGroupID(int v) {
  if (v == FGroupID) return;
  if (lv->HandleAllocated()) lv->control()->SetItemGroup(rowIndex(false), v);
  FGroupID = v;
}

// ---- row lists

int tRows::indexOf(const tRow* row) const {
  auto it = std::find(fRows.begin(), fRows.end(), row);
  return it == fRows.end() ? -1 : static_cast<int>(it - fRows.begin());
}

tRow* tRows::enter(tRow* row, int position) {
  auto& orign = lv->orignRows.fRows;
  if (position < 0) {
    orign.push_back(row);
  } else {
    orign.insert(orign.begin() + position, row);
  }
  lv->RowEntered(row);
  lv->DataUpdate(-1, -1, true);
  return row;
}

tRow* tRows::add() {
  return enter(new tRow(lv), -1);
}

tRow* tRows::add(const std::vector<TValue>& txt, const std::vector<int>& img) {
  return enter(new tRow(lv, txt, img), -1);
}

tRow* tRows::insert(int index) {
  if (index < 0 || index > highIndex()) return nullptr;
  const int position = std::min(index, lv->orignRows.count());
  return enter(new tRow(lv), position);
}

bool tRows::Delete(int index) {
  if (index < 0 || index > highIndex()) return false;
  tRow* row = fRows[static_cast<std::size_t>(index)];
  // The row leaves the selection and takes the focus with it; the control's item states follow
  // with the data update below, at the positions the remaining rows then have.
  lv->RowLeaving(row);
  for (tRows* list : {&lv->orignRows, &lv->sortRows}) {
    auto& v = list->fRows;
    v.erase(std::remove(v.begin(), v.end(), row), v.end());
  }
  delete row;
  lv->DataUpdate(-1, -1, true);
  return true;
}

void tRows::move(int pos1, int pos2) {
  if (pos1 == pos2 || pos1 < 0 || pos2 < 0 || pos1 >= count() || pos2 >= count()) return;
  auto first = fRows.begin();
  if (pos1 < pos2) {
    std::rotate(first + pos1, first + pos1 + 1, first + pos2 + 1);
  } else {
    std::rotate(first + pos2, first + pos1, first + pos1 + 1);
  }
  lv->DataUpdate(-1, -1, true);
}

bool tRows::focus(int index) {
  if (!lv->HandleAllocated()) return false;
  if (!lv->control()->SetItemState(index, lvis::kFocused, lvis::kFocused)) return false;
  lv->fItemFocused = index;
  return true;
}

bool tRows::select(int index, bool value, bool focus) {
  if (!lv->HandleAllocated()) return false;
  const unsigned mask = lvis::kSelected | (focus ? lvis::kFocused : 0u);
  return lv->control()->SetItemState(index, value ? mask : 0u, mask);
}

TRect tRows::rect(int index, int code) const {
  TRect r;
  if (lv->HandleAllocated()) lv->control()->ItemRect(index, code, r);
  return r;
}

TPoint tRows::GetPosition(int index) const {
  TPoint p;
  if (lv->HandleAllocated()) lv->control()->ItemPosition(index, p);
  return p;
}

void tRows::SetPosition(int index, TPoint p) {
  if (!lv->HandleAllocated() || (lv->ViewStyle != vsIcon && lv->ViewStyle != vsSmallIcon)) return;
  if (GetPosition(index) != p) lv->control()->SetItemPosition(index, p);
}
