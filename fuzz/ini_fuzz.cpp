// The ini file: any bytes are read without harm, and what was understood is written and read
// back as the same sections, keys and values; text that was not understood leaves nothing.
#include "fuzz/fuzz_input.h"
#include "support/ini_file.h"

namespace {

// A file name that can be neither read nor written: the targets never touch the disk.
const wchar_t* const kNoFile = L"/nonexistent/dir/fuzz.ini";

void expectSameContent(const TMemIniFile& a, const TMemIniFile& b) {
  FUZZ_CHECK(a.ReadSections() == b.ReadSections());
  for (const auto& section : a.ReadSections()) {
    const auto keys = a.ReadSection(section);
    FUZZ_CHECK(keys == b.ReadSection(section));
    for (const auto& key : keys)
      FUZZ_CHECK(a.ReadString(section, key, L"\x1") == b.ReadString(section, key, L"\x2"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TMemIniFile ini(kNoFile);
  if (!ini.LoadText(bytes)) {
    FUZZ_CHECK(ini.ReadSections().empty());
    return 0;
  }
  const std::string written = ini.ToText();
  TMemIniFile back(kNoFile);
  FUZZ_CHECK(back.LoadText(written));
  expectSameContent(ini, back);
  FUZZ_CHECK(back.ToText() == written);

  // Every value written through the interface reads back as well, once a key holds it: values
  // and keys are kept trimmed, as the reader keeps them.
  for (const auto& section : ini.ReadSections()) {
    for (const auto& key : ini.ReadSection(section))
      back.WriteString(section, key + L"x", ini.ReadString(section, key, L""));
  }
  TMemIniFile again(kNoFile);
  FUZZ_CHECK(again.LoadText(back.ToText()));
  expectSameContent(back, again);
  return 0;
}
