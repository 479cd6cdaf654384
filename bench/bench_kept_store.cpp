// The kept bookmarks' file at the size of a long-used editor: 100,000 bookmarks in 5,000 files,
// a third of them with notes. Writing it (made into text and written to disk) and reading it
// (read from disk and parsed into the store) are each compared with the physical floor: the
// same bookmarks written as plain text lines ("path:line: text"), and read back as lines.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/kept_store.h"
#include "ratio_main.h"
#include "support/file_io.h"
#include "support/text.h"

namespace {

constexpr int kFiles = 5000;
constexpr int kPerFile = 20;

const tKeptStore& store() {
  static const tKeptStore made = [] {
    tKeptStore s;
    for (int f = 0; f < kFiles; ++f) {
      std::vector<tKeptBookmark> bookmarks;
      for (int b = 0; b < kPerFile; ++b) {
        const int line = 1 + b * 37;
        bookmarks.push_back({line,
                             L"if (value[" + std::to_wstring(line) + L"] != expected)\treturn;",
                             b % 3 == 0 ? L"check this again \u00e9" : L""});
      }
      s.put(L"C:\\Users\\zarn\\projects\\module" + std::to_wstring(f / 100) + L"\\source" +
                std::to_wstring(f) + L".cpp",
            std::move(bookmarks));
    }
    return s;
  }();
  return made;
}

std::wstring scratch(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / "zarn-bench-kept-store";
  std::filesystem::create_directories(dir);
  return fileio::fromFsPath(dir / name);
}

// The same bookmarks as plain lines, made of the same wide texts.
std::string plainLines() {
  std::string out;
  for (const tKeptFile& f : store().files()) {
    const std::string path = text::toUtf8(f.path);
    for (const tKeptBookmark& b : f.bookmarks) {
      out += path;
      out += ':';
      out += std::to_string(b.line);
      out += ": ";
      out += text::toUtf8(b.anchor);
      if (!b.note.empty()) {
        out += " - ";
        out += text::toUtf8(b.note);
      }
      out += "\r\n";
    }
  }
  return out;
}

void writeStore_baseline(benchmark::State& state) {
  const std::wstring path = scratch("plain.txt");
  for (auto _ : state) {
    const std::string bytes = plainLines();
    std::ofstream(fileio::toFsPath(path), std::ios::binary) << bytes;
  }
}
void writeStore_ours(benchmark::State& state) {
  const std::wstring path = scratch("BookmarksZarn.bookmarks");
  for (auto _ : state) {
    if (!store().save(path)) state.SkipWithError("the store was not written");
  }
  state.counters["bytes"] = static_cast<double>(fileio::readFile(path)->size());
}

void readStore_baseline(benchmark::State& state) {
  const std::wstring path = scratch("plain.txt");
  std::ofstream(fileio::toFsPath(path), std::ios::binary) << plainLines();
  for (auto _ : state) {
    const std::string bytes = *fileio::readFile(path);
    std::vector<std::wstring> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
      std::size_t end = bytes.find('\n', from);
      if (end == std::string::npos) end = bytes.size();
      lines.push_back(text::fromUtf8(std::string_view(bytes).substr(from, end - from)));
      from = end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
void readStore_ours(benchmark::State& state) {
  const std::wstring path = scratch("BookmarksZarn.bookmarks");
  store().save(path);
  for (auto _ : state) {
    tKeptStore read;
    if (!read.load(path) || read.bookmarkCount() != store().bookmarkCount())
      state.SkipWithError("the store did not read back");
  }
}

}  // namespace

BENCHMARK(writeStore_baseline)
    ->Name("kept_store_write_100k/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(writeStore_ours)->Name("kept_store_write_100k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(readStore_baseline)->Name("kept_store_read_100k/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(readStore_ours)->Name("kept_store_read_100k/ours")->Unit(benchmark::kMillisecond);

ZARN_BENCHMARK_MAIN();
