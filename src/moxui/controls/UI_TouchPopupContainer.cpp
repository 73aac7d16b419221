/*
 * Wraps an OS popup window around a UI_SubView container that always fills the client area; the
 * constructor, SetContentSize and UI_SizeChanged each resize it. The popup is built hidden.
 * StartPopup makes the native window at the current global rectangle and shows it without
 * activating it. CommitPopup first commits every shown touch popup owned by this one, in reverse
 * enumeration order, then hides this one and calls the commit function; mCommitting blocks
 * re-entry. OnMouseDownOutside hit-tests the press through the platform, reports the pressed node,
 * and may then commit.
 */
#include "moxui/controls/UI_TouchPopupContainer.h"

#include <vector>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"

namespace moxui::controls {

using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

UI_TouchPopupContainer::UI_TouchPopupContainer(drawbot::SupplierInterface* supplier, ui::OS_Window* parent,
                                               bool persistent, int style, bool dismissOnOutsidePress,
                                               bool shadow, RectF const& initialRect)
    : ui::OS_PopupWindow(
          parent, initialRect.IsEmpty() ? Rect(0, 0, 1, 1) : moxcore::geom::SnapOutward(initialRect), true),
      mSupplier(supplier),
      mContainer(new ui::UI_SubView()),
      mPersistent(persistent),
      mStyle(style),
      mDismissOnOutsidePress(dismissOnOutsidePress),
      mShadow(shadow) {
  UI_SetNodeID("UI_TouchPopupContainer");
  // The popup is built hidden; only StartPopup shows it.
  UI_Node::UI_Show(false);
  ChildPushBack(mContainer);
  mContainer->UI_SetLocalRectF(RectF(0, 0, mRect.width, mRect.height));
}

UI_TouchPopupContainer::~UI_TouchPopupContainer() = default;

// Example: anchor (100, 0) on kTop with w 80 and h 40 gives (60, 0, 80, 40). Anchor (500, 200) on
// kRight gives (420, 180, 80, 40).
RectF UI_TouchPopupContainer::HangFromAnchor(PointF const& a, int edge, float w, float h) {
  switch (edge) {
    case kTop:
      return RectF(a.x - w / 2, a.y, w, h);
    case kLeft:
      return RectF(a.x, a.y - h / 2, w, h);
    case kBottom:
      return RectF(a.x - w / 2, a.y - h, w, h);
    case kRight:
      return RectF(a.x - w, a.y - h / 2, w, h);
    default:
      return RectF(a.x, a.y, w, h);
  }
}

void UI_TouchPopupContainer::SetContentSize(RectF const& globalRect) {
  UI_SetGlobalStructureRect(moxcore::geom::SnapOutward(globalRect));
  mContainer->UI_SetLocalRectF(RectF(0, 0, mRect.width, mRect.height));
  UI_Invalidate();
}

void UI_TouchPopupContainer::UI_SizeChanged(RectF const& oldRect) {
  // The container is resized before the base class handles the change, so it already fills the new
  // client area.
  mContainer->UI_SetLocalRectF(RectF(0, 0, mRect.width, mRect.height));
  ui::OS_PopupWindow::UI_SizeChanged(oldRect);
}

void UI_TouchPopupContainer::UI_ShowDropShadow(bool show) {
  if (mShadow == show) return;
  mShadow = show;
  UI_Invalidate();
}

void UI_TouchPopupContainer::StartPopup() {
  // A popup that is already shown is left alone, so StartPopup can be called repeatedly.
  if (UI_IsShown()) return;
  // The native window is made anew where the popup opens: a display server may keep a window where it
  // was first made when it is moved while hidden.
  Rect const r = UI_GetGlobalStructureRect();
  // With no owner node, or one without a window, the native window is made with no owner handle
  // (0).
  ui::OS_Window* owner = GetOwner() ? GetOwner()->AsOSWindow() : nullptr;
  UI_CreateWindow(u"", owner ? owner->GetPlatformWindow() : 0, r, platform::style::kPopup,
                  platform::exstyle::kNoActivate | platform::exstyle::kToolWindow);
  UI_Show(true);
  UI_BringToTop();
}

void UI_TouchPopupContainer::CommitPopup() {
  // The flag stops nested commits, from owned popups or from callbacks that run during the commit,
  // from committing this popup again.
  if (!UI_IsShown() || mCommitting) return;
  auto keep = ui::KeepAlive(this);
  mCommitting = true;
  // Popups opened on top of this one go first, the most recent first, so that their owners hear of
  // them in stack order.
  std::vector<UI_TouchPopupContainerPtr> owned;
  // Owned popups are collected first, into reference-holding pointers, and committed afterwards.
  // This keeps the enumeration from being changed while it runs and keeps each popup alive while
  // it commits.
  for (ui::OS_Window* w : ui::OS_Window::UI_EnumerateAllWindows()) {
    auto* popup = dynamic_cast<UI_TouchPopupContainer*>(w);
    if (popup && popup != this && popup->UI_IsShown() && popup->GetOwner() == this) owned.emplace_back(popup);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) (*it)->CommitPopup();
  UI_Show(false);
  mCommitting = false;
  if (mOnCommit) {
    // Calling a copy keeps the running function alive even if it replaces mOnCommit.
    CommitFunction f = mOnCommit;  // the function may install another one
    f();
  }
}

void UI_TouchPopupContainer::OnMouseDownOutside() {
  auto keep = ui::KeepAlive(this);
  // Stays null when there is no node manager, no window under the cursor, or no node at that
  // point.
  ui::UI_NodePtr pressed;
  if (ui::UI_NodeManager* nm = ui::UI_NodeManager::Get(false)) {
    moxcore::geom::Point global = nm->GetPlatform().GetMousePosition();
    ui::PlatformWindow pw = nm->GetPlatform().WindowFromPoint(global);
    // Climbs from a child window to the nearest window without the child style, the one that maps
    // to an OS_Window.
    while (pw && (nm->GetPlatform().GetStyle(pw) & platform::style::kChild))
      pw = nm->GetPlatform().GetParent(pw);
    if (ui::OS_Window* w = ui::OS_Window::FromPlatformWindow(pw)) {
      Rect client = w->UI_GetGlobalClientRect();
      pressed = ui::KeepAlive(ui::UI_NodeManager::HitTest(
          w, PointF(static_cast<float>(global.x - client.left), static_cast<float>(global.y - client.top))));
    }
  }
  if (mOnOutside) {
    OutsidePressFunction f = mOnOutside;
    f(pressed);
  }
  // The outside-press function has already run, even for popups that stay open.
  if (mPersistent || !mDismissOnOutsidePress) return;
  // A press on the launcher, or inside it, is left for the launcher to handle, so it can close the
  // popup itself.
  if (mLauncher && pressed && (pressed == mLauncher || pressed->UI_IsDescendantOf(mLauncher.get()))) return;
  CommitPopup();
}

drawbot::SupplierInterface* UI_TouchPopupContainer::UI_GetDrawSupplier() const {
  // A null supplier falls back to the base window's supplier.
  return mSupplier ? mSupplier : ui::OS_PopupWindow::UI_GetDrawSupplier();
}

void UI_TouchPopupContainer::UI_Draw(drawbot::DrawContext& dc) {
  RectF r(0, 0, mRect.width, mRect.height);
  dc.FillRect(r, ui::GetColor(ui::theme::kPanelBackground));
  // Style 0 draws the one-pixel divider frame. The shadow edge is drawn over it, on the same
  // rectangle.
  if (mStyle == 0) dc.StrokeRect(r, ui::GetColor(ui::theme::kDivider), 1.0);
  if (mShadow) {
    // A darker outer edge stands in for the shadow a compositor would cast.
    dc.StrokeRect(r, drawbot::Color{0, 0, 0, 0.35}, 2.0);
  }
}

}  // namespace moxui::controls
