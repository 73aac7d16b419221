#include <algorithm>
#include <memory>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/SplitterTrackerMark2.h"

namespace moxworkspace::workspace {

namespace {

// Pre-order walk over the splitters whose lines are on screen: hidden sides hold stale locations.
void CollectSplittersUnderPoint(LayoutManagerElement* node, long x, long y, std::vector<Splitter*>& out) {
  Splitter* splitter = node ? node->AsSplitter() : nullptr;
  if (!splitter) return;
  if (splitter->IsVisible() && splitter->ContainsPoint(x, y)) out.push_back(splitter);
  if (splitter->IsLeftOrTopSubtreeVisible()) CollectSplittersUnderPoint(splitter->GetLeftOrTop(), x, y, out);
  if (splitter->IsRightOrBottomSubtreeVisible()) {
    CollectSplittersUnderPoint(splitter->GetRightOrBottom(), x, y, out);
  }
}

}  // namespace

std::vector<Splitter*> LayoutManager::FindSplittersContainingPoint(long x, long y) {
  std::vector<Splitter*> found;
  if (HasMaximizedFrame()) return found;
  CollectSplittersUnderPoint(GetRoot(), x, y, found);
  return found;
}

LayoutManager::CursorType LayoutManager::HitCheckCursor(long x, long y) {
  std::vector<Splitter*> const found = FindSplittersContainingPoint(x, y);
  if (found.empty()) return CursorNone;
  if (found.size() >= 2) return CursorCrossSplit;
  return found.front()->IsVertical() ? CursorVerticalSplit : CursorHorizontalSplit;
}

void LayoutManager::AcquireTracker(long x, long y, std::unique_ptr<Tracker>& holder) {
  holder.reset();
  std::vector<Splitter*> const found = FindSplittersContainingPoint(x, y);
  if (found.empty()) return;
  // Each dragged line first grows to span its whole row or column, so the row moves as one.
  for (Splitter* splitter : found) MajorizeSplitter(splitter);
  holder = std::make_unique<SplitterTrackerMark2>(this, found);
}

std::vector<Splitter*> LayoutManager::FindAllSplittersInSameRowCol(Splitter* splitter) {
  std::vector<Splitter*> same;
  if (!splitter) return same;
  std::vector<Splitter*> all;
  CollectSplitters(GetRoot(), all);
  bool const across = !splitter->SplitAxis();
  moxcore::geom::RectT<long> const& location = splitter->GetLocation();
  for (Splitter* other : all) {
    if (other == splitter || !other->IsVisible()) continue;
    moxcore::geom::RectT<long> const& otherLocation = other->GetLocation();
    if (otherLocation.Start(across) == location.Start(across) &&
        otherLocation.End(across) == location.End(across)) {
      same.push_back(other);
    }
  }
  return same;
}

void LayoutManager::FindAdjacentSnapPoints(Splitter* tracked, bool vertical, long start, long end,
                                           std::vector<Splitter*> const& excluded,
                                           std::vector<SnapPoint>& out) {
  // The walk starts at the root node so that the dragged line can line up with the lines of every other
  // row or column of the window.
  LayoutManagerElement* root = GetRoot();
  if (!tracked || !root || !root->AsSplitter()) return;
  DoFindAdjacentSnapPoints(tracked, root->AsSplitter(), vertical, start, end, excluded, out);
}

void LayoutManager::DoFindAdjacentSnapPoints(Splitter* tracked, Splitter* from, bool vertical, long start,
                                             long end, std::vector<Splitter*> const& excluded,
                                             std::vector<SnapPoint>& out) {
  if (!from) return;
  bool const isExcluded = std::find(excluded.begin(), excluded.end(), from) != excluded.end();
  // Lines below the tracked line, or below another moved line of its orientation, move along with it and
  // are no place to snap to.
  if (from == tracked || (isExcluded && from->IsVertical() == vertical)) return;
  if (!isExcluded && from->IsVisible() && from->IsVertical() == vertical) {
    SnapPoint point;
    point.tracked = tracked;
    point.other = from;
    point.firstSide = true;
    out.push_back(point);
  }
  if (from->IsLeftOrTopSubtreeVisible()) {
    if (Splitter* first = from->GetLeftOrTop()->AsSplitter()) {
      DoFindAdjacentSnapPoints(tracked, first, vertical, start, end, excluded, out);
    }
  }
  if (from->IsRightOrBottomSubtreeVisible()) {
    if (Splitter* second = from->GetRightOrBottom()->AsSplitter()) {
      DoFindAdjacentSnapPoints(tracked, second, vertical, start, end, excluded, out);
    }
  }
}

}  // namespace moxworkspace::workspace
