#include "window/MainWindow.h"

#include <windowsx.h>

#include <utility>

#include "assets/resource.h"
#include "ui/WindowLayout.h"

namespace {

constexpr wchar_t kClassName[] = L"TfMain";
constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
// Layered for the colour key; an application window so that it has a
// task-bar button although it is a pop-up.
constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_APPWINDOW;
constexpr UINT_PTR kRunProgramTimer = 1;
// Posted after the first frame: the comctl32 controls are added then.
constexpr UINT kFinishStartup = WM_APP + 1;

COLORREF ToColorRef(Color color) { return RGB(color.r, color.g, color.b); }

int SystemDpi() {
  ScreenDc screen;
  const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : layout::kDesignDpi;
  return dpi > 0 ? dpi : layout::kDesignDpi;
}

// The skin at the screen's resolution, scaled by whole pixels only: a
// blended pixel next to the lime key would show as a green fringe.
OwnedBitmap ScaledSkin(HBITMAP skin, SIZE size, int dpi) {
  const int width = layout::Scale(size.cx, dpi), height = layout::Scale(size.cy, dpi);
  ScreenDc screen;
  MemoryDc source(screen.Get()), target(screen.Get());
  OwnedBitmap scaled(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!scaled) return scaled;
  SelectedObject from(source.Get(), skin);
  SelectedObject to(target.Get(), scaled.Get());
  SetStretchBltMode(target.Get(), COLORONCOLOR);
  StretchBlt(target.Get(), 0, 0, width, height, source.Get(), 0, 0, size.cx, size.cy, SRCCOPY);
  return scaled;
}

bool Intersects(const Rect& r, const RECT& area) {
  return r.left < area.right && area.left < r.left + r.width && r.top < area.bottom && area.top < r.top + r.height;
}

}  // namespace

const MainWindow::Route MainWindow::kRoutes[] = {
    {kFinishStartup, &MainWindow::OnFinishStartup},
    {WM_PAINT, &MainWindow::OnPaint},
    {WM_ERASEBKGND, &MainWindow::OnEraseBackground},
    {WM_SETCURSOR, &MainWindow::OnSetCursor},
    {WM_MOUSEMOVE, &MainWindow::OnMouseMove},
    {WM_LBUTTONDOWN, &MainWindow::OnButtonDown},
    {WM_LBUTTONUP, &MainWindow::OnButtonUp},
    {WM_LBUTTONDBLCLK, &MainWindow::OnDoubleClick},
    {WM_CAPTURECHANGED, &MainWindow::OnCaptureChanged},
    {WM_TIMER, &MainWindow::OnTimer},
    {WM_COMMAND, &MainWindow::OnCommand},
    {WM_NOTIFY, &MainWindow::OnNotify},
    {WM_CLOSE, &MainWindow::OnClose},
    {WM_DESTROY, &MainWindow::OnDestroy},
    {WM_NCDESTROY, &MainWindow::OnNcDestroy},
};

