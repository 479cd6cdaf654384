// Columns at their three levels: the column record (defaults and saved settings), the shown
// column with its setters, and the collection of shown columns, which records what it owes the
// control while a column batch is open and replays it once at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "listview/control/types.h"

class TListViewZarn;
class TListColumnsZarn;

// A value type: copying copies the enumerated names too, so two records never share them.
struct tcolumn {
  std::wstring caption;
  std::wstring name;  // the design caption: saved settings are matched by it
  tsorted sorted = sNone;
  int minwidth = 0;
  int maxwidth = 0;
  int tag = 0;
  int width = 0;
  TAlignment alignment = taLeftJustify;
  TAlignment AlignHeader = taLeftJustify;
  tAlignImage AlignImage = imgLeft;
  bool edit = false;
  bool disabled = false;
  bool autosize = false;
  tAutoWidth AutoWidth = aNone;
  int index = 0;
  tDataType dataType = cDefault;
  int ImageIndex = 0;
  int order = 0;  // shown position, -1 = hidden
  int sortOrder = 0;
  std::vector<std::wstring> enumerated;
};
using pcolumn = tcolumn*;
using tcolumns = std::vector<tcolumn>;

class TListColumnZarn {
 public:
  explicit TListColumnZarn(TListColumnsZarn* collection);
  ~TListColumnZarn();
  TListColumnZarn(const TListColumnZarn&) = delete;
  TListColumnZarn& operator=(const TListColumnZarn&) = delete;

  TListColumnsZarn* Collection() const { return collection_; }
  TListViewZarn* lv() const;
  int Index() const;  // the current position in the collection

  void Assign(const TListColumnZarn& source);
  void copy2tcolumn(tcolumn& tcol) const;
  void copyFromTColumn(const tcolumn& tcol);
  tcolumn* defaultColumn() const;

  tDataType DataType() const { return FDataType; }
  void SetDataType(tDataType v);
  tsorted Sorted() const { return fsorted; }
  void SetSorted(tsorted v);
  int SortOrder() const { return fSortOrder; }
  void SetSortOrder(int v);
  TAlignment Alignment() const { return falignment; }
  void SetAlignment(TAlignment v);
  TAlignment AlignHeader() const { return fAlignHeader; }
  void SetAlignHeader(TAlignment v);
  tAlignImage AlignImage() const { return fAlignImage; }
  void SetAlignImage(tAlignImage v);
  tAutoWidth AutoWidth() const { return fAutoWidth; }
  void SetAutoWidth(tAutoWidth v);
  const std::vector<std::wstring>& Enumerated() const { return fEnumerated; }
  void SetEnumerated(const std::vector<std::wstring>& list) { fEnumerated = list; }
  bool Disabled() const { return fDisabled; }
  void SetDisabled(bool v) { fDisabled = v; }
  bool Edit() const { return fEdit; }
  void SetEdit(bool v) { fEdit = v; }

  // Properties of the column as the control shows it; each change is passed to the collection.
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& v);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int v);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  int Tag() const { return tag_; }
  void SetTag(int v) { tag_ = v; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  // The stored width when there is one, so reading it does not ask the control.
  int getFWidth() const;
  void setWidthCall(int value);
  int Width() const { return getFWidth(); }
  void SetWidth(int value) { setWidthCall(value); }

  std::vector<std::wstring> fEnumerated;
  TAlignment falignment = taLeftJustify;
  TAlignment fAlignHeader = taCenter;
  tAlignImage fAlignImage = imgLeft;
  int fSortOrder = 0;
  int fIndex = 0;
  tDataType FDataType = cDefault;
  tsorted fsorted = sNone;
  bool fDisabled = false;
  bool fEdit = false;
  tAutoWidth fAutoWidth = aScale;

 private:
  friend class TListColumnsZarn;
  void changed();
  void refreshSort();
  bool quiet() const;  // loading or inside a column batch: no immediate redraws

  TListColumnsZarn* collection_;  // not owned
  std::wstring caption_;
  int minWidth_ = 0;
  int maxWidth_ = 0;
  int imageIndex_ = -1;
  int tag_ = 0;
  bool autoSize_ = false;
  int width_ = 0;
};

class TListColumnsZarn {
 public:
  explicit TListColumnsZarn(TListViewZarn* lv) : lv_(lv) {}
  ~TListColumnsZarn();
  TListColumnsZarn(const TListColumnsZarn&) = delete;
  TListColumnsZarn& operator=(const TListColumnsZarn&) = delete;

  TListViewZarn* lv() const { return lv_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TListColumnZarn* GetItem(int index) const {
    return items_[static_cast<std::size_t>(index)].get();
  }
  TListColumnZarn* operator[](int index) const { return GetItem(index); }
  int IndexOf(const TListColumnZarn* column) const;

  TListColumnZarn* Add();
  void Delete(int index);
  // A column changed (nullptr: all of them): refreshed at once, or owed until the batch ends.
  void Update(TListColumnZarn* item);
  void UpdateColsCall();          // rebuilds the control's columns from the collection
  void RefreshColumn(int index);  // one column's header from its properties
  void RefreshAllColumns();
  void Clear();  // for the list view's destruction: tells the control nothing

 private:
  TListViewZarn* lv_;  // not owned
  std::vector<std::unique_ptr<TListColumnZarn>> items_;
};
