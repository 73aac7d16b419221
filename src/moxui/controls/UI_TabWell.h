#pragma once

#include <string>
#include <vector>

#include "moxui/controls/TabItemAction.h"
#include "moxui/controls/UI_TabItem.h"
#include "moxui/controls/UI_TabWellFlyout.h"
#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/FileImage.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// The smallest thickness a tab strip takes (its height when the tabs are on top).
float GetTabWellMinHeight();

// The tab strip of a panel group: an ordered row (or column) of tabs with one front tab, and at its
// end a flyout with the group gripper and the group menu button. Every user gesture is reported to
// the owner's callback as a TabItemAction (see TabItemAction.h for which gesture gives which value);
// the strip itself changes nothing in answer to a gesture except hover feedback.
//
// Tabs take their natural length (name and marks) between a minimum and a maximum; when they do not
// all fit they shrink evenly down to the minimum, and the names are shortened with an ellipsis. The
// strip has no scroll bar (GetTabScrollbarHeight is 0); tabs that fit in no way are clipped.
class UI_TabWell : public ui::UI_SubView {
 public:
  using RectF = moxcore::geom::RectF;

  static constexpr float kThickness = 24.0f;
  static constexpr float kMinTabLength = 48.0f;
  static constexpr float kMaxTabLength = 220.0f;
  static constexpr float kDefaultMargin = 2.0f;
  static constexpr float kTabGap = 1.0f;

  // showFlyout: whether the strip ends with the gripper and menu button.
  explicit UI_TabWell(TabItemCallback callback, bool showFlyout = true);
  ~UI_TabWell() override;

  // Tabs. Indices out of range are ignored by setters and answer null or defaults from getters;
  // AddTab clamps the index to the end. draggable false makes a press select without dragging
  // (action 11); allowTabless says whether the tab's content may stand without a strip.
  void AddTab(long index, std::u16string const& name, bool canClose, bool draggable, bool allowTabless,
              drawbot::FileImageP icon = nullptr);
  void RemoveTab(long index);
  void MoveTab(long from, long to);
  void RemoveAllTabs();
  long GetTabCount() const { return static_cast<long>(mTabs.size()); }
  UI_TabItem* GetTabItem(long index) const;

  // The front tab: -1 for none. Setting it reports action 8 for the old front tab and then 7 for the
  // new one; an index out of range (other than -1) is ignored.
  void SetFrontmost(long index);
  long GetFrontmost() const { return mFrontmost; }
  bool FrontmostIsValid() const { return mFrontmost >= 0 && mFrontmost < GetTabCount(); }

  void UpdateTabName(long index, std::u16string const& name);
  void UpdateTabColor(long index, drawbot::ColorRGBA const& color);
  void SetMultitab(long index, bool multitab);
  void SetLockable(long index, bool lockable);
  void SetLocked(long index, bool locked);
  void SetCanClose(long index, bool canClose);

  // Geometry. Heights are thicknesses across the strip; the length along it does not change them.
  float GetTabWellHeight(float length) const;
  float GetTabScrollbarHeight(float length) const;
  bool GetTabWellIsVertical() const { return mVertical; }
  // Answers whether the direction changed.
  bool SetTabWellIsVertical(bool vertical);
  // Whether the owner may run the strip down its side: there are tabs and each allows it.
  bool ShouldDisplayTabless() const;
  // Where the first tab starts along the strip, in the strip's coordinates.
  void SetTabMargin(float margin);
  float GetTabMargin() const { return mMargin; }
  void RestoreDefaultMargin();
  // A tab's rectangle in the strip's coordinates, its matrix applied (empty for an index out of range).
  RectF GetTabRect(long index) const;
  UI_TabWellFlyout* GetFlyout() const { return mFlyout; }
  // Width of the focus stroke owners draw around the content of the group with keyboard focus.
  static float GetFrontmostFocusedStrokeSize();

  // The strip's matrix: its scale is the scale at which the tabs and the flyout are drawn and hit, so the
  // owner can show the strip at its window's scale (the strip's rectangle is then that many times thicker
  // than kThickness). Only the scale is used; the identity by default.
  void SetMatrix(moxcore::geom::Matrix const& matrix);
  moxcore::geom::Matrix const& GetMatrix() const { return mMatrix; }
  moxcore::geom::Matrix UI_GetScaleMatrix() const override;

  // The strip keeps its size at any view scale when scaling is disabled.
  void SetDisableScaling(bool disable) { mDisableScaling = disable; }
  bool GetDisableScaling() const { return mDisableScaling; }
  // Repaints the front tab, whose look follows the keyboard focus of the strip's owner.
  void InvalidateDueToFocusChange();
  // Whether the owner (the strip's parent) holds keyboard focus.
  bool OwnerHasFocus() const;

  // Holds the strip's layout back while a batch of tabs is added or changed (a group being filled from a
  // stored arrangement): the strip is laid out once, when the last scope on it ends. Meanwhile the tabs
  // keep the places of the last layout, and reports carry those.
  class DeferLayout {
   public:
    explicit DeferLayout(UI_TabWell& well);
    ~DeferLayout();
    DeferLayout(DeferLayout&& other) noexcept : mWell(std::move(other.mWell)) {}
    DeferLayout& operator=(DeferLayout&&) = delete;
    DeferLayout(DeferLayout const&) = delete;
    DeferLayout& operator=(DeferLayout const&) = delete;

   private:
    boost::intrusive_ptr<UI_TabWell> mWell;
  };
  bool IsLayoutDeferred() const { return mLayoutHeld > 0; }

  void UI_Draw(drawbot::DrawContext& dc) override;
  void UI_SetLocalRectF(moxcore::geom::RectF const& r) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  friend class UI_TabItem;
  void Layout();
  void Report(TabItemAction action, long index, moxcore::geom::Rect const& globalRect);
  moxcore::geom::Rect GlobalRectOf(ui::UI_Node const* node, RectF const& local) const;
  void SetHover(UI_TabItem* tab, UI_TabItem::Part tabPart, UI_TabWellFlyout::Part flyoutPart);
  bool HandlePress(ui::MouseEvent const& event, moxcore::geom::PointF const& local);
  bool HandleRelease(moxcore::geom::PointF const& local);
  long TabIndexAt(moxcore::geom::PointF const& local) const;

  TabItemCallback mCallback;
  std::vector<boost::intrusive_ptr<UI_TabItem>> mTabs;
  UI_TabWellFlyout* mFlyout = nullptr;  // a child; null without a flyout
  long mFrontmost = -1;
  bool mVertical = false;
  float mMargin = kDefaultMargin;
  bool mDisableScaling = false;
  moxcore::geom::Matrix mMatrix;
  // The tab whose close box was pressed, until the release.
  long mCloseArmed = -1;
  // DeferLayout scopes open on the strip, and whether a layout was asked for meanwhile.
  int mLayoutHeld = 0;
  bool mLayoutPending = false;
};

}  // namespace moxui::controls
