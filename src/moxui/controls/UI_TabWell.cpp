/*
 * Owns a strip of UI_TabItem children, plus an optional flyout at its far end, and keeps mTabs in
 * the same order as the tab children. It tracks the front tab and a close box armed by a press,
 * both as indices that each insert, remove and move adjusts. Layout places the tabs in unscaled
 * units along the strip and shrinks them to fit; a DeferLayout object holds layout back until it
 * ends. Mouse input becomes hover state on the items and reports to the owner's callback, and the
 * owner decides selection, closing and dragging.
 */
#include "moxui/controls/UI_TabWell.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

float GetTabWellMinHeight() {
  return UI_TabWell::kThickness;
}

UI_TabWell::UI_TabWell(TabItemCallback callback, bool showFlyout) : mCallback(std::move(callback)) {
  UI_SetNodeID("UI_TabWell");
  if (showFlyout) {
    boost::intrusive_ptr<UI_TabWellFlyout> flyout(new UI_TabWellFlyout());
    mFlyout = flyout.get();
    ChildPushBack(flyout);
  }
}

UI_TabWell::~UI_TabWell() = default;

UI_TabItem* UI_TabWell::GetTabItem(long index) const {
  if (index < 0 || index >= GetTabCount()) return nullptr;
  return mTabs[static_cast<std::size_t>(index)].get();
}

void UI_TabWell::AddTab(long index, std::u16string const& name, bool canClose, bool draggable,
                        bool allowTabless, drawbot::FileImageP icon) {
  // An out-of-range index prepends or appends: -5 inserts first and 99 inserts last.
  index = std::clamp(index, 0L, GetTabCount());
  boost::intrusive_ptr<UI_TabItem> tab(
      new UI_TabItem(name, canClose, draggable, allowTabless, std::move(icon)));
  mTabs.insert(mTabs.begin() + index, tab);
  ChildInsert(tab, index);  // tabs come first among the children, the flyout last
  // Indices at or after the insertion point move up by one, so the front and armed indices keep
  // naming the same tabs; -1 stays -1.
  if (mFrontmost >= index) ++mFrontmost;
  if (mCloseArmed >= index) ++mCloseArmed;
  Layout();
}

void UI_TabWell::RemoveTab(long index) {
  if (!GetTabItem(index)) return;
  boost::intrusive_ptr<UI_TabItem> tab = mTabs[static_cast<std::size_t>(index)];
  mTabs.erase(mTabs.begin() + index);
  // tab holds its own reference while the item leaves both lists.
  ChildRemove(tab.get());
  // The front tab keeps being the same tab; removing it leaves no front tab until the owner sets one.
  if (mFrontmost == index) {
    mFrontmost = -1;
  } else if (mFrontmost > index) {
    --mFrontmost;
  }
  // Any pending close-box press is dropped, since its index may now name a different tab.
  mCloseArmed = -1;
  Layout();
}

void UI_TabWell::MoveTab(long from, long to) {
  if (!GetTabItem(from)) return;
  // The target index is clamped to the last index, so a move to 99 goes to the end.
  to = std::clamp(to, 0L, GetTabCount() - 1);
  if (from == to) return;
  boost::intrusive_ptr<UI_TabItem> tab = mTabs[static_cast<std::size_t>(from)];
  mTabs.erase(mTabs.begin() + from);
  mTabs.insert(mTabs.begin() + to, tab);
  ChildMove(tab.get(), to);
  // Example: moving tab 1 to 3 while tab 2 is in front shifts the front to 1; moving tab 3 to 1
  // with tab 2 in front shifts it to 3.
  if (mFrontmost == from) {
    mFrontmost = to;
  } else if (from < mFrontmost && mFrontmost <= to) {
    --mFrontmost;
  } else if (to <= mFrontmost && mFrontmost < from) {
    ++mFrontmost;
  }
  mCloseArmed = -1;
  Layout();
}

// Removing from the end means no remaining tab is renumbered by a removal.
void UI_TabWell::RemoveAllTabs() {
  while (!mTabs.empty()) RemoveTab(GetTabCount() - 1);
}

