#include "window/MainWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "assets/resource.h"
#include "ui/WindowLayout.h"
#include "window/AccessibilityLibraries.h"
#include "window/AccessibleClient.h"
#include "window/ContrastDrawing.h"

namespace {

constexpr wchar_t kClassName[] = L"TfMain";
// How far above the title and the tool bar the panel's top edge is looked
// for (96-dpi pixels): the built-in artwork's lies 6 pixels above.
constexpr int kPanelEdgeReach = 16;
constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
// Layered for the colour key; an application window so that it has a
// task-bar button although it is a pop-up.
constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_APPWINDOW;

int SystemDpi() {
  ScreenDc screen;
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : layout::kDesignDpi;
  return dpi > 0 ? dpi : layout::kDesignDpi;
}

// The skin at the screen's resolution, scaled by whole pixels only: a
// blended pixel next to the lime key would show as a green fringe.
OwnedBitmap ScaledSkin(HBITMAP skin, SIZE size, int dpi) {
  const int width = layout::Scale(size.cx, dpi), height = layout::Scale(size.cy, dpi);
  ScreenDc screen;
  MemoryDc source(screen.get()), target(screen.get());
  OwnedBitmap scaled(CreateCompatibleBitmap(screen.get(), width, height));
  if (!scaled) return scaled;
  SelectedObject from(source.get(), skin);
  SelectedObject to(target.get(), scaled.get());
  SetStretchBltMode(target.get(), COLORONCOLOR);
  StretchBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, size.cx, size.cy, SRCCOPY);
  return scaled;
}

