// A directory of its own for a test, removed with everything in it afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "support/file_io.h"

// Makes a directory of its own under the system's temporary path on construction and deletes it
// recursively on destruction. Copying is deleted, so two objects can't both remove the same
// directory.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    path_ = base / ("zarn-test-" + std::to_string(std::random_device()()) + "-" +
                    std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::wstring path() const { return fileio::fromFsPath(path_); }
  std::size_t entries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_))
      ++n;
    return n;
  }

 private:
  std::filesystem::path path_;
};