void UI_TabWell::SetFrontmost(long index) {
  // -1 clears the front tab; any other index must name a tab.
  if (index != -1 && !GetTabItem(index)) return;
  if (index == mFrontmost) return;
  long old = mFrontmost;
  mFrontmost = index;
  UI_Invalidate();
  // The old tab is reported hidden before the new one is reported shown, each with its body
  // rectangle in global coordinates.
  if (UI_TabItem* oldTab = GetTabItem(old))
    Report(kTabItemHide, old, GlobalRectOf(oldTab, oldTab->GetPartRect(UI_TabItem::Part::kBody)));
  // The owner may have changed the tabs while hiding; report the front tab as it stands now.
  if (UI_TabItem* tab = GetTabItem(mFrontmost)) {
    Report(kTabItemShow, mFrontmost, GlobalRectOf(tab, tab->GetPartRect(UI_TabItem::Part::kBody)));
  }
}

void UI_TabWell::UpdateTabName(long index, std::u16string const& name) {
  if (UI_TabItem* tab = GetTabItem(index)) {
    tab->mName = name;
    // Resetting the cached length makes the next layout measure the new name.
    tab->mNaturalLength = -1;
    Layout();
  }
}

void UI_TabWell::UpdateTabColor(long index, drawbot::ColorRGBA const& color) {
  if (UI_TabItem* tab = GetTabItem(index)) {
    tab->mColor = color;
    // Colour does not affect the natural length, so only the tab needs repainting.
    tab->UI_Invalidate();
  }
}

void UI_TabWell::SetMultitab(long index, bool multitab) {
  if (UI_TabItem* tab = GetTabItem(index); tab && tab->mMultitab != multitab) {
    tab->mMultitab = multitab;
    tab->mNaturalLength = -1;
    Layout();
  }
}

void UI_TabWell::SetLockable(long index, bool lockable) {
  if (UI_TabItem* tab = GetTabItem(index); tab && tab->mLockable != lockable) {
    tab->mLockable = lockable;
    tab->mNaturalLength = -1;
    Layout();
  }
}

void UI_TabWell::SetLocked(long index, bool locked) {
  if (UI_TabItem* tab = GetTabItem(index)) {
    tab->mLocked = locked;
    tab->UI_Invalidate();
  }
}

void UI_TabWell::SetCanClose(long index, bool canClose) {
  if (UI_TabItem* tab = GetTabItem(index); tab && tab->mCanClose != canClose) {
    tab->mCanClose = canClose;
    tab->mNaturalLength = -1;
    // An armed close press is forgotten when the tab loses its close box.
    if (mCloseArmed == index) mCloseArmed = -1;
    Layout();
  }
}

float UI_TabWell::GetTabWellHeight(float) const {
  return kThickness;
}
float UI_TabWell::GetTabScrollbarHeight(float) const {
  return 0.0f;
}

bool UI_TabWell::SetTabWellIsVertical(bool vertical) {
  // Answers whether anything changed.
  if (mVertical == vertical) return false;
  mVertical = vertical;
  Layout();
  return true;
}

bool UI_TabWell::ShouldDisplayTabless() const {
  // False for an empty strip; otherwise true only when every tab allows tabless display.
  return !mTabs.empty() &&
         std::all_of(mTabs.begin(), mTabs.end(), [](auto const& t) { return t->GetAllowTabless(); });
}

void UI_TabWell::SetTabMargin(float margin) {
  // A non-finite margin falls back to the default, and a negative one becomes 0.
  mMargin = std::isfinite(margin) ? std::max(0.0f, margin) : kDefaultMargin;
  Layout();
}

void UI_TabWell::RestoreDefaultMargin() {
  SetTabMargin(kDefaultMargin);
}

RectF UI_TabWell::GetTabRect(long index) const {
  UI_TabItem* tab = GetTabItem(index);
  // The tab's rectangle, in unscaled units, is scaled into the well's coordinates.
  return tab ? UI_GetScaleMatrix().Apply(tab->UI_GetLocalRectF()) : RectF();
}

void UI_TabWell::SetMatrix(moxcore::geom::Matrix const& matrix) {
  // Only positive scales are accepted; the negated comparisons also refuse NaN.
  if (!(matrix.a > 0) || !(matrix.d > 0)) return;
  if (matrix.a == mMatrix.a && matrix.d == mMatrix.d && matrix.tx == mMatrix.tx && matrix.ty == mMatrix.ty)
    return;
  mMatrix = matrix;
  Layout();
}

