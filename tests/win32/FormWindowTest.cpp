// The program's real window made in this process, as the program makes it
// (user32 under Wine, the program's own resources linked in): the icons it
// carries, and a density change after start. WM_DPICHANGED carries a pointer,
// so it is sent here, inside the process, as the system sends it.
#include "Forms.h"
#include "ufVantrel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "IconPixels.h"
#include "Layout.h"
#include "Win32Api.h"
#include "Win32Owners.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace vantrel {
namespace res {
// window_controls.txt, compiled in (CMakeLists.txt).
std::string_view window_controls_txt();
}  // namespace res

namespace {

using test::DrawIcon;
using test::IconSize;

// A child window: class, place in its form's client area, size, text.
using Child = std::tuple<std::wstring, int, int, int, int, std::wstring>;

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[256]{};
  const int n = ::GetClassNameW(hwnd, buffer, 256);
  return std::wstring(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256]{};
  const int n = ::GetWindowTextW(hwnd, buffer, 256);
  return std::wstring(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

struct Found {
  HWND form;
  std::vector<Child> children;
  std::vector<LONG> buttonFontHeights;
};

BOOL CALLBACK AddChild(HWND hwnd, LPARAM p) {
  auto* found = reinterpret_cast<Found*>(p);
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  ::MapWindowPoints(nullptr, found->form, reinterpret_cast<POINT*>(&r), 2);
  found->children.emplace_back(ClassOf(hwnd), r.left, r.top, r.right - r.left, r.bottom - r.top, TextOf(hwnd));
  if (ClassOf(hwnd) == L"Button") {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    found->buttonFontHeights.push_back(handle && ::GetObjectW(handle, sizeof font, &font) ? font.lfHeight : 0);
  }
  return TRUE;
}

Found ChildrenOf(HWND form) {
  Found found{form, {}, {}};
  ::EnumChildWindows(form, &AddChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The window as designed at one density: its client area's size and its
// windowed controls.
struct Design {
  SIZE client{};
  std::vector<Child> children;
};

// The rows of window_controls.txt for `dpi`, the table window_check.py reads
// too ("client DPI W H", "control DPI CLASS LEFT TOP W H TABSTOP \"TEXT\"").
Design DesignAt(int dpi) {
  Design design;
  std::istringstream table{std::string(res::window_controls_txt())};
  for (std::string line; std::getline(table, line);) {
    std::istringstream row(line);
    std::string kind;
    int at = 0;
    if (!(row >> kind >> at) || at != dpi) continue;  // a comment, a blank line, another density
    if (kind == "client") {
      row >> design.client.cx >> design.client.cy;
    } else if (kind == "control") {
      std::string className, text;
      int left = 0, top = 0, width = 0, height = 0, tabStop = 0;  // the tab stop: window_check.py's
      row >> className >> left >> top >> width >> height >> tabStop >> std::quoted(text);
      design.children.emplace_back(std::wstring(className.begin(), className.end()), left, top, width, height,
                                   std::wstring(text.begin(), text.end()));
    }
    EXPECT_FALSE(row.fail()) << "window_controls.txt: " << line;
  }
  return design;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  EXPECT_TRUE(::GetWindowRect(hwnd, &r));
  return r;
}

SIZE ClientSize(HWND hwnd) {
  RECT r{};
  EXPECT_TRUE(::GetClientRect(hwnd, &r));
  return {r.right, r.bottom};
}

bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

class FormWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form70);
    Form70->Show();
  }
  static HWND Form() { return static_cast<HWND>(Form70->Handle()); }
};

TEST_F(FormWindowTest, CarriesTheProgramsIconSmallAndBig) {
  ASSERT_NE(Form(), nullptr);
  struct Kind {
    const char* name;
    WPARAM which;
    int classIndex;
    int metric;
  };
  for (const Kind& kind :
       {Kind{"small", ICON_SMALL, GCLP_HICONSM, SM_CXSMICON}, Kind{"big", ICON_BIG, GCLP_HICON, SM_CXICON}}) {
    SCOPED_TRACE(kind.name);
    const int size = ::GetSystemMetrics(kind.metric);
    const win32::Icon stored(static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0)));
    ASSERT_TRUE(stored);
    const auto expected = DrawIcon(stored.Get(), size, size);
    ASSERT_TRUE(expected);
    ASSERT_GT(expected->OpaqueCount(), 0u);

    const auto held = reinterpret_cast<HICON>(::SendMessageW(Form(), WM_GETICON, kind.which, 0));
    ASSERT_NE(held, nullptr) << "no icon set on the window";
    const auto heldSize = IconSize(held);
    ASSERT_TRUE(heldSize);
    EXPECT_EQ(heldSize->cx, size);
    EXPECT_EQ(heldSize->cy, ::GetSystemMetrics(kind.metric + 1));  // SM_CYICON, SM_CYSMICON
    EXPECT_TRUE(DrawIcon(held, size, size) == expected) << "the window's icon is not MAINICON's picture";

