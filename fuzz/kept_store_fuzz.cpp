// The kept bookmarks' file. Any bytes are read without harm, and what is read is a fixed point
// of writing and reading (lines not understood included); every store built in memory, with
// any code units in its paths, texts and notes, reads back exactly as it was.
#include "fuzz/fuzz_input.h"
#include "plugin/kept_store.h"

namespace {

bool sameStore(const tKeptStore& a, const tKeptStore& b) {
  if (a.files().size() != b.files().size()) return false;
  for (std::size_t i = 0; i < a.files().size(); ++i) {
    const tKeptFile& x = a.files()[i];
    const tKeptFile& y = b.files()[i];
    if (x.path != y.path || x.bookmarks != y.bookmarks || x.unread != y.unread) return false;
  }
  return a.serialize() == b.serialize();
}

// Characters that make the format hard: its separators and escapes, line ends, controls,
// characters outside ASCII and code units that are no characters.
const std::wstring kAlphabet = std::wstring(L"\\\t\n\rFBxu{}0a9 \u00e9\U0001F600") +
                               static_cast<wchar_t>(0xD800) + static_cast<wchar_t>(0xDFFF) + L'\0' +
                               L'\x7F';

std::wstring text(FuzzInput& in, std::size_t max) {
  return in.byte() % 4 == 0 ? in.units(max / 4) : in.pick(kAlphabet, max);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2 == 0) {
    std::optional<tKeptStore> read = tKeptStore::parse(in.bytes());
    if (!read) return 0;
    std::optional<tKeptStore> again = tKeptStore::parse(read->serialize());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(sameStore(*read, *again));
    return 0;
  }
  tKeptStore store;
  while (!in.empty() && store.files().size() < 6) {
    std::wstring path = text(in, 12);
    std::vector<tKeptBookmark> bookmarks;
    const int count = in.byte() % 5;
    for (int k = 0; k < count; ++k) {
      const int line = 1 + static_cast<int>(in.integer<std::uint32_t>() & 0x7FFFFFFE);
      std::wstring anchor = text(in, 16);
      std::wstring note = text(in, 16);
      bookmarks.push_back({line, std::move(anchor), std::move(note)});
    }
    store.put(path, std::move(bookmarks));
  }
  std::optional<tKeptStore> back = tKeptStore::parse(store.serialize());
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(sameStore(store, *back));
  return 0;
}
