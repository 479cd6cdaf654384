// Rows and cells: creation, typed values, the row lists and their requests to the control.
#include <gtest/gtest.h>

#include <cstdint>

#include "fake_list_control.h"
#include "listview/data/listview.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

// Reads the first cell of each row in the list's own order, whichever list is shown at the moment;
// shown() gives what the user sees.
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
    EXPECT_EQ(row->getColumn(i).ImageIndex(), -1);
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
  // The sort state is set by hand without calling sort, so no sorting request reaches the log
  // before it is cleared.
  s.lv.Columns[1]->SetSorted(sAsc);  // a re-sort on the type change would show in the log
  s.lv.sortColumns = {s.lv.Columns[1]};
  s.control.log.clear();
  tRow* row = s.lv.add({L"x", 42});
  EXPECT_EQ(s.lv.defaults.columns[1].dataType, cInteger);
  EXPECT_EQ(s.lv.Columns[1]->DataType(), cInteger);
  EXPECT_EQ(s.lv.defaults.columns[0].dataType, cString);
  EXPECT_EQ(row->getColumn(1).txt(), L"42");
  // The new type changes how a sort column compares, but the add already updates the list once; a
  // second count would mean it was sorted twice.
  EXPECT_EQ(s.control.countPrefix("SetItemCount"), 1);  // only the add's own update

  // Empty values give no type.
  s.lv.add({TValue(), TValue()});
  // A new scene is needed because both columns of the first one already have a type, which empty
  // values could not be seen to change.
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
  auto cell = row->getColumn(0);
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
  // Separators and date pictures come from this locale and not from the machine, so the expected
  // texts hold everywhere.
  const TFixedLocale locale;
  // Floats show at most 15 significant digits. Fifteen whole digits are written out, while 1e15
  // needs a sixteenth and turns to exponent form; on the small side 0.00001 is still written out
  // and 1e-6 is not. Currency counts ten-thousandths, so 125000 is 12.5. The time fraction
  // 0.5729166 is 13.75 hours of 24, that is 13:45.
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
  // Spaces around the number are allowed. The smallest value has no positive counterpart in 64
  // bits, so it cannot be read as a positive number and then negated.
  EXPECT_EQ(value::parseInteger(std::wstring_view(L" -9223372036854775808 ")), INT64_MIN);
  EXPECT_EQ(value::parseInteger(std::string_view("3000000000")), 3000000000LL);
  // One past the largest 64-bit value gives no result instead of wrapping to a negative one.
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"9223372036854775808")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"+-1")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"1x")), std::nullopt);
  EXPECT_EQ(value::parseInteger(std::wstring_view(L"")), std::nullopt);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L".5"), locale), 0.5);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"-1e3"), locale), -1000.0);
  // The decimal separator is the locale's, here a point, so a comma makes the text no number.
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"1,5"), locale), std::nullopt);
  EXPECT_EQ(value::parseFloat(std::wstring_view(L"1e"), locale), std::nullopt);
  auto d = value::parseDateTime(L"5.3.2024 13:45", locale);
  ASSERT_TRUE(d);
  EXPECT_EQ(value::formatDateTime(*d, locale), L"05.03.2024 13:45:00");
  EXPECT_EQ(value::parseDateTime(L"31.02.2024", locale), std::nullopt);
  // The value counts days from 30.12.1899, which is why that date reads as 0 on the next line and
  // earlier ones are negative.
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
    // Only the time picture varies between the cases; the date picture is fixed, so a failure
    // points to the time.
    explicit Picture(std::wstring time) : time_(std::move(time)) {}
    std::wstring ShortDateFormat() const override { return L"yyyy-MM-dd"; }
    std::wstring LongTimeFormat() const override { return time_; }

   private:
    std::wstring time_;
  };
  const TDateTime afternoon{value::encodeDate(2024, 3, 5)->value + (13 * 60 + 45) / 1440.0};
  // 45 minutes past midnight is shown as 12:45 on a 12-hour clock, so reading it back has to turn
  // hour 12 into 0.
  const TDateTime morning{value::encodeDate(2024, 3, 5)->value + 45 / 1440.0};
  // Some pictures have no seconds. The round trip still holds because both times fall on a whole
  // minute.
  for (const wchar_t* picture : {L"tt h:mm:ss", L"h:mm:ss tt", L"H:mm:ss", L"t h:mm", L"hh:mm t"}) {
    const Picture locale(picture);
    for (TDateTime dt : {afternoon, morning}) {
      const std::wstring shown = value::formatDateTime(dt, locale);
      auto back = value::parseDateTime(shown, locale);
      ASSERT_TRUE(back) << text::toUtf8(shown);
      // The tolerance is in days, about a tenth of a millisecond: enough for rounding, far too
      // little to hide a wrong second.
      EXPECT_NEAR(back->value, dt.value, 1e-9) << text::toUtf8(shown);
    }
  }
  // With a designator the hour cannot be 13, so the text is refused rather than read as one in the
  // afternoon.
  EXPECT_EQ(value::parseDateTime(L"PM 13:00", Picture(L"tt h:mm")), std::nullopt);
}

