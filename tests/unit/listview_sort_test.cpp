// Sorting: the comparison of every data type, the header-click cycle, the sort commands, and
// the fast stable sort, which must order rows as compareRows does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fake_list_control.h"
#include "listview/data/listview.h"
#include "listview/data/sort.h"

namespace {

// Sets the type in the column defaults as well as in the live column, and writes FDataType
// directly instead of going through SetDataType. Callers therefore set their types before the sort
// whose order they check.
void setType(TListViewZarn& lv, int column, tDataType type) {
  lv.defaults.columns[static_cast<std::size_t>(lv.column2default(column))].dataType = type;
  lv.Columns[column]->FDataType = type;
}

// Starts with one empty part, so there is always one part more than there are separators: "10|9|"
// gives "10", "9" and "", and the trailing empty cell becomes a row of its own.
std::vector<std::wstring> split(const std::wstring& s) {
  std::vector<std::wstring> out(1);
  for (wchar_t c : s) {
    if (c == L'|') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

// Each case fills a one-column list, gives the column its type, sorts it and compares the shown
// texts. In the case with 9223372036854775808, that text is one above the largest 64-bit integer,
// so it counts as no integer, like "x". Both tie with the lowest value, so these three rows keep
// their order and only 0 is greater. For floats, "x" lands between 0 and 0.5.
TEST(ListSort, EveryDataTypeSortsByItsValues) {
  struct Case {
    tDataType type;
    tsortcmd direction;
    const wchar_t* rows;  // cells separated by |
    const wchar_t* sorted;
  } cases[] = {
      {cInteger, sAsc, L"10|9|", L"|9|10"},
      {cInteger, sDesc, L"10|9|", L"10|9|"},
      {cInteger, sAsc, L"2147483647|-1", L"-1|2147483647"},
      // 64-bit integers; text that is none ties with the lowest, and ties keep their order
      {cInteger, sAsc, L"3000000000|-1|-3000000000|x", L"x|-3000000000|-1|3000000000"},
      {cInteger, sAsc, L"x|-9223372036854775808|9223372036854775808|0",
       L"x|-9223372036854775808|9223372036854775808|0"},
      {cFloat, sAsc, L"-1|x|0|0.5", L"-1|0|x|0.5"},
      {cFloat, sAsc, L"1e308|-1e308|2.5", L"-1e308|2.5|1e308"},
      {cDate, sAsc, L"05.03.2024|not a date|01.01.1800|05.03.2024 10:00",
       L"not a date|01.01.1800|05.03.2024|05.03.2024 10:00"},
      {cBool, sAsc, L"True|False|True", L"False|True|True"},
      {cString, sAsc, L"b|B|a|A", L"a|A|b|B"},
      {cEnumerate, sAsc, L"Mid|High|Low", L"High|Low|Mid"},  // by shown text
      {cDefault, sDesc, L"ab|b|a", L"b|ab|a"},
  };
  for (const auto& c : cases) {
    ListScene s({L"V"});
    std::vector<std::vector<std::wstring>> rows;
    for (const auto& t : split(c.rows))
      rows.push_back({t});
    s.rows(rows);
    setType(s.lv, 0, c.type);
    s.lv.sort(false, 0, c.direction);
    EXPECT_EQ(s.shown(), split(c.sorted)) << c.rows;
    // The unconverted quicksort agrees wherever compareRows decides.
    std::vector<tRow*> q = s.lv.orignRows.fRows;
    // The bounds are inclusive, hence size minus one. Only neighbours are compared afterwards, and
    // a result of 0 is accepted, because this sort may leave tied rows in another order.
    rowsort::quickSort(s.lv, q, 0, static_cast<int>(q.size()) - 1);
    for (std::size_t i = 0; i + 1 < q.size(); ++i)
      EXPECT_LE(s.lv.compareRows(q[i], q[i + 1]), 0) << c.rows;
  }
}

// The third click brings back the order in which the rows were added, b c a, and Rows points at
// orignRows again. Each of the three clicks saves the columns once.
TEST(ListSort, HeaderClicksCycleAscendingDescendingUnsorted) {
  ListScene s({L"A", L"B"});
  s.rows({{L"b", L"1"}, {L"c", L"2"}, {L"a", L"3"}});
  int saved = 0;
  s.lv.hooks.saveColumns = [&] { ++saved; };
  std::vector<std::wstring> clicked;
  s.lv.OnColumnClick = [&](TListViewZarn&, TListColumnZarn* c) { clicked.push_back(c->Caption()); };
  s.lv.HeaderClick(0, false);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(s.lv.Columns[0]->Sorted(), sAsc);
  s.lv.HeaderClick(0, false);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"c", L"b", L"a"}));
  s.lv.HeaderClick(0, false);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"b", L"c", L"a"}));
  EXPECT_EQ(s.lv.Rows, &s.lv.orignRows);
  EXPECT_TRUE(s.lv.sortColumns.empty());
  EXPECT_EQ(saved, 3);
  EXPECT_EQ(clicked.size(), 3u);
  // Without user sorting a click leaves the column unsorted, but the owner still hears
  // OnColumnClick, so the count goes on to 4.
  s.lv.AllowUserSort = false;
  s.lv.HeaderClick(0, false);
  EXPECT_EQ(s.lv.Columns[0]->Sorted(), sNone);
  EXPECT_EQ(clicked.size(), 4u);
}

