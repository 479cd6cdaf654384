// The notes in BookmarksZarn.ini. Any content is read without harm, and what is read is
// written and read back unchanged; every well-formed note (a caption as the note editor keeps
// it, any line, and a whole Windows path or a name without the delimiter) survives a write
// and a read, also when its caption and its path contain the delimiter.
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "plugin/bookmarks.h"
#include "plugin/settings.h"
#include "support/ini_file.h"
#include "support/text.h"

namespace {

const wchar_t* const kNoFile = L"/nonexistent/dir/BookmarksZarn.ini";

struct Note {
  std::wstring caption;
  int line;
  std::wstring path;
  bool operator==(const Note&) const = default;
};

bool hasControl(std::wstring_view s) {
  for (wchar_t c : s)
    if (static_cast<std::uint32_t>(c) < 32) return true;
  return false;
}

// What the note editor and the host give: a trimmed caption without control characters, a
// path without them that ends in no blank, and either a whole path or a name without the
// delimiter beside a caption without the characters that start a path.
bool wellFormed(const Note& n) {
  if (n.caption.empty() || text::trim(n.caption) != n.caption || hasControl(n.caption) ||
      hasControl(n.path) || text::trim(n.path + L"x") != n.path + L"x")
    return false;
  return isWholeWindowsPath(n.path) || (n.path.find(kNoteDelimiter) == std::wstring::npos &&
                                        n.caption.find_first_of(L"\\/:") == std::wstring::npos);
}

std::vector<Note> current() {
  std::vector<Note> out;
  for (const auto& n : notes)
    out.push_back(Note{n->caption, n->line, n->fullfilename});
  return out;
}

void store(const std::vector<Note>& list) {
  notes.clear();
  for (const Note& n : list) {
    auto note = std::make_unique<tNote>();
    note->caption = n.caption;
    note->line = n.line;
    note->fullfilename = n.path;
    notes.push_back(std::move(note));
  }
}

// The notes as written to a file and read from it again.
std::vector<Note> throughFile(const std::vector<Note>& list) {
  TMemIniFile ini(kNoFile);
  store(list);
  writeNotes(ini);  // the write to disk fails; the content is what counts
  TMemIniFile back(kNoFile);
  FUZZ_CHECK(back.LoadText(ini.ToText()));
  notes.clear();
  readNotes(back);
  auto out = current();
  notes.clear();
  return out;
}

// Characters that make the format hard: the delimiter, digits and signs, separators, the
// characters a path may not hold, blanks, control characters and characters outside ASCII.
const std::wstring_view kCaptionAlphabet = L"\u2588\u2588\u258805-+9 \t\\/:ab.\u00e9\U0001F600=;[]";
const std::wstring_view kNameAlphabet = L"\u2588\u2588\u258805-9 a.\u00e9\U0001F600=;[]";

std::wstring wellFormedCaption(FuzzInput& in, bool pathLike) {
  std::wstring c = in.pick(kCaptionAlphabet, 12);
  // The note editor's rules: control characters become blanks, the ends are trimmed.
  for (auto& ch : c)
    if (static_cast<std::uint32_t>(ch) < 32) ch = L' ';
  c = text::trim(c);
  if (!pathLike) {
    // With a path that is no whole Windows path, a caption holding "█line█" before something
    // that looks like one is ambiguous: the format cannot tell where the caption ends.
    for (auto& ch : c)
      if (ch == L'\\' || ch == L'/' || ch == L':') ch = L'x';
  }
  return c.empty() ? L"n" : c;
}

std::wstring name(FuzzInput& in) {
  std::wstring n = in.pick(kNameAlphabet, 8);
  return n.empty() ? L"f" : n;
}

Note wellFormedNote(FuzzInput& in) {
  const std::uint8_t kind = in.byte() % 4;
  Note n;
  n.line = in.integer<std::int32_t>();
  if (kind < 3) {
    static const wchar_t* const kRoots[] = {L"C:\\", L"\\\\server\\share\\", L"\\\\?\\D:\\",
                                            L"\\\\?\\UNC\\srv\\sh\\"};
    n.path = kRoots[in.byte() % 4];
    const int parts = 1 + in.byte() % 4;
    for (int k = 0; k < parts; ++k)
      n.path += (k > 0 ? L"\\" : L"") + name(in);
    n.path = text::trim(n.path);  // paths never end in a blank
    n.caption = wellFormedCaption(in, true);
  } else {
    // A document that was never saved: a name, no path.
    n.path = text::trim(in.pick(L"new 1\u00e9-:\\/", 10));
    n.caption = wellFormedCaption(in, false);
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2 == 0) {
    // Arbitrary file content: whatever reads as notes is a fixed point of writing.
    TMemIniFile ini(kNoFile);
    ini.LoadText(in.bytes());
    notes.clear();
    readNotes(ini);
    auto read = current();
    for (const Note& n : read)
      FUZZ_CHECK(!n.caption.empty());
    std::erase_if(read, [](const Note& n) { return !wellFormed(n); });
    FUZZ_CHECK(throughFile(read) == read);
  } else {
    std::vector<Note> list;
    while (!in.empty() && list.size() < 8)
      list.push_back(wellFormedNote(in));
    for (const Note& n : list)
      FUZZ_CHECK(wellFormed(n));
    for (const Note& n : list) {
      std::wstring caption, path;
      int line = 0;
      const std::wstring value = noteValue(n.caption, n.line, n.path);
      const bool read = parseNoteValue(value, caption, line, path);
      if (!read || !(Note{caption, line, path} == n))
        std::fprintf(stderr, "written: %s\nread:    %s | %d | %s\n", text::toUtf8(value).c_str(),
                     text::toUtf8(caption).c_str(), line, text::toUtf8(path).c_str());
      FUZZ_CHECK(read);
      FUZZ_CHECK((Note{caption, line, path}) == n);
    }
    FUZZ_CHECK(throughFile(list) == list);
  }
  notes.clear();
  return 0;
}
