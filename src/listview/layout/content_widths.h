// The text widths of every cell of a default column, counted by width, so that the widest is
// known without walking the rows. The list view keeps one for each column whose width follows
// its content, and updates it as rows enter and leave and as cells change their text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TWidthHistogram {
 public:
  void add(int width);
  // False when no cell of that width was counted: the counts no longer describe the cells.
  bool remove(int width);
  int widest() const { return widest_ < 0 ? 0 : widest_; }
  void clear();

 private:
  // Widths below this are counted in an array, wider ones (very long texts) in a map.
  static constexpr int kDense = 4096;
  void findWidest();

  std::vector<int> dense_;
  std::map<int, int> wide_;
  int widest_ = -1;  // -1: nothing counted
};

// The histograms of the default columns; one that is not valid is rebuilt by a walk over the
// rows before it is used.
class TContentWidths {
 public:
  TWidthHistogram* valid(int column) {
    return column >= 0 && column < static_cast<int>(columns_.size()) &&
                   columns_[static_cast<std::size_t>(column)].valid
               ? &columns_[static_cast<std::size_t>(column)].widths
               : nullptr;
  }
  // Room for this many default columns; histograms handed out stay where they are as long as
  // no column beyond them is rebuilt.
  void reserve(std::size_t columns);
  // An emptied histogram for the walk that rebuilds it.
  TWidthHistogram& rebuild(int column);
  void invalidate(int column);
  // Also forgets the widths remembered below: the measuring changed.
  void invalidateAll();
  // Every row went: the valid histograms stay valid, and empty.
  void rowsCleared();
  bool anyValid() const { return validCount_ > 0; }

  // The width of a text of `column`, remembered for the text last asked for and for the empty
  // text, as cells of a column often repeat the text of the row before (a file name) or have
  // none; `measure` gives any other.
  template <class Measure>
  int width(int column, std::string_view text, Measure&& measure) {
    if (text.empty()) {
      if (emptyWidth_ < 0) emptyWidth_ = measure(text);
      return emptyWidth_;
    }
    Column& c = columns_[static_cast<std::size_t>(column)];
    if (c.lastWidth < 0 || c.lastText != text) {
      c.lastWidth = measure(text);
      c.lastText.assign(text);
    }
    return c.lastWidth;
  }

 private:
  struct Column {
    bool valid = false;
    TWidthHistogram widths;
    std::string lastText;
    int lastWidth = -1;
  };
  std::vector<Column> columns_;
  int validCount_ = 0;
  int emptyWidth_ = -1;
};
