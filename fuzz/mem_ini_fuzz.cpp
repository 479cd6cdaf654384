// The delimited-string and font readers of the profile ini. Any stored value splits into
// fields that join back to it; any value loads a font without harm (its height within what a
// font can have), and a font that was set writes a value that loads the same font again.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "support/mem_ini_file_zarn.h"
#include "support/text.h"

namespace {

const wchar_t* const kNoFile = L"/nonexistent/dir/fuzz.zarn";

TFontData defaultFont() {
  TFontData f;
  f.name = L"Segoe UI";
  f.height = -12;
  f.color = -16777208;
  return f;
}

void checkLoad(const TMemIniFileZarn& ini) {
  const auto fields = ini.readDelimitedString(L"S", L"Font");
  const std::wstring stored = ini.ReadString(L"S", L"Font", L"");
  std::wstring joined;
  for (std::size_t i = 0; i < fields.size(); ++i)
    joined += (i > 0 ? std::wstring(1, kDelimiter) : L"") + fields[i];
  FUZZ_CHECK(joined == stored);
  const auto delimiters =
      static_cast<std::size_t>(std::count(stored.begin(), stored.end(), kDelimiter));
  FUZZ_CHECK(fields.size() == (stored.empty() ? 0 : 1 + delimiters));

  const TFontData def = defaultFont();
  TFontData font;
  int changes = 0;
  font.OnChange = [&](TFontData&) { ++changes; };
  ini.LoadFont(font, L"S", L"Font", def);
  FUZZ_CHECK(changes == 1);  // set from the value, or from the default it differed from
  FUZZ_CHECK(font.OnChange != nullptr);
  if (!font.sameFont(def)) {
    // It was set from the value: writing it gives the value back in its own form.
    TMemIniFileZarn again(kNoFile);
    again.SaveSetting(true, L"S", L"Font", font);
    TFontData reloaded;
    again.LoadFont(reloaded, L"S", L"Font", def);
    FUZZ_CHECK(reloaded.sameFont(font));
  }
  (void)ini.LoadBool(L"S", L"Font", true);
  (void)ini.LoadInt(L"S", L"Font", 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2 == 0) {
    // A stored value as the file holds it.
    TMemIniFileZarn ini(kNoFile);
    const std::string line = "[S]\r\nFont=" + std::string(in.bytes()) + "\r\n";
    if (ini.LoadText(line)) checkLoad(ini);
  } else {
    // A font the list view could hold: a name without the delimiter or surrounding blanks.
    TFontData font;
    font.name = text::trim(in.pick(L"Segoe UI Arial\u00e9\U0001F600-\t", 20));
    font.height = in.integer<int>();
    font.color = in.integer<int>();
    font.style = in.integer<int>();
    font.charset = in.integer<int>();
    font.quality = in.integer<int>();
    TMemIniFileZarn ini(kNoFile);
    ini.SaveSetting(true, L"S", L"Font", font);
    TMemIniFileZarn back(kNoFile);
    FUZZ_CHECK(back.LoadText(ini.ToText()));
    TFontData loaded;
    back.LoadFont(loaded, L"S", L"Font", defaultFont());
    // The height comes back as a font can have it; everything else as it was.
    TFontData expected;
    expected.assignFrom(font);
    expected.height = clampFontHeight(font.height);
    FUZZ_CHECK(loaded.sameFont(expected));
    FUZZ_CHECK(std::abs(static_cast<long long>(loaded.height)) <= kMaxFontHeight);
    checkLoad(back);
  }
  return 0;
}
