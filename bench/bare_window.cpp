// The floor of the start-up benchmark: the launcher's 648x739 skin in a
// colour-keyed layered pop-up, centred, painted once, and nothing else.
#include <windows.h>

#include "assets/resource.h"

namespace {

constexpr COLORREF kKey = RGB(0, 255, 0);
HBITMAP skin = nullptr;
SIZE skinSize{};

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, skin);
  BitBlt(dc, 0, 0, skinSize.cx, skinSize.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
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
  HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, L"BareWindow", L"Bare window", WS_POPUP, left, top,
                                skinSize.cx, skinSize.cy, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  SetLayeredWindowAttributes(window, kKey, 0, LWA_COLORKEY);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
