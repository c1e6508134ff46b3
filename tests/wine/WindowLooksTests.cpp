// The real main window drawn through Wine's GDI, read back from its pixels
// (WM_PRINTCLIENT into a DIB): under high contrast, whose answer the test
// gives (Wine cannot switch it on), and reading right to left.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "TempFolder.h"
#include "assets/resource.h"
#include "menu/MenuLayout.h"
#include "platform/win32/Win32Operations.h"
#include "tests/support/ModuleState.h"
#include "ui/WindowLayout.h"
#include "ui/uMain.h"
#include "window/MainWindow.h"
#include "window/SkinBitmap.h"

namespace {

// A high-contrast theme whose every colour differs from the artwork's and
// the built-in text colours.
const SystemColors kContrast{{0, 0, 0}, {255, 255, 0}, {26, 235, 255}, {0, 0, 1}, {63, 242, 63}};

// The client's pixels as the window draws them.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  Color At(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
  }
  // Pixels of colour `c` inside `box`.
  int Count(const Rect& box, Color c) const {
    int n = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
      for (int x = box.left; x < box.left + box.width; ++x) n += At(x, y) == c;
    return n;
  }
  // The leftmost and rightmost columns in `box` holding a pixel other than `background`; -1 when none.
  std::pair<int, int> InkColumns(const Rect& box, Color background) const {
    int first = -1, last = -1;
    for (int x = box.left; x < box.left + box.width; ++x)
      for (int y = box.top; y < box.top + box.height; ++y)
        if (At(x, y) != background) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
  // The pixels of `box`, row by row, for comparing two places.
  std::vector<std::uint32_t> Cut(const Rect& box) const {
    std::vector<std::uint32_t> cut;
    for (int y = box.top; y < box.top + box.height; ++y)
      for (int x = box.left; x < box.left + box.width; ++x) cut.push_back(pixels[static_cast<std::size_t>(y) * width + x]);
    return cut;
  }
};

Picture Print(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  Picture picture;
  picture.width = client.right;
  picture.height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dib || !dc) {
    ADD_FAILURE() << "no DIB to print into";
    return picture;
  }
  HGDIOBJ before = SelectObject(dc, dib);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  picture.pixels.assign(p, p + static_cast<std::size_t>(picture.width) * picture.height);
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  SelectObject(dc, before);
  DeleteDC(dc);
  DeleteObject(dib);
  return picture;
}

// One colour all over: a skin that puts nothing under the captions.
SkinBitmap FlatSkin(int width, int height, Color color) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  SkinBitmap skin{OwnedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)), SIZE{width, height}};
  if (bits) {
    auto* p = static_cast<std::uint32_t*>(bits);
    const std::uint32_t value = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    for (int i = 0; i < width * height; ++i) p[i] = value;
  }
  return skin;
}

class WindowLooks : public testing::Test {
protected:
  void SetUp() override { ResetModuleState(); }
  void TearDown() override {
    window_.reset();
    ResetModuleState();
  }

  // The menu of `ini` in a window showing `skin` (the built-in artwork when empty).
  void Open(const std::string& ini, SkinBitmap skin = {}) {
    launcher_.Write(L"start.ini", ini);
    if (!skin.bitmap) skin = LoadBuiltInSkin(GetModuleHandleW(nullptr));
    ASSERT_TRUE(skin.bitmap) << "the artwork is linked into the tests";
    form_.ImStartup.SetSize(skin.size.cx, skin.size.cy);
    window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), form_, std::move(skin), waitCursor_, controls_);
    window_->Call([&] { form_.FormCreate(); });
    window_->Call([&] { form_.FitRowsOnPanel(); });
  }

  // Windows says its settings changed (high contrast switched).
  void SettingsChanged(UINT message = WM_SETTINGCHANGE) {
    SendMessageW(window_->Handle(), message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
  }

  TempFolder launcher_{L"looks"};
  Win32Operations operations_;
  FormServices wired_{operations_, operations_, launcher_ / L"launcher.exe"};
  TfMain form_{wired_.services, CommandLine(L"launcher.exe")};
  Win32WaitCursor waitCursor_;
  ControlsContext controls_{GetModuleHandleW(nullptr), IDR_CONTROLS_MANIFEST};
  std::unique_ptr<MainWindow> window_;
};