TEST(ListRows, SettingTheCellCountDestroysOrCreatesCells) {
  ListScene s({L"A", L"B", L"C", L"D", L"E"});
  tRow* row = s.lv.add({L"a", L"b", L"c", L"d", L"e"});
  // The cells for d and e are destroyed here; growing the row again creates empty ones with the
  // right index instead of bringing the old texts back.
  row->setCount(3);
  EXPECT_EQ(row->count(), 3);
  row->setCount(5);
  ASSERT_EQ(row->count(), 5);
  EXPECT_EQ(row->getColumn(2).txt(), L"c");
  EXPECT_EQ(row->getColumn(3).txt(), L"");
  EXPECT_EQ(row->getColumn(3).index, 3);
  EXPECT_EQ(row->getColumn(4).index, 4);
}

// A cell holds up to fifteen bytes in itself and a longer text in a block of its own; either
// reads back whole (zero bytes included), also when a cell takes a part of its own text.
TEST(ListCells, TextsOfEveryLengthReadBackWhole) {
  const std::string long70k(70000, 'x');
  const std::string texts[] = {"",
                               "a",
                               std::string("nul\0inside", 11),
                               "fourteen bytes",
                               "fifteen bytes!!",
                               "sixteen bytes!!!",
                               "seventeen bytes!!",
                               "\xe2\x80\x94 long text of a bookmarked line \xe2\x80\x94",
                               long70k};
  for (const std::string& t : texts) {
    tCellText cell;
    cell.assign(t);
    EXPECT_EQ(cell.view(), t) << t.size();
    EXPECT_EQ(cell.heapBytes(), t.size() > tCellText::kInline ? t.size() : 0u) << t.size();
    for (const std::string& before : {std::string("short"), long70k}) {
      tCellText again;
      again.assign(before);
      again.assign(t);
      EXPECT_EQ(again.view(), t) << before.size() << " then " << t.size();
    }
    // Its own text, and its tail: the source stays readable until the new text is stored.
    cell.assign(cell.view());
    EXPECT_EQ(cell.view(), t);
    if (!t.empty()) {
      cell.assign(cell.view().substr(1));
      EXPECT_EQ(cell.view(), t.substr(1));
    }
    tCellText moved(std::move(cell));
    EXPECT_EQ(moved.view(), t.empty() ? "" : t.substr(1));
    EXPECT_EQ(cell.view(), "");  // NOLINT(bugprone-use-after-move): a moved-from cell is empty
  }
}

