// Layout computation of the tree: fitting nodes into rectangles and sharing space between the sides
// of each splitter.
#include <algorithm>
#include <cstdlib>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/Splitter.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// These are the cache kinds switched on while fitting, so nodes that splitters above them ask
// about repeatedly can reuse their answers within a scope.
constexpr unsigned kFitCacheKinds =
    LayoutManager::kCacheMinimum | LayoutManager::kCacheConstraint | LayoutManager::kCacheStretchy;

}  // namespace

// Repeats the layout in the area already held in mContainingRect. keepPositions lets splitters go
// back to their previous pixel placements.
void LayoutManager::ReLayout(bool redistribute, bool refresh, bool keepPositions) {
  Layout(mContainingRect, redistribute, refresh, keepPositions);
}

void LayoutManager::LayoutForNewArea(RectT<long> const& area, bool redistribute, bool refresh) {
  bool const previous = mPlaceTreeBehindMaximized;
  // While a frame is maximized, fitting into a new area also places the hidden tree behind it. The
  // flag is put back both on normal return and when an exception passes through.
  mPlaceTreeBehindMaximized = mMaximizedFrame != nullptr;
  try {
    Layout(area, redistribute, refresh, false);
  } catch (...) {
    mPlaceTreeBehindMaximized = previous;
    throw;
  }
  mPlaceTreeBehindMaximized = previous;
}

// No border frames are taken out here, so the whole area is left for the tree.
RectT<long> LayoutManager::LayoutStaticBorderFrames(RectT<long> const& area, bool) const {
  return area;
}

void LayoutManager::LayoutTree(RectT<long> const& remaining, bool redistribute, bool refresh,
                               bool keepPositions, PointT<long> delta) {
  FitTree(remaining, redistribute, refresh, keepPositions, delta);
  // The host is told only after the fit, so anything it reads reflects the finished tree.
  if (mHost) mHost->TreeLaidOut();
}

void LayoutManager::FitTree(RectT<long> const& remaining, bool redistribute, bool refresh, bool keepPositions,
                            PointT<long> delta) {
  if (mMaximizedFrame) {
    // The tree behind keeps its marks: they are what it showed when the frame was maximized.
    if (mPlaceTreeBehindMaximized) FitTreeNodes(remaining, redistribute, keepPositions, delta);
    // A maximized frame owned by another manager takes its zones from that manager. That manager's
    // containing rectangle decides which of the frame's edges get border widths.
    LayoutManager* owner = mMaximizedFrame->GetLayoutManager() ? mMaximizedFrame->GetLayoutManager() : this;
    mMaximizedFrame->SetSizeAndPos(owner->ConstructFrameZones(remaining));
    return;
  }
  // Refreshing resets frame constraint sizes and splitter side visibility before the fit. It does
  // not run while a frame is maximized, because that case returned above.
  if (refresh) RefreshSubtree(mRootSplitter, false);
  FitTreeNodes(remaining, redistribute, keepPositions, delta);
}

void LayoutManager::FitTreeNodes(RectT<long> const& remaining, bool redistribute, bool keepPositions,
                                 PointT<long> delta) {
  LayoutManagerElement* root = GetRoot();
  if (!root) return;
  bool hasDelta = delta.x != 0 || delta.y != 0;
  // Placing a group can change its minimum size (it takes the scale and the edges of its new place), and
  // the lines above it were placed with the old one: then the tree is fitted once more with the sizes the
  // groups now have, so that one layout leaves every line where the next would put it. The minimums
  // before are taken in the fitting pass itself, which remembers them for its lines (no group is placed
  // before the lines above it have read its minimum); the ones after are taken afresh.
  std::vector<PointT<long>> minimumsBefore;
  {
    SizeCacheScope pass(this, kFitCacheKinds);
    minimumsBefore = FrameMinimumSizes();
    FitNodeToRect(root, remaining, remaining, redistribute, true, keepPositions, hasDelta ? &delta : nullptr);
  }
  // The comparison is by position in GetFrames order. The second fit never redistributes and takes
  // no delta, so it only moves lines to fit the new minimums.
  if (FrameMinimumSizes() != minimumsBefore) {
    FitNodeToRect(root, remaining, remaining, false, true, keepPositions, nullptr);
  }
}