TEST(ListSort, CtrlClickAddsAFurtherKeyAndAPlainClickReplacesTheSort) {
  ListScene s({L"A", L"B"});
  s.rows({{L"x", L"2"}, {L"y", L"1"}, {L"x", L"1"}, {L"y", L"0"}});
  setType(s.lv, 1, cInteger);
  s.lv.HeaderClick(0, false);
  s.lv.HeaderClick(1, true);
  // A is the first key and B orders the rows within it: x1, x2, y0, y1, which reads 1, 2, 0, 1 in
  // column B.
  EXPECT_EQ(s.shown(1), (std::vector<std::wstring>{L"1", L"2", L"0", L"1"}));
  s.control.log.clear();
  // The plain click drops A but carries on B's own cycle: B was ascending from the Ctrl click, so
  // it turns descending instead of starting again at ascending.
  s.lv.HeaderClick(1, false);
  EXPECT_EQ(s.lv.Columns[0]->Sorted(), sNone);
  EXPECT_EQ(s.lv.Columns[1]->Sorted(), sDesc);
  EXPECT_EQ(s.lv.sortColumns, (std::vector<TListColumnZarn*>{s.lv.Columns[1]}));
  EXPECT_EQ(s.control.countOf("RedrawHeader"), 1);  // A's arrow goes away
  EXPECT_EQ(s.shown(1), (std::vector<std::wstring>{L"2", L"1", L"1", L"0"}));
}

TEST(ListSort, DeletingTheOnlySortColumnLeavesTheListUnsorted) {
  ListScene s({L"A", L"B"});
  s.rows({{L"b", L"1"}, {L"a", L"2"}});
  s.lv.sort(false, 1, sDesc);
  s.lv.Columns.Delete(1);
  EXPECT_TRUE(s.lv.sortColumns.empty());
  EXPECT_EQ(s.lv.Rows, &s.lv.orignRows);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"b", L"a"}));
}

TEST(ListSort, ColumnSettersResortOnlyWhenTheSortDepends) {
  ListScene s({L"A", L"B"});
  s.rows({{L"b", L"1"}, {L"a", L"2"}});
  TListColumnZarn* a = s.lv.Columns[0];
  TListColumnZarn* b = s.lv.Columns[1];
  // A re-sort shows up in the control's log as a SetItemCount request, so counting those counts
  // the re-sorts since the log was last cleared.
  auto resorts = [&] { return s.control.countPrefix("SetItemCount"); };
  s.control.log.clear();
  b->SetSortOrder(3);  // not sorted: no re-sort
  EXPECT_EQ(resorts(), 0);
  b->SetSorted(sAsc);  // always re-sorts, by the sort list as it is (still empty)
  EXPECT_EQ(resorts(), 1);
  EXPECT_EQ(s.lv.Rows, &s.lv.orignRows);
  // The sort list and A's direction are written directly, so that no setter re-sorts before
  // SetSortOrder is tried. A's rank 1 then goes before the rank 3 that B received above.
  s.lv.sortColumns = {b, a};
  a->fsorted = sAsc;
  a->SetSortOrder(1);  // sorted: ranks re-order the keys, A first now
  EXPECT_EQ(s.lv.sortColumns, (std::vector<TListColumnZarn*>{a, b}));
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b"}));
  s.control.log.clear();
  // Two separate states hold a re-sort back: loading for SetSorted, and an open column update for
  // SetDataType. The single count at the end covers both.
  s.lv.loading = true;
  a->SetSorted(sDesc);
  s.lv.loading = false;
  s.lv.BeginColumnsUpdate(false);
  a->SetDataType(cInteger);
  s.lv.EndColumnsUpdate(false, false);
  EXPECT_EQ(resorts(), 0);
}

