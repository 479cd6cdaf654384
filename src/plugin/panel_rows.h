// What the rows of the panel's list stand for: shared by the fill and the filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tbookmark;

// What a row stands for. The tab records and their bookmark vectors change under the rows
// whenever a document is collected or closed while the list is not refilled (the panel hidden,
// the all-tabs scan), so a row names its bookmark by buffer and marker handle as well as by
// address, and the address is used only while it still holds that bookmark of a live tab.
struct tRowRef {
  tbookmark* bookmark;  // not owned
  std::uintptr_t bufferid;
  int handle;
  // What the row's cells show, so that the next fill rewrites only the cells that changed.
  int line;
  std::uint64_t text;   // hash of the bookmark's text
  std::uint64_t note;   // hash of its note's caption, 0 without one
  std::uint64_t names;  // hash of the tab's file name and full path
  // The row's text, note and file name in lower case (UTF-8), for the filter; made when the
  // filter first asks for it, and again after the fill rewrote one of those cells.
  std::string key;
  bool keyed = false;
  // A row of a file that is not open: its index in the panel's closed files (bookmark null,
  // bufferid 0, line the kept line); -1 for a row of an open document.
  int closed = -1;
};

// One per row of the last fill, in fill order, which is the order of the list's unsorted rows
// (they are never moved); the rows' data point into it.
extern std::vector<tRowRef> rowRefs;