// The window is never moved, resized or maximized: the system menu (Alt+Space,
// the task bar's window menu) keeps Restore, Minimize and Close only.
void TrimSystemMenu(HWND window) {
  if (HMENU menu = GetSystemMenu(window, FALSE))
    for (UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

// The rectangles of a region, when it has no more than a few.
struct RegionRects {
  RGNDATAHEADER header;
  RECT rects[8];
};

bool Intersects(const Rect& r, const RECT& area) {
  return r.left < area.right && area.left < r.left + r.width && r.top < area.bottom && area.top < r.top + r.height;
}

}  // namespace

const MainWindow::Route MainWindow::kRoutes[] = {
    {WM_PAINT, &MainWindow::OnPaint},
    {WM_ERASEBKGND, &MainWindow::OnEraseBackground},
    {WM_SETCURSOR, &MainWindow::OnSetCursor},
    {WM_MOUSEMOVE, &MainWindow::OnMouseMove},
    {WM_MOUSELEAVE, &MainWindow::OnMouseLeave},
    {WM_LBUTTONDOWN, &MainWindow::OnButtonDown},
    {WM_LBUTTONUP, &MainWindow::OnButtonUp},
    {WM_LBUTTONDBLCLK, &MainWindow::OnDoubleClick},
    {WM_CAPTURECHANGED, &MainWindow::OnCaptureChanged},
    {WM_KEYDOWN, &MainWindow::OnKeyDown},
    {WM_SYSKEYDOWN, &MainWindow::OnSysKeyDown},
    {WM_CHAR, &MainWindow::OnChar},
    {WM_SYSCHAR, &MainWindow::OnSysChar},
    {WM_SETFOCUS, &MainWindow::OnSetFocus},
    {WM_KILLFOCUS, &MainWindow::OnKillFocus},
    {WM_UPDATEUISTATE, &MainWindow::OnUpdateUiState},
    {WM_GETOBJECT, &MainWindow::OnGetObject},
    {kActivateItem, &MainWindow::OnActivateItem},
    {WM_TIMER, &MainWindow::OnTimer},
    {WM_SYSCOMMAND, &MainWindow::OnSysCommand},
    {WM_SETTINGCHANGE, &MainWindow::OnLooksChanged},
    {WM_THEMECHANGED, &MainWindow::OnLooksChanged},
    {WM_SYSCOLORCHANGE, &MainWindow::OnLooksChanged},
    {WM_PRINTCLIENT, &MainWindow::OnPrintClient},
    {WM_CLOSE, &MainWindow::OnClose},
    {WM_DESTROY, &MainWindow::OnDestroy},
    {WM_NCDESTROY, &MainWindow::OnNcDestroy},
};

MainWindow::MainWindow(HINSTANCE instance, TfMain& form, SkinBitmap skin, const Win32WaitCursor& waitCursor,
                       ControlsContext& controls)
    : instance_(instance),
      form_(form),
      waitCursor_(waitCursor),
      controls_(controls),
      dpi_(SystemDpi()),
      lime_(CreateSolidBrush(ToColorRef(colors::Lime))),
      input_(form, *this, dpi_),
      drawnBar_(instance, form.ToolBar1, dpi_) {
  skin_ = dpi_ == layout::kDesignDpi ? std::move(skin.bitmap) : ScaledSkin(skin.bitmap.get(), skin.size, dpi_);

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
  if (!window_) throw Failure(form.Words()[Word::WindowFailed]);
  SetLayeredWindowAttributes(window_, ToColorRef(colors::Lime), 0, LWA_COLORKEY);
  TrimSystemMenu(window_);

  for (Control* child : form.Children()) child->SetObserver(this);
  form.tmrRunProgram.SetObserver(this);
}

MainWindow::~MainWindow() {
  for (Control* child : form_.Children()) child->SetObserver(nullptr);
  form_.tmrRunProgram.SetObserver(nullptr);
  DisconnectAccessible();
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
  // A pointer resting where the window appears is over it from the start
  // (the menu often opens where it was double-clicked): Windows reports that
  // move once the window shows, and the row it rests on would be drawn
  // highlighted in a second frame. Told first, it is in the first; the
  // report that follows, at the same place, changes nothing.
  POINT pointer{};
  RECT client{};
  const bool over = GetCursorPos(&pointer) && ScreenToClient(window_, &pointer) && GetClientRect(window_, &client) &&
                    PtInRect(&client, pointer);
  if (over) Feed(InputEvent::At(InputEvent::Kind::PointerMoved, pointer.x, pointer.y));
  ShowWindow(window_, SW_SHOW);
  // The leave the model asked for while the window was hidden.
  if (over && input_.TrackingLeave()) TrackLeave();
  UpdateWindow(window_);
}

// --- painting

LRESULT MainWindow::OnPaint(WPARAM, LPARAM) {
  // The update region's own rectangles, not their bounding box: a key press
  // that changes two rows far apart repaints those two only.
  OwnedRegion update(CreateRectRgn(0, 0, 0, 0));
  RegionRects region{};
  const bool separate = update && GetUpdateRgn(window_, update.get(), FALSE) == COMPLEXREGION &&
                        GetRegionData(update.get(), sizeof(region), reinterpret_cast<RGNDATA*>(&region)) != 0 &&
                        region.header.nCount <= std::size(region.rects);
  PaintScope paint(window_);
  if (!separate) {
    PaintArea(paint.Get(), paint.Area());
    return 0;
  }
  for (DWORD i = 0; i < region.header.nCount; ++i) PaintArea(paint.Get(), region.rects[i]);
  return 0;
}

void MainWindow::PaintArea(HDC target, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  // Drawn off screen, then copied in one go: no flicker.
  MemoryDc buffer(target);
  OwnedBitmap bitmap(CreateCompatibleBitmap(target, width, height));
  if (!buffer || !bitmap) {
    Draw(target, area);
    return;
  }
  SelectedObject selected(buffer.get(), bitmap.get());
  SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
  Draw(buffer.get(), area);
  SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
  BitBlt(target, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

LRESULT MainWindow::OnEraseBackground(WPARAM, LPARAM) { return 1; }

// The client as it shows, into another device context (PrintWindow, a
// magnifier's or a task-bar preview's copy).
LRESULT MainWindow::OnPrintClient(WPARAM wParam, LPARAM) {
  RECT client{};
  GetClientRect(window_, &client);
  Draw(reinterpret_cast<HDC>(wParam), client);
  return 0;
}

// High contrast switched, or its colours: the form takes the colours chosen
// now, and the whole menu is drawn again in them.
LRESULT MainWindow::OnLooksChanged(WPARAM, LPARAM) {
  Feed(InputEvent::Of(InputEvent::Kind::LooksChanged));
  contrastSkin_.reset();
  InvalidateRect(window_, nullptr, FALSE);
  return 0;
}

// The skin as it shows now: under high contrast with its panel in the
// system's window colour, made when first drawn.
HBITMAP MainWindow::ShownSkin() {
  const std::optional<ContrastLooks>& contrast = form_.Colors().contrast;
  if (!contrast) return skin_.get();
  if (!contrastSkin_ || contrastPanel_ != contrast->panel) {
    const Rect at = layout::ScaleRect(form_.ImStartup.Bounds(), dpi_);
    const int top = layout::Scale(std::min(form_.ToolBar1.Bounds().top, form_.lTitre.Bounds().top), dpi_) - at.top;
    contrastSkin_ = PaintPanel(skin_.get(), top, layout::Scale(kPanelEdgeReach, dpi_), contrast->panel);
    contrastPanel_ = contrast->panel;
  }
  return contrastSkin_ ? contrastSkin_.get() : skin_.get();
}

void MainWindow::Draw(HDC dc, const RECT& area) {
  const bool skinShown = form_.ImStartup.Visible() && skin_;
  const Rect at = layout::ScaleRect(form_.ImStartup.Bounds(), dpi_);
  // Lime only where the skin does not cover.
  if (!skinShown || at.left > area.left || at.top > area.top || at.left + at.width < area.right ||
      at.top + at.height < area.bottom)
    FillRect(dc, &area, lime_.get());
  if (skinShown) DrawSkin(dc, RECT{at.left, at.top, at.left + at.width, at.top + at.height});
  SetBkMode(dc, TRANSPARENT);
  for (const Control* child : form_.Children()) {
    if (child->Kind() != ControlKind::Label || !child->Visible()) continue;
    if (Intersects(layout::ScaleRect(child->Bounds(), dpi_), area)) DrawLabel(dc, static_cast<const Label&>(*child));
  }
  // After the title: the bar covers it where they overlap (y 200 to 207),
  // its background the skin's own pixels at the bar's place.
  const RECT bar = drawnBar_.Area();
  RECT common;
  if (!IntersectRect(&common, &bar, &area)) return;
  const std::optional<ContrastLooks>& contrast = form_.Colors().contrast;
  if (skinShown) {
    DrawSkin(dc, bar);
  } else {
    const OwnedBrush panel(CreateSolidBrush(ToColorRef(contrast ? contrast->panel : form_.ToolBar1.Background())));
    FillRect(dc, &bar, panel.get());
  }
  drawnBar_.Draw(dc, BarLooks(), contrast ? &*contrast : nullptr);
}

// The skin's pixels over `where` (client pixels, within the picture).
void MainWindow::DrawSkin(HDC dc, const RECT& where) {
  const Rect at = layout::ScaleRect(form_.ImStartup.Bounds(), dpi_);
  MemoryDc source(dc);
  SelectedObject selected(source.get(), ShownSkin());
  BitBlt(dc, where.left, where.top, where.right - where.left, where.bottom - where.top, source.get(),
         where.left - at.left, where.top - at.top, SRCCOPY);
}

DrawnToolBar::Looks MainWindow::BarLooks() const {
  DrawnToolBar::Looks looks;
  if (input_.Hot().IsButton()) looks.hot = input_.Hot().index;
  looks.pressed = input_.PressedButton();
  if (input_.FocusRectangle().IsButton()) looks.focused = input_.FocusRectangle().index;
  return looks;
}

void MainWindow::DrawLabel(HDC dc, const Label& label) {
  const Rect r = layout::ScaleRect(label.Bounds(), dpi_);
  RECT box{r.left, r.top, r.left + r.width, r.top + r.height};
  HFONT font = fonts_.Get(label.Font(), dpi_);
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  const std::optional<ContrastLooks>& contrast = form_.Colors().contrast;
  const int row = form_.RowIndex(label);
  if (contrast && row >= 0 && TfMain::Highlighted(label)) {
    const OwnedBrush bar(CreateSolidBrush(ToColorRef(contrast->hotBackground)));
    FillRect(dc, &box, bar.get());
  }
  SetTextColor(dc, ToColorRef(label.Font().color));
  // Clipped to the label; "&" underlines the next letter, "&&" draws one.
  const int length = static_cast<int>(label.Caption().size());
  const UINT order = form_.RightToLeft() ? DT_RTLREADING : 0;
  DrawTextW(dc, label.Caption().c_str(), length, &box, DT_CENTER | DT_TOP | DT_SINGLELINE | order);
  const bool marked = contrast && row >= 0 && form_.Launched(label);
  if (!marked && input_.FocusRectangle() != MenuItem::Row(row)) return;
  RECT text = box;
  DrawTextW(dc, label.Caption().c_str(), length, &text, DT_CALCRECT | DT_SINGLELINE | order);
  const int width = text.right - text.left;
  const int left = box.left + (box.right - box.left - width) / 2;
  // A launched row under high contrast: a check mark where its caption
  // starts reading, the height of its letters' body.
  if (marked) {
    const int side = (text.bottom - text.top) * 2 / 3, gap = side / 3;
    const int markLeft = form_.RightToLeft() ? left + width + gap : left - gap - side;
    const int markTop = box.top + (text.bottom - text.top - side) / 2;
    DrawCheckMark(dc, RECT{markLeft, markTop, markLeft + side, markTop + side}, label.Font().color,
                  std::max(1, side / 6));
  }
  if (input_.FocusRectangle() != MenuItem::Row(row)) return;
  // The keyboard's row: a focus rectangle around its caption, inside the row.
  RECT focus{left - 2, box.top, left + width + 2, text.bottom + 1};
  if (IntersectRect(&focus, &focus, &box)) DrawFocusRect(dc, &focus);
}

void MainWindow::InvalidateControl(const Control& control) {
  const Rect r = layout::ScaleRect(control.Bounds(), dpi_);
  const RECT box{r.left, r.top, r.left + r.width, r.top + r.height};
  InvalidateRect(window_, &box, FALSE);
}

// Where the controls can stand: from the top of the tool bar and the title
// down, the artwork's header above them never changes.
void MainWindow::InvalidateControlsArea() {
  RECT client{};
  GetClientRect(window_, &client);
  client.top = layout::Scale(std::min(form_.ToolBar1.Bounds().top, form_.lTitre.Bounds().top), dpi_);
  InvalidateRect(window_, &client, FALSE);
}

void MainWindow::InvalidateItem(MenuItem item) {
  if (item.IsRow()) {
    InvalidateControl(*form_.lProg[item.index]);
  } else if (item.IsButton()) {
    const RECT button = drawnBar_.ButtonRect(static_cast<std::size_t>(item.index));
    InvalidateRect(window_, &button, FALSE);
  }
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
      // At start-up, and when another menu is shown: the old and the new
      // places are both repainted, in the one frame that follows.
      InvalidateControlsArea();
      SyncTip(control);
      break;
    case Change::Hint:
      SyncTip(control);
      break;
  }
  // What screen readers hear of it, and the hot item, are the model's.
  input_.ControlChanged(control, what);
}

void MainWindow::SyncTip(const Control& control) {
  if (!tips_) return;
  if (&control == &form_.ToolBar1) return SyncButtonTips();
  if (control.Kind() != ControlKind::Label) return;
  const auto& label = static_cast<const Label&>(control);
  if (const int row = form_.RowIndex(label); row >= 0) tips_->SyncRow(label, row + 1, dpi_);
}

void MainWindow::SyncButtonTips() {
  if (!tips_) return;
  const std::vector<ToolButton>& buttons = form_.ToolBar1.buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i) tips_->SyncButton(buttons[i], static_cast<int>(i), drawnBar_.ButtonRect(i));
  tips_->DropButtonsFrom(static_cast<int>(buttons.size()));
}

void MainWindow::TimerChanged(bool enabled, unsigned intervalMs) {
  if (!window_) return;
  if (enabled)
    SetTimer(window_, kRunProgramTimer, intervalMs, nullptr);
  else
    KillTimer(window_, kRunProgramTimer);
}

// --- system menu, closing

// What the system menu no longer offers may still be posted by another
// program (or the keyboard's move and size modes asked for): refused.
LRESULT MainWindow::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  const WPARAM command = wParam & 0xFFF0;  // the low four bits are the system's own
  if (command == SC_MOVE || command == SC_SIZE || command == SC_MAXIMIZE) return 0;
  return DefWindowProcW(window_, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT MainWindow::OnClose(WPARAM, LPARAM) {
  // While a program is waited for, the form asks first and closes later.
  bool mayClose = true;
  Call([&] { mayClose = form_.FormCloseQuery(); });
  if (!mayClose) return 0;
  Call([&] { form_.FormClose(); });
  DestroyWindow(window_);
  return 0;
}

LRESULT MainWindow::OnDestroy(WPARAM, LPARAM) {
  DisconnectAccessible();
  PostQuitMessage(0);
  return 0;
}

LRESULT MainWindow::OnNcDestroy(WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  window_ = nullptr;
  return DefWindowProcW(window, WM_NCDESTROY, wParam, lParam);
}