TEST(ListSort, RowsThatCompareEqualKeepTheirUnsortedOrder) {
  ListScene s({L"K", L"Id"});
  std::vector<std::vector<std::wstring>> rows;
  for (int i = 0; i < 50; ++i)
    rows.push_back({i % 3 == 0 ? L"01" : i % 3 == 1 ? L"1" : L"2", std::to_wstring(i)});
  s.rows(rows);
  setType(s.lv, 0, cInteger);  // "01" and "1" are the same number
  // Descending order must not reverse ties. All "2" rows come first, then "01" and "1" mixed with
  // their Ids still rising: 0, 1, 3, 4, 6 and so on.
  s.lv.sort(false, 0, sDesc);
  int last = -1;
  for (int i = 0; i < s.lv.count(); ++i) {
    if (s.lv.getCell(i, 0) == L"2") continue;
    const int id = std::stoi(s.lv.getCell(i, 1));
    EXPECT_GT(id, last);
    last = id;
  }
}

TEST(ListSort, InsertionSortIsStable) {
  struct Rec {
    int key;
    char tag;
  };
  Rec r[] = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
  std::vector<Rec*> items{&r[0], &r[1], &r[2], &r[3]};
  insertionSort(items, 0, 3, [](const Rec* x, const Rec* y) { return x->key - y->key; });
  std::string tags;
  for (const Rec* p : items)
    tags += p->tag;
  EXPECT_EQ(tags, "dbac");
  std::vector<Rec*> part{&r[0], &r[1], &r[2], &r[3]};
  // Both bounds are inclusive and nothing outside them may move: 'd' has the lowest key of all,
  // yet stays last.
  insertionSort(part, 1, 2, [](const Rec* x, const Rec* y) { return x->key - y->key; });
  EXPECT_EQ(part[0]->tag, 'a');
  EXPECT_EQ(part[3]->tag, 'd');
}

// Random rows of every data type, sorted by random keys: the fast sort must give exactly the
// order of a stable sort by compareRows.
TEST(ListSort, FastSortOrdersAsCompareRowsOnRandomRows) {
  // The type at each position belongs to the sample row and the column of the same index.
  const tDataType types[] = {cDefault, cString, cInteger, cFloat, cDate, cBool, cEnumerate};
  const wchar_t* samples[7][8] = {
      {L"a", L"A", L"b", L"", L"ab", L"\u00e9", L"B", L"a "},
      {L"x", L"X", L"xy", L"y", L"", L"\u0416", L"\u0436", L"Xy"},
      {L"1", L"01", L"-5", L"x", L"", L"2147483647", L"-2147483648", L"99999999999"},
      {L"1.5", L"-0", L"0", L"x", L"1e-310", L"2.2250738585072014E-308", L"-1e308", L".5"},
      {L"01.01.2000", L"1.1.2000", L"31.12.1899 12:00", L"x", L"", L"29.12.1899 06:00",
       L"01.01.0100", L"12:30"},
      {L"True", L"False", L"true", L"", L"True", L"False", L"x", L"FALSE"},
      {L"Low", L"Mid", L"High", L"low", L"3", L"", L"Mid", L"High"},
  };
  // The fixed seed makes every run draw the same rows and keys, so a failing round can be
  // repeated.
  std::mt19937 rng(20240501);
  for (int round = 0; round < 60; ++round) {
    ListScene s({L"0", L"1", L"2", L"3", L"4", L"5", L"6"});
    std::vector<std::vector<std::wstring>> rows;
    // Gives 20 to 139 rows; with only eight texts per column, ties are certain.
    const int n = 20 + static_cast<int>(rng() % 120);
    for (int i = 0; i < n; ++i) {
      std::vector<std::wstring> r;
      for (int c = 0; c < 7; ++c)
        r.push_back(samples[c][rng() % 8]);
      rows.push_back(r);
    }
    s.rows(rows);
    for (int c = 0; c < 7; ++c)
      setType(s.lv, c, types[c]);
    const int keys = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < keys; ++k)
      s.lv.sort(true, static_cast<int>(rng() % 7), rng() % 2 ? sAsc : sDesc);
    if (s.lv.sortColumns.empty()) continue;
    // The reference starts from the unsorted order, because that is the order tied rows must keep.
    // The comparison below is of row pointers, so two swapped ties fail even if their texts are
    // the same.
    std::vector<tRow*> reference = s.lv.orignRows.fRows;
    std::stable_sort(reference.begin(), reference.end(),
                     [&](const tRow* a, const tRow* b) { return s.lv.compareRows(a, b) < 0; });
    ASSERT_EQ(s.lv.sortRows.fRows, reference) << "round " << round;
    const auto& sorted = s.lv.sortRows.fRows;
    // Checks every pair, not just neighbours: a comparison that is not transitive could pass on
    // neighbours and still contradict itself further apart.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      for (std::size_t j = i + 1; j < sorted.size(); ++j)
        ASSERT_LE(s.lv.compareRows(sorted[i], sorted[j]), 0) << "round " << round;
    }
  }
}

