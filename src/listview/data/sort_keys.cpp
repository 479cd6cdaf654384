// The stable sort over keys converted once per row. Each sort column contributes what
// compareRows derives from a cell on every comparison (the integer or its fallback, the
// floating-point or date value or its fallback, or the locale's sort key for text), encoded so
// that plain byte order is the column's order, inverted for a descending column. A row's key
// is the concatenation, so one byte comparison stands for the whole compareRows; equal texts
// give equal keys, like compareRows' shortcut for exactly equal cells.
//
// The radix pass orders eight bytes of each key without touching the rest; they are taken after
// the bytes that every key begins with, so that a first column of small numbers, whose eight
// bytes begin with six that are the same in every row, leaves room for the next column.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "listview/data/listview.h"
#include "listview/data/sort.h"
#include "support/locale.h"
#include "support/text.h"

namespace rowsort {

namespace {

constexpr double kFloatFallback = 2.2250738585072014E-308;
constexpr double kDateFallback = -657434.0;
constexpr long long kIntegerFallback = INT64_MIN;

struct Column {
  tDataType type;
  bool descending;
  int cell;
};

std::uint64_t orderOfInteger(long long v) {
  return static_cast<std::uint64_t>(v) ^ 0x8000000000000000ull;
}

// What value::parseInteger reads, or the fallback; a text of one to eighteen digits, as cells of
// numbers mostly are, is read here at once.
long long integerOf(std::string_view t) {
  if (!t.empty() && t.size() <= 18) {
    long long v = 0;
    for (char c : t) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9) return value::parseInteger(t).value_or(kIntegerFallback);
      v = v * 10 + digit;
    }
    return v;
  }
  return value::parseInteger(t).value_or(kIntegerFallback);
}

std::uint64_t orderOfReal(double d) {
  if (d == 0) d = 0;  // -0 and 0 are the same value
  const std::uint64_t u = std::bit_cast<std::uint64_t>(d);
  return (u >> 63) ? ~u : u ^ 0x8000000000000000ull;
}

// The keys of all rows end to end in one block.
class KeyWriter {
 public:
  explicit KeyWriter(std::size_t capacity) { out_.reserve(capacity); }
  std::size_t size() const { return out_.size(); }
  const char* data() const { return out_.data(); }
  std::string& block() { return out_; }

  void number(std::uint64_t u, bool invert) {
    if (invert) u = ~u;
    char bytes[8];
    for (int k = 0; k < 8; ++k)
      bytes[k] = static_cast<char>(u >> (56 - 8 * k));
    out_.append(bytes, 8);
  }
  // A zero byte becomes 0 0xFF and the key ends in 0 0, so that a key that is a prefix of
  // another sorts first and the next column's bytes never mix with this one's.
  void text(std::string_view key, bool invert) {
    std::size_t at = out_.size();
    out_.resize(at + key.size() * 2 + 2);
    char* p = out_.data() + at;
    char* const first = p;
    const char flip = invert ? '\xFF' : '\0';
    for (char c : key) {
      *p++ = static_cast<char>(c ^ flip);
      if (c == '\0') *p++ = static_cast<char>('\xFF' ^ flip);
    }
    *p++ = flip;
    *p++ = flip;
    out_.resize(at + static_cast<std::size_t>(p - first));
  }

 private:
  std::string out_;
};

struct Entry {
  std::uint64_t prefix;  // the key's first eight bytes, decided without touching the rest
  std::uint32_t row;
};

std::uint64_t prefixOf(const char* key, std::uint32_t length) {
  if (length >= 8) {
    unsigned char b[8];
    std::memcpy(b, key, 8);
    std::uint64_t p = 0;
    for (unsigned char c : b)
      p = p << 8 | c;
    return p;
  }
  std::uint64_t p = 0;
  for (std::uint32_t k = 0; k < 8; ++k) {
    p <<= 8;
    if (k < length) p |= static_cast<unsigned char>(key[k]);
  }
  return p;
}

