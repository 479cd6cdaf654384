// The user's locale facts the list view depends on: decimal separator, date and time formats
// and string collation. The Win32 build reads them from the user's locale; tests and native
// builds use a fixed locale, so sorting and formatting give the same results everywhere.
#pragma once

#include <string>
#include <string_view>

class TLocale {
 public:
  virtual ~TLocale() = default;

  virtual wchar_t DecimalSeparator() const = 0;
  // Date and time pictures in the platform's notation: d dd (day), M MM (month), yy yyyy
  // (year), H HH (24-hour), h hh (12-hour), m mm (minutes), s ss (seconds), tt (AM/PM).
  // Anything else is copied; text in single quotes is literal.
  virtual std::wstring ShortDateFormat() const = 0;
  virtual std::wstring LongTimeFormat() const = 0;

  // Collation with letter case significant: -1, 0 or 1.
  virtual int Compare(std::wstring_view a, std::wstring_view b) const = 0;
  // Appends a byte string whose plain byte order is the order of Compare, and which is equal
  // for two texts exactly when Compare finds them equal. Sorting converts each text once so.
  virtual void AppendSortKey(std::wstring_view s, std::string& out) const = 0;
  // The same key for a text held as UTF-8.
  virtual void AppendSortKeyUtf8(std::string_view utf8, std::string& out) const;
  std::string SortKey(std::wstring_view s) const {
    std::string key;
    AppendSortKey(s, key);
    return key;
  }
  // Appends the text in lower case, for searching without regard to case. Here the case is
  // folded the same way on every platform (text::foldCase).
  virtual void AppendLower(std::wstring_view s, std::wstring& out) const;
};

// Decimal point ".", dates "dd.MM.yyyy", times "HH:mm:ss", and a collation that orders by
// letters first (folded case, code point order) and then puts lower case before upper case,
// the way the platform's default collation treats case.
class TFixedLocale : public TLocale {
 public:
  wchar_t DecimalSeparator() const override { return L'.'; }
  std::wstring ShortDateFormat() const override { return L"dd.MM.yyyy"; }
  std::wstring LongTimeFormat() const override { return L"HH:mm:ss"; }
  int Compare(std::wstring_view a, std::wstring_view b) const override;
  void AppendSortKey(std::wstring_view s, std::string& out) const override;
  void AppendSortKeyUtf8(std::string_view utf8, std::string& out) const override;
};

// The locale used until a platform layer supplies the user's one; immutable.
const TLocale& fixedLocale();
