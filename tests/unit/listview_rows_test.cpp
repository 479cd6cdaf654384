// Rows and cells: creation, typed values, the row lists and their requests to the control.
#include <gtest/gtest.h>

#include <cstdint>

#include "fake_list_control.h"
#include "listview/data/listview.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

std::vector<std::wstring> letters(const tRows& rows) {
  std::vector<std::wstring> out;
  for (const tRow* r : rows.fRows)
    out.push_back(r->getColumn(0).txt());
  return out;
}

}  // namespace

TEST(ListRows, NewRowHasOneEmptyCellPerDefaultColumn) {
  ListScene s({L"A", L"B", L"C", L"D", L"E"});
  tRow* row = s.lv.orignRows.add();
  ASSERT_EQ(row->count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(row->getColumn(i).index, i);
    EXPECT_EQ(row->getColumn(i).txt(), L"");
    EXPECT_EQ(row->getColumn(i).ImageIndex, -1);
    EXPECT_EQ(row->getColumn(i).row, row);
  }
  EXPECT_EQ(row->stateIndex, -1);
  EXPECT_EQ(row->GroupID(), 0);
  EXPECT_EQ(row->data, nullptr);
  EXPECT_FALSE(row->selected());
  EXPECT_TRUE(row->checked());  // stateIndex -1 has a non-zero low byte
  row->setChecked(false);
  EXPECT_FALSE(row->checked());
  EXPECT_EQ(row->stateIndex, 0);
}

TEST(ListRows, FirstTypedValueGivesADefaultColumnItsType) {
  ListScene s({L"A", L"B"});
  s.lv.Columns[1]->SetSorted(sAsc);  // a re-sort on the type change would show in the log
  s.lv.sortColumns = {s.lv.Columns[1]};
  s.control.log.clear();
  tRow* row = s.lv.add({L"x", 42});
  EXPECT_EQ(s.lv.defaults.columns[1].dataType, cInteger);
  EXPECT_EQ(s.lv.Columns[1]->DataType(), cInteger);
  EXPECT_EQ(s.lv.defaults.columns[0].dataType, cString);
  EXPECT_EQ(row->getColumn(1).txt(), L"42");
  EXPECT_EQ(s.control.countPrefix("SetItemCount"), 1);  // only the add's own update

  // Empty values give no type.
  s.lv.add({TValue(), TValue()});
  ListScene t({L"A"});
  t.lv.add({TValue()});
  EXPECT_EQ(t.lv.defaults.columns[0].dataType, cDefault);
}

TEST(ListRows, EnumeratedCellsStoreNamesAndReadPositions) {
  ListScene s({L"Level"});
  s.lv.fillEnumerated(0, {L"Low", L"Mid", L"High"});
  EXPECT_EQ(s.lv.Columns[0]->DataType(), cEnumerate);
  EXPECT_EQ(s.lv.Columns[0]->Enumerated().size(), 3u);
  tRow* row = s.lv.add({1});
  auto& cell = row->getColumn(0);
  EXPECT_EQ(cell.txt(), L"Mid");
  EXPECT_EQ(cell.getVTxt(), TValue(1LL));
  cell.setVTxt(7);
  EXPECT_EQ(cell.txt(), L"7");
  EXPECT_EQ(cell.getVTxt(), TValue(L"7"));
  cell.setTxt(L"mid");  // exact comparison, with case
  EXPECT_EQ(cell.getVTxt(), TValue(L"mid"));
  cell.setVTxt(L"2");
  EXPECT_EQ(cell.txt(), L"High");
  EXPECT_THROW(cell.setVTxt(L"abc"), EConvertError);
  EXPECT_EQ(cell.txt(), L"High");
  s.lv.fillEnumerated(0, {});  // no enumeration: nothing changes
  EXPECT_EQ(s.lv.defaults.columns[0].enumerated.size(), 3u);
}