// Keys whose first bytes are the same in every row (numbers of a narrow range, texts with a
// common start, a column of one value) and the last key ascending or descending: the fast sort
// must still give exactly the order of a stable sort by compareRows, ties kept in their order.
TEST(ListSort, FastSortOrdersAsCompareRowsWhenEveryKeyBeginsAlike) {
  using Make = std::wstring (*)(std::mt19937&);
  struct Key {
    tDataType type;
    Make make;
  };
  const Make smallInt = [](std::mt19937& r) { return std::to_wstring(r() % 1000); };
  const Make negativeInt = [](std::mt19937& r) { return std::to_wstring(-1 - int(r() % 300)); };
  const Make sameInt = [](std::mt19937& r) { return std::wstring(r() % 50 ? L"7" : L"07"); };
  const Make extremeInt = [](std::mt19937& r) {
    const wchar_t* v[] = {L"-9223372036854775808", L"9223372036854775807", L"0", L"x", L""};
    return std::wstring(v[r() % 5]);
  };
  const Make nearFloat = [](std::mt19937& r) { return L"1.00" + std::to_wstring(r() % 100); };
  const Make sameDay = [](std::mt19937& r) {
    return L"05.03.2024 10:" + std::to_wstring(10 + r() % 50) + L":00";
  };
  const Make commonText = [](std::mt19937& r) {
    std::wstring t = L"file00";
    for (unsigned k = r() % 3; k > 0; --k)
      t += static_cast<wchar_t>((r() % 2 ? L'a' : L'A') + r() % 3);
    return t;
  };
  const Make sameText = [](std::mt19937& r) { return std::wstring(r() % 9 ? L"same" : L"Same"); };
  const struct Case {
    const char* name;
    std::vector<Key> keys;
  } cases[] = {
      {"small integers, then text", {{cInteger, smallInt}, {cString, commonText}}},
      {"negative integers, then text", {{cInteger, negativeInt}, {cString, commonText}}},
      {"one integer, then text", {{cInteger, sameInt}, {cString, commonText}}},
      {"extreme integers, then text", {{cInteger, extremeInt}, {cString, sameText}}},
      {"text with a common start, then integers", {{cString, commonText}, {cInteger, smallInt}}},
      {"integers, then integers", {{cInteger, smallInt}, {cInteger, negativeInt}}},
      {"close floats, then dates of one day", {{cFloat, nearFloat}, {cDate, sameDay}}},
      {"one text, then one text", {{cDefault, sameText}, {cString, sameText}}},
      {"a text with a common start alone", {{cString, commonText}}},
  };
  std::mt19937 rng(77);
  for (const Case& c : cases) {
    for (const tsortcmd first : {sAsc, sDesc}) {
      for (const tsortcmd last : {sAsc, sDesc}) {
        std::vector<std::wstring> captions;
        for (std::size_t k = 0; k <= c.keys.size(); ++k)
          captions.push_back(std::to_wstring(k));
        ListScene s(captions);
        std::vector<std::vector<std::wstring>> rows;
        for (int i = 0; i < 300; ++i) {
          std::vector<std::wstring> r;
          for (const Key& k : c.keys)
            r.push_back(k.make(rng));
          r.push_back(std::to_wstring(i));  // tells apart rows of equal keys
          rows.push_back(r);
        }
        s.rows(rows);
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
          setType(s.lv, static_cast<int>(k), c.keys[k].type);
          s.lv.sort(k > 0, static_cast<int>(k), k + 1 == c.keys.size() ? last : first);
        }
        std::vector<tRow*> reference = s.lv.orignRows.fRows;
        std::stable_sort(reference.begin(), reference.end(),
                         [&](const tRow* a, const tRow* b) { return s.lv.compareRows(a, b) < 0; });
        EXPECT_EQ(s.lv.sortRows.fRows, reference)
            << c.name << (first == sAsc ? ", ascending" : ", descending")
            << (last == sAsc ? ", last ascending" : ", last descending");
      }
    }
  }
}

namespace {

// Deletion has to go by membership in sortColumns and not by the column's direction, which is
// already sNone here. The list holds plain pointers, so a key left behind would dangle.
TEST(ListSort, DeletingAColumnLeftAmongTheSortKeysLeavesNoFreedKey) {
  ListScene s({L"A", L"B"});
  s.rows({{L"b", L"1"}, {L"a", L"2"}});
  s.lv.sort(false, 1, sAsc);
  s.lv.Columns[1]->SetSorted(sNone);  // the setter keeps the column among the sort keys
  ASSERT_EQ(s.lv.sortColumns.size(), 1u);
  s.lv.Columns.Delete(1);
  EXPECT_TRUE(s.lv.sortColumns.empty());
  s.lv.DataUpdate(-1, -1, true);  // a re-sort reads the sort keys
}

}  // namespace
