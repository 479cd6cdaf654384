// The shown columns and their collection: setters with their effects on sorting, widths and
// redraws, copying to and from column records, and the column refreshes owed to the control.
#include "listview/data/columns.h"

#include <algorithm>

#include "listview/data/listview.h"

// ---- TListColumnZarn

TListColumnZarn::TListColumnZarn(TListColumnsZarn* collection) : collection_(collection) {
  fIndex = collection->Count();
}

TListColumnZarn::~TListColumnZarn() {
  if (isContentMode(fAutoWidth)) --lv()->contentFitColumns;
}

TListViewZarn* TListColumnZarn::lv() const {
  return collection_->lv();
}

int TListColumnZarn::Index() const {
  return collection_->IndexOf(this);
}

bool TListColumnZarn::quiet() const {
  return lv()->loading || lv()->columnsUpdating();
}

void TListColumnZarn::changed() {
  collection_->Update(this);
}

void TListColumnZarn::refreshSort() {
  TListViewZarn& owner = *lv();
  if (quiet()) return;
  owner.orderSortColumns();
  owner.sort(true);
}

void TListColumnZarn::SetDataType(tDataType v) {
  if (v == FDataType) return;
  FDataType = v;
  if (fsorted != sNone) refreshSort();
}

void TListColumnZarn::SetSorted(tsorted v) {
  if (v == fsorted) return;
  fsorted = v;
  refreshSort();
}

void TListColumnZarn::SetSortOrder(int v) {
  if (v == fSortOrder) return;
  fSortOrder = v;
  if (fsorted != sNone) refreshSort();
}

void TListColumnZarn::SetAlignment(TAlignment v) {
  if (v == falignment) return;
  falignment = v;
  if (!quiet() && lv()->HandleAllocated()) lv()->control()->Repaint();
}

void TListColumnZarn::SetAlignHeader(TAlignment v) {
  if (v == fAlignHeader) return;
  fAlignHeader = v;
  if (!quiet() && lv()->HandleAllocated()) lv()->control()->RedrawHeader();
}

void TListColumnZarn::SetAlignImage(tAlignImage v) {
  if (v == fAlignImage) return;
  fAlignImage = v;
  if (!quiet() && lv()->HandleAllocated()) {
    lv()->control()->RedrawHeader();
    lv()->control()->Repaint();
  }
}

void TListColumnZarn::SetAutoWidth(tAutoWidth v) {
  if (v == fAutoWidth) return;
  TListViewZarn& owner = *lv();
  if (isContentMode(fAutoWidth)) --owner.contentFitColumns;
  if (isContentMode(v)) ++owner.contentFitColumns;
  fAutoWidth = v;
  if (owner.AutoWidthColumns() && v != aNone && !owner.loading) owner.AutoWidthColumnsDo(false, 0);
}

void TListColumnZarn::SetCaption(const std::wstring& v) {
  if (v == caption_) return;
  caption_ = v;
  changed();
}

void TListColumnZarn::SetMinWidth(int v) {
  if (v == minWidth_) return;
  minWidth_ = v;
  if (v > 0 && width_ < v) width_ = v;
  changed();
}

void TListColumnZarn::SetMaxWidth(int v) {
  if (v == maxWidth_) return;
  maxWidth_ = v;
  if (v > 0 && width_ > v) width_ = v;
  changed();
}

void TListColumnZarn::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  changed();
}

void TListColumnZarn::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  changed();
}

int TListColumnZarn::getFWidth() const {
  if (width_ > 0) return width_;
  TListViewZarn& owner = *lv();
  return owner.HandleAllocated() ? owner.control()->ColumnWidth(Index()) : width_;
}

void TListColumnZarn::setWidthCall(int value) {
  if (minWidth_ > 0 && value < minWidth_) value = minWidth_;
  if (maxWidth_ > 0 && value > maxWidth_) value = maxWidth_;
  if (value == width_) return;
  width_ = value;
  changed();
}

void TListColumnZarn::Assign(const TListColumnZarn& source) {
  fsorted = source.fsorted;
  fSortOrder = source.fSortOrder;
  FDataType = source.FDataType;
  fDisabled = source.fDisabled;
  fEdit = source.fEdit;
  if (isContentMode(fAutoWidth) != isContentMode(source.fAutoWidth))
    lv()->contentFitColumns += isContentMode(source.fAutoWidth) ? 1 : -1;
  fAutoWidth = source.fAutoWidth;
  falignment = source.falignment;
  fAlignImage = source.fAlignImage;
  fAlignHeader = source.fAlignHeader;
  if (!(fEnumerated.empty() && source.fEnumerated.empty())) fEnumerated = source.fEnumerated;
  SetAutoSize(source.autoSize_);
  SetCaption(source.caption_);
  SetImageIndex(source.imageIndex_);
  SetTag(source.tag_);
  SetMaxWidth(source.maxWidth_);
  SetMinWidth(source.minWidth_);
  setWidthCall(source.width_);
}

