/*
 * Wraps each subclass's size queries in a per-pass cache. Minimum size, constraint size and
 * stretchiness each remember their last answer together with the owning manager's stamp for that
 * cache kind. The stored answer is reused only while that stamp is unchanged and nonzero. Snap
 * sizes pass straight through to the subclass.
 */
#include "moxworkspace/layout/LayoutManagerElement.h"

#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;

LayoutManagerElement::LayoutManagerElement(LayoutManager* layoutManager) : mLayoutManager(layoutManager) {}

LayoutManagerElement::~LayoutManagerElement() = default;

bool LayoutManagerElement::AllowSnapping(bool, Frame*) const {
  return true;
}

PointT<long> LayoutManagerElement::GetMinimumSize() const {
  // A stamp of zero, which is also what a missing manager gives, means no pass is caching. The
  // answer is then computed every time and not stored, so a value from an earlier pass is never
  // returned.
  std::uint64_t stamp = mLayoutManager ? mLayoutManager->SizeCacheStamp(LayoutManager::kCacheMinimum) : 0;
  if (stamp != 0 && mMinimumStamp == stamp) return mCachedMinimum;
  PointT<long> size = DoGetMinimumSize();
  if (stamp != 0) {
    mMinimumStamp = stamp;
    mCachedMinimum = size;
  }
  return size;
}

void LayoutManagerElement::GetSnapSizes(std::vector<PointT<long>>& sizes) const {
  DoGetSnapSizes(sizes);
}

void LayoutManagerElement::GetConstraintSize(PointT<long>& size) const {
  std::uint64_t stamp = mLayoutManager ? mLayoutManager->SizeCacheStamp(LayoutManager::kCacheConstraint) : 0;
  if (stamp != 0 && mConstraintStamp == stamp) {
    size = mCachedConstraint;
    return;
  }
  size = PointT<long>(0, 0);
  DoGetConstraintSize(size);
  if (stamp != 0) {
    mConstraintStamp = stamp;
    mCachedConstraint = size;
  }
}

bool LayoutManagerElement::IsStretchy(bool yAxis) const {
  std::uint64_t stamp = mLayoutManager ? mLayoutManager->SizeCacheStamp(LayoutManager::kCacheStretchy) : 0;
  // Each axis has its own stamp and stored value, so an x answer is never handed back for y.
  int axis = yAxis ? 1 : 0;
  if (stamp != 0 && mStretchyStamp[axis] == stamp) return mCachedStretchy[axis];
  bool stretchy = DoGetIsStretchy(yAxis);
  if (stamp != 0) {
    mStretchyStamp[axis] = stamp;
    mCachedStretchy[axis] = stretchy;
  }
  return stretchy;
}

}  // namespace moxworkspace::workspace