PointT<long> LayoutManager::GetMinimumAreaSize() const {
  // The maximized frame alone fills the area, so only its minimum counts. With no root splitter
  // the area needs no size at all.
  if (mMaximizedFrame) return mMaximizedFrame->GetMinimumSize();
  return mRootSplitter ? mRootSplitter->GetMinimumSize() : PointT<long>(0, 0);
}

std::vector<PointT<long>> LayoutManager::FrameMinimumSizes() const {
  std::vector<PointT<long>> sizes;
  for (Frame* frame : GetFrames()) sizes.push_back(frame->GetMinimumSize());
  return sizes;
}

bool LayoutManager::RefreshSubtree(LayoutManagerElement* node, bool clear) {
  if (!node) return false;
  // Only minimum sizes may be remembered here: constraint sizes and visibility change as the walk goes.
  // A splitter saves its state before anything below it changes, so the answers it reads stay exact.
  SizeCacheScope scope(this, kCacheMinimum);
  // When clearing, a frame drops its constraint size; otherwise it records one through
  // SetConstraintSize(true). Its visibility is reported upward either way.
  if (Frame* frame = node->AsFrame()) {
    if (clear) {
      frame->ClearConstraintSize();
    } else {
      frame->SetConstraintSize(true);
    }
    return frame->IsFrameShown();
  }
  Splitter* splitter = node->AsSplitter();
  if (!splitter) return false;
  splitter->SavePlacementState();
  splitter->SetConstrained(false);
  LayoutManagerElement* first = splitter->GetLeftOrTop();
  LayoutManagerElement* second = splitter->GetRightOrBottom();
  // Both sides are refreshed in separate statements, so the second side's frames are updated even
  // when the first side is visible.
  bool firstVisible = RefreshSubtree(first, false);
  bool secondVisible = RefreshSubtree(second, false);
  splitter->SetLeftOrTopVisible(firstVisible);
  splitter->SetRightOrBottomVisible(secondVisible);
  // A splitter's subtree counts as visible when either of its sides is; a side that is null never
  // counts.
  return (firstVisible && first) || (secondVisible && second);
}

void LayoutManager::FitNodeToRect(LayoutManagerElement* node, RectT<long> rect, RectT<long> outer,
                                  bool redistribute, bool preferFirst, bool keepPositions,
                                  PointT<long>* delta) {
  // Nothing moves while layout is disabled. A frame owned by another manager is placed only if
  // that manager also has layout enabled. A frame with no owner, or owned by this manager, is
  // always placed.
  if (!node || !LayoutEnabled()) return;
  if (Frame* frame = node->AsFrame()) {
    LayoutManager* owner = frame->GetLayoutManager();
    if (owner == nullptr || owner == this || owner->LayoutEnabled())
      frame->SetSizeAndPos(ConstructFrameZones(rect));
  } else if (Splitter* splitter = node->AsSplitter()) {
    // This scope also covers subtrees fitted directly through LayoutSplitterChild, which opens no
    // scope of its own.
    SizeCacheScope scope(this, kFitCacheKinds);
    FitSplitterToRect(splitter, rect, outer, redistribute, preferFirst, keepPositions, delta);
  }
}

