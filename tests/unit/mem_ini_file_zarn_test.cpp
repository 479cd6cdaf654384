// Typed settings with change tracking, delimited values and fonts.
#include <gtest/gtest.h>

#include "support/mem_ini_file_zarn.h"
#include "temp_dir.h"

namespace {

struct IniScene {
  TempDir dir;
  TMemIniFileZarn ini{dir.path() + L"/p.zarn"};
};

}  // namespace

TEST(MemIniFileZarn, SaveSettingMarksOnlyRealChanges) {
  struct Step {
    bool write;
    const wchar_t* key;
    TValue value;
    bool modified;
  } steps[] = {
      {true, L"Zebra", true, true},       // a new key
      {true, L"Zebra", true, false},      // the same text
      {true, L"zebra", L"True", false},   // keys without case, values compared exactly
      {true, L"Zebra", L"TRUE", true},    // a change of case is a change
      {false, L"Grid", 0, false},         // deleting an absent key
      {false, L"Zebra", 0, true},         // deleting a present key
      {true, L"Color", -16777211, true},  // system colours are negative numbers
      {true, L"Color", -16777211, false},
  };
  IniScene s;
  for (const auto& step : steps) {
    s.ini.SetModified(false);
    s.ini.SaveSetting(step.write, L"Settings", step.key, step.value);
    EXPECT_EQ(s.ini.Modified(), step.modified) << step.key;
  }
  EXPECT_EQ(s.ini.ReadString(L"Settings", L"Color", L""), L"-16777211");
}

TEST(MemIniFileZarn, LoadSettingAndTypedReadings) {
  IniScene s;
  s.ini.WriteString(L"S", L"Empty", L"");
  s.ini.WriteString(L"S", L"Flag", L"fAlSe");
  s.ini.WriteString(L"S", L"Num", L"12");
  s.ini.WriteString(L"S", L"Bad", L"12px");
  EXPECT_EQ(s.ini.LoadSetting(L"S", L"Empty", 5), L"");  // present but empty
  EXPECT_EQ(s.ini.LoadSetting(L"S", L"Absent", 5), L"5");
  EXPECT_FALSE(s.ini.LoadBool(L"S", L"Flag", true));
  EXPECT_TRUE(s.ini.LoadBool(L"S", L"Num", false));  // an integer other than 0
  EXPECT_EQ(s.ini.LoadInt(L"S", L"Num", 0), 12);
  EXPECT_EQ(s.ini.LoadInt(L"S", L"Bad", 7), 7);  // a damaged value costs its key only
  EXPECT_TRUE(s.ini.LoadBool(L"S", L"Bad", true));
  EXPECT_THROW(iniTextToBool(L"yes"), EConvertError);
  EXPECT_THROW(iniTextToInt(L""), EConvertError);
}

TEST(MemIniFileZarn, DelimitedValuesKeepEmptyFields) {
  IniScene s;
  s.ini.WriteString(L"S", L"V", std::wstring(L"a") + kDelimiter + kDelimiter + L"b");
  EXPECT_EQ(s.ini.readDelimitedString(L"S", L"V"), (std::vector<std::wstring>{L"a", L"", L"b"}));
  EXPECT_TRUE(s.ini.readDelimitedString(L"S", L"Absent").empty());
}

TEST(MemIniFileZarn, FontsAreSixFieldsOrTheDefault) {
  IniScene s;
  TFontData def{L"Segoe UI", -12, -16777208, 0, 1, 0, nullptr};
  TFontData verdana{L"Verdana", -12, -16777208, 1, 1, 0, nullptr};
  s.ini.SaveSetting(true, L"S", L"Font", verdana);
  EXPECT_EQ(s.ini.ReadString(L"S", L"Font", L""),
            L"Verdana\u2588-12\u2588-16777208\u25881\u25881\u25880");

  TFontData font = verdana;
  int changes = 0;
  font.OnChange = [&](TFontData& f) {
    ++changes;
    EXPECT_FALSE(f.OnChange == nullptr);  // attached again before it is called
  };
  s.ini.LoadFont(font, L"S", L"Font", def);
  EXPECT_EQ(changes, 1);  // a valid value always counts as a change
  EXPECT_TRUE(font.sameFont(verdana));

  const std::wstring d(1, kDelimiter);
  for (const std::wstring& bad :
       {L"Arial" + d + L"-1" + d + L"0" + d + L"0" + d + L"1",
        L"Arial" + d + L"x" + d + L"0" + d + L"0" + d + L"1" + d + L"0",
        L"A" + d + L"1" + d + L"2" + d + L"3" + d + L"4" + d + L"5" + d + L"6"}) {
    s.ini.WriteString(L"S", L"Font", bad);
    font.assignFrom(verdana);
    changes = 0;
    s.ini.LoadFont(font, L"S", L"Font", def);
    EXPECT_TRUE(font.sameFont(def));
    EXPECT_EQ(changes, 1);
    s.ini.LoadFont(font, L"S", L"Font", def);  // already the default: no change
    EXPECT_EQ(changes, 1);
  }
  TFontData other = def;
  other.name = L"segoe ui";  // names compare with case
  EXPECT_FALSE(other.sameFont(def));
}
