#include "moxworkspace/layout/SplitterTrackerMark2.h"

#include <algorithm>
#include <cstdlib>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// A line snaps to a target less than this many pixels away.
constexpr long kSnapDistance = 20;

using Tracked = SplitterTrackerMark2::TrackedSplitter;

// A snap point is listed under its axis and under the side of the line it lies on.
void AddSnapPoint(Tracked& tracked, SnapPoint const& point) {
  (tracked.splitter->SplitAxis() ? tracked.snapY : tracked.snapX).push_back(point);
  (point.firstSide ? tracked.firstFrameSnaps : tracked.secondFrameSnaps).push_back(point);
}

// Walks one side of a tracked line to find what bounds it: the lines of its orientation (each needs a
// tab min of room), the frame nearest to the line and the fixed-size regions it could snap to.
class SideWalker {
 public:
  SideWalker(Tracked& tracked, bool firstSide)
      : mTracked(tracked), mAxis(tracked.splitter->SplitAxis()), mFirstSide(firstSide) {}

  void Walk(LayoutManagerElement* node) {
    TreeWalk().ShownSidesOnly().Run(node, [this](LayoutManagerElement* each) { return Visit(each); });
  }

 private:
  TreeWalk::Next Visit(LayoutManagerElement* node) {
    if (Splitter* splitter = node->AsSplitter()) {
      if (!splitter->IsVisible()) return Descend(splitter);
      if (splitter->IsVertical() != mTracked.splitter->IsVertical()) {
        AddFixedRegion(splitter);
        return TreeWalk::Next::kSkipChildren;
      }
      AddSameOrientation(splitter);
      return Descend(splitter);
    }
    if (Frame* frame = node->AsFrame()) ConsiderFrame(frame);
    return TreeWalk::Next::kChildren;
  }

  // A stretchy region is not looked into along the axis.
  TreeWalk::Next Descend(Splitter* splitter) const {
    return splitter->IsStretchy(mAxis) ? TreeWalk::Next::kSkipChildren : TreeWalk::Next::kChildren;
  }

  void AddFixedRegion(Splitter* region) {
    if (region->IsStretchy(mAxis)) return;
    PointT<long> constraint;
    region->GetConstraintSize(constraint);
    long const size = constraint.Get(mAxis);
    if (size == 0) return;
    SnapPoint point;
    point.tracked = mTracked.splitter;
    point.offset = size;
    point.other = region;
    point.firstSide = mFirstSide;
    AddSnapPoint(mTracked, point);
  }

  void AddSameOrientation(Splitter* splitter) {
    mTracked.excluded.push_back(splitter);
    Splitter*& nearest = mFirstSide ? mTracked.nearestFirstSplitter : mTracked.nearestSecondSplitter;
    (mFirstSide ? mTracked.firstCount : mTracked.secondCount) += 1;
    if (!nearest) {
      nearest = splitter;
    } else {
      long const pixel = splitter->GetPixelPlacement();
      long const nearestPixel = nearest->GetPixelPlacement();
      if (mFirstSide ? pixel > nearestPixel : pixel < nearestPixel) nearest = splitter;
    }
  }

  void ConsiderFrame(Frame* frame) {
    Frame*& nearest = mFirstSide ? mTracked.nearestFirstFrame : mTracked.nearestSecondFrame;
    if (!nearest) {
      nearest = frame;
      return;
    }
    long const start = frame->GetFrameLocalRect().Start(mAxis);
    long const nearestStart = nearest->GetFrameLocalRect().Start(mAxis);
    if (mFirstSide ? start > nearestStart : start < nearestStart) nearest = frame;
  }

  Tracked& mTracked;
  bool mAxis;
  bool mFirstSide;
};

// The frame's preferred sizes along the axis become places for the line, on the frame's side.
void AddFrameSnapPoints(Tracked& tracked, Frame* frame, bool firstSide) {
  bool const axis = tracked.splitter->SplitAxis();
  std::vector<PointT<long>> sizes;
  frame->GetSnapSizes(sizes);
  for (PointT<long> const& size : sizes) {
    long const k = size.Get(axis);
    if (k == 0) continue;
    SnapPoint point;
    point.tracked = tracked.splitter;
    point.offset = k;
    point.frame = frame;
    point.firstSide = firstSide;
    AddSnapPoint(tracked, point);
  }
}