void LayoutManager::FitSplitterToRect(Splitter* splitter, RectT<long> rect, RectT<long> outer,
                                      bool redistribute, bool preferFirst, bool keepPositions,
                                      PointT<long>* delta) {
  if (!LayoutEnabled()) return;
  bool axis = splitter->SplitAxis();
  PointT<long> firstDeltaValue, secondDeltaValue;
  PointT<long>* firstDelta = nullptr;
  PointT<long>* secondDelta = nullptr;
  // The first side sees the change as given. The second sees it negated along the split axis,
  // because growth on one side of the line is shrinkage on the other. Example: a delta x of 20 on
  // a splitter whose axis is x (false) gives the second side -20.
  if (delta) {
    firstDeltaValue = *delta;
    secondDeltaValue = *delta;
    secondDeltaValue.Set(axis, -secondDeltaValue.Get(axis));
    firstDelta = delta;
    secondDelta = &secondDeltaValue;
  }

  RectT<long> old = splitter->GetLocation();
  splitter->SetLocation(rect);
  // An empty old location means the splitter is being placed for the first time. Its placement
  // state is saved once it has a real rectangle.
  if (old.width == 0 && old.height == 0) splitter->SavePlacementState();

  LayoutManagerElement* first = splitter->GetLeftOrTop();
  LayoutManagerElement* second = splitter->GetRightOrBottom();
  bool adjusting = mUserAdjustingSplitter > 0;

  if (splitter->IsVisible()) {
    // Positions are restored when the caller asks. They are also restored while the user drags a
    // line and either side stretches. SetConstrained(true) then makes DistributeSplitterSpace
    // leave this line alone.
    bool restore = keepPositions || (adjusting && (first->IsStretchy(axis) || second->IsStretchy(axis)));
    if (restore) {
      splitter->SetPixelPlacement(splitter->GetPrevPixelPlacement());
      splitter->SetConstrained(true);
    } else if (redistribute) {
      long p1 = 0, p2 = 0;
      if (delta) splitter->GetPrevPlacementSizes(p1, p2);
      DistributeSplitterSpace(splitter, splitter->GetLocation(), first, second, preferFirst, delta);
      // With a delta, the sizes before and after distribution give each side its own delta along
      // the axis. Example: previous sizes 300/200 and new sizes 320/180 give 20 to the first side
      // and -20 to the second.
      if (delta) {
        long q1 = 0, q2 = 0;
        splitter->GetPlacementSizes(q1, q2);
        firstDeltaValue = *delta;
        firstDeltaValue.Set(axis, q1 - p1);
        secondDeltaValue.Set(axis, q2 - p2);
        firstDelta = &firstDeltaValue;
        secondDelta = &secondDeltaValue;
      }
    }

    bool keep = keepPositions;
    Splitter* parent = splitter->GetParent() ? splitter->GetParent()->AsSplitter() : nullptr;
    // While the user drags, positions are not kept when the parent splits the other way. They are
    // also not kept for a child splitter that splits across this one.
    if (adjusting && parent && parent->IsVertical() != splitter->IsVertical()) keep = false;
    auto childKeep = [&](LayoutManagerElement* child) {
      Splitter* childSplitter = child->AsSplitter();
      if (adjusting && childSplitter && childSplitter->IsVertical() != splitter->IsVertical()) return false;
      return keep;
    };

    // The line's pixel position divides rect along the axis. Example: a rect starting at 100 with
    // length 400 and pixel 250 gives the first side 150 and the second side 250, starting at 250.
    long pixel = splitter->GetPixelPlacement();
    long d = pixel - rect.Start(axis);
    RectT<long> firstRect = rect;
    firstRect.SetLength(axis, d);
    RectT<long> secondRect = rect;
    secondRect.SetStart(axis, pixel);
    secondRect.SetLength(axis, rect.Length(axis) - d);
    FitNodeToRect(first, firstRect, outer, redistribute, preferFirst, childKeep(first), firstDelta);
    FitNodeToRect(second, secondRect, outer, redistribute, preferFirst, childKeep(second), secondDelta);
  } else {
    // When the splitter is hidden, each visible side gets the whole rectangle. Only the second
    // side's delta is negated, and it stays null when no delta came in.
    if (first && splitter->IsLeftOrTopSubtreeVisible()) {
      FitNodeToRect(first, rect, outer, redistribute, preferFirst, keepPositions, delta);
    }
    if (second && splitter->IsRightOrBottomSubtreeVisible()) {
      FitNodeToRect(second, rect, outer, redistribute, preferFirst, keepPositions, secondDelta);
    }
  }
}

// Limits change to the reach of delta. It is zero if either value is zero or their signs differ;
// otherwise it is the smaller magnitude with the sign of change. Example: delta 10 with change 25
// gives 10, and delta 10 with change -5 gives 0.
long LayoutManager::LimitChangeToDelta(long delta, long change) {
  if (change == 0 || delta == 0) return 0;
  if ((change > 0) != (delta > 0)) return 0;
  long limited = std::min(std::labs(delta), std::labs(change));
  return change > 0 ? limited : -limited;
}