// A stable least-significant-digit radix sort on the prefixes, a byte at a time; a byte that is
// the same in every entry costs no pass. The counts of all eight bytes come from one reading.
void radixSortByPrefix(std::vector<Entry>& entries) {
  static_assert(sizeof(std::size_t) >= 4);
  std::vector<std::uint32_t> counts(8 * 256, 0);
  for (const Entry& e : entries) {
    for (int b = 0; b < 8; ++b)
      ++counts[static_cast<std::size_t>(b * 256 + ((e.prefix >> (8 * b)) & 0xFF))];
  }
  std::vector<Entry> other;
  for (int b = 0; b < 8; ++b) {
    std::uint32_t* c = counts.data() + b * 256;
    if (std::find(c, c + 256, static_cast<std::uint32_t>(entries.size())) != c + 256) continue;
    std::uint32_t sum = 0;
    for (int k = 0; k < 256; ++k) {
      const std::uint32_t here = c[k];
      c[k] = sum;
      sum += here;
    }
    if (other.empty()) other.resize(entries.size());
    const int shift = 8 * b;
    for (const Entry& e : entries)
      other[c[(e.prefix >> shift) & 0xFF]++] = e;
    entries.swap(other);
  }
}

}  // namespace

void stableSort(const TListViewZarn& lv, std::vector<tRow*>& rows) {
  if (rows.size() < 2 || lv.sortColumns.empty()) return;
  const std::size_t n = rows.size();
  const TLocale& locale = lv.locale();

  std::vector<Column> columns;
  for (const TListColumnZarn* c : lv.sortColumns) {
    const int p = c->Index();
    const int cell = p >= 0 && p < lv.ColumnsOrder.count() ? lv.column2default(p) : -1;
    columns.push_back(Column{c->DataType(), c->Sorted() == sDesc, cell});
  }
  // An ascending text column that comes last needs no escaping and no end: its key is the
  // locale's own, whose byte order is the text's, and nothing follows it.
  const bool lastRaw = columns.back().type != cInteger && columns.back().type != cFloat &&
                       columns.back().type != cDate && !columns.back().descending;

  // One reading of each row's cells.
  std::string sortKey;
  KeyWriter w(n * 24 * columns.size());
  std::vector<std::uint32_t> start(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const tRow* row = rows[i];
    start[i] = static_cast<std::uint32_t>(w.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const Column& c = columns[k];
      const std::string_view t = row->cellText(c.cell);
      switch (c.type) {
        case cInteger:
          w.number(orderOfInteger(integerOf(t)), c.descending);
          break;
        case cFloat:
          w.number(orderOfReal(value::parseFloat(t, locale).value_or(kFloatFallback)),
                   c.descending);
          break;
        case cDate: {
          auto d = value::parseDateTime(text::fromUtf8(t), locale);
          w.number(orderOfReal(d ? d->value : kDateFallback), c.descending);
          break;
        }
        default:
          if (lastRaw && k + 1 == columns.size()) {
            locale.AppendSortKeyUtf8(t, w.block());
          } else {
            sortKey.clear();
            locale.AppendSortKeyUtf8(t, sortKey);
            w.text(sortKey, c.descending);
          }
          break;
      }
    }
  }
  start[n] = static_cast<std::uint32_t>(w.size());
  const char* base = w.data();

  // Bytes that begin every key say nothing of the order: a column of numbers below a thousand
  // begins with six such bytes. The prefixes start after them.
  std::uint32_t common = start[1];
  for (std::size_t i = 1; i < n && common > 0; ++i) {
    const char* key = base + start[i];
    const std::uint32_t length = std::min(common, start[i + 1] - start[i]);
    std::uint32_t k = 0;
    while (k < length && key[k] == base[k])
      ++k;
    common = k;
  }
  std::vector<Entry> entries(n);
  for (std::uint32_t i = 0; i < n; ++i)
    entries[i] = Entry{prefixOf(base + start[i] + common, start[i + 1] - start[i] - common), i};
  // Entries are in unsorted order, and a radix sort on the prefixes keeps that order among
  // equal prefixes; only the runs of equal prefixes need the whole keys compared.
  radixSortByPrefix(entries);
  auto fullLess = [&](const Entry& a, const Entry& b) {
    const std::uint32_t la = start[a.row + 1] - start[a.row];
    const std::uint32_t lb = start[b.row + 1] - start[b.row];
    const int c = std::memcmp(base + start[a.row] + common, base + start[b.row] + common,
                              std::min(la, lb) - common);
    if (c != 0) return c < 0;
    return la < lb;
  };
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first + 1;
    while (last < n && entries[last].prefix == entries[first].prefix)
      ++last;
    if (last - first > 1)
      std::stable_sort(entries.begin() + first, entries.begin() + last, fullLess);
    first = last;
  }
  std::vector<tRow*> sorted;
  sorted.reserve(n);
  for (const Entry& e : entries)
    sorted.push_back(rows[e.row]);
  rows.swap(sorted);
}

}  // namespace rowsort
