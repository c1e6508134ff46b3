// Times programs from inside the Wine prefix they run in, so process creation
// is counted the way a user's double click would pay for it.
//
//   harness.exe RUNS CASE...      CASE = MODE|NAME|EXE[|ARGUMENTS[|POINTER]]
//
// POINTER is where the pointer rests when the program starts: "corner" (the
// screen's top-left corner, away from every window; the default) or "rowN",
// over the middle of row N of the example menu's four rows in a 648x739
// window centred on the work area, as both the launcher and the bare window
// place theirs (a person's pointer is often there: the menu opens where they
// double-clicked).
//
// MODE "paint": process start to the first complete frame on the screen, then
// to the child waiting for input (WaitForInputIdle, once the frame is there:
// "interactive"), then the child's memory; the child is terminated.
// "paint+rows" also waits for text in the first row. "exit": process start to
// process end. "submenu": after the first frame, a click posted on the first
// row, which opens a menu of ten rows, to the frame showing its tenth row;
// then a click posted on "Retour" to the frame without it, several times; and
// as the floor, a pointer move onto the first row to the frame showing it
// highlighted (and off it again).
// Cases run in turn, one run of each per round, so drift hits all alike, in
// the order given and backwards in every other round, with a pause after
// each run; one unreported round first warms the wineserver and the file
// cache.
//
// The frame is read back from the screen (GetDC(NULL) + BitBlt), not from the
// child's window: under Wine PrintWindow only sends WM_PRINT, which a window
// that paints in WM_PAINT alone leaves blank, and another process's window DC
// does not show what that process drew. The screen holds what a user sees.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kPanel = RGB(48, 166, 221);
// Client points of the skin: a panel point below the rows, and the band of the
// first row (the launcher draws the first entry's caption there).
constexpr POINT kPanelPoint{60, 690};
constexpr RECT kFirstRow{24, 288, 625, 310};
// The tenth row of a ten-entry menu, and the Retour button's middle.
constexpr RECT kTenthRow{24, 684, 625, 706};
constexpr POINT kFirstRowPoint{324, 299};
constexpr POINT kBackPoint{547, 196};
constexpr POINT kBackgroundPoint{324, 258};
constexpr int kSwitches = 5;  // openings (and returns) per run
constexpr DWORD kTimeoutMs = 15000;
constexpr DWORD kSettleMs = 250;  // after the first frame, before reading memory
// Between two runs: X and the wineserver finish taking the last program's
// window down, which would otherwise land on the next run (the first case
// of a round, after programs without a window, came out faster).
constexpr DWORD kPauseMs = 300;

struct Case {
  std::wstring mode, name, exe, arguments, pointer;
};

// The example menu's four rows (22 pixels high) and the window's size.
constexpr int kExampleRowTops[] = {288, 368, 448, 528};
constexpr SIZE kWindowSize{648, 739};

// Puts the pointer where the case wants it before the program starts.
void PlacePointer(const std::wstring& pointer) {
  POINT at{0, 0};
  if (pointer.rfind(L"row", 0) == 0) {
    const int row = _wtoi(pointer.c_str() + 3);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - kWindowSize.cx) / 2;
    const int top = work.top + (work.bottom - work.top - kWindowSize.cy) / 2;
    if (row >= 1 && row <= 4) at = POINT{left + kWindowSize.cx / 2, top + kExampleRowTops[row - 1] + 11};
  }
  SetCursorPos(at.x, at.y);
}

struct Run {
  bool ok = false;
  double windowMs = 0, paintMs = 0, interactiveMs = 0, exitMs = 0;
  double openMs = 0, backMs = 0, hoverMs = 0;  // "submenu": medians of the run's frames
  double peakWorkingSet = 0, privateBytes = 0;
  DWORD exitCode = 0;
};

LARGE_INTEGER frequency;

double MsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
    if (at == std::wstring::npos) return parts;
    from = at + 1;
  }
}

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.processId && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND VisibleWindowOf(DWORD processId) {
  Search search{processId, nullptr};
  EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Reads screen rectangles into a 32-bit top-down bitmap.
class ScreenReader {
public:
  ScreenReader() : screen_(GetDC(nullptr)), memory_(CreateCompatibleDC(screen_)) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(memory_, bitmap_);
  }
  ~ScreenReader() {
    SelectObject(memory_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  COLORREF Pixel(int x, int y) {
    BitBlt(memory_, 0, 0, 1, 1, screen_, x, y, SRCCOPY);
    GdiFlush();
    return At(0, 0);
  }
  // Whether any pixel of the rectangle (screen coordinates) differs from `color`.
  bool AnyOtherThan(const RECT& area, COLORREF color) { return Find(area, color, false); }
  // Whether any pixel of the rectangle is `color`.
  bool Any(const RECT& area, COLORREF color) { return Find(area, color, true); }

private:
  static constexpr int kWidth = 640, kHeight = 32;
  bool Find(const RECT& area, COLORREF color, bool equal) {
    const int width = std::min<int>(area.right - area.left, kWidth), height = std::min<int>(area.bottom - area.top, kHeight);
    BitBlt(memory_, 0, 0, width, height, screen_, area.left, area.top, SRCCOPY);
    GdiFlush();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((At(x, y) == color) == equal) return true;
    return false;
  }
  COLORREF At(int x, int y) const {
    const DWORD p = bits_[y * kWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  HDC screen_;
  HDC memory_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  DWORD* bits_ = nullptr;
};

bool FramePainted(ScreenReader& screen, HWND window, bool rows) {
  RECT frame;
  if (!GetWindowRect(window, &frame)) return false;
  if (screen.Pixel(frame.left + kPanelPoint.x, frame.top + kPanelPoint.y) != kPanel) return false;
  if (!rows) return true;
  const RECT row{frame.left + kFirstRow.left, frame.top + kFirstRow.top, frame.left + kFirstRow.right,
                 frame.top + kFirstRow.bottom};
  return screen.AnyOtherThan(row, kPanel);
}

double Median(std::vector<double> values);

// A click at a client point, posted as the pointer's press and release.
void Click(HWND window, POINT at) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(window, WM_LBUTTONUP, 0, where);
}

void MoveTo(HWND window, POINT at) { PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)); }

// A band of the window (client rectangle) on the screen.
RECT OnScreen(HWND window, const RECT& band) {
  RECT frame;
  GetWindowRect(window, &frame);
  return RECT{frame.left + band.left, frame.top + band.top, frame.left + band.right, frame.top + band.bottom};
}

// From the input to the frame on which `shown` holds; -1 when none came.
template <class Input, class Shown>
double FrameMs(Input&& input, Shown&& shown) {
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  input();
  while (MsSince(start) < kTimeoutMs) {
    if (shown()) return MsSince(start);
    Sleep(1);
  }
  return -1;
}

// Opens the menu and goes back kSwitches times; and, as the floor of any
// frame, the pointer entering the first row (its caption turns white) and
// leaving it. False when a frame never came.
bool MeasureSwitches(ScreenReader& screen, HWND window, Run& run) {
  const RECT tenth = OnScreen(window, kTenthRow), first = OnScreen(window, kFirstRow);
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  std::vector<double> open, back, hover;
  for (int i = 0; i < kSwitches; ++i) {
    hover.push_back(FrameMs([&] { MoveTo(window, kFirstRowPoint); }, [&] { return screen.Any(first, kWhite); }));
    hover.push_back(FrameMs([&] { MoveTo(window, kBackgroundPoint); }, [&] { return !screen.Any(first, kWhite); }));
    open.push_back(FrameMs([&] { Click(window, kFirstRowPoint); }, [&] { return screen.AnyOtherThan(tenth, kPanel); }));
    back.push_back(FrameMs([&] { Click(window, kBackPoint); }, [&] { return !screen.AnyOtherThan(tenth, kPanel); }));
    MoveTo(window, kBackgroundPoint);
    if (open.back() < 0 || back.back() < 0 || hover.back() < 0 || hover[hover.size() - 2] < 0) return false;
  }
  run.openMs = Median(open);
  run.backMs = Median(back);
  run.hoverMs = Median(hover);
  return true;
}

Run Measure(const Case& c, ScreenReader& screen) {
  Run run;
  std::wstring commandLine = L"\"" + c.exe + L"\"";
  if (!c.arguments.empty()) commandLine += L" " + c.arguments;
  const std::wstring folder = c.exe.substr(0, c.exe.find_last_of(L'\\'));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  PlacePointer(c.pointer);

  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(c.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    std::fwprintf(stderr, L"%ls: cannot start %ls (error %lu)\n", c.name.c_str(), c.exe.c_str(), GetLastError());
    return run;
  }

  if (c.mode == L"exit") {
    run.ok = WaitForSingleObject(process.hProcess, kTimeoutMs) == WAIT_OBJECT_0;
    run.exitMs = MsSince(start);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
  } else {
    const bool rows = c.mode != L"paint";
    HWND window = nullptr;
    while (MsSince(start) < kTimeoutMs && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      if (!window && (window = VisibleWindowOf(process.dwProcessId))) run.windowMs = MsSince(start);
      if (window && FramePainted(screen, window, rows)) {
        run.paintMs = MsSince(start);
        run.ok = true;
        break;
      }
      Sleep(1);
    }
    if (run.ok && c.mode == L"submenu") {
      WaitForInputIdle(process.hProcess, kTimeoutMs);
      run.ok = MeasureSwitches(screen, window, run);
    } else if (run.ok) {
      // Idle after the first frame: everything the program does at start-up,
      // posted work included, is done, and it waits for the user.
      if (WaitForInputIdle(process.hProcess, kTimeoutMs) == 0) run.interactiveMs = MsSince(start);
      Sleep(kSettleMs);
      PROCESS_MEMORY_COUNTERS_EX memory{};
      memory.cb = sizeof(memory);
      if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory))) {
        run.peakWorkingSet = static_cast<double>(memory.PeakWorkingSetSize);
        // Wine leaves PrivateUsage at zero; PagefileUsage is the same commit
        // charge on Windows and is filled in by Wine.
        run.privateBytes = static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage);
      }
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, kTimeoutMs);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!run.ok) std::fwprintf(stderr, L"%ls: no result within %lu ms\n", c.name.c_str(), kTimeoutMs);
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const Case& c, const std::vector<Run>& runs) {
  std::vector<double> window, paint, interactive, exit, peak, privateBytes, open, back, hover;
  for (const Run& run : runs) {
    if (!run.ok) continue;
    open.push_back(run.openMs);
    back.push_back(run.backMs);
    hover.push_back(run.hoverMs);
    window.push_back(run.windowMs);
    paint.push_back(run.paintMs);
    if (run.interactiveMs > 0) interactive.push_back(run.interactiveMs);
    exit.push_back(run.exitMs);
    peak.push_back(run.peakWorkingSet);
    privateBytes.push_back(run.privateBytes);
  }
  const auto [low, high] = std::minmax_element(c.mode == L"exit" ? exit.begin() : paint.begin(),
                                                c.mode == L"exit" ? exit.end() : paint.end());
  const bool any = !paint.empty();
  const auto [idleLow, idleHigh] = std::minmax_element(interactive.begin(), interactive.end());
  const bool anyIdle = !interactive.empty();
  std::wprintf(L"result %ls mode=%ls runs=%zu ok=%zu window_ms=%.1f paint_ms=%.1f interactive_ms=%.1f exit_ms=%.1f "
               L"min_ms=%.1f max_ms=%.1f interactive_min_ms=%.1f interactive_max_ms=%.1f peak_ws=%.0f private=%.0f "
               L"open_ms=%.2f back_ms=%.2f hover_ms=%.2f\n",
               c.name.c_str(), c.mode.c_str(), runs.size(), paint.size(), Median(window), Median(paint),
               Median(interactive), Median(exit), any ? *low : 0.0, any ? *high : 0.0, anyIdle ? *idleLow : 0.0,
               anyIdle ? *idleHigh : 0.0, Median(peak), Median(privateBytes), Median(open), Median(back), Median(hover));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: harness RUNS MODE|NAME|EXE[|ARGUMENTS]...\n");
    return 2;
  }
  QueryPerformanceFrequency(&frequency);
  const int runs = _wtoi(argv[1]);
  std::vector<Case> cases;
  for (int i = 2; i < argc; ++i) {
    const std::vector<std::wstring> parts = Split(argv[i], L'|');
    if (parts.size() < 3) {
      std::fwprintf(stderr, L"bad case: %ls\n", argv[i]);
      return 2;
    }
    cases.push_back(Case{parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : L"",
                         parts.size() > 4 ? parts[4] : L"corner"});
  }

  ScreenReader screen;
  for (const Case& c : cases) {  // warm-up round
    Measure(c, screen);
    Sleep(kPauseMs);
  }
  std::vector<std::vector<Run>> results(cases.size());
  for (int round = 0; round < runs; ++round)
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const std::size_t i = round % 2 ? cases.size() - 1 - k : k;
      const Run run = Measure(cases[i], screen);
      Sleep(kPauseMs);
      results[i].push_back(run);
      std::wprintf(L"run %ls %d window_ms=%.1f paint_ms=%.1f interactive_ms=%.1f exit_ms=%.1f peak_ws=%.0f "
                   L"private=%.0f exit_code=%lu\n",
                   cases[i].name.c_str(), round + 1, run.windowMs, run.paintMs, run.interactiveMs, run.exitMs,
                   run.peakWorkingSet, run.privateBytes, run.exitCode);
      std::fflush(stdout);
    }
  for (std::size_t i = 0; i < cases.size(); ++i) Report(cases[i], results[i]);
  return 0;
}
