#pragma once

#include <cstdint>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"

namespace moxworkspace::workspace {

class LayoutManager;
class Frame;
class Splitter;
class FrameDataProxy;

// A node of a window's layout tree: a splitter, a frame or a placeholder of a removed frame.
// The axis argument of the size queries is false for x (widths) and true for y (heights).
class LayoutManagerElement {
 public:
  explicit LayoutManagerElement(LayoutManager* layoutManager);
  virtual ~LayoutManagerElement();
  LayoutManagerElement(LayoutManagerElement const&) = delete;
  LayoutManagerElement& operator=(LayoutManagerElement const&) = delete;

  // Whether the line next to this node may snap to a size; dragged is the frame whose size is snapped.
  virtual bool AllowSnapping(bool yAxis, Frame* dragged) const;

  moxcore::geom::PointT<long> GetMinimumSize() const;
  void GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const;
  // Sets the point to (0, 0) first.
  void GetConstraintSize(moxcore::geom::PointT<long>& size) const;
  bool IsStretchy(bool yAxis) const;

  LayoutManager* GetLayoutManager() const { return mLayoutManager; }
  void SetLayoutManager(LayoutManager* layoutManager) { mLayoutManager = layoutManager; }
  LayoutManagerElement* GetParent() const { return mParent; }
  void SetParent(LayoutManagerElement* parent) { mParent = parent; }

  // Cheap type tests for the tree walks.
  virtual Frame* AsFrame() { return nullptr; }
  virtual Frame const* AsFrame() const { return nullptr; }
  virtual Splitter* AsSplitter() { return nullptr; }
  virtual Splitter const* AsSplitter() const { return nullptr; }
  virtual FrameDataProxy* AsFrameDataProxy() { return nullptr; }
  virtual FrameDataProxy const* AsFrameDataProxy() const { return nullptr; }

 protected:
  virtual moxcore::geom::PointT<long> DoGetMinimumSize() const = 0;
  virtual void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const = 0;
  virtual void DoGetConstraintSize(moxcore::geom::PointT<long>& size) const = 0;
  virtual bool DoGetIsStretchy(bool yAxis) const = 0;

 private:
  LayoutManager* mLayoutManager = nullptr;
  LayoutManagerElement* mParent = nullptr;

  // Answers remembered during one layout pass of the owning manager (see LayoutManager::SizeCacheScope);
  // a stamp is the pass it was computed in.
  mutable std::uint64_t mMinimumStamp = 0;
  mutable std::uint64_t mConstraintStamp = 0;
  mutable std::uint64_t mStretchyStamp[2] = {0, 0};
  mutable moxcore::geom::PointT<long> mCachedMinimum;
  mutable moxcore::geom::PointT<long> mCachedConstraint;
  mutable bool mCachedStretchy[2] = {false, false};
};

}  // namespace moxworkspace::workspace
