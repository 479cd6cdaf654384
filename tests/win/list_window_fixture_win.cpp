// Shared set-up of the list window tests.
#include "tests/win/list_window_fixture_win.h"

#include <string>

#include "tests/unmanaged_windows_win.h"

namespace listwin {

namespace {

// Gives the list tests real windows to work on and reads the results back through window messages.
// A ParentWindow comes first, MakeList then defines the columns and creates the control over the
// parent's client area, and AddRows fills it as one batch. Both end in Pump, so messages still
// queued are handled before a test looks at the result.
constexpr wchar_t kParentClass[] = L"ZarnListTestParent";

[[maybe_unused]] const auto* const kUnmanagedWindows =
    ::testing::AddGlobalTestEnvironment(new testsupport::UnmanagedWindows);

}  // namespace

void Pump() {
  // The inner loop also takes messages posted by the handlers it runs; the second round catches
  // those that arrive after the first found the queue empty. It never waits for one.
  for (int round = 0; round < 2; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

ParentWindow::ParentWindow(int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kParentClass;
  // Each test builds its own fixture, so in later tests of the same process the class already
  // exists and this call fails; the window then uses the earlier registration.
  RegisterClassExW(&wc);
  RECT frame{0, 0, width, height};
  // The given size is that of the client area. The call moves left and top below zero to make room
  // for border and caption, hence the subtractions below.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  window_ = CreateWindowExW(0, kParentClass, L"List test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            wc.hInstance, nullptr);
}

ParentWindow::~ParentWindow() {
  if (window_) DestroyWindow(window_);
}

std::wstring ItemText(HWND list, int item, int position) {
  wchar_t buffer[256] = {};
  LVITEMW request{};
  request.iSubItem = position;
  request.pszText = buffer;
  request.cchTextMax = 256;
  const auto n = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                              reinterpret_cast<LPARAM>(&request));
  return std::wstring(buffer, static_cast<std::size_t>(n));
}

std::wstring HeaderText(HWND header, int index) {
  wchar_t buffer[256] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

void MoveColumn(TListViewZarn& lv, int from, int to) {
  lv.moveColumn(from, to);
}

void ListWindowTest::MakeList(const std::vector<std::wstring>& captions, int width,
                              bool autoWidth) {
  lv.SetAutoWidthColumns(autoWidth);
  for (const auto& caption : captions) {
    TListColumnZarn* column = lv.Columns.Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  RECT client{};
  GetClientRect(parent.hwnd(), &client);
  TListViewZarnWin::CreateArgs args;
  args.parent = parent.hwnd();
  args.bounds = client;
  args.id = 100;
  // ASSERT_TRUE leaves only this function, which must therefore return void; the calling test goes
  // on.
  ASSERT_TRUE(lv.Loaded(args));
  Pump();
}

void ListWindowTest::AddRows(int count, int cells) {
  lv.beginDataUpdate();
  for (int r = 0; r < count; ++r) {
    std::vector<TValue> texts(static_cast<std::size_t>(cells));
    for (int c = 0; c < cells; ++c) {
      const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c);
      texts[static_cast<std::size_t>(c)] = TValue(text);
    }
    lv.add(texts);
  }
  lv.endDataUpdate(-1, -1, true);
  Pump();
}

}  // namespace listwin
