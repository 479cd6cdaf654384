// The column order table; each change also updates the default records' shown positions.
#include "listview/data/columns_order.h"

#include <algorithm>

#include "listview/data/listview.h"

void tColumnsOrder::setDefaultOrder(int d, int p) {
  if (lv == nullptr || d < 0) return;
  auto& defaults = lv->defaults.columns;
  if (static_cast<std::size_t>(d) < defaults.size())
    defaults[static_cast<std::size_t>(d)].order = p;
}

int tColumnsOrder::add(int value) {
  if (value == -1) value = max() + 1;
  order.push_back(value);
  setDefaultOrder(value, count() - 1);
  return value;
}

void tColumnsOrder::Delete(int index) {
  if (index < 0 || index >= count()) return;
  setDefaultOrder(order[static_cast<std::size_t>(index)], -1);
  order.erase(order.begin() + index);
  for (int p = index; p < count(); ++p)
    setDefaultOrder(order[static_cast<std::size_t>(p)], p);
}

int tColumnsOrder::max() const {
  return order.empty() ? -1 : *std::max_element(order.begin(), order.end());
}

void tColumnsOrder::set(int p, int d) {
  if (p < 0) return;
  if (p >= count()) order.resize(static_cast<std::size_t>(p) + 1, -1);
  order[static_cast<std::size_t>(p)] = d;
  setDefaultOrder(d, p);
}

void tColumnsOrder::resize(int n) {
  order.resize(static_cast<std::size_t>(std::max(n, 0)), -1);
}
