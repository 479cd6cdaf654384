// Stepping the caret over whole UTF-8 characters, with malformed bytes taken one at a time as
// the text conversion of the portable code decodes them.
#include "utf8_text.h"

namespace zarnhost {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes one character at `pos`, advancing it; malformed input yields one replacement per byte.
char32_t DecodeOne(std::string_view bytes, std::size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
  int length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > bytes.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[pos + i]);
    if (!IsContinuation(byte)) {
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return value;
}

}  // namespace

std::size_t PreviousCharStart(std::string_view bytes, std::size_t pos) {
  if (pos > bytes.size()) pos = bytes.size();
  if (pos == 0) return 0;
  std::size_t start = pos - 1;
  // At most three continuation bytes belong to one character.
  for (int i = 0; i < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(bytes[start]));
       ++i) {
    --start;
  }
  std::size_t probe = start;
  DecodeOne(bytes, probe);
  return probe == pos ? start : pos - 1;
}

std::size_t NextCharEnd(std::string_view bytes, std::size_t pos) {
  if (pos >= bytes.size()) return bytes.size();
  DecodeOne(bytes, pos);
  return pos;
}

}  // namespace zarnhost
