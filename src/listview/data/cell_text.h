// A cell's text as UTF-8 in sixteen bytes: a text of up to fifteen bytes lies in the cell
// itself, a longer one in a block of its own of exactly its length. Lists hold hundreds of
// thousands of rows of short texts (line numbers, file names, a line's first words), so most
// cells need no allocation and no more room than two pointers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

class tCellText {
 public:
  static constexpr std::size_t kInline = 15;

  tCellText() noexcept { bytes_[kInline] = static_cast<char>(kInline); }
  tCellText(const tCellText&) = delete;
  tCellText& operator=(const tCellText&) = delete;
  tCellText(tCellText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kInline] = static_cast<char>(kInline);
  }
  ~tCellText() { release(); }

  std::string_view view() const noexcept {
    if (!onHeap()) return {bytes_, kInline - static_cast<unsigned char>(bytes_[kInline])};
    return {heapData(), heapSize()};
  }
  // The bytes of a text longer than kInline, which the cell keeps apart; 0 for a short one.
  std::size_t heapBytes() const noexcept { return onHeap() ? heapSize() : 0; }

  // `text` may be this cell's own text or a part of it. A text keeps at most 4 GiB - 1 bytes.
  void assign(std::string_view text) {
    if (text.size() > UINT32_MAX) text = text.substr(0, UINT32_MAX);
    char next[sizeof bytes_];
    if (text.size() <= kInline) {
      std::memcpy(next, text.data(), text.size());
      next[kInline] = static_cast<char>(kInline - text.size());
    } else {
      char* block = new char[text.size()];
      std::memcpy(block, text.data(), text.size());
      const auto size = static_cast<std::uint32_t>(text.size());
      std::memcpy(next, &block, sizeof block);
      std::memcpy(next + sizeof block, &size, sizeof size);
      next[kInline] = static_cast<char>(kOnHeap);
    }
    release();
    std::memcpy(bytes_, next, sizeof bytes_);
  }

 private:
  // The last byte: the room left inline (kInline minus the length), or kOnHeap.
  static constexpr unsigned char kOnHeap = 0xFF;

  bool onHeap() const noexcept { return static_cast<unsigned char>(bytes_[kInline]) == kOnHeap; }
  char* heapData() const noexcept {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::uint32_t heapSize() const noexcept {
    std::uint32_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
  }
  void release() noexcept {
    if (onHeap()) delete[] heapData();
  }

  alignas(8) char bytes_[16];
};

static_assert(sizeof(tCellText) == 16);