MainWindow::MainWindow(HINSTANCE instance, TfMain& form, SkinBitmap skin, const Win32WaitCursor& waitCursor)
    : instance_(instance),
      form_(form),
      waitCursor_(waitCursor),
      dpi_(SystemDpi()),
      lime_(CreateSolidBrush(ToColorRef(colors::Lime))),
      tracker_(form.lTitre),
      drawnBar_(instance, form.ToolBar1, dpi_) {
  skin_ = dpi_ == layout::kDesignDpi ? std::move(skin.bitmap) : ScaledSkin(skin.bitmap.Get(), skin.size, dpi_);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &MainWindow::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                      LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // already there on a second window: fine

  // Made at the skin's size and place, which the creation sequence gives
  // the window: Show() then has nothing to move.
  const Rect& picture = form.ImStartup.Bounds();
  const RECT frame = FrameFor(picture.width, picture.height);
  CreateWindowExW(kExStyle, kClassName, kApplicationTitle, kStyle, frame.left, frame.top, frame.right - frame.left,
                  frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (!window_) throw Failure(L"La fen\u00eatre principale n'a pas pu \u00eatre cr\u00e9\u00e9e");
  SetLayeredWindowAttributes(window_, ToColorRef(colors::Lime), 0, LWA_COLORKEY);

  for (Control* child : form.Children()) child->SetObserver(this);
  form.tmrRunProgram.SetObserver(this);
}

MainWindow::~MainWindow() {
  for (Control* child : form_.Children()) child->SetObserver(nullptr);
  form_.tmrRunProgram.SetObserver(nullptr);
  if (HWND window = window_) {
    // Unhooked first: no handler runs on a window being taken down.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    window_ = nullptr;
    DestroyWindow(window);
  }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Messages before WM_NCCREATE find no object and get the default answer.
  if (auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
    for (const Route& route : kRoutes)
      if (route.message == message) return (self->*route.handler)(wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

// The window's frame for a client of the given size (96-dpi layout),
// centred on the work area.
RECT MainWindow::FrameFor(int clientWidth, int clientHeight) const {
  RECT frame{0, 0, layout::Scale(clientWidth, dpi_), layout::Scale(clientHeight, dpi_)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const layout::Point origin =
      layout::CentredIn(Rect{work.left, work.top, work.right - work.left, work.bottom - work.top}, width, height);
  return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

void MainWindow::Show() {
  const RECT frame = FrameFor(form_.ClientWidth(), form_.ClientHeight());
  RECT now{};
  GetWindowRect(window_, &now);
  if (!EqualRect(&now, &frame))
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  PostMessageW(window_, kFinishStartup, 0, 0);
}

LRESULT MainWindow::OnFinishStartup(WPARAM, LPARAM) {
  AddCommonControls();
  return 0;
}

// Without comctl32 the window keeps its drawn tool buttons, which still
// minimise and close, and the rows show no tips.
void MainWindow::AddCommonControls() {
  if (controls_) return;
  controls_ = std::make_unique<CommonControls>();
  if (!controls_->Loaded()) return;
  auto bar = std::make_unique<SkinToolBar>(*controls_, instance_, window_, form_.ToolBar1, dpi_);
  if (bar->Handle()) {
    toolBar_ = std::move(bar);
    pressedButton_ = -1;
  }
  tips_ = std::make_unique<RowTips>(instance_, window_);
  for (const auto& row : form_.lProg) SyncTip(*row);
}

// --- painting

LRESULT MainWindow::OnPaint(WPARAM, LPARAM) {
  PaintScope paint(window_);
  const RECT& area = paint.Area();
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return 0;
  // Drawn off screen, then copied in one go: no flicker.
  MemoryDc buffer(paint.Get());
  OwnedBitmap bitmap(CreateCompatibleBitmap(paint.Get(), width, height));
  if (!buffer || !bitmap) {
    Draw(paint.Get(), area);
    return 0;
  }
  SelectedObject selected(buffer.Get(), bitmap.Get());
  SetViewportOrgEx(buffer.Get(), -area.left, -area.top, nullptr);
  Draw(buffer.Get(), area);
  SetViewportOrgEx(buffer.Get(), 0, 0, nullptr);
  BitBlt(paint.Get(), area.left, area.top, width, height, buffer.Get(), 0, 0, SRCCOPY);
  return 0;
}

LRESULT MainWindow::OnEraseBackground(WPARAM, LPARAM) { return 1; }

void MainWindow::Draw(HDC dc, const RECT& area) {
  const bool skinShown = form_.ImStartup.Visible() && skin_;
  const Rect at = layout::ScaleRect(form_.ImStartup.Bounds(), dpi_);
  // Lime only where the skin does not cover.
  if (!skinShown || at.left > area.left || at.top > area.top || at.left + at.width < area.right ||
      at.top + at.height < area.bottom)
    FillRect(dc, &area, lime_.Get());
  if (skinShown) {
    MemoryDc source(dc);
    SelectedObject selected(source.Get(), skin_.Get());
    BitBlt(dc, at.left, at.top, at.width, at.height, source.Get(), 0, 0, SRCCOPY);
  }
  if (!toolBar_) drawnBar_.Draw(dc);
  SetBkMode(dc, TRANSPARENT);
  for (const Control* child : form_.Children()) {
    if (child->Kind() != ControlKind::Label || !child->Visible()) continue;
    if (Intersects(layout::ScaleRect(child->Bounds(), dpi_), area)) DrawLabel(dc, static_cast<const Label&>(*child));
  }
}

void MainWindow::DrawLabel(HDC dc, const Label& label) {
  const Rect r = layout::ScaleRect(label.Bounds(), dpi_);
  RECT box{r.left, r.top, r.left + r.width, r.top + r.height};
  HFONT font = fonts_.Get(label.Font(), dpi_);
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, ToColorRef(label.Font().color));
  // Clipped to the label; "&" underlines the next letter, "&&" draws one.
  DrawTextW(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &box,
            DT_CENTER | DT_TOP | DT_SINGLELINE);
}

void MainWindow::InvalidateControl(const Control& control) {
  const Rect r = layout::ScaleRect(control.Bounds(), dpi_);
  const RECT box{r.left, r.top, r.left + r.width, r.top + r.height};
  InvalidateRect(window_, &box, FALSE);
}

// --- the controls' changes

void MainWindow::ControlChanged(const Control& control, Change what) {
  if (!window_) return;
  switch (what) {
    case Change::Caption:
    case Change::Font:
      InvalidateControl(control);
      break;
    case Change::Visible:
    case Change::Bounds:
      // Only at start-up: the old and the new place are both repainted.
      InvalidateRect(window_, nullptr, FALSE);
      SyncTip(control);
      break;
    case Change::Hint:
      SyncTip(control);
      break;
  }
}

void MainWindow::SyncTip(const Control& control) {
  if (!tips_) return;
  for (std::size_t i = 0; i < form_.lProg.size(); ++i)
    if (form_.lProg[i].get() == &control) tips_->Sync(*form_.lProg[i], i + 1, dpi_);
}

void MainWindow::TimerChanged(bool enabled, unsigned intervalMs) {
  if (!window_) return;
  if (enabled)
    SetTimer(window_, kRunProgramTimer, intervalMs, nullptr);
  else
    KillTimer(window_, kRunProgramTimer);
}

// --- the pointer

Label* MainWindow::LabelAt(LPARAM position) const {
  return layout::LabelAt(form_.Children(), GET_X_LPARAM(position), GET_Y_LPARAM(position), dpi_);
}

LRESULT MainWindow::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  if (waitCursor_.Waiting()) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return TRUE;
  }
  if (reinterpret_cast<HWND>(wParam) != window_ || LOWORD(lParam) != HTCLIENT)
    return DefWindowProcW(window_, WM_SETCURSOR, wParam, lParam);
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(window_, &point);
  const Label* label = layout::LabelAt(form_.Children(), point.x, point.y, dpi_);
  SetCursor(LoadCursorW(nullptr, label && label->HandCursor() ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

LRESULT MainWindow::OnMouseMove(WPARAM, LPARAM lParam) {
  const PointerTracker::MoveOutcome outcome = tracker_.Moved(LabelAt(lParam));
  if (outcome.enteredRow) Call([&] { form_.lProg_1MouseEnter(*outcome.enteredRow); });
  if (outcome.overBackground) Call([&] { form_.ImStartupMouseMove(); });
  return 0;
}

LRESULT MainWindow::OnButtonDown(WPARAM, LPARAM lParam) {
  if (!toolBar_) {
    pressedButton_ = drawnBar_.ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (pressedButton_ >= 0) return 0;
  }
  if (tracker_.Pressed(LabelAt(lParam))) SetCapture(window_);
  return 0;
}

LRESULT MainWindow::OnButtonUp(WPARAM, LPARAM lParam) {
  if (!toolBar_ && pressedButton_ >= 0) {
    const int pressed = std::exchange(pressedButton_, -1);
    if (drawnBar_.ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == pressed) ClickToolButton(pressed);
    return 0;
  }
  Label* clicked = tracker_.Released(LabelAt(lParam));
  if (GetCapture() == window_) ReleaseCapture();
  if (clicked) Call([&] { form_.lProg_Click(*clicked); });
  return 0;
}

// The second press of a double click starts no click: a row launches once.
LRESULT MainWindow::OnDoubleClick(WPARAM, LPARAM) {
  tracker_.CancelPress();
  return 0;
}

LRESULT MainWindow::OnCaptureChanged(WPARAM, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != window_) tracker_.CancelPress();
  return 0;
}

// --- timer, tool bar, closing

LRESULT MainWindow::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam == kRunProgramTimer) Call([&] { form_.tmrRunProgramTimer(); });
  return 0;
}

bool MainWindow::ClickToolButton(int index) {
  switch (index) {
    case 0:
      Call([&] { form_.ToolButton1Click(); });
      return true;
    case 1:
      Call([&] { form_.ToolButton2Click(); });
      return true;
    default:
      return false;
  }
}

LRESULT MainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (ClickToolButton(static_cast<int>(LOWORD(wParam)) - SkinToolBar::kFirstCommand)) return 0;
  return DefWindowProcW(window_, WM_COMMAND, wParam, lParam);
}

LRESULT MainWindow::OnNotify(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (toolBar_ && toolBar_->OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return result;
  return DefWindowProcW(window_, WM_NOTIFY, wParam, lParam);
}

LRESULT MainWindow::OnClose(WPARAM, LPARAM) {
  Call([&] { form_.FormClose(); });
  DestroyWindow(window_);
  return 0;
}

LRESULT MainWindow::OnDestroy(WPARAM, LPARAM) {
  PostQuitMessage(0);
  return 0;
}

LRESULT MainWindow::OnNcDestroy(WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  window_ = nullptr;
  return DefWindowProcW(window, WM_NCDESTROY, wParam, lParam);
}