void LayoutManager::DistributeSplitterSpace(Splitter* splitter, RectT<long> const& location,
                                            LayoutManagerElement* first, LayoutManagerElement* second,
                                            bool preferFirst, PointT<long>* delta) {
  bool axis = splitter->SplitAxis();
  long g = delta ? delta->Get(axis) : 0;
  // A splitter already constrained is not moved again. A delta with no component along this axis
  // moves nothing.
  if (splitter->GetConstrained() || (delta && g == 0)) return;

  bool sA = first->IsStretchy(axis);
  bool sB = second->IsStretchy(axis);
  long p1 = 0, p2 = 0;
  splitter->GetPrevPlacementSizes(p1, p2);
  bool anchorSecond = !preferFirst;
  // Both sides stretch: the stored fraction stays, so both scale in proportion.
  if (sA && sB) return;

  PointT<long> constraintA, constraintB;
  first->GetConstraintSize(constraintA);
  second->GetConstraintSize(constraintB);
  long cA = constraintA.Get(axis), cB = constraintB.Get(axis);
  // t is the fixed target of a side that does not stretch, taken from its constraint. f is a
  // stretching side's constraint, used only as a fallback. Zero means no size.
  long tA = cA, tB = cB, fA = 0, fB = 0;
  if (sA) {
    fA = cA;
    tA = 0;
  }
  if (sB) {
    fB = cB;
    tB = 0;
  }
  long dA = 0, dB = 0;
  long length = location.Length(axis);

  if (tA != 0 && tB != 0) {
    dA = tA - p1;
    dB = tB - p2;
  } else if (tA != 0) {
    anchorSecond = false;
    dA = tA - p1;
  } else if (tB != 0) {
    anchorSecond = true;
    dB = tB - p2;
  } else if (length < fA + fB) {
    if (anchorSecond) {
      tB = fB;
      if (tB != 0) dB = tB - p2;
    } else {
      tA = fA;
      if (tA != 0) dA = tA - p1;
    }
  } else {
    // Keep the first side at the size it had; q is a size, measured from the splitter's start.
    long q = splitter->CalcPixelPlacement(splitter->GetPrevPlacement(), location) - location.Start(axis);
    // If the second side's fallback would not fit, the room left beyond both fallbacks is halved.
    // Example: length 500, fA 100, fB 300 and q 250 give q = 100 + 100 / 2 = 150.
    if (length < fB + q) q = fA + (length - fB - fA) / 2;
    tA = q;
    anchorSecond = false;
    if (tA != 0) dA = tA - p1;
    dB = 0;
  }

  // The side whose target the change brings nearer absorbs the change; the other side is fixed.
  if (delta) {
    if (anchorSecond) {
      if (dA == 0) {
        anchorSecond = false;
      } else if (!(dA - g == 0 || std::labs(dA - g) <= std::labs(dA))) {
        anchorSecond = false;
      }
    } else {
      if (dB == 0) {
        anchorSecond = true;
      } else if (!(dB - g == 0 || std::labs(dB - g) <= std::labs(dB))) {
        anchorSecond = true;
      }
    }
  }

  // With a delta, each step is clamped so the line moves no farther than the change. Without one,
  // the line jumps straight to the target.
  auto step = [&](long d) { return delta ? LimitChangeToDelta(g, d) : d; };
  long size = 0;
  bool haveSize = false;
  // The anchored side uses its own target if it has one. Otherwise the other side's target is used
  // and the anchor moves to that side.
  if (anchorSecond) {
    if (tB != 0) {
      size = p2 + step(dB);
      haveSize = true;
    } else if (tA != 0) {
      size = p1 + step(dA);
      anchorSecond = false;
      haveSize = true;
    }
  } else {
    if (tA != 0) {
      size = p1 + step(dA);
      haveSize = true;
    } else if (tB != 0) {
      size = p2 + step(dB);
      anchorSecond = true;
      haveSize = true;
    }
  }
  // No side has a preferred size: the line stays where it is.
  if (!haveSize || size == length) return;
  // size is the anchored side's length. For the second side it is turned into the first side's
  // length, because the pixel placement counts from the start. Example: length 600 with a second
  // side of 200 puts the line at start + 400.
  if (anchorSecond) size = length - size;

  splitter->SetPixelPlacement(location.Start(axis) + size);
  splitter->SetPlacement(splitter->GetPlacement());
  splitter->SetConstrained(true);
}