const char kTwoEntries[] =
    "[Application]\r\nTitre=Menu\r\nNbProgs=2\r\n"
    "[Programme_1]\r\nTitre=Installer\r\nAction=setup1.exe\r\n"
    "[Programme_2]\r\nTitre=Lire la documentation\r\nAction=lisez.txt\r\n";

Rect Box(const Control& control) { return control.Bounds(); }

// Between the title and the first row, across the panel: nothing but the
// artwork's own pixels there (and, from the panel's top edge down to it,
// nothing but the title and the tool bar).
Rect PanelStrip() { return Rect{menu::kRowLeft, menu::kTitleBox.Bottom() + 4, menu::kRowWidth, 40}; }

TEST_F(WindowLooks, HighContrastPaintsTheSystemColoursAndGoesBackAtTheChange) {
  ASSERT_NO_FATAL_FAILURE(Open(kTwoEntries));
  const HWND window = window_->Handle();
  const Picture usual = Print(window);
  ASSERT_GT(usual.width, 0);

  wired_.display.highContrast = true;
  wired_.display.colors = kContrast;
  SettingsChanged();
  const Picture contrast = Print(window);
  ASSERT_EQ(contrast.width, usual.width);

  // The panel under the title and the rows: the window colour, except the
  // artwork's see-through key, which keeps its outline.
  // The panel's top edge: under the last row of the key only above the tool bar.
  int panelTop = menu::kToolBarBox.top;
  while (panelTop > 0 && usual.Count(Rect{0, panelTop - 1, usual.width, 1}, colors::Lime) < usual.width) --panelTop;
  ASSERT_GT(panelTop, menu::kToolBarBox.top - 16) << "the artwork's panel starts just above the tool bar";
  const Rect strip = PanelStrip();
  int wrong = 0;
  for (int y = panelTop; y < strip.top + strip.height; ++y)
    for (int x = 0; x < usual.width; ++x)
      if (!layout::Contains(Box(form_.lTitre), x, y) && !layout::Contains(Box(form_.ToolBar1), x, y))
        wrong += contrast.At(x, y) != (usual.At(x, y) == colors::Lime ? colors::Lime : kContrast.window);
  EXPECT_EQ(wrong, 0) << "pixels from the panel's top to below the title neither the window colour nor the key";
  int keyed = 0;
  for (int y = panelTop; y < usual.height; y += 2)
    for (int x = 0; x < usual.width; x += 2)
      if (usual.At(x, y) == colors::Lime) {
        ++keyed;
        ASSERT_TRUE(contrast.At(x, y) == colors::Lime) << x << "," << y;
      }
  EXPECT_GT(keyed, 0) << "the artwork has see-through pixels beside its panel";
  // Above the panel the artwork's header stays as it is.
  for (int y = 0; y < panelTop; y += 2)
    for (int x = 0; x < usual.width; x += 2) ASSERT_TRUE(contrast.At(x, y) == usual.At(x, y)) << x << "," << y;

  // Title and rows in the window text colour; none in today's colours.
  for (const Control* label : {static_cast<const Control*>(&form_.lTitre), static_cast<const Control*>(form_.lProg[0].get())}) {
    EXPECT_GT(contrast.Count(Box(*label), kContrast.windowText), 0) << label->Name();
    EXPECT_EQ(contrast.Count(Box(*label), menu::kDefaultRowColor), 0) << label->Name();
    EXPECT_EQ(contrast.Count(Box(*label), menu::kDefaultTitleColor), 0) << label->Name();
  }
  // The tool bar's glyphs in the window text colour, their grey gone.
  const Rect bar = Box(form_.ToolBar1);
  EXPECT_GT(contrast.Count(bar, kContrast.windowText), 0);
  EXPECT_EQ(contrast.Count(bar, menu::kGlyphInk), 0);
  EXPECT_GT(usual.Count(bar, menu::kGlyphInk), 0);

  // High contrast off again, told as a theme change: every pixel as before.
  wired_.display.highContrast = false;
  SettingsChanged(WM_THEMECHANGED);
  EXPECT_TRUE(Print(window).pixels == usual.pixels);
}

