// The main window for screen readers: the client object, made with its
// libraries at the first WM_GETOBJECT, and the events that keep a reader's
// view in line with what is drawn.
#include "window/MainWindow.h"

#include "window/AccessibilityLibraries.h"
#include "window/AccessibleClient.h"

LRESULT MainWindow::OnGetObject(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
    return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
  if (!accessLibraries_) accessLibraries_ = std::make_unique<AccessibilityLibraries>();
  // Without oleacc the system's own client object answers.
  if (!accessLibraries_->Loaded()) return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
  if (!accessible_) accessible_ = AccessibleClient::Create(*accessLibraries_, *this);
  return accessLibraries_->ResultFromObject(__uuidof(IAccessible), wParam, accessible_.get());
}

accessible::Tree MainWindow::DescribeMenu() const {
  POINT origin{0, 0};
  if (window_) ClientToScreen(window_, &origin);
  return accessible::Describe(form_, input_.Focus(),
                              accessible::Placement{{origin.x, origin.y}, dpi_, input_.HasKeyboard()});
}

// Nothing before the window is shown: no reader can know it yet.
void MainWindow::NotifyEvent(DWORD event, long child) const {
  if (window_ && child != accessible::kNoChild && IsWindowVisible(window_))
    NotifyWinEvent(event, window_, OBJID_CLIENT, child);
}

// Other processes may still hold the object: from now on it answers
// "disconnected", and COM drops their references.
void MainWindow::DisconnectAccessible() {
  if (!accessible_) return;
  accessible_->Detach();
  accessLibraries_->Disconnect(accessible_.get());
  accessible_.reset();
}