// Whether the snap point pulls a line now at q, and where to.
bool SnapTarget(SnapPoint const& point, long q, long& target) {
  Splitter* tracked = point.tracked;
  bool const axis = tracked->SplitAxis();
  if (point.frame) {
    LayoutManagerElement* side = point.firstSide ? tracked->GetLeftOrTop() : tracked->GetRightOrBottom();
    if (!side || !side->AllowSnapping(axis, point.frame)) return false;
    RectT<long> const r = point.frame->GetFrameLocalRect();
    target = point.firstSide ? r.Start(axis) + point.offset : r.End(axis) - point.offset;
  } else if (point.other) {
    if (point.offset == 0) {
      target = point.other->GetPixelPlacement();
    } else {
      RectT<long> const& r = point.other->GetLocation();
      target = point.firstSide ? r.Start(axis) + point.offset : r.End(axis) - point.offset;
    }
  } else {
    return false;
  }
  return std::labs(target - q) < kSnapDistance;
}

// The host may change the tree while a line is dragged (a group closing itself, say). Lines and snap
// targets that left the tree are forgotten before the next move, so that nothing freed is touched.
void ForgetNodesGoneFromTree(LayoutManager const& layoutManager, std::vector<Tracked>& trackedSplitters) {
  std::vector<void const*> nodes;
  std::vector<LayoutManagerElement const*> stack{layoutManager.GetRootSplitter()};
  while (!stack.empty()) {
    LayoutManagerElement const* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    nodes.push_back(node);
    if (Splitter const* splitter = node->AsSplitter()) {
      stack.push_back(splitter->GetLeftOrTop());
      stack.push_back(splitter->GetRightOrBottom());
    }
  }
  std::sort(nodes.begin(), nodes.end());
  auto gone = [&nodes](void const* node) {
    return node != nullptr && !std::binary_search(nodes.begin(), nodes.end(), node);
  };
  auto goneSnap = [&gone](SnapPoint const& point) { return gone(point.other) || gone(point.frame); };

  std::erase_if(trackedSplitters, [&gone](Tracked const& tracked) { return gone(tracked.splitter); });
  for (Tracked& tracked : trackedSplitters) {
    for (auto* list : {&tracked.snapX, &tracked.snapY, &tracked.firstFrameSnaps, &tracked.secondFrameSnaps}) {
      std::erase_if(*list, goneSnap);
    }
    std::erase_if(tracked.excluded, gone);
    if (gone(tracked.nearestFirstSplitter)) tracked.nearestFirstSplitter = nullptr;
    if (gone(tracked.nearestSecondSplitter)) tracked.nearestSecondSplitter = nullptr;
    if (gone(tracked.nearestFirstFrame)) tracked.nearestFirstFrame = nullptr;
    if (gone(tracked.nearestSecondFrame)) tracked.nearestSecondFrame = nullptr;
  }
}

}  // namespace

SplitterTrackerMark2::SplitterTrackerMark2(LayoutManager* layoutManager,
                                           std::vector<Splitter*> const& splitters)
    : mLayoutManager(layoutManager) {
  if (mLayoutManager) {
    mTabMinWidth = mLayoutManager->GetTabMinWidth();
    mTabMinHeight = mLayoutManager->GetTabMinHeight();
  }
  for (Splitter* splitter : splitters) {
    if (!splitter) continue;
    TrackedSplitter tracked;
    tracked.splitter = splitter;
    tracked.startPlacement = splitter->GetPlacement();
    mTracked.push_back(tracked);
  }
  if (!mTracked.empty() && mTracked.front().splitter->GetLayoutManager()) {
    mSplitterHalfWidth = mTracked.front().splitter->GetLayoutManager()->GetSplitterHalfWidth();
  }
}

SplitterTrackerMark2::~SplitterTrackerMark2() = default;