TEST_F(WindowLooks, HighContrastHighlightsTheKeyboardRowAndMarksLaunchedRows) {
  ASSERT_NO_FATAL_FAILURE(Open(kTwoEntries));
  const HWND window = window_->Handle();
  wired_.display.highContrast = true;
  wired_.display.colors = kContrast;
  SettingsChanged();
  const Rect row1 = Box(*form_.lProg[0]), row2 = Box(*form_.lProg[1]);
  const auto [inkLeft, inkRight] = Print(window).InkColumns(row2, kContrast.window);
  ASSERT_GT(inkLeft, row2.left);

  // The keyboard's row: its text in the highlight text colour on the highlight.
  SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  const Picture hot = Print(window);
  EXPECT_EQ(hot.At(row1.left + 1, row1.top + 1), kContrast.highlight);
  EXPECT_EQ(hot.At(row1.left + row1.width - 2, row1.top + row1.height - 2), kContrast.highlight);
  EXPECT_GT(hot.Count(row1, kContrast.highlightText), 0);
  EXPECT_EQ(hot.Count(row1, kContrast.windowText), 0);

  // Entry 2 launched: grey text, and a check mark before its caption.
  uMain::LaunchedList->Add(L"2");
  SettingsChanged();
  const Picture marked = Print(window);
  EXPECT_GT(marked.Count(row2, kContrast.grayText), 0);
  EXPECT_EQ(marked.Count(row2, kContrast.windowText), 0);
  const Rect beforeCaption{row2.left, row2.top, inkLeft - row2.left, row2.height};
  EXPECT_GT(marked.Count(beforeCaption, kContrast.grayText), 0) << "no mark left of the caption";
  const Rect afterCaption{inkRight + 1, row2.top, row2.left + row2.width - inkRight - 1, row2.height};
  EXPECT_EQ(marked.Count(afterCaption, kContrast.grayText), 0);
}

// A caption that ends in a neutral character reads differently in the two
// orders: right to left, "abc!" shows as "!abc" shows left to right.
TEST_F(WindowLooks, RightToLeftCaptionsReadRightToLeftStillCentred) {
  const char ini[] =
      "[Application]\r\nTitre=Menu\r\nNbProgs=3\r\n"
      "[Programme_1]\r\nTitre=abc!\r\nAction=a.exe\r\n"
      "[Programme_2]\r\nTitre=!abc\r\nAction=b.exe\r\n"
      "[Programme_3]\r\nTitre=abc\r\nAction=c.exe\r\n";
  ASSERT_NO_FATAL_FAILURE(Open(ini, FlatSkin(648, 739, colors::Panel)));
  const HWND window = window_->Handle();
  const Rect row1 = Box(*form_.lProg[0]), row2 = Box(*form_.lProg[1]), row3 = Box(*form_.lProg[2]);
  const Picture leftToRight = Print(window);
  form_.SetRightToLeft(true);
  const Picture rightToLeft = Print(window);

  EXPECT_TRUE(leftToRight.Cut(row1) != leftToRight.Cut(row2)) << "the two captions differ left to right";
  EXPECT_TRUE(rightToLeft.Cut(row1) == leftToRight.Cut(row2)) << "\"abc!\" right to left is not \"!abc\"";
  EXPECT_TRUE(rightToLeft.Cut(row3) == leftToRight.Cut(row3)) << "a caption of one direction moved";
  EXPECT_TRUE(rightToLeft.Cut(Box(form_.lTitre)) == leftToRight.Cut(Box(form_.lTitre)));
}

}  // namespace