    const auto ofClass = reinterpret_cast<HICON>(::GetClassLongPtrW(Form(), kind.classIndex));
    ASSERT_NE(ofClass, nullptr);
    EXPECT_TRUE(DrawIcon(ofClass, size, size) == expected) << "the class's icon is not MAINICON's picture";
  }
  // The small picture is the icon's own small image, not the big one shrunk.
  const int small = ::GetSystemMetrics(SM_CXSMICON);
  const int big = ::GetSystemMetrics(SM_CXICON);
  const win32::Icon bigStored(
      static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, big, big, 0)));
  const auto held = reinterpret_cast<HICON>(::SendMessageW(Form(), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(DrawIcon(held, small, small) == DrawIcon(bigStored.Get(), small, small));
}

// 96 to 144 dpi and back: the window takes the suggested rectangle, every
// windowed control its place at the new density and the buttons' font 1.5
// times its height; back at 96 dpi all is as it was made.
TEST_F(FormWindowTest, FollowsADensityChangeAndBack) {
  ASSERT_NE(Form(), nullptr);
  const auto dpiOf = reinterpret_cast<UINT(WINAPI*)(HWND)>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  ASSERT_NE(dpiOf, nullptr);
  ASSERT_EQ(dpiOf(Form()), 96u) << "the test expects to start at 96 dpi";
  const RECT made = WindowRect(Form());
  const Found before = ChildrenOf(Form());
  const Design design96 = DesignAt(96), design144 = DesignAt(144);
  ASSERT_EQ(design96.children.size(), 9u);
  ASSERT_EQ(design144.children.size(), 9u);
  ASSERT_EQ(before.children.size(), 9u);
  ASSERT_EQ(ClientSize(Form()).cx, design96.client.cx);
  ASSERT_EQ(ClientSize(Form()).cy, design96.client.cy);

  // The outer size for the client area designed at 144 dpi with the frame
  // this system draws, somewhere else on the screen.
  const SIZE client = ClientSize(Form());
  const int frameWidth = (made.right - made.left) - client.cx;
  const int frameHeight = (made.bottom - made.top) - client.cy;
  const RECT suggested{made.left + 40, made.top + 30, made.left + 40 + design144.client.cx + frameWidth,
                       made.top + 30 + design144.client.cy + frameHeight};
  ::SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_TRUE(WindowRect(Form()) == suggested) << "the window did not take the suggested rectangle";
  const Found at144 = ChildrenOf(Form());
  std::vector<Child> sorted144 = at144.children;
  std::vector<Child> sortedExpected = design144.children;
  std::sort(sorted144.begin(), sorted144.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sorted144, sortedExpected);
  ASSERT_EQ(before.buttonFontHeights.size(), 6u);
  ASSERT_EQ(at144.buttonFontHeights.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(before.buttonFontHeights[i], -24) << i;
    EXPECT_EQ(at144.buttonFontHeights[i], -36) << i;
  }

  ::SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&made));
  EXPECT_TRUE(WindowRect(Form()) == made);
  const Found after = ChildrenOf(Form());
  EXPECT_EQ(after.children, before.children) << "back at 96 dpi the controls are not where they were made";
  EXPECT_EQ(after.buttonFontHeights, before.buttonFontHeights);
}

// The two labels size to their text at each density: the layout the window
// makes gives each the height of one line of its caption as DrawText measures
// it in the label's font at that density, not the definition's 32 scaled.
TEST_F(FormWindowTest, LabelsTakeTheHeightOfTheirTextAtEachDensity) {
  ASSERT_NE(Form(), nullptr);
  for (const int dpi : {96, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::vector<Placement> placements = LayOut(*Form70, ClientSizeAt(*Form70, dpi), dpi);
    int below = -1;  // Panel2's height: the labels stack from its bottom edge
    for (const Placement& p : placements)
      if (p.Control == Form70->Panel2) below = p.Rect.Height;
    ASSERT_GT(below, 0);
    for (const TLabel* label : {Form70->txtWebAddr, Form70->txtGPU}) {
      SCOPED_TRACE(label->Name);
      const TFont font = FontAt(*label, dpi);
      const win32::WindowDc dc(Form());
      ASSERT_TRUE(dc);
      const win32::Font made(::CreateFontW(font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                           static_cast<BYTE>(font.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, win32::Wide(font.Name).c_str()));
      ASSERT_TRUE(made);
      const win32::Selection selected(dc.Get(), made.Get());
      ASSERT_TRUE(selected.Ok());
      const std::wstring caption = win32::Wide(label->Caption);
      RECT line{};
      ASSERT_NE(::DrawTextW(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &line,
                            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_CALCRECT),
                0);
      const auto placed = std::find_if(placements.begin(), placements.end(),
                                       [&](const Placement& p) { return p.Control == label; });
      ASSERT_NE(placed, placements.end());
      EXPECT_EQ(placed->Rect.Height, line.bottom - line.top);
      EXPECT_EQ(placed->Rect.Top + placed->Rect.Height, below);
      below = placed->Rect.Top;
    }
  }
}

}  // namespace
}  // namespace vantrel