moxcore::geom::Matrix UI_TabWell::UI_GetScaleMatrix() const {
  return moxcore::geom::Matrix::Scale(mMatrix.a, mMatrix.d);
}

float UI_TabWell::GetFrontmostFocusedStrokeSize() {
  return 2.0f;
}

void UI_TabWell::InvalidateDueToFocusChange() {
  if (UI_TabItem* tab = GetTabItem(mFrontmost)) tab->UI_Invalidate();
}

bool UI_TabWell::OwnerHasFocus() const {
  ui::UI_Node const* owner = UI_GetParentNode();
  // Asks the parent about focus, falling back to the well itself when it has no parent.
  return owner ? owner->UI_HasKeyboardFocus(false) : UI_HasKeyboardFocus(false);
}

void UI_TabWell::UI_SetLocalRectF(RectF const& r) {
  UI_SubView::UI_SetLocalRectF(r);
  Layout();
}

UI_TabWell::DeferLayout::DeferLayout(UI_TabWell& well) : mWell(&well) {
  // Holds nest: layout runs once, when the last DeferLayout ends, and only if a Layout call
  // arrived in the meantime.
  ++well.mLayoutHeld;
}

UI_TabWell::DeferLayout::~DeferLayout() {
  if (!mWell) return;
  if (--mWell->mLayoutHeld == 0 && mWell->mLayoutPending) mWell->Layout();
}

void UI_TabWell::Layout() {
  if (mLayoutHeld > 0) {
    mLayoutPending = true;
    return;
  }
  mLayoutPending = false;
  // The tabs are placed in unscaled units: the strip's length divided by its scale.
  float length = static_cast<float>(mVertical ? mRect.height / mMatrix.d : mRect.width / mMatrix.a);
  float thick = kThickness;
  auto place = [&](ui::UI_Node* node, float start, float extent) {
    node->UI_SetLocalRectF(mVertical ? RectF(0, start, thick, extent) : RectF(start, 0, extent, thick));
  };
  float end = length;
  if (mFlyout) {
    // The flyout takes the far end; a strip shorter than the flyout gives it the whole length and
    // leaves 0 for the tabs.
    end = std::max(0.0f, length - UI_TabWellFlyout::kLength);
    place(mFlyout, end, std::min(UI_TabWellFlyout::kLength, length));
  }
  std::vector<float> lengths;
  float total = 0;
  for (auto const& tab : mTabs) {
    lengths.push_back(tab->GetNaturalLength());
    total += lengths.back() + kTabGap;
  }
  // available is the room for the tab bodies alone, after the margin, 2 units and one gap per tab.
  // Shrinking starts only when the tabs plus their gaps exceed end - margin - 2.
  float available = end - mMargin - 2 - kTabGap * static_cast<float>(mTabs.size());
  if (total > available + kTabGap * static_cast<float>(mTabs.size()) && !lengths.empty()) {
    // Shrink the tabs by one factor; a tab that would fall below the minimum keeps the minimum and
    // the others share what is left, until every tab is settled.
    std::vector<bool> atMin(lengths.size(), false);
    std::vector<float> natural = lengths;
    for (bool settled = false; !settled;) {
      settled = true;
      float room = available, wanted = 0;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (atMin[i]) {
          room -= kMinTabLength;
        } else {
          wanted += natural[i];
        }
      }
      // The factor is 0 when every tab is at the minimum, and a negative room counts as 0.
      float factor = wanted > 0 ? std::max(0.0f, room) / wanted : 0;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (atMin[i]) continue;
        // Example, with available 200, natural lengths 150, 100 and 50, and a minimum of, say, 40:
        // the first pass gives 100, 66 and 33, so the third tab is raised to 40. The second pass
        // shares 160 among 250 and gives 96 and 64, and all tabs are settled.
        lengths[i] = std::floor(natural[i] * factor);
        if (lengths[i] < kMinTabLength) {
          lengths[i] = kMinTabLength;
          atMin[i] = true;
          // Each unsettled pass pins at least one more tab, so the loop runs at most one more time
          // than there are tabs.
          settled = false;
        }
      }
    }
  }
  float pos = mMargin;
  for (std::size_t i = 0; i < mTabs.size(); ++i) {
    place(mTabs[i].get(), pos, lengths[i]);
    pos += lengths[i] + kTabGap;
  }
  UI_Invalidate();
}