void SplitterTrackerMark2::BeginTracking(PointT<long> const& point) {
  mStartPoint = point;
  mLastPoint = point;
  for (TrackedSplitter& tracked : mTracked) {
    Splitter* splitter = tracked.splitter;
    splitter->SetConstrained(true);
    bool const axis = splitter->SplitAxis();
    RectT<long> const& location = splitter->GetLocation();
    tracked.lowerLimit = location.Start(axis);
    tracked.upperLimit = location.End(axis);

    if (splitter->IsLeftOrTopSubtreeVisible()) SideWalker(tracked, true).Walk(splitter->GetLeftOrTop());
    if (splitter->IsRightOrBottomSubtreeVisible())
      SideWalker(tracked, false).Walk(splitter->GetRightOrBottom());

    if (splitter->IsLeftOrTopSubtreeVisible() && !splitter->GetLeftOrTop()->IsStretchy(axis) &&
        tracked.nearestFirstFrame) {
      AddFrameSnapPoints(tracked, tracked.nearestFirstFrame, true);
    }
    if (splitter->IsRightOrBottomSubtreeVisible() && !splitter->GetRightOrBottom()->IsStretchy(axis) &&
        tracked.nearestSecondFrame) {
      AddFrameSnapPoints(tracked, tracked.nearestSecondFrame, false);
    }

    // Each side keeps a tab min per column (or row), and never less than the minimum size of what it
    // holds, so that no group is squeezed below its tab strip and its panels' minimum.
    long const tabMin = axis ? mTabMinHeight : mTabMinWidth;
    long firstMin = (tracked.firstCount + 1) * tabMin;
    long secondMin = (tracked.secondCount + 1) * tabMin;
    if (splitter->IsLeftOrTopSubtreeVisible() && splitter->GetLeftOrTop()) {
      firstMin = std::max(firstMin, splitter->GetLeftOrTop()->GetMinimumSize().Get(axis));
    }
    if (splitter->IsRightOrBottomSubtreeVisible() && splitter->GetRightOrBottom()) {
      secondMin = std::max(secondMin, splitter->GetRightOrBottom()->GetMinimumSize().Get(axis));
    }
    tracked.lowerLimit += firstMin;
    tracked.upperLimit -= secondMin;

    // Alignment with the other lines of the window, never with a line that moves in this drag.
    for (TrackedSplitter const& other : mTracked) tracked.excluded.push_back(other.splitter);
    RectT<long> const& across = splitter->GetLocation();
    if (mLayoutManager) {
      mLayoutManager->FindAdjacentSnapPoints(splitter, splitter->IsVertical(), across.Start(!axis),
                                             across.End(!axis), tracked.excluded,
                                             axis ? tracked.snapY : tracked.snapX);
    }
  }
}

void SplitterTrackerMark2::TrackTo(PointT<long> const& point) {
  if (point == mLastPoint || !mLayoutManager) return;
  ForgetNodesGoneFromTree(*mLayoutManager, mTracked);
  for (TrackedSplitter& tracked : mTracked) {
    mLayoutManager->RefreshSubtree(tracked.splitter, false);
    tracked.splitter->SetConstrained(true);
  }

  // Crossing lines that snap in this move all go to the same place on that axis.
  bool snapped[2] = {false, false};
  long snapPosition[2] = {0, 0};
  bool const snappingEnabled = mLayoutManager->SplitterSnappingEnabled();

  for (TrackedSplitter& tracked : mTracked) {
    Splitter* splitter = tracked.splitter;
    bool const axis = splitter->SplitAxis();
    int const index = axis ? 1 : 0;
    std::vector<SnapPoint> const& snaps = axis ? tracked.snapY : tracked.snapX;
    bool const snapping = snappingEnabled && !snaps.empty();

    long q = point.Get(axis);
    if (!snapped[index]) {
      bool snappedHere = false;
      if (snapping) {
        for (SnapPoint const& snap : snaps) {
          long target = 0;
          if (SnapTarget(snap, q, target)) {
            q = target;
            snappedHere = true;
            break;
          }
        }
      }
      if (tracked.lowerLimit > tracked.upperLimit) {
        // Too little room for a tab min on both sides: the line stays where it is.
        q = splitter->GetPixelPlacement();
      } else if (q >= tracked.upperLimit) {
        q = tracked.upperLimit;
      } else if (q <= tracked.lowerLimit) {
        q = tracked.lowerLimit;
      }
      if (snappedHere) {
        snapped[index] = true;
        snapPosition[index] = q;
      }
    } else {
      q = snapPosition[index];
    }

    long const change = q - splitter->GetPixelPlacement();
    if (change == 0) continue;
    splitter->SetPixelPlacement(q);
    bool const keepFirst =
        !snapping || splitter->GetLeftOrTop() == nullptr || splitter->GetLeftOrTop()->IsStretchy(axis);
    bool const keepSecond = !snapping || splitter->GetRightOrBottom() == nullptr ||
                            splitter->GetRightOrBottom()->IsStretchy(axis);
    PointT<long> delta(0, 0);
    delta.Set(axis, change);
    mLayoutManager->LayoutSplitterChildren(splitter, true, keepFirst, keepSecond, &delta);
  }

  mLastPoint = point;
  if (LayoutManagerHostInterface* host = mLayoutManager->GetHostInterface()) host->UpdateNow();
}

void SplitterTrackerMark2::EndTracking() {}

}  // namespace moxworkspace::workspace