TEST(ListRows, ValuesAreWrittenInTheirTextForms) {
  const TFixedLocale locale;
  struct Case {
    TValue value;
    const wchar_t* text;
  } cases[] = {
      {true, L"True"},
      {false, L"False"},
      {-12, L"-12"},
      {18446744073709551615ULL, L"18446744073709551615"},
      {1.5, L"1.5"},
      {-0.1, L"-0.1"},
      {1.0 / 3, L"0.333333333333333"},
      {123456789012345.0, L"123456789012345"},
      {1e15, L"1E15"},
      {0.00001, L"0.00001"},
      {1e-6, L"1E-6"},
      {2.5e-300, L"2.5E-300"},
      {TCurrency{125000}, L"12.5"},
      {TCurrency{-30000}, L"-3"},
      {TCurrency{12345}, L"1.2345"},
      {*value::encodeDate(2024, 3, 5), L"05.03.2024"},
      {TDateTime{value::encodeDate(2024, 3, 5)->value + 0.5729166666666666},
       L"05.03.2024 13:45:00"},
      {"na\xc3\xafve", L"na\u00efve"},
      {TValue(), L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(value::toText(c.value, locale), c.text) << value::toText(c.value, locale);
}

TEST(ListRows, CellReadingsOfNumbersAndDates) {
  const TFixedLocale locale;
  EXPECT_EQ(value::parseInteger(std::wstring_view(L" -9223372036854775808 ")), INT64_MIN);
  EXPECT_EQ(value::parseInteger(std::string_view("3000000000")), 3000000000LL);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"9223372036854775808")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"+-1")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"1x")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"")), std::nullopt);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L".5"), locale), 0.5);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"-1e3"), locale), -1000.0);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"1,5"), locale), std::nullopt);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"1e"), locale), std::nullopt);
  auto d = value::parseDateTime(L"5.3.2024 13:45", locale);
  ASSERT_TRUE(d);
  EXPECT_EQ(value::formatDateTime(*d, locale), L"05.03.2024 13:45:00");
  EXPECT_EQ(value::parseDateTime(L"31.02.2024", locale), std::nullopt);
  EXPECT_EQ(value::parseDateTime(L"01.01.0100", locale)->value, -657434.0);
  EXPECT_EQ(value::parseDateTime(L"30.12.1899", locale)->value, 0.0);
  // Before 1899 the time still counts forward from midnight.
  EXPECT_EQ(value::parseDateTime(L"29.12.1899 06:00", locale)->value, -1.25);
  EXPECT_EQ(value::parseDateTime(L"not a date", locale), std::nullopt);
}

TEST(ListRows, DatesReadBackInTheLocalesOwnTimePicture) {
  // Time pictures with the designator first or last, and a 24-hour one.
  class Picture final : public TFixedLocale {
   public:
    explicit Picture(std::wstring time) : time_(std::move(time)) {}
    std::wstring ShortDateFormat() const override { return L"yyyy-MM-dd"; }
    std::wstring LongTimeFormat() const override { return time_; }

   private:
    std::wstring time_;
  };
  const TDateTime afternoon{value::encodeDate(2024, 3, 5)->value + (13 * 60 + 45) / 1440.0};
  const TDateTime morning{value::encodeDate(2024, 3, 5)->value + 45 / 1440.0};
  for (const wchar_t* picture : {L"tt h:mm:ss", L"h:mm:ss tt", L"H:mm:ss", L"t h:mm", L"hh:mm t"}) {
    const Picture locale(picture);
    for (TDateTime dt : {afternoon, morning}) {
      const std::wstring shown = value::formatDateTime(dt, locale);
      auto back = value::parseDateTime(shown, locale);
      ASSERT_TRUE(back) << text::toUtf8(shown);
      EXPECT_NEAR(back->value, dt.value, 1e-9) << text::toUtf8(shown);
    }
  }
  EXPECT_EQ(value::parseDateTime(L"PM 13:00", Picture(L"tt h:mm")), std::nullopt);
}

TEST(ListRows, SettingTheCellCountDestroysOrCreatesCells) {
  ListScene s({L"A", L"B", L"C", L"D", L"E"});
  tRow* row = s.lv.add({L"a", L"b", L"c", L"d", L"e"});
  row->setCount(3);
  EXPECT_EQ(row->count(), 3);
  row->setCount(5);
  ASSERT_EQ(row->count(), 5);
  EXPECT_EQ(row->getColumn(2).txt(), L"c");
  EXPECT_EQ(row->getColumn(3).txt(), L"");
  EXPECT_EQ(row->getColumn(3).index, 3);
  EXPECT_EQ(row->getColumn(4).index, 4);
}

