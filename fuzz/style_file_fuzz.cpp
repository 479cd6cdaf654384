// The style file reader: any bytes either are refused or give a style with a usable name and a
// palette with every colour set, which the writer turns into a file that reads back the same.
#include "fuzz/fuzz_input.h"
#include "listview/styles/style_file.h"
#include "support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto style = ParseStyleFile(bytes);
  if (!style) return 0;

  FUZZ_CHECK(!style->name.empty() && style->name.size() <= kMaxStyleNameLength);
  FUZZ_CHECK(!text::equalsIgnoreCase(style->name, kSystemStyleName));
  FUZZ_CHECK(text::trim(style->name) == style->name);
  for (wchar_t c : style->name)
    FUZZ_CHECK(static_cast<std::uint32_t>(c) >= 32 && c != 0x7F && c != 0x2588);

  const TStylePalette& p = style->palette;
  const TColor colours[] = {
      p.listBackground, p.listText,      p.selectedRow,   p.selectedRowUnfocused, p.hotRow,
      p.hotSelectedRow, p.headerItem[0], p.headerItem[1], p.headerItem[2],        p.headerText[0],
      p.headerText[1],  p.headerText[2], p.checkBoxFace,  p.checkBoxFrame,        p.checkBoxMark,
      p.gridLines,      p.border};
  for (TColor c : colours)
    FUZZ_CHECK(c >= 0 && c <= 0xFFFFFF);

  const auto back = ParseStyleFile(StyleFileText(*style));
  FUZZ_CHECK(back && *back == *style);
  return 0;
}