void UI_TabWell::UI_Draw(drawbot::DrawContext& dc) {
  RectF bounds(0, 0, mRect.width, mRect.height);
  dc.FillRect(bounds, ui::GetColor(ui::theme::kTabWellBackground));
  // Separators between tabs that are neither in front: the front tab merges with the content.
  for (long i = 0; i + 1 < GetTabCount(); ++i) {
    // No separator touches the front tab: separators appear only between two back tabs.
    if (i == mFrontmost || i + 1 == mFrontmost) continue;
    RectF r = GetTabRect(i);
    float const sx = static_cast<float>(mMatrix.a), sy = static_cast<float>(mMatrix.d);
    // A separator fills the gap after tab i, inset 4 scaled units from each side of the strip.
    RectF sep = mVertical ? RectF(4 * sx, r.Bottom(), mRect.width - 8 * sx, kTabGap * sy)
                          : RectF(r.Right(), 4 * sy, kTabGap * sx, mRect.height - 8 * sy);
    dc.FillRect(sep, ui::GetColor(ui::theme::kTabSeparator));
  }
}

Rect UI_TabWell::GlobalRectOf(ui::UI_Node const* node, RectF const& local) const {
  return moxcore::geom::SnapOutward(node->UI_LocalToGlobal(local));
}

void UI_TabWell::Report(TabItemAction action, long index, Rect const& globalRect) {
  if (!mCallback) return;
  // The owner may close the tab, or the whole group, from inside its callback.
  auto keep = ui::KeepAlive(this);
  // A copy is called so the owner can replace the callback from inside it.
  TabItemCallback callback = mCallback;
  callback(action, static_cast<int>(index), &globalRect);
}

long UI_TabWell::TabIndexAt(PointF const& local) const {
  for (long i = 0; i < GetTabCount(); ++i) {
    // The tabs' local rectangles are in unscaled units, like the point callers pass in.
    if (mTabs[static_cast<std::size_t>(i)]->UI_GetLocalRectF().Contains(local)) return i;
  }
  return -1;
}

void UI_TabWell::SetHover(UI_TabItem* tab, UI_TabItem::Part tabPart, UI_TabWellFlyout::Part flyoutPart) {
  for (auto const& t : mTabs) {
    UI_TabItem::Part want = t.get() == tab ? tabPart : UI_TabItem::Part::kNone;
    if (t->mHover != want) {
      t->mHover = want;
      t->UI_Invalidate();
    }
  }
  if (mFlyout && mFlyout->mHover != flyoutPart) {
    mFlyout->mHover = flyoutPart;
    mFlyout->UI_Invalidate();
  }
}

bool UI_TabWell::HandlePress(ui::MouseEvent const& event, PointF const& local) {
  Rect pointer(event.GetGlobalPosition().x, event.GetGlobalPosition().y, 0, 0);
  // The flyout is tested first; a press on it with any button other than the left is consumed
  // without a report.
  if (mFlyout && mFlyout->UI_GetLocalRectF().Contains(local)) {
    if (event.GetButton() != ui::MouseButton::kLeft) return true;
    PointF inFlyout(local.x - mFlyout->UI_GetLocalRectF().left, local.y - mFlyout->UI_GetLocalRectF().top);
    UI_TabWellFlyout::Part part = mFlyout->PartAt(inFlyout);
    if (part == UI_TabWellFlyout::Part::kGripper) {
      // With no front tab, flyout reports use index 0.
      Report(kTabItemGroupGripperPress, std::max(0L, mFrontmost), pointer);
    } else if (part == UI_TabWellFlyout::Part::kMenuButton) {
      Report(kTabItemMenu, std::max(0L, mFrontmost),
             GlobalRectOf(mFlyout, mFlyout->GetPartRect(UI_TabWellFlyout::Part::kMenuButton)));
    }
    return true;
  }
  long index = TabIndexAt(local);
  UI_TabItem* tab = GetTabItem(index);
  if (!tab) return true;  // the empty part of the strip
  RectF tabRect = tab->UI_GetLocalRectF();
  PointF inTab(local.x - tabRect.left, local.y - tabRect.top);
  if (event.GetButton() == ui::MouseButton::kRight) {
    Report(kTabItemContextMenu, index, pointer);
    return true;
  }
  if (event.GetButton() != ui::MouseButton::kLeft) return true;
  // A double click is tested before the parts, so a double click on the close box reports only the
  // double click and does not arm the box.
  if (event.GetClickCount() >= 2) {
    Report(kTabItemDoubleClick, index, pointer);
    return true;
  }
  switch (tab->PartAt(inTab)) {
    case UI_TabItem::Part::kCloseBox:
      mCloseArmed = index;  // closes on release over the same box
      tab->mPressed = UI_TabItem::Part::kCloseBox;
      tab->UI_Invalidate();
      return true;
    case UI_TabItem::Part::kLock:
      Report(kTabItemToggleLock, index, GlobalRectOf(tab, tab->GetPartRect(UI_TabItem::Part::kLock)));
      return true;
    case UI_TabItem::Part::kMultiPane:
      Report(kTabItemMultiPaneClick, index,
             GlobalRectOf(tab, tab->GetPartRect(UI_TabItem::Part::kMultiPane)));
      return true;
    default:
      break;
  }
  // Modifier keys do not change a press: the owner's drag reads them as it goes.
  Report(tab->IsDraggable() ? kTabItemPress : kTabItemSelectOnly, index, pointer);
  return true;
}