void LayoutManager::LayoutSplitterChild(Splitter* splitter, LayoutManagerElement* child, bool redistribute,
                                        bool isFirstChild, bool preferFirst, bool keepPositions,
                                        bool updateNow, PointT<long>* delta) {
  // Fits one child into its part of the splitter's current location without moving the line. When
  // the splitter is hidden, either child gets the whole location.
  if (!LayoutEnabled() || !splitter) return;
  bool axis = splitter->SplitAxis();
  RectT<long> location = splitter->GetLocation();
  RectT<long> firstRect = location, secondRect = location;
  if (splitter->IsVisible()) {
    long pixel = splitter->GetPixelPlacement();
    long d = pixel - location.Start(axis);
    firstRect.SetLength(axis, d);
    secondRect.SetStart(axis, pixel);
    secondRect.SetLength(axis, location.Length(axis) - d);
  }
  if (isFirstChild) {
    FitNodeToRect(child, firstRect, mContainingRect, redistribute, preferFirst, keepPositions, delta);
  } else {
    PointT<long> negated;
    PointT<long>* secondDelta = nullptr;
    if (delta) {
      negated = *delta;
      negated.Set(axis, -negated.Get(axis));
      secondDelta = &negated;
    }
    FitNodeToRect(child, secondRect, mContainingRect, redistribute, preferFirst, keepPositions, secondDelta);
  }
  if (updateNow && mHost) mHost->UpdateNow();
}

void LayoutManager::LayoutSplitterChildren(Splitter* splitter, bool redistribute, bool keepFirst,
                                           bool keepSecond, PointT<long>* delta) {
  if (!splitter) return;
  // Each child gets its own copy of the delta. The first child is laid out with preferFirst false
  // and the second with it true. With no delta, both still get a zero delta, and
  // DistributeSplitterSpace treats that as no change on the axis.
  PointT<long> base = delta ? *delta : PointT<long>();
  PointT<long> firstCopy = base;
  LayoutSplitterChild(splitter, splitter->GetLeftOrTop(), redistribute, true, false, keepFirst, false,
                      &firstCopy);
  PointT<long> secondCopy = base;
  LayoutSplitterChild(splitter, splitter->GetRightOrBottom(), redistribute, false, true, keepSecond, false,
                      &secondCopy);
  if (mHost) mHost->UpdateNow();
}

FrameZones LayoutManager::ConstructFrameZones(RectT<long> const& r) const {
  RectT<long> const& w = mContainingRect;
  // An edge lying on this manager's containing rectangle gets mBorderSize; an inner edge gets half
  // a splitter width. Example: a frame touching only the window's left and top gets border widths
  // there and mSplitterHalfWidth on the right and bottom.
  long left = r.left == w.left ? mBorderSize : mSplitterHalfWidth;
  long top = r.top == w.top ? mBorderSize : mSplitterHalfWidth;
  long right = r.Right() == w.Right() ? mBorderSize : mSplitterHalfWidth;
  long bottom = r.Bottom() == w.Bottom() ? mBorderSize : mSplitterHalfWidth;

  // Edge strips are clamped to the rectangle's size, and to zero for a negative size, so a narrow
  // frame never gets strips wider than itself. The edge sizes recorded below stay unclamped.
  auto clampExtent = [](long edge, long extent) { return std::clamp(edge, 0L, std::max(extent, 0L)); };
  FrameZones zones;
  long lw = clampExtent(left, r.width);
  long th = clampExtent(top, r.height);
  long rw = clampExtent(right, r.width);
  long bh = clampExtent(bottom, r.height);
  // Zones 0 to 3 are the left, top, right and bottom strips, 4 is the inside and 5 is the whole
  // rectangle.
  zones[0] = RectT<long>(r.left, r.top, lw, r.height);
  zones[1] = RectT<long>(r.left, r.top, r.width, th);
  zones[2] = RectT<long>(r.Right() - rw, r.top, rw, r.height);
  zones[3] = RectT<long>(r.left, r.Bottom() - bh, r.width, bh);
  // The inside subtracts the unclamped edges. If that leaves less than one pixel in either
  // direction, it becomes an empty rectangle.
  RectT<long> inner(r.left + left, r.top + top, r.width - left - right, r.height - top - bottom);
  zones[4] = (inner.width < 1 || inner.height < 1) ? RectT<long>() : inner;
  zones[5] = r;
  zones.SetEdgeSize(0, left);
  zones.SetEdgeSize(1, top);
  zones.SetEdgeSize(2, right);
  zones.SetEdgeSize(3, bottom);
  return zones;
}

}  // namespace moxworkspace::workspace
