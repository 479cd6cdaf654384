// Automatic column widths: the shares of scaled columns, the measured widths of fitted ones,
// the one batch a pass makes, and the text widths kept from one pass to the next.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fake_list_control.h"
#include "listview/data/listview.h"
#include "listview/layout/text_width_cache.h"

namespace {

struct Col {
  tAutoWidth mode;
  int width = 100;
  std::wstring text = L"";  // the cell text of every row
  int minWidth = 0;
  int maxWidth = 0;
  tDataType type = cDefault;
};

// A list whose column k shows Col k, with `rows` rows; the texts "w<N>" measure N pixels.
struct WidthScene : ListScene {
  WidthScene(const std::vector<Col>& cols, int rows) : ListScene(captions(cols.size())) {
    for (std::size_t k = 0; k < cols.size(); ++k) {
      TListColumnZarn* c = lv.Columns[static_cast<int>(k)];
      c->SetMinWidth(cols[k].minWidth);
      c->SetMaxWidth(cols[k].maxWidth);
      c->SetWidth(cols[k].width);
      c->SetAutoWidth(cols[k].mode);
    }
    for (int w = 0; w < 400; ++w)
      control.textWidths[L"w" + std::to_wstring(w)] = w;
    std::vector<std::vector<std::wstring>> texts;
    for (int r = 0; r < rows; ++r) {
      texts.emplace_back();
      for (const Col& c : cols)
        texts.back().push_back(c.text);
    }
    this->rows(texts);
    // After the rows, whose first texts would have given the columns their type.
    for (std::size_t k = 0; k < cols.size(); ++k)
      lv.Columns[static_cast<int>(k)]->FDataType = cols[k].type;
    control.log.clear();
  }
  static std::vector<std::wstring> captions(std::size_t n) {
    std::vector<std::wstring> out;
    for (std::size_t k = 0; k < n; ++k)
      out.push_back(L"C" + std::to_wstring(k));
    return out;
  }
  std::vector<int> widths() const {
    std::vector<int> out;
    for (int k = 0; k < lv.Columns.Count(); ++k)
      out.push_back(lv.Columns[k]->Width());
    return out;
  }
  std::vector<int> pass(int clientWidth) {
    lv.ClientWidth = clientWidth;
    lv.AutoWidthColumnsDo(false, 0);
    return widths();
  }
};

}  // namespace

TEST(ListAutoWidth, ColumnsTakeTheirMeasureOrTheirShare) {
  struct Case {
    const char* what;
    int client;
    std::vector<Col> cols;
    int rows;
    std::vector<int> expected;
  } cases[] = {
      {"fitted columns take their measure, the scaled one what is left but a pixel",
       600,
       {{aScale, 300}, {aContent, 50, L"w54"}, {aContent, 50, L"w34"}, {aContent, 50, L"w84"}},
       3,
       {409, 60, 40, 90}},
      {"two scaled columns share 200 in proportion",
       201,
       {{aScale, 100}, {aScale, 300}},
       0,
       {50, 150}},
      {"a share below the floor is settled at 15, the other column shares the rest alone",
       41,
       {{aScale, 100}, {aScale, 300}},
       0,
       {15, 25}},
      {"a share capped by MaxWidth leaves the rest to the other scaled column",
       361,
       {{aScale, 100, L"", 0, 100}, {aScale, 100}},
       0,
       {100, 260}},
      {"MinWidth = MaxWidth = 80 is fixed in any mode",
       301,
       {{aContent, 80, L"w200", 80, 80}, {aScale, 100}},
       1,
       {80, 220}},
      {"content 52 px and no images gets 58", 1000, {{aContent, 20, L"w52"}}, 2, {58}},
      {"aContent with no rows gets the floor", 1000, {{aContent, 20}}, 0, {15}},
      {"aContentHeader with no rows gets the header (C0: 2 x 7 px) + 6",
       1000,
       {{aContentHeader, 50}},
       0,
       {20}},
      {"a cBool content column gets the check box (13 px) + 6",
       1000,
       {{aContent, 50, L"w200", 0, 0, cBool}},
       1,
       {19}},
      {"MaxWidth 10 wins over the floor, and the rest is left for the others",
       201,
       {{aContent, 50, L"", 0, 10}, {aScale, 100}},
       1,
       {10, 190}},
      {"a scaled column's lower bound is its measure",
       201,
       {{aScaleContent, 100, L"w150"}, {aScale, 100}},
       1,
       {156, 44}},
      {"a client of 1 px changes nothing",
       1,
       {{aScale, 100}, {aContent, 30, L"w52"}},
       1,
       {100, 30}},
  };
  for (const Case& c : cases) {
    WidthScene s(c.cols, c.rows);
    s.lv.checkboxSize = TSize{13, 13};
    EXPECT_EQ(s.pass(c.client), c.expected) << c.what;
  }
}