TEST(ListRows, InsertAndDeleteRefuseIndexesOutsideTheList) {
  ListScene s({L"A"});
  s.rows({{L"a"}, {L"b"}, {L"c"}});
  s.control.log.clear();
  EXPECT_EQ(s.lv.orignRows.insert(3), nullptr);
  EXPECT_EQ(s.lv.orignRows.insert(-1), nullptr);
  EXPECT_FALSE(s.lv.orignRows.Delete(3));
  EXPECT_FALSE(s.lv.orignRows.Delete(-1));
  EXPECT_TRUE(s.control.log.empty());
  tRow* row = s.lv.orignRows.insert(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(s.lv.orignRows.indexOf(row), 0);
  EXPECT_TRUE(s.lv.orignRows.Delete(0));
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(ListRows, MoveShiftsTheRowsBetween) {
  struct Case {
    int from, to;
    const wchar_t* result;
  } cases[] = {{1, 3, L"ACDBE"}, {3, 1, L"ADBCE"}, {0, 4, L"BCDEA"},
               {4, 0, L"EABCD"}, {2, 2, L"ABCDE"}, {1, 5, L"ABCDE"}};
  for (const auto& c : cases) {
    ListScene s({L"L"});
    s.rows({{L"A"}, {L"B"}, {L"C"}, {L"D"}, {L"E"}});
    s.lv.orignRows.move(c.from, c.to);
    std::wstring got;
    for (const auto& t : letters(s.lv.orignRows))
      got += t;
    EXPECT_EQ(got, c.result) << c.from << "->" << c.to;
  }
}

TEST(ListRows, RowsAddedToTheSortedListEnterTheUnsortedOneAndShowSorted) {
  ListScene s({L"L"});
  s.rows({{L"b"}, {L"d"}});
  s.lv.sort(false, 0, sAsc);
  ASSERT_EQ(s.lv.Rows, &s.lv.sortRows);
  std::vector<TValue> c{L"c"};
  tRow* row = s.lv.sortRows.add(c, {});
  EXPECT_EQ(s.lv.orignRows.fRows.back(), row);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"b", L"c", L"d"}));
}

TEST(ListRows, DeletingASelectedRowLeavesItInNoList) {
  ListScene s({L"L"});
  s.rows({{L"c"}, {L"a"}, {L"b"}});
  s.lv.sort(false, 0, sAsc);  // shown a b c
  s.lv.Rows->getRow(0)->setSelected(true);
  s.lv.Rows->getRow(2)->setSelected(true);
  ASSERT_EQ(s.lv.SelCount(), 2);
  s.lv.beginDataUpdate();  // the re-sort is held back, the removal is not
  // Row "c" is unsorted 0 but shown at 2: the control is told about item 2.
  EXPECT_TRUE(s.lv.orignRows.Delete(0));
  EXPECT_EQ(s.control.countOf("SetItemState(2,0,3)"), 1);
  EXPECT_EQ(s.lv.SelCount(), 1);
  EXPECT_EQ(s.lv.sortRows.count(), 2);
  for (const tRow* r : s.lv.sortRows.fRows)
    EXPECT_NE(r->getColumn(0).txt(), L"c");
  s.lv.endDataUpdate(-1, -1, true);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(ListRows, CellsOfColumnsAddedAfterTheRowReadEmpty) {
  ListScene s({L"A"});
  tRow* row = s.lv.add({L"a"});
  s.lv.Columns.Add()->SetCaption(L"B");
  ASSERT_EQ(s.lv.ColumnsOrder.order, (std::vector<int>{0, 1}));
  EXPECT_EQ(row->count(), 1);
  EXPECT_EQ(s.lv.getCell(0, 1), L"");
  s.lv.setCell(0, 1, L"b");  // the row is extended first
  EXPECT_EQ(s.lv.getCell(0, 1), L"b");
  EXPECT_EQ(s.control.log.back(), "RedrawItems(0,0)");
  // The control may ask past the rows while a batch holds back the count.
  wchar_t buf[8] = L"zzz";
  TItemDataRequest req{lvif::kText | lvif::kImage, 5, 0, buf, 8};
  s.lv.ItemData(req);
  EXPECT_EQ(std::wstring(buf), L"");
  EXPECT_EQ(req.image, -1);
}

TEST(ListRows, ItemDataCopiesTextWithinTheBufferAndGivesTheStateImage) {
  ListScene s({L"A", L"B"});
  s.lv.SetCheckboxes(true);
  tRow* row = s.lv.add({L"first", L"second"}, {4, 5});
  row->setChecked(true);
  s.lv.ColumnsOrder.order = {1, 0};  // shown column 0 shows cell 1
  wchar_t buf[4];
  TItemDataRequest req{lvif::kText | lvif::kImage, 0, 0, buf, 4};
  s.lv.ItemData(req);
  EXPECT_EQ(std::wstring(buf), L"sec");
  EXPECT_EQ(req.image, 5);
  EXPECT_EQ(req.state & lvis::kStateImageMask, 2u << 12);  // stateIndex 1 -> image 2
  EXPECT_TRUE(req.mask & lvif::kState);
}
