// The enumerations shared by rows, columns, sorting and the component. Each is stored in one
// byte and its numbers are the ordinals saved in profiles, so they must not be reordered.
#pragma once

#include <cstdint>

enum tDataType : std::uint8_t {
  cDefault = 0,
  cString = 1,
  cInteger = 2,
  cFloat = 3,
  cDate = 4,
  cBool = 5,
  cEnumerate = 6,
};

// A sort command; a column's sort state (tsorted) uses sNone to sDesc only.
enum tsortcmd : std::uint8_t { sNone = 0, sAsc = 1, sDesc = 2, sNext = 3 };
using tsorted = tsortcmd;

enum tAlignImage : std::uint8_t {
  imgLeft = 0,
  imgRight = 1,
  imgBeforeText = 2,
  imgAfterText = 3,
};

enum tAutoWidth : std::uint8_t {
  aNone = 0,
  aScale = 1,
  aHeader = 2,
  aContent = 3,
  aContentHeader = 4,
  aScaleHeader = 5,
  aScaleContent = 6,
  aScaleContentHeader = 7,
};

// The platform's text alignment ordinals.
enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

enum TViewStyle : std::uint8_t { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

// The width of a column in these modes follows its cells' text.
constexpr bool isContentMode(tAutoWidth mode) {
  return mode == aContent || mode == aContentHeader || mode == aScaleContent ||
         mode == aScaleContentHeader;
}