void TListColumnZarn::copy2tcolumn(tcolumn& tcol) const {
  tcol.sorted = fsorted;
  tcol.sortOrder = fSortOrder;
  tcol.dataType = FDataType;
  tcol.alignment = falignment;
  tcol.AlignHeader = fAlignHeader;
  tcol.AlignImage = fAlignImage;
  tcol.autosize = autoSize_;
  tcol.AutoWidth = fAutoWidth;
  tcol.caption = caption_;
  tcol.ImageIndex = imageIndex_;
  tcol.tag = tag_;
  tcol.maxwidth = maxWidth_;
  tcol.minwidth = minWidth_;
  tcol.width = getFWidth();
  tcol.disabled = fDisabled;
  tcol.edit = fEdit;
  tcol.name = caption_;
  if (!(tcol.enumerated.empty() && fEnumerated.empty())) tcol.enumerated = fEnumerated;
}

void TListColumnZarn::copyFromTColumn(const tcolumn& tcol) {
  const bool wasContent = isContentMode(fAutoWidth);
  fsorted = tcol.sorted;
  fSortOrder = tcol.sortOrder;
  FDataType = tcol.dataType;
  falignment = tcol.alignment;
  fAlignHeader = tcol.AlignHeader;
  fAlignImage = tcol.AlignImage;
  fAutoWidth = tcol.AutoWidth;
  fDisabled = tcol.disabled;
  fEdit = tcol.edit;
  if (wasContent != isContentMode(fAutoWidth)) lv()->contentFitColumns += wasContent ? -1 : 1;
  SetAutoSize(tcol.autosize);
  SetCaption(tcol.caption);
  SetImageIndex(tcol.ImageIndex);
  SetTag(tcol.tag);
  SetMaxWidth(tcol.maxwidth);
  SetMinWidth(tcol.minwidth);
  setWidthCall(tcol.width);
  if (!(fEnumerated.empty() && tcol.enumerated.empty())) fEnumerated = tcol.enumerated;
}

tcolumn* TListColumnZarn::defaultColumn() const {
  return lv()->column2default(this);
}

// ---- TListColumnsZarn

TListColumnsZarn::~TListColumnsZarn() {
  Clear();
}

void TListColumnsZarn::Clear() {
  // The list view is going away: nothing is owed to the control any more.
  while (!items_.empty())
    items_.pop_back();
}

int TListColumnsZarn::IndexOf(const TListColumnZarn* column) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == column) return static_cast<int>(i);
  }
  return -1;
}

TListColumnZarn* TListColumnsZarn::Add() {
  TListViewZarn& lv = *lv_;
  lv.BeginColumnsUpdate(true);
  lv.needUpdateCols = true;
  items_.push_back(std::make_unique<TListColumnZarn>(this));
  TListColumnZarn* column = items_.back().get();
  // A column shown again was placed in the order table by its caller and has its record.
  if (lv.ColumnsOrder.count() < Count()) {
    const int a = static_cast<int>(lv.defaults.columns.size());
    lv.defaults.columns.emplace_back();
    column->copy2tcolumn(lv.defaults.columns.back());
    lv.ColumnsOrder.add(a);
  }
  lv.EndColumnsUpdate(true, true);
  return column;
}

void TListColumnsZarn::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TListViewZarn& lv = *lv_;
  lv.BeginColumnsUpdate(true);
  TListColumnZarn* column = GetItem(index);
  if (column->Sorted() != sNone) lv.sort(true, column, sNone);
  // A setter may have cleared the column's sort state and left it among the sort keys; a freed
  // column must not stay there.
  auto& keys = lv.sortColumns;
  keys.erase(std::remove(keys.begin(), keys.end(), column), keys.end());
  // Inside the batch the control loses the column now and is rebuilt once at the end.
  if (lv.HandleAllocated()) lv.control()->DeleteColumn(index);
  lv.needUpdateCols = true;
  items_.erase(items_.begin() + index);
  lv.ColumnsOrder.Delete(index);
  lv.EndColumnsUpdate(true, true);
}

void TListColumnsZarn::Update(TListColumnZarn* item) {
  TListViewZarn& lv = *lv_;
  if (lv.columnsUpdating()) {
    if (item == nullptr) {
      lv.needUpdateColumns.reset();
      lv.needUpdateColumns.set(255);
    } else if (!lv.needUpdateColumns.test(255)) {
      const int index = item->Index();
      if (index >= 0 && index < 256) lv.needUpdateColumns.set(static_cast<std::size_t>(index));
    }
    return;
  }
  if (item == nullptr) {
    RefreshAllColumns();
  } else {
    RefreshColumn(item->Index());
  }
}

namespace {

TColumnHeaderInfo headerInfo(const TListColumnZarn& c) {
  return TColumnHeaderInfo{c.Caption(), c.Width(), c.ImageIndex(), c.AlignHeader(), c.AutoSize()};
}

}  // namespace

void TListColumnsZarn::RefreshColumn(int index) {
  if (!lv_->HandleAllocated() || index < 0 || index >= Count()) return;
  lv_->control()->UpdateColumn(index, headerInfo(*GetItem(index)));
}

void TListColumnsZarn::RefreshAllColumns() {
  for (int i = 0; i < Count(); ++i)
    RefreshColumn(i);
}

void TListColumnsZarn::UpdateColsCall() {
  if (!lv_->HandleAllocated()) return;
  std::vector<TColumnHeaderInfo> all;
  for (const auto& c : items_)
    all.push_back(headerInfo(*c));
  lv_->control()->RebuildColumns(all);
}
