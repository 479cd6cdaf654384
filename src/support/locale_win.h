// The user's locale, as Windows has it: the facts are read once, when first asked for, and
// texts are compared and given sort keys by the user's collation.
#pragma once

#include "support/locale.h"

class TUserLocale : public TLocale {
 public:
  // The user's locale, or the one named ("fi-FI"): the same code reads either.
  explicit TUserLocale(std::wstring localeName = {});

  wchar_t DecimalSeparator() const override { return decimal_; }
  std::wstring ShortDateFormat() const override { return shortDate_; }
  std::wstring LongTimeFormat() const override { return longTime_; }
  // Linguistic, with letter case significant (CompareStringEx without flags).
  int Compare(std::wstring_view a, std::wstring_view b) const override;
  // The LCMapStringEx sort key for the same collation, without its closing zero byte.
  void AppendSortKey(std::wstring_view s, std::string& out) const override;
  // LCMapStringEx to lower case with the locale's linguistic casing.
  void AppendLower(std::wstring_view s, std::wstring& out) const override;

 private:
  // Null is LOCALE_NAME_USER_DEFAULT.
  const wchar_t* name() const { return name_.empty() ? nullptr : name_.c_str(); }

  std::wstring name_;  // empty for the user's locale
  wchar_t decimal_ = L'.';
  std::wstring shortDate_ = L"dd.MM.yyyy";
  std::wstring longTime_ = L"HH:mm:ss";
};

const TLocale& userLocale();
