#pragma once

#include <functional>
#include <memory>

#include "moxui/ui/OS_PopupWindow.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::drawbot {
class SupplierInterface;
}

namespace moxui::controls {

// A popup for touch content that hangs from an anchor point on a window edge and opens inward. The
// content goes into its view container (GetContainer). It is shown by StartPopup and dismissed by
// CommitPopup, which first dismisses the touch popups it owns (the ones opened on top of it), hides
// it and calls the commit function. A press outside it calls the outside-press function and then
// dismisses it, unless it is persistent or the press lands on the node that launched it.
class UI_TouchPopupContainer : public ui::OS_PopupWindow {
 public:
  using RectF = moxcore::geom::RectF;
  using PointF = moxcore::geom::PointF;
  using CommitFunction = std::function<void()>;
  using OutsidePressFunction = std::function<void(ui::UI_NodePtr pressed)>;

  // The edges an anchor may sit on, as the workspace's insertion types number them.
  enum Edge { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };

  // supplier: what the content draws through (null: the framework's default). parent: the window
  // the popup belongs to (may be null). persistent: see SetPersistent. style: 0 draws a plain frame,
  // anything else no frame. dismissOnOutsidePress: false keeps a non-persistent popup open on
  // outside presses as well. shadow: whether the drop-shadow edge is drawn at first. initialRect: where
  // the popup's window is made (global; empty: a 1 x 1 window at the origin until SetContentSize).
  UI_TouchPopupContainer(drawbot::SupplierInterface* supplier, ui::OS_Window* parent, bool persistent,
                         int style, bool dismissOnOutsidePress, bool shadow,
                         RectF const& initialRect = RectF());
  ~UI_TouchPopupContainer() override;

  // The rectangle of a w x h popup hanging inward from an anchor on an edge: from the middle of the
  // top edge it opens downward, from the left edge rightward, and so on. Other edges: at the anchor.
  static RectF HangFromAnchor(PointF const& anchor, int edge, float width, float height);

  ui::UI_SubView* GetContainer() const { return mContainer.get(); }

  // A persistent popup stays open on outside presses; only CommitPopup closes it.
  void SetPersistent(bool persistent) { mPersistent = persistent; }
  bool GetPersistent() const { return mPersistent; }

  void InstallNotifyOnCommit(CommitFunction f) { mOnCommit = std::move(f); }
  void InstallOnMouseDownOutsideRect(OutsidePressFunction f) { mOnOutside = std::move(f); }
  // The node whose press opened the popup; a press on it (or inside it) does not dismiss the popup,
  // so that the launcher can toggle it itself.
  void SetPopupLauncherNode(ui::UI_NodePtr launcher) { mLauncher = std::move(launcher); }
  ui::UI_Node* GetPopupLauncherNode() const { return mLauncher.get(); }

  // Places the popup at a global rectangle; the view container takes the whole client area.
  void SetContentSize(RectF const& globalRect);
  void UI_ShowDropShadow(bool show);
  bool GetShowsDropShadow() const { return mShadow; }

  // Shows the popup without activating it.
  void StartPopup();
  // Dismisses owned touch popups (top first), hides this one and calls the commit function; nothing
  // when it is not shown.
  void CommitPopup();
  bool IsPoppedUp() const { return UI_IsShown(); }

  void OnMouseDownOutside() override;
  void UI_Draw(drawbot::DrawContext& dc) override;
  drawbot::SupplierInterface* UI_GetDrawSupplier() const override;
  void UI_SizeChanged(RectF const& oldRect) override;

 private:
  drawbot::SupplierInterface* mSupplier;
  boost::intrusive_ptr<ui::UI_SubView> mContainer;
  bool mPersistent;
  int mStyle;
  bool mDismissOnOutsidePress;
  bool mShadow;
  bool mCommitting = false;
  CommitFunction mOnCommit;
  OutsidePressFunction mOnOutside;
  ui::UI_NodePtr mLauncher;
};

using UI_TouchPopupContainerPtr = boost::intrusive_ptr<UI_TouchPopupContainer>;

}  // namespace moxui::controls
