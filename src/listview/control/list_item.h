// A whole item as the platform's item object holds it: what the list answers when something
// asks for an item at once rather than for one part of it at a time.
#pragma once

#include <string>
#include <vector>

struct TListItem {
  int stateIndex = -1;  // the state image; -1 none
  bool checked = false;
  void* data = nullptr;  // the row's data, not owned
  std::wstring caption;  // the cell shown at position 0
  int imageIndex = -1;
  // Position p + 1 shows subItems[p]; an image of -1 means none.
  std::vector<std::wstring> subItems;
  std::vector<int> subItemImages;
};