TEST(ListAutoWidth, TheFloorAndTheCellMarginsFollowTheDpi) {
  // At 144 DPI the floor is 23 px (15 x 1.5, rounded) and the margins 9 (6 x 1.5).
  WidthScene s({{aContent, 20, L"w52"}, {aContent, 20}, {aScale, 100}, {aScale, 100}}, 2);
  s.lv.Dpi = 144;
  EXPECT_EQ(s.pass(1000), (std::vector<int>{61, 23, 457, 457}));
  // The shares of 40 px (10 and 30 at 96 DPI: 15 and 25) both fall below the scaled floor.
  WidthScene t({{aScale, 100}, {aScale, 300}}, 0);
  t.lv.Dpi = 144;
  EXPECT_EQ(t.pass(41), (std::vector<int>{23, 23}));
}

TEST(ListAutoWidth, ImagesWidenTheContent) {
  WidthScene s({{aContent, 20, L"w40"}, {aContent, 20, L"w40"}}, 2);
  s.control.stateImages = TImageListInfo{true, 16, 16, 2};
  s.control.smallImages = TImageListInfo{true, 12, 12, 3};
  EXPECT_EQ(s.pass(1000), (std::vector<int>{46, 46}));  // no row has a state or an image
  // The state image counts in the first column only, for a row with stateIndex 0 or more.
  s.lv.Rows->getRow(1)->stateIndex = 0;
  EXPECT_EQ(s.pass(1000), (std::vector<int>{65, 46}));
  // A cell image within the small images' count adds its width + 2; one past it adds nothing.
  s.lv.Rows->getRow(0)->getColumn(1).SetImageIndex(3);
  EXPECT_EQ(s.pass(1000), (std::vector<int>{65, 46}));
  s.lv.Rows->getRow(0)->getColumn(1).SetImageIndex(2);
  EXPECT_EQ(s.pass(1000), (std::vector<int>{65, 60}));
  // A header image likewise, for the header modes.
  s.lv.Columns[1]->SetAutoWidth(aHeader);
  s.lv.Columns[1]->SetImageIndex(0);
  EXPECT_EQ(s.pass(1000), (std::vector<int>{65, 34}));  // 14 + 12 + 2 + 6
}

TEST(ListAutoWidth, APassChangesWidthsInOneBatchWithDrawingSuspended) {
  WidthScene s({{aScale, 100}, {aContent, 20, L"w52"}, {aNone, 70}}, 1);
  EXPECT_EQ(s.pass(401), (std::vector<int>{272, 58, 70}));
  EXPECT_EQ(s.control.log,
            (std::vector<std::string>{"SetRedraw(0)", "UpdateColumn(0)", "UpdateColumn(1)",
                                      "SetRedraw(1)", "InvalidateAndUpdate"}));
  // Nothing to change: neither the batch nor the drawing is touched.
  s.control.log.clear();
  s.pass(401);
  EXPECT_TRUE(s.control.log.empty());
  // Inside a column batch only the batch's own end runs the pass, and its widths are owed to
  // the batch like any other change.
  s.lv.BeginColumnsUpdate(true);
  s.lv.ClientWidth = 301;
  s.lv.AutoWidthColumnsDo(false, 0);
  EXPECT_EQ(s.lv.Columns[0]->Width(), 272);
  s.lv.EndColumnsUpdate(true, true);
  EXPECT_EQ(s.widths(), (std::vector<int>{172, 58, 70}));
  EXPECT_EQ(s.control.countOf("SetRedraw(0)"), 1);
  EXPECT_EQ(s.control.countOf("UpdateColumn(0)"), 1);
  // No window, or loading: no pass.
  s.lv.loading = true;
  EXPECT_EQ(s.pass(501), (std::vector<int>{172, 58, 70}));
}

