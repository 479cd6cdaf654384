// A directory of its own for a test, removed with everything in it afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "support/text.h"

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    path_ = base / ("zarn-test-" + std::to_string(std::rand()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::wstring path() const {
#ifdef _WIN32
    return path_.wstring();
#else
    return text::fromUtf8(path_.string());
#endif
  }
  std::size_t entries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_))
      ++n;
    return n;
  }

 private:
  std::filesystem::path path_;
};
