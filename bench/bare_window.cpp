// The floor of the start-up benchmark: the launcher's 648x739 skin in a
// colour-keyed layered pop-up, centred, painted once, and nothing else.
//
// Built a second time as bare_steps.exe (with the launcher's manifest and
// glyphs), it takes options that add the launcher's start-up work one piece
// at a time, so the gap between the floor and the launcher can be split:
//   /shell32  shell32.dll loaded (the launcher imports it for ShellExecuteW)
//   /comctl   comctl32.dll loaded and InitCommonControlsEx called, as the
//             launcher calls it
//   /toolbar  a flat tool bar with two buttons and two glyph image lists
//   /tips     a tool-tip control with one tool per shown row
//   /text     the title and four row captions drawn in Trebuchet MS
//   /buffer   painting through an off-screen bitmap
//   /late     does the comctl32 work (/comctl /toolbar /tips) only after the
//             first frame, from a posted message
//   /quit     ends as soon as the window is shown and painted, destroying
//             it first (the launcher's missing-configuration path)
//   /noappwindow  without WS_EX_APPWINDOW (no task-bar button)
//   /nodestroy    with /quit: the process ends with its window still there
// The floor itself is built without that code; the steps load their DLLs
// when asked, so neither imports more than the floor needs.
#include <windows.h>
#ifdef BARE_STEPS
#include <commctrl.h>
#endif

#include <cwchar>

#include "assets/resource.h"

namespace {

constexpr COLORREF kKey = RGB(0, 255, 0);
constexpr UINT kFinishStartup = WM_APP + 1;
constexpr int kRowTops[] = {288, 368, 448, 528};
constexpr const wchar_t* kCaptions[] = {L"Installer l'application de &d\u00e9monstration",
                                        L"Lire le guide d'installation", L"Site du projet",
                                        L"Outils && utilitaires (32 ou 64 bits)"};

HBITMAP skin = nullptr;
SIZE skinSize{};
bool drawText = false, buffered = false;
HFONT titleFont = nullptr, rowFont = nullptr;

#ifdef BARE_STEPS
bool Option(const wchar_t* name) { return std::wcsstr(GetCommandLineW(), name) != nullptr; }

HMODULE comctl32 = nullptr;
template <class Function>
Function* Comctl(const char* name) {
  return comctl32 ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(comctl32, name))) : nullptr;
}
#else
bool Option(const wchar_t*) { return false; }
#endif

HFONT Font(int heightPx) {
  return CreateFontW(-heightPx, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Trebuchet MS");
}

void Draw(HDC dc) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, skin);
  BitBlt(dc, 0, 0, skinSize.cx, skinSize.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  if (!drawText) return;
  if (!titleFont) titleFont = Font(24);
  if (!rowFont) rowFont = Font(16);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ font = SelectObject(dc, titleFont);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT title{24, 200, 625, 229};
  DrawTextW(dc, L"S\u00e9lectionner l'action \u00e0 effectuer", -1, &title, DT_CENTER | DT_TOP | DT_SINGLELINE);
  SelectObject(dc, rowFont);
  SetTextColor(dc, RGB(3, 62, 125));
  for (int i = 0; i < 4; ++i) {
    RECT row{24, kRowTops[i], 625, kRowTops[i] + 22};
    DrawTextW(dc, kCaptions[i], -1, &row, DT_CENTER | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(dc, font);
}

#ifdef BARE_STEPS
void AddCommonControls(HINSTANCE instance, HWND window);
#endif

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (buffered) {
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, skinSize.cx, skinSize.cy);
    HGDIOBJ previous = SelectObject(buffer, bitmap);
    Draw(buffer);
    BitBlt(dc, 0, 0, skinSize.cx, skinSize.cy, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, previous);
    DeleteObject(bitmap);
    DeleteDC(buffer);
  } else {
    Draw(dc);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
#ifdef BARE_STEPS
    case kFinishStartup:
      AddCommonControls(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), window);
      return 0;
#endif
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

#ifdef BARE_STEPS
void AddToolBar(HINSTANCE instance, HWND parent) {
  HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE |
                                 CCS_NOPARENTALIGN,
                             560, 184, 50, 24, parent, nullptr, instance, nullptr);
  if (!bar) return;
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(18, 18));
  const int glyphs[] = {IDB_GLYPHS_OFF, IDB_GLYPHS_ON};
  for (int i = 0; i < 2; ++i) {
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(glyphs[i]), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    static auto* create = Comctl<decltype(ImageList_Create)>("ImageList_Create");
    static auto* add = Comctl<decltype(ImageList_Add)>("ImageList_Add");
    if (!create || !add) return;
    HIMAGELIST list = create(18, 18, ILC_COLOR24, 4, 0);
    add(list, strip, nullptr);
    DeleteObject(strip);
    SendMessageW(bar, i == 0 ? TB_SETIMAGELIST : TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  }
  TBBUTTON buttons[2]{};
  for (int i = 0; i < 2; ++i) {
    buttons[i].iBitmap = 2 + i;
    buttons[i].idCommand = 1000 + i;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = -1;
  }
  SendMessageW(bar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
  SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(25, 24));
}

void AddTips(HINSTANCE instance, HWND owner) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                              nullptr);
  if (!tips) return;
  for (int i = 0; i < 4; ++i) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = owner;
    tool.uId = i + 1;
    tool.uFlags = TTF_SUBCLASS;
    tool.rect = RECT{24, kRowTops[i], 625, kRowTops[i] + 22};
    tool.lpszText = const_cast<wchar_t*>(kCaptions[i]);
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Before the window exists, as the launcher does it.
void LoadLibraries() {
  if (Option(L"/comctl")) {
    comctl32 = LoadLibraryW(L"comctl32.dll");
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    if (auto* init = Comctl<decltype(InitCommonControlsEx)>("InitCommonControlsEx")) init(&controls);
  }
  if (Option(L"/shell32")) LoadLibraryW(L"shell32.dll");
}

void AddControls(HINSTANCE instance, HWND window) {
  if (Option(L"/toolbar")) AddToolBar(instance, window);
  if (Option(L"/tips")) AddTips(instance, window);
}

void AddCommonControls(HINSTANCE instance, HWND window) {
  LoadLibraries();
  AddControls(instance, window);
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef BARE_STEPS
  const bool late = Option(L"/late");
  if (!late) LoadLibraries();
#endif
  drawText = Option(L"/text");
  buffered = Option(L"/buffer");

  skin = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_SKIN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info{};
  if (!skin || !GetObjectW(skin, sizeof(info), &info)) return 1;
  skinSize = SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassExW(&windowClass);

  // Placed as the launcher places its window: centred on the work area.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = work.left + (work.right - work.left - skinSize.cx) / 2;
  const int top = work.top + (work.bottom - work.top - skinSize.cy) / 2;
  const DWORD exStyle = Option(L"/noappwindow") ? WS_EX_LAYERED : WS_EX_LAYERED | WS_EX_APPWINDOW;
  HWND window = CreateWindowExW(exStyle, L"BareWindow", L"Bare window", WS_POPUP | WS_CLIPCHILDREN,
                                left, top, skinSize.cx, skinSize.cy, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  SetLayeredWindowAttributes(window, kKey, 0, LWA_COLORKEY);
#ifdef BARE_STEPS
  if (!late) AddControls(instance, window);
#endif
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
#ifdef BARE_STEPS
  if (late) PostMessageW(window, kFinishStartup, 0, 0);
#endif
  if (Option(L"/quit")) PostQuitMessage(0);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (IsWindow(window) && !Option(L"/nodestroy")) DestroyWindow(window);
  return 0;
}
