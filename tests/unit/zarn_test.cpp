// Path markers, path combination and colour shading.
#include <gtest/gtest.h>

#include "support/file_io.h"
#include "support/zarn.h"

// Checks colour shading, marker expansion and path combination on small tables of inputs and exact
// results. The tests share no state.
TEST(Zarn, ShadeColorShiftsEachChannel) {
  struct Case {
    int channel, delta, result;
  } cases[] = {{20, 35, 55}, {250, 35, 215}, {100, 200, 0},
               {0, 0, 0},    {255, 255, 0},  {128, 255, 1}};
  for (const auto& c : cases) {
    for (int shift : {0, 8, 16}) {
      // The other two channels hold 0x7F, so 20 at shift 8 is tested as 0x7F147F.
      const int rgb = (0x7F7F7F & ~(0xFF << shift)) | (c.channel << shift);
      const int shaded = shadeRGB(rgb, static_cast<std::uint8_t>(c.delta));
      EXPECT_EQ((shaded >> shift) & 0xFF, c.result) << c.channel << "/" << c.delta;
      EXPECT_EQ(shaded >> 24, 0);
    }
  }
  // Red is the low byte: 255 - 20 is 0xEB, and the two empty channels rise to 0x14.
  EXPECT_EQ(shadeRGB(0x0000FF, 20), 0x1414EB);  // red header: hot item (235, 20, 20)
  EXPECT_EQ(shadeRGB(0x0000FF, 30), 0x1E1EE1);
}

TEST(Zarn, ExpandBetweenResolvesMarkers) {
  auto env = [](const std::wstring& name) {
    return name == L"X" ? std::wstring(L"1") : name == L"Y" ? L"2" : L"";
  };
  // A marker without its closing sign stays as text. In p<<X>q the name starts at the first sign,
  // so "<X" is looked up, is unknown and leaves nothing.
  struct Case {
    const wchar_t* text;
    const wchar_t* result;
  } cases[] = {{L"a<b", L"a<b"},   {L"<X><Y>", L"12"}, {L"<X>\\Lists", L"1\\Lists"},
               {L"p<<X>q", L"pq"}, {L"<Z>z", L"z"},    {L"no markers", L"no markers"},
               {L"<X>>", L"1>"}};
  for (const auto& c : cases)
    EXPECT_EQ(expandBetween(c.text, L'<', L'>', env), c.result) << c.text;
}

TEST(Zarn, CombinePathResolvesDotsBelowTheBase) {
  const std::wstring s(1, fileio::kSeparator);
  // Going up stops at the drive's root, and a trailing separator in the path is kept.
  struct Case {
    const wchar_t* path;
    const wchar_t* base;
    std::wstring result;
  } cases[] = {
      {L"Profiles", L"C:\\npp\\plugins\\Zarn\\",
       L"C:" + s + L"npp" + s + L"plugins" + s + L"Zarn" + s + L"Profiles"},
      {L"..\\Lists\\", L"C:\\a\\b", L"C:" + s + L"a" + s + L"Lists" + s},
      {L"D:\\x\\.\\y", L"C:\\a", L"D:" + s + L"x" + s + L"y"},
      {L"\\\\srv\\share\\p", L"C:\\a", s + s + L"srv" + s + L"share" + s + L"p"},
      {L"../../..", L"C:\\a", L"C:" + s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(combinePath(c.path, c.base), c.result) << c.path;
  // An overlong result, here 303 characters, comes back empty instead of cut short.
  EXPECT_EQ(combinePath(std::wstring(300, L'a'), L"C:\\"), L"");
}