TEST(ListAutoWidth, ARefillMeasuresOnlyTheTextsItHasNotMet) {
  WidthScene s({{aScale, 100}, {aContent, 20}}, 0);
  const auto fill = [&](const std::wstring& changed, int at) {
    std::vector<std::vector<std::wstring>> texts;
    for (int r = 0; r < 500; ++r)
      texts.push_back({L"", r == at ? changed : L"w" + std::to_wstring(r % 100)});
    s.lv.beginDataUpdate();
    s.lv.clear();
    s.rows(texts);
    s.lv.endDataUpdate(-1, -1, true);
  };
  s.lv.ClientWidth = 1000;
  fill(L"w99", 0);
  EXPECT_EQ(s.lv.Columns[1]->Width(), 105);
  EXPECT_EQ(s.control.measured, 100);  // each text once
  s.control.measured = 0;
  fill(L"w150", 7);  // one new text, the widest
  EXPECT_EQ(s.lv.Columns[1]->Width(), 156);
  EXPECT_EQ(s.control.measured, 1);
  fill(L"w7", 7);  // the widest text goes: the column shrinks again
  EXPECT_EQ(s.lv.Columns[1]->Width(), 105);
  EXPECT_EQ(s.control.measured, 1);

  // A new font measures every text again.
  s.control.textWidths.clear();
  s.control.charWidth = 10;
  s.control.measured = 0;
  s.lv.FontsChanged();
  s.lv.AutoWidthColumnsDo(false, 0);
  EXPECT_EQ(s.lv.Columns[1]->Width(), 36);  // "w99" in 10 px a character, + 6
  EXPECT_EQ(s.control.measured, 100);

  // So does another control, which may measure with another font.
  {
    FakeListControl other(s.lv);
    other.charWidth = 20;
    s.lv.AutoWidthColumnsDo(false, 0);
    EXPECT_EQ(s.lv.Columns[1]->Width(), 66);
  }
}

TEST(ListAutoWidth, TheCacheKeepsExactTextsAndOnlyWhatRecentPassesMet) {
  TTextWidthCache cache;
  const auto widthOf = [](std::string_view t) {
    return static_cast<int>(t.size()) * 3 + (t.empty() ? 0 : t.back());
  };
  int measured = 0;
  const auto measure = [&](std::string_view t) {
    ++measured;
    return widthOf(t);
  };
  // Texts that share long prefixes, differ past eight bytes, are empty or hold a NUL.
  const std::vector<std::string> texts = {"",
                                          std::string(1, '\0'),
                                          "a",
                                          "abcdefgh",
                                          "abcdefghi",
                                          "abcdefghj",
                                          std::string(300, 'x'),
                                          std::string(300, 'x') + "y"};
  for (int round = 0; round < 2; ++round) {
    for (const std::string& t : texts)
      EXPECT_EQ(cache.Width(t, measure), widthOf(t)) << round;
    cache.Trim(texts.size());
  }
  EXPECT_EQ(measured, static_cast<int>(texts.size()));
  EXPECT_EQ(cache.size(), texts.size());

  // Ten rounds of 5,000 texts never met before, 5,000 wanted at a time: what earlier rounds
  // met is dropped.
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 5000; ++i)
      cache.Width("r" + std::to_string(round) + "/" + std::to_string(i), measure);
    cache.Trim(5000);
    EXPECT_LE(cache.size(), 2u * 5000 + 256) << round;
  }
  const std::size_t bytes = cache.bytes();
  cache.Clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_LT(cache.bytes(), bytes);
}

