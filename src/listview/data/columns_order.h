// The map between shown column positions and default columns. Every operation keeps both
// directions in step: order[p] names the default column at position p, and that default's
// record remembers p (or -1 while hidden).
#pragma once

#include <vector>

class TListViewZarn;

class tColumnsOrder {
 public:
  TListViewZarn* lv = nullptr;  // not owned
  std::vector<int> order;

  int count() const { return static_cast<int>(order.size()); }
  // Appends a default column number; -1 appends one past the largest.
  int add(int value);
  void Delete(int index);
  int max() const;
  // Puts default column d at position p (growing the table when needed).
  void set(int p, int d);
  void resize(int n);

 private:
  void setDefaultOrder(int d, int p);
};
