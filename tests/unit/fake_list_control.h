// A list control for tests: it keeps item states the way an owner-data list-view control does,
// reports every state change back to the list view synchronously (as the real control does
// inside the request), and logs each request as one line.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "listview/control/list_control.h"
#include "listview/data/listview.h"

class FakeListControl : public TListControl {
 public:
  explicit FakeListControl(TListViewZarn& lv) : lv_(lv) { lv.SetControl(this); }
  ~FakeListControl() override { lv_.SetControl(nullptr); }

  std::vector<std::string> log;
  std::vector<unsigned> states;  // per item
  std::vector<TColumnHeaderInfo> header;
  bool visible = true;
  int perPage = 10;
  // Whether a change of every item at once is reported (as item -1); cleared, the control
  // changes them without a word.
  bool reportsEveryItem = true;

  int countOf(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  int countPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& e) {
      return e.compare(0, prefix.size(), prefix) == 0;
    }));
  }
  unsigned state(int i) const { return states[static_cast<std::size_t>(i)]; }
  // The item the control focuses, -1 none.
  int focusedItem() const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i] & lvis::kFocused) return static_cast<int>(i);
    return -1;
  }

  bool HandleAllocated() const override { return true; }
  bool Visible() const override { return visible; }
  void SetRedraw(bool on) override { note("SetRedraw(" + std::to_string(on) + ")"); }
  void InvalidateAndUpdate() override { note("InvalidateAndUpdate"); }
  void Repaint() override { note("Repaint"); }
  void RedrawHeader() override { note("RedrawHeader"); }
  void SetExtendedStyle(unsigned, unsigned) override { note("SetExtendedStyle"); }
  void ShowHeader(bool visible) override { note("ShowHeader(" + std::to_string(visible) + ")"); }
  void UseCheckboxImages(bool on) override {
    note("UseCheckboxImages(" + std::to_string(on) + ")");
  }
  void* HeaderWindow() const override { return nullptr; }
  TPoint ScrollPosition() const override { return {}; }

  void SetItemCount(int count, unsigned flags) override {
    note("SetItemCount(" + std::to_string(count) + "," + std::to_string(flags) + ")");
    states.resize(static_cast<std::size_t>(count), 0u);
  }
  void RedrawItems(int first, int last) override {
    note("RedrawItems(" + std::to_string(first) + "," + std::to_string(last) + ")");
  }
  bool SetItemState(int index, unsigned state, unsigned mask) override {
    note("SetItemState(" + std::to_string(index) + "," + std::to_string(state) + "," +
         std::to_string(mask) + ")");
    if (index == -1) {
      // Every item at once, reported once for item -1.
      for (auto& s : states)
        s = (s & ~mask) | (state & mask);
      if (reportsEveryItem) lv_.ItemChanged(-1, mask & ~state, state & mask, lvif::kState);
      return true;
    }
    if (index < 0 || index >= static_cast<int>(states.size())) return false;
    if ((mask & lvis::kFocused) && (state & lvis::kFocused)) {
      // One item has the focus: taking it moves it away from the other.
      for (int j = 0; j < static_cast<int>(states.size()); ++j) {
        if (j != index && (states[static_cast<std::size_t>(j)] & lvis::kFocused))
          change(j, 0, lvis::kFocused);
      }
    }
    change(index, state, mask);
    return true;
  }
  bool SetItemGroup(int index, int group) override {
    note("SetItemGroup(" + std::to_string(index) + "," + std::to_string(group) + ")");
    return true;
  }
  bool ItemRect(int index, int code, TRect& rect) const override {
    rect = TRect{code == irLabel ? 20 : 0, index * 16, 300, index * 16 + 16};
    return true;
  }
  bool SubItemRect(int index, int subItem, int, TRect& rect) const override {
    rect = TRect{subItem * 100 + 20, index * 16, subItem * 100 + 100, index * 16 + 16};
    return true;
  }
  bool ItemPosition(int, TPoint& p) const override {
    p = position;
    return true;
  }
  bool SetItemPosition(int index, TPoint p) override {
    note("SetItemPosition(" + std::to_string(index) + ")");
    position = p;
    return true;
  }
  int SubItemHitTest(TLVHitTestInfo& info) const override {
    info.item = info.pt.y / 16;
    info.subItem = info.pt.x / 100;
    return info.item;
  }
  int HitTest(TLVHitTestInfo& info) const override { return info.item = info.pt.y / 16; }
  int TopIndex() const override { return 0; }
  int CountPerPage() const override { return perPage; }
  bool EnsureVisible(int index, bool) override {
    note("EnsureVisible(" + std::to_string(index) + ")");
    return true;
  }
  int HeaderHitTest(TLVHitTestInfo& info) const override { return info.item = info.pt.x / 100; }
  bool HeaderItemRect(int index, TRect& rect) const override {
    rect = TRect{index * 100, 0, index * 100 + 100, 20};
    return true;
  }
  void UpdateColumn(int index, const TColumnHeaderInfo& column) override {
    note("UpdateColumn(" + std::to_string(index) + ")");
    if (index < static_cast<int>(header.size())) header[static_cast<std::size_t>(index)] = column;
  }
  void RebuildColumns(const std::vector<TColumnHeaderInfo>& columns) override {
    note("RebuildColumns(" + std::to_string(columns.size()) + ")");
    header = columns;
  }
  bool DeleteColumn(int index) override {
    note("DeleteColumn(" + std::to_string(index) + ")");
    if (index < static_cast<int>(header.size())) header.erase(header.begin() + index);
    return true;
  }
  int ColumnWidth(int) const override { return 50; }
  void AppearanceChanged(TAppearanceChange change) override {
    static const char* const names[] = {"Background", "Zebra", "Font", "HeaderColor", "HeaderFont"};
    note(std::string("AppearanceChanged(") + names[change] + ")");
  }

  // Measuring: a text listed in textWidths is that wide, any other text charWidth pixels per
  // character (headerCharWidth in the header's font). `measured` counts the texts measured in
  // the list's font.
  int TextWidth(const std::wstring& text, bool header) const override {
    if (!header) ++measured;
    auto it = textWidths.find(text);
    if (it != textWidths.end()) return it->second;
    return static_cast<int>(text.size()) * (header ? headerCharWidth : charWidth);
  }
  TImageListInfo SmallImages() const override { return smallImages; }
  TImageListInfo StateImages() const override { return stateImages; }

  TPoint position;
  std::map<std::wstring, int> textWidths;
  int charWidth = 6;
  int headerCharWidth = 7;
  mutable int measured = 0;
  TImageListInfo smallImages;
  TImageListInfo stateImages;

 private:
  void note(std::string entry) { log.push_back(std::move(entry)); }
  void change(int index, unsigned state, unsigned mask) {
    unsigned& s = states[static_cast<std::size_t>(index)];
    const unsigned old = s;
    s = (s & ~mask) | (state & mask);
    if (s != old) lv_.ItemChanged(index, old, s, lvif::kState);
  }

  TListViewZarn& lv_;
};

// A list view with the given column captions, shown in a fake control: the scene most tests
// start from.
struct ListScene {
  explicit ListScene(std::vector<std::wstring> captions) : control(lv) {
    for (const auto& c : captions)
      lv.Columns.Add()->SetCaption(c);
    lv.fillDefaultColumns();
    control.log.clear();
  }
  // Adds rows of texts inside one batch.
  void rows(const std::vector<std::vector<std::wstring>>& texts) {
    lv.beginDataUpdate();
    for (const auto& r : texts) {
      std::vector<TValue> values(r.begin(), r.end());
      lv.add(values);
    }
    lv.endDataUpdate(-1, -1, true);
  }
  // The texts of column `column` in display order.
  std::vector<std::wstring> shown(int column = 0) const {
    std::vector<std::wstring> out;
    for (int i = 0; i < lv.count(); ++i)
      out.push_back(lv.getCell(i, column));
    return out;
  }

  TListViewZarn lv;
  FakeListControl control;
};
