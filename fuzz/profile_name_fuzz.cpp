// The profile name check: no name it accepts leaves the profile folder, names a device or
// the folder itself, or loses a character on its way to the file system or to ActiveProfile.
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "support/file_io.h"
#include "support/profile.h"
#include "support/text.h"
#include "support/zarn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::wstring name;
  if (in.byte() % 2 == 0) {
    name = in.units(40);
  } else {
    // Names close to the dangerous ones.
    std::wstring alphabet = L"..\\/: CONPRNAUXLPT1COM9\u00b9$INOUT<>\"|?*\t\u00e9\U0001F600x";
    alphabet += static_cast<wchar_t>(0xD800);  // halves of a pair where wchar_t has 16 bits
    alphabet += static_cast<wchar_t>(0xDC00);
    name = in.pick(alphabet, 40);
  }
  const std::wstring ext = L".zarn";
  if (!profileNameError(name, ext).empty()) return 0;

  const std::wstring file = name + ext;
  FUZZ_CHECK(text::fromUtf8(text::toUtf8(file)) == file);
  for (wchar_t c : name)
    FUZZ_CHECK(c != L'/' && c != L'\\' && c != L':' && static_cast<std::uint32_t>(c) >= 32);
  // The file name, which ends in the extension, never names the folder or its parent.
  FUZZ_CHECK(file != L"." && file != L".." && file.back() != L'.' && file.back() != L' ');

  // Windows' own path combination keeps it inside the folder.
  const std::wstring dir = L"C:\\Profiles\\panel\\lv";
  const std::wstring combined = combinePath(file, dir);
  if (!combined.empty()) FUZZ_CHECK(combined == combinePath(dir, L"") + fileio::kSeparator + file);

  // And so does the file system of the platform the code runs on.
  const std::filesystem::path base("/profiles/panel/lv");
  const std::filesystem::path path = (base / fileio::toFsPath(file)).lexically_normal();
  FUZZ_CHECK(path.parent_path() == base);
  FUZZ_CHECK(fileio::fromFsPath(path.filename()) == file);
  return 0;
}