bool UI_TabWell::HandleRelease(PointF const& local) {
  long armed = mCloseArmed;
  // Disarming comes first so every release ends the armed press; a release with nothing armed
  // answers false.
  mCloseArmed = -1;
  UI_TabItem* tab = GetTabItem(armed);
  if (!tab) return false;
  tab->mPressed = UI_TabItem::Part::kNone;
  tab->UI_Invalidate();
  RectF tabRect = tab->UI_GetLocalRectF();
  PointF inTab(local.x - tabRect.left, local.y - tabRect.top);
  // The close is reported only when the release lands on the same tab's close box; releasing
  // anywhere else just cancels it.
  if (tab->PartAt(inTab) == UI_TabItem::Part::kCloseBox) {
    Report(kTabItemClose, armed, GlobalRectOf(tab, tab->GetPartRect(UI_TabItem::Part::kCloseBox)));
  }
  return true;
}

bool UI_TabWell::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  // The tabs and the flyout lie in unscaled units.
  PointF local = UI_GetInverseScaleMatrix().Apply(event.GetLocalPosition());
  switch (event.GetAction()) {
    case ui::MouseAction::kDown:
      return HandlePress(event, local);
    case ui::MouseAction::kUp:
      return HandleRelease(local);
    case ui::MouseAction::kMove:
    case ui::MouseAction::kDrag:
    case ui::MouseAction::kEnter: {
      UI_TabItem* tab = GetTabItem(TabIndexAt(local));
      UI_TabItem::Part part = UI_TabItem::Part::kNone;
      if (tab) {
        RectF r = tab->UI_GetLocalRectF();
        part = tab->PartAt(PointF(local.x - r.left, local.y - r.top));
      }
      UI_TabWellFlyout::Part fpart = UI_TabWellFlyout::Part::kNone;
      if (mFlyout && mFlyout->UI_GetLocalRectF().Contains(local)) {
        RectF r = mFlyout->UI_GetLocalRectF();
        fpart = mFlyout->PartAt(PointF(local.x - r.left, local.y - r.top));
      }
      // Hover is recomputed on every move, and an item repaints only when its hover changes.
      SetHover(tab, part, fpart);
      return true;
    }
    case ui::MouseAction::kLeave:
      SetHover(nullptr, UI_TabItem::Part::kNone, UI_TabWellFlyout::Part::kNone);
      return true;
    case ui::MouseAction::kWheel: {
      if (mTabs.empty() || event.GetWheelDelta() == 0) return true;
      // A negative delta goes one tab right and a positive one goes one tab left, counting from 0
      // when there is no front tab. At either end nothing happens. The well only reports the
      // wanted tab; the owner makes it front.
      long next = (mFrontmost < 0 ? 0 : mFrontmost) + (event.GetWheelDelta() < 0 ? 1 : -1);
      if (next < 0 || next >= GetTabCount() || next == mFrontmost) return true;
      UI_TabItem* tab = GetTabItem(next);
      Report(kTabItemSelect, next, GlobalRectOf(tab, tab->GetPartRect(UI_TabItem::Part::kBody)));
      return true;
    }
  }
  // Any other action answers false.
  return false;
}

}  // namespace moxui::controls
