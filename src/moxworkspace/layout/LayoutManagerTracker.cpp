#include <algorithm>
#include <memory>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/SplitterTrackerMark2.h"
#include "moxworkspace/layout/TreeWalk.h"

namespace moxworkspace::workspace {

std::vector<Splitter*> LayoutManager::FindSplittersContainingPoint(long x, long y) {
  std::vector<Splitter*> found;
  if (HasMaximizedFrame()) return found;
  // Hidden sides hold stale locations: only the lines on screen are hit.
  TreeWalk().ShownSidesOnly().Run(GetRoot(), [&found, x, y](LayoutManagerElement* node) {
    Splitter* splitter = node->AsSplitter();
    if (splitter && splitter->IsVisible() && splitter->ContainsPoint(x, y)) found.push_back(splitter);
  });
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
  std::vector<Splitter*> const all = CollectUnder<Splitter>(GetRoot());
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
  TreeWalk().ShownSidesOnly().Run(root, [&](LayoutManagerElement* node) {
    Splitter* splitter = node->AsSplitter();
    if (!splitter) return TreeWalk::Next::kSkipChildren;
    bool const isExcluded = std::find(excluded.begin(), excluded.end(), splitter) != excluded.end();
    bool const sameOrientation = splitter->IsVertical() == vertical;
    // Lines below the tracked line, or below another moved line of its orientation, move along with it
    // and are no place to snap to.
    if (splitter == tracked || (isExcluded && sameOrientation)) return TreeWalk::Next::kSkipChildren;
    if (!isExcluded && splitter->IsVisible() && sameOrientation) {
      SnapPoint point;
      point.tracked = tracked;
      point.other = splitter;
      point.firstSide = true;
      out.push_back(point);
    }
    return TreeWalk::Next::kChildren;
  });
}

}  // namespace moxworkspace::workspace