// Images are kept apart from the texts, only once a cell has one: giving one later, and
// changing the number of cells, keep every text and image.
TEST(ListRows, CellsKeepTheirTextsAndImagesAcrossLateImagesAndCountChanges) {
  ListScene s({L"A", L"B", L"C", L"D"});
  tRow* plain = s.lv.add({L"a", L"b", L"a cell text longer than fifteen", L"d"});
  plain->getColumn(1).SetImageIndex(-1);  // no image is no change
  plain->getColumn(2).SetImageIndex(4);
  plain->setCount(6);
  plain->setCount(3);
  plain->setCount(4);
  const std::vector<std::wstring> texts = {L"a", L"b", L"a cell text longer than fifteen", L""};
  const std::vector<int> images = {-1, -1, 4, -1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plain->getColumn(i).txt(), texts[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(plain->getColumn(i).ImageIndex(), images[static_cast<std::size_t>(i)]) << i;
  }
  tRow* given = s.lv.add({L"a", L"b", L"c"}, {7, -1, 2});
  given->getColumn(0).setTxt(L"now a text longer than fifteen bytes");
  given->setCount(2);
  EXPECT_EQ(given->getColumn(0).txt(), L"now a text longer than fifteen bytes");
  EXPECT_EQ(given->getColumn(0).ImageIndex(), 7);
  EXPECT_EQ(given->getColumn(1).ImageIndex(), -1);
  EXPECT_EQ(given->cellText(2), "");  // no such cell
  EXPECT_EQ(given->cellImage(2), -1);
  EXPECT_EQ(given->cellImage(-1), -1);
}

// A value an enumerated column cannot take leaves no row behind, nor any of its cells.
TEST(ListRows, ARowWhoseValueIsRefusedIsNotAdded) {
  ListScene s({L"Name", L"Level"});
  s.lv.fillEnumerated(1, {L"Low", L"High"});
  EXPECT_THROW(s.lv.add({L"a text longer than fifteen bytes", L"abc"}, {1, 2}), EConvertError);
  EXPECT_EQ(s.lv.orignRows.count(), 0);
}

TEST(ListRows, InsertAndDeleteRefuseIndexesOutsideTheList) {
  ListScene s({L"A"});
  s.rows({{L"a"}, {L"b"}, {L"c"}});
  s.control.log.clear();
  // The index equal to the count is refused as well: insert needs an existing row to go before,
  // and appending is done with add.
  EXPECT_EQ(s.lv.orignRows.insert(3), nullptr);
  EXPECT_EQ(s.lv.orignRows.insert(-1), nullptr);
  EXPECT_FALSE(s.lv.orignRows.Delete(3));
  EXPECT_FALSE(s.lv.orignRows.Delete(-1));
  // Refused calls must not reach the control, which would otherwise redraw for a change that never
  // happened.
  EXPECT_TRUE(s.control.log.empty());
  tRow* row = s.lv.orignRows.insert(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(s.lv.orignRows.indexOf(row), 0);
  // Removes the row inserted just above, so the three original rows must be left in their order.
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
    // The target is the row's index after the move. From 1 to 3, B is taken out, leaving ACDE, and
    // put back at index 3, giving ACDBE. A target outside the list, such as 5, changes nothing.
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
  // Sorting switches Rows to the sorted list, while orignRows keeps the order in which the rows
  // were added.
  ASSERT_EQ(s.lv.Rows, &s.lv.sortRows);
  std::vector<TValue> c{L"c"};
  tRow* row = s.lv.sortRows.add(c, {});
  // The row goes to the end of the unsorted list, b d c, although it is shown between the other
  // two.
  EXPECT_EQ(s.lv.orignRows.fRows.back(), row);
  EXPECT_EQ(s.shown(), (std::vector<std::wstring>{L"b", L"c", L"d"}));
}

TEST(ListRows, DeletingASelectedRowLeavesItInNoList) {
  ListScene s({L"L"});
  s.rows({{L"c"}, {L"a"}, {L"b"}});
  s.lv.sort(false, 0, sAsc);  // shown a b c
  s.lv.Rows->getRow(0)->setSelected(true);
  // This is row c, the first one in the unsorted list and the last one shown.
  s.lv.Rows->getRow(2)->setSelected(true);
  ASSERT_EQ(s.lv.SelCount(), 2);
  s.lv.beginDataUpdate();  // the re-sort is held back, the removal is not
  // Row "c" is unsorted 0 but shown at 2: the control is told about item 2.
  EXPECT_TRUE(s.lv.orignRows.Delete(0));
  // The state is cleared at the shown index 2. The unsorted index 0 would have deselected row a,
  // which stays.
  EXPECT_EQ(s.control.countOf("SetItemState(2,0,3)"), 1);
  EXPECT_EQ(s.lv.SelCount(), 1);
  EXPECT_EQ(s.lv.sortRows.count(), 2);
  // The sorted list gives up the row at once, even though sorting waits for the end of the batch;
  // otherwise it would still point to a row the list no longer has.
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
  // Adding a column leaves existing rows as they are, so reading a cell has to cope with a row
  // shorter than the column list.
  EXPECT_EQ(row->count(), 1);
  EXPECT_EQ(s.lv.getCell(0, 1), L"");
  s.lv.setCell(0, 1, L"b");  // the row is extended first
  EXPECT_EQ(s.lv.getCell(0, 1), L"b");
  // A changed cell redraws its own row and nothing else.
  EXPECT_EQ(s.control.log.back(), "RedrawItems(0,0)");
  // The control may ask past the rows while a batch holds back the count.
  wchar_t buf[8] = L"zzz";
  // The list has one row and item 5 is asked for. The buffer was filled beforehand, so an empty
  // text proves that it was written and not just left alone.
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
  // The order is set directly, without moving a column, so that shown positions and cell indexes
  // differ: text and image must both come from cell 1.
  s.lv.ColumnsOrder.order = {1, 0};  // shown column 0 shows cell 1
  wchar_t buf[4];
  TItemDataRequest req{lvif::kText | lvif::kImage, 0, 0, buf, 4};
  s.lv.ItemData(req);
  // The buffer holds four characters including the closing null, so second is cut to three
  // letters.
  EXPECT_EQ(std::wstring(buf), L"sec");
  EXPECT_EQ(req.image, 5);
  EXPECT_EQ(req.state & lvis::kStateImageMask, 2u << 12);  // stateIndex 1 -> image 2
  // The request asked for text and image only; the flag is added to its mask so that the control
  // takes the state as well.
  EXPECT_TRUE(req.mask & lvif::kState);
}