// Whatever happens to the rows, the widths the pass takes from its counts are those a walk
// over every displayed cell measures.
TEST(ListAutoWidth, CountedContentWidthsMatchAWalkOverTheRowsAfterAnyChange) {
  std::mt19937 rng(7);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<std::wstring> pool = {L"", L"a", L"bb", L"ccc", L"w9", L"w120", L"w300"};
  for (int k = 0; k < 40; ++k)
    pool.push_back(std::wstring(static_cast<std::size_t>(1 + pick(30)), L'x') + std::to_wstring(k));
  const auto text = [&] {
    return pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
  };

  WidthScene s({{aContent, 50}, {aContentHeader, 50}, {aScale, 100}}, 0);
  s.lv.ClientWidth = 3000;
  const auto addRow = [&] { s.lv.add({text(), text(), text()}); };
  const auto anyRow = [&]() -> tRow* {
    return s.lv.count() == 0 ? nullptr : s.lv.Rows->getRow(pick(s.lv.count()));
  };
  for (int i = 0; i < 30; ++i)
    addRow();

  for (int step = 0; step < 1500; ++step) {
    const int op = pick(13);
    switch (op) {
      case 0:
        addRow();
        break;
      case 1:
        if (tRow* r = s.lv.orignRows.insert(pick(std::max(s.lv.orignRows.count(), 1))))
          r->getColumn(pick(3)).setTxt(text());
        break;
      case 2:
        if (s.lv.count() > 0) s.lv.Rows->Delete(pick(s.lv.count()));
        break;
      case 3:
        if (s.lv.count() > 0) s.lv.setCell(pick(s.lv.count()), pick(3), text());
        break;
      case 4:
        if (tRow* r = anyRow(); r != nullptr && r->count() > 0)
          r->getColumn(pick(r->count())).setVTxt(TValue(text()));
        break;
      case 5:
        if (tRow* r = anyRow()) r->setCount(pick(4));
        break;
      case 6:
        if (pick(10) == 0) s.lv.clear();
        break;
      case 7: {
        s.lv.beginDataUpdate();
        for (int k = pick(6); k > 0; --k) {
          if (pick(2) == 0 && s.lv.orignRows.count() > 0) {
            s.lv.orignRows.Delete(pick(s.lv.orignRows.count()));
          } else {
            addRow();
          }
        }
        s.lv.endDataUpdate(-1, -1, pick(2) == 0);
        break;
      }
      case 8:
        s.lv.sort(false, pick(3), pick(3) == 0 ? sNone : sAsc);
        break;
      case 9:
        s.control.charWidth = 3 + pick(5);
        s.lv.FontsChanged();
        break;
      case 10:
        s.lv.Columns[1]->SetAutoWidth(s.lv.Columns[1]->AutoWidth() == aScale ? aContentHeader
                                                                             : aScale);
        break;
      case 11:
        s.control.smallImages.present = !s.control.smallImages.present;
        s.control.smallImages.width = 10;
        s.control.smallImages.count = 2;
        if (tRow* r = anyRow(); r != nullptr && r->count() > 0)
          r->getColumn(0).SetImageIndex(pick(3) - 1);
        break;
      case 12:
        if (pick(20) == 0 && s.lv.Columns.Count() < 5) s.lv.Columns.Add()->SetAutoWidth(aContent);
        break;
    }
    s.lv.AutoWidthColumnsDo(false, 0);
    for (int p = 0; p < s.lv.Columns.Count(); ++p) {
      const tAutoWidth mode = s.lv.Columns[p]->AutoWidth();
      if (!isContentMode(mode)) continue;
      ASSERT_EQ(s.lv.Columns[p]->Width(), s.lv.measureColumnWidth(p, mode))
          << "step " << step << ", operation " << op << ", column " << p;
    }
  }
}
