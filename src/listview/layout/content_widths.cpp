// Width histograms of the content columns.
#include "listview/layout/content_widths.h"

#include <algorithm>

void TWidthHistogram::add(int width) {
  width = std::max(width, 0);
  if (width < kDense) {
    if (static_cast<std::size_t>(width) >= dense_.size())
      dense_.resize(static_cast<std::size_t>(width) + 1, 0);
    ++dense_[static_cast<std::size_t>(width)];
  } else {
    ++wide_[width];
  }
  widest_ = std::max(widest_, width);
}

bool TWidthHistogram::remove(int width) {
  width = std::max(width, 0);
  if (width < kDense) {
    if (static_cast<std::size_t>(width) >= dense_.size() ||
        dense_[static_cast<std::size_t>(width)] == 0)
      return false;
    --dense_[static_cast<std::size_t>(width)];
  } else {
    auto it = wide_.find(width);
    if (it == wide_.end()) return false;
    if (--it->second == 0) wide_.erase(it);
  }
  if (width == widest_) findWidest();
  return true;
}

void TWidthHistogram::findWidest() {
  if (!wide_.empty()) {
    widest_ = wide_.rbegin()->first;
    return;
  }
  int w = std::min(widest_, static_cast<int>(dense_.size()) - 1);
  while (w >= 0 && dense_[static_cast<std::size_t>(w)] == 0)
    --w;
  widest_ = w;
}

void TWidthHistogram::clear() {
  dense_.clear();
  wide_.clear();
  widest_ = -1;
}

void TContentWidths::reserve(std::size_t columns) {
  if (columns > columns_.size()) columns_.resize(columns);
}

TWidthHistogram& TContentWidths::rebuild(int column) {
  if (static_cast<std::size_t>(column) >= columns_.size())
    columns_.resize(static_cast<std::size_t>(column) + 1);
  Column& c = columns_[static_cast<std::size_t>(column)];
  if (!c.valid) ++validCount_;
  c.valid = true;
  c.widths.clear();
  return c.widths;
}

void TContentWidths::invalidate(int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return;
  Column& c = columns_[static_cast<std::size_t>(column)];
  if (c.valid) --validCount_;
  c.valid = false;
  c.widths.clear();
}

void TContentWidths::invalidateAll() {
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    invalidate(static_cast<int>(k));
    columns_[k].lastWidth = -1;
  }
  emptyWidth_ = -1;
}

void TContentWidths::rowsCleared() {
  for (Column& c : columns_)
    c.widths.clear();
}
