#pragma once

#include <vector>

#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/SnapPoint.h"

namespace moxworkspace::workspace {

// Moves one dividing line, or several crossing ones together, as the mouse moves: keeps a tab min size
// per column or row on either side and snaps to neighbours' preferred sizes and to other lines.
class SplitterTrackerMark2 : public LayoutManager::Tracker {
 public:
  // One line being moved.
  struct TrackedSplitter {
    Splitter* splitter = nullptr;
    Splitter* nearestFirstSplitter = nullptr;
    Splitter* nearestSecondSplitter = nullptr;
    Frame* nearestFirstFrame = nullptr;
    Frame* nearestSecondFrame = nullptr;
    float startPlacement = 0.0f;
    long lowerLimit = 0;
    long upperLimit = 0;
    long firstCount = 0;
    long secondCount = 0;
    std::vector<SnapPoint> snapX;
    std::vector<SnapPoint> snapY;
    std::vector<SnapPoint> firstFrameSnaps;
    std::vector<SnapPoint> secondFrameSnaps;
    std::vector<Splitter*> excluded;
  };

  SplitterTrackerMark2(LayoutManager* layoutManager, std::vector<Splitter*> const& splitters);
  ~SplitterTrackerMark2() override;

  void BeginTracking(moxcore::geom::PointT<long> const& point) override;
  void TrackTo(moxcore::geom::PointT<long> const& point) override;
  void EndTracking() override;

  std::vector<TrackedSplitter> const& GetTracked() const { return mTracked; }

 private:
  std::vector<TrackedSplitter> mTracked;
  moxcore::geom::PointT<long> mStartPoint;
  moxcore::geom::PointT<long> mLastPoint;
  long mTabMinWidth = 0;
  long mTabMinHeight = 0;
  long mSplitterHalfWidth = 0;
  LayoutManager* mLayoutManager = nullptr;
};

}  // namespace moxworkspace::workspace
