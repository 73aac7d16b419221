#pragma once

#include "moxworkspace/layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

// An inner node of the layout tree with two children separated by a dividing line. A vertical splitter
// has a vertical line: its first child on the left, its second on the right, split axis x. A horizontal
// one stacks its first child above the second, split axis y. The placement is the fraction of the length
// at which the line lies. A splitter never deletes its children; the layout manager deletes nodes.
class Splitter : public LayoutManagerElement {
 public:
  Splitter(LayoutManager* layoutManager, bool vertical);
  ~Splitter() override;

  bool AllowSnapping(bool yAxis, Frame* dragged) const override;

  bool IsVertical() const { return mVertical; }
  void SetVertical(bool vertical) { mVertical = vertical; }
  // The split axis in the bool form of the size queries: true (y) for a horizontal splitter.
  bool SplitAxis() const { return !mVertical; }

  LayoutManagerElement* GetLeftOrTop() const { return mLeftOrTop; }
  void SetLeftOrTop(LayoutManagerElement* child) { mLeftOrTop = child; }
  LayoutManagerElement* GetRightOrBottom() const { return mRightOrBottom; }
  void SetRightOrBottom(LayoutManagerElement* child) { mRightOrBottom = child; }

  // A side is visible when it is marked visible and its child is present.
  bool IsLeftOrTopSubtreeVisible() const { return mLeftOrTopVisible && mLeftOrTop != nullptr; }
  void SetLeftOrTopVisible(bool visible) { mLeftOrTopVisible = visible; }
  bool IsRightOrBottomSubtreeVisible() const { return mRightOrBottomVisible && mRightOrBottom != nullptr; }
  void SetRightOrBottomVisible(bool visible) { mRightOrBottomVisible = visible; }
  // The marks alone, whether or not the child is present.
  bool IsLeftOrTopMarkedVisible() const { return mLeftOrTopVisible; }
  bool IsRightOrBottomMarkedVisible() const { return mRightOrBottomVisible; }
  // Both sides visible and both children present.
  bool IsVisible() const { return IsLeftOrTopSubtreeVisible() && IsRightOrBottomSubtreeVisible(); }

  moxcore::geom::RectT<long> const& GetLocation() const { return mLocation; }
  void SetLocation(moxcore::geom::RectT<long> const& location) { mLocation = location; }
  bool GetConstrained() const { return mConstrained; }
  void SetConstrained(bool constrained) { mConstrained = constrained; }
  float GetPrevPlacement() const { return mPrevPlacement; }
  moxcore::geom::RectT<long> const& GetPrevLocation() const { return mPrevLocation; }

  // Puts replacement in the child slot that holds element (first slot first); parents are not touched.
  void ReplaceElement(LayoutManagerElement* element, LayoutManagerElement* replacement);
  // True when the element is not a splitter, else when the orientations are equal.
  bool SameOrientation(LayoutManagerElement* element) const;
  bool ContainsPoint(long x, long y) const;
  // The dividing line widened by the splitter half width on every side.
  moxcore::geom::RectT<long> GetDrawRect() const;

  // Placement arithmetic; a fraction becomes a pixel by adding 0.5 and truncating.
  long CalcPixelPlacement(float placement, moxcore::geom::RectT<long> const& rect) const;
  bool CalcPlacement(long pixel, float& placement) const;
  // The stored fraction, unchanged by the children's minimum sizes.
  float GetStoredPlacement() const { return mPlacement; }
  void SetPlacement(float placement);
  void SetPlacementNormalize(float placement);
  void SetPixelPlacement(long pixel);
  // The effective placement: the stored one moved so that both children keep their minimum sizes.
  float GetPlacement() const;
  long GetPixelPlacement() const;
  long GetPrevPixelPlacement() const;
  void GetPlacementSizes(long& first, long& second) const;
  void GetPrevPlacementSizes(long& first, long& second) const;
  void SavePlacementState();

  // A splitter of a preview copy; tree changes leave such a splitter to the preview that made it.
  virtual bool IsPreviewSplitter() const { return false; }

  Splitter* AsSplitter() override { return this; }
  Splitter const* AsSplitter() const override { return this; }

 protected:
  moxcore::geom::PointT<long> DoGetMinimumSize() const override;
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  void DoGetConstraintSize(moxcore::geom::PointT<long>& size) const override;
  bool DoGetIsStretchy(bool yAxis) const override;

 private:
  float mPrevPlacement = 0.0f;
  moxcore::geom::RectT<long> mPrevLocation;
  float mPlacement = 0.5f;
  moxcore::geom::RectT<long> mLocation;
  bool mVertical;
  bool mConstrained = false;
  bool mLeftOrTopVisible = true;
  bool mRightOrBottomVisible = true;
  LayoutManagerElement* mLeftOrTop = nullptr;
  LayoutManagerElement* mRightOrBottom = nullptr;
};

}  // namespace moxworkspace::workspace
