/*
 * Implements the placement arithmetic and size aggregation of a two-child splitter node. The
 * stored placement is a fraction clamped to [0, 1] and turned into pixels against mLocation along
 * the split axis. GetPlacement corrects it on the fly so both children keep their minimum sizes.
 * SavePlacementState snapshots that effective value with the location for the Prev getters. Size
 * queries combine the visible children: summed along the split axis, largest across it.
 */
#include "moxworkspace/layout/Splitter.h"

#include <algorithm>
#include <cmath>

#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

// A value that is not a number puts the line in the middle rather than poisoning every pixel computed from
// it.
float Clamp01(float v) {
  if (std::isnan(v)) return 0.5f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

long ToPixel(long start, long length, float placement) {
  // Start 100, length 300 and placement 0.25 give 175 + 0.5 = 175.5, truncated to 175; length 301
  // at 0.5 gives 100 + 150.5 + 0.5 = 251.
  return static_cast<long>(static_cast<double>(start) + static_cast<double>(length) * placement + 0.5);
}

}  // namespace

Splitter::Splitter(LayoutManager* layoutManager, bool vertical)
    : LayoutManagerElement(layoutManager), mVertical(vertical) {}

Splitter::~Splitter() = default;

void Splitter::ReplaceElement(LayoutManagerElement* element, LayoutManagerElement* replacement) {
  // An element found in neither slot leaves the splitter unchanged.
  if (mLeftOrTop == element) {
    mLeftOrTop = replacement;
  } else if (mRightOrBottom == element) {
    mRightOrBottom = replacement;
  }
}

bool Splitter::SameOrientation(LayoutManagerElement* element) const {
  Splitter const* other = element ? element->AsSplitter() : nullptr;
  // Null counts as matching, like any element that is not a splitter.
  return other == nullptr || other->mVertical == mVertical;
}

long Splitter::CalcPixelPlacement(float placement, RectT<long> const& rect) const {
  bool axis = SplitAxis();
  return ToPixel(rect.Start(axis), rect.Length(axis), placement);
}

bool Splitter::CalcPlacement(long pixel, float& placement) const {
  bool axis = SplitAxis();
  long length = mLocation.Length(axis);
  // A zero-length location has no fraction: placement is left untouched and false is returned.
  if (length == 0) return false;
  // Not clamped here; a pixel outside the location gives a value below 0 or above 1, which the
  // setters clamp.
  placement =
      static_cast<float>(static_cast<double>(pixel - mLocation.Start(axis)) / static_cast<double>(length));
  return true;
}

void Splitter::SetPlacement(float placement) {
  mPlacement = Clamp01(placement);
}

void Splitter::SetPlacementNormalize(float placement) {
  mPlacement = Clamp01(placement);
}

void Splitter::SetPixelPlacement(long pixel) {
  float placement = 0.0f;
  // On a zero-length splitter the pixel is ignored and the old placement kept.
  if (CalcPlacement(pixel, placement)) mPlacement = Clamp01(placement);
}

float Splitter::GetPlacement() const {
  float placement = mPlacement;
  // Corrections apply only when both children are visible; otherwise the stored fraction is
  // returned, clamped.
  if (IsVisible()) {
    bool axis = SplitAxis();
    long m1 = mLeftOrTop->GetMinimumSize().Get(axis);
    long m2 = mRightOrBottom->GetMinimumSize().Get(axis);
    long start = mLocation.Start(axis);
    long length = mLocation.Length(axis);
    // When even the two minimums don't fit, the line goes to the middle: length 100 with minimums
    // 60 and 60 gives 0.5.
    if (length < m1 + m2) {
      placement = 0.5f;
    } else {
      long first = 0, second = 0;
      GetPlacementSizes(first, second);
      // Start 0, length 400 and stored 0.1 give a first size of 40; with m1 = 100 the line moves
      // to pixel 100, placement 0.25. The first side is checked first, and since the length holds
      // both minimums, fixing one side cannot break the other.
      if (first < m1) {
        CalcPlacement(start + m1, placement);
      } else if (second < m2) {
        CalcPlacement(start + length - m2, placement);
      }
    }
  }
  return Clamp01(placement);
}

long Splitter::GetPixelPlacement() const {
  bool axis = SplitAxis();
  return ToPixel(mLocation.Start(axis), mLocation.Length(axis), GetPlacement());
}

long Splitter::GetPrevPixelPlacement() const {
  bool axis = SplitAxis();
  return ToPixel(mPrevLocation.Start(axis), mPrevLocation.Length(axis), mPrevPlacement);
}

void Splitter::GetPlacementSizes(long& first, long& second) const {
  bool axis = SplitAxis();
  long start = mLocation.Start(axis);
  long length = mLocation.Length(axis);
  first = ToPixel(start, length, mPlacement) - start;
  second = length - first;
}

void Splitter::GetPrevPlacementSizes(long& first, long& second) const {
  bool axis = SplitAxis();
  long start = mPrevLocation.Start(axis);
  long length = mPrevLocation.Length(axis);
  first = ToPixel(start, length, mPrevPlacement) - start;
  second = length - first;
}

void Splitter::SavePlacementState() {
  // The effective placement is saved, not the stored one, so GetPrevPixelPlacement gives back
  // where the line was actually drawn.
  mPrevPlacement = GetPlacement();
  mPrevLocation = mLocation;
}

RectT<long> Splitter::GetDrawRect() const {
  bool axis = SplitAxis();
  RectT<long> r = mLocation;
  // The rect starts as a zero-thickness line at the pixel placement along the split axis.
  r.SetStart(axis, GetPixelPlacement());
  r.SetLength(axis, 0);
  // Only with a first child is the line widened by the half width on both sides and lengthened by
  // it at both ends. Without a first child it stays zero-thick and ContainsPoint never hits it; a
  // null layout manager gives a half width of 0.
  if (mLeftOrTop != nullptr) {
    long h = GetLayoutManager() ? GetLayoutManager()->GetSplitterHalfWidth() : 0;
    r.SetStart(axis, r.Start(axis) - h);
    r.SetLength(axis, 2 * h);
    r.SetStart(!axis, r.Start(!axis) - h);
    r.SetLength(!axis, r.Length(!axis) + 2 * h);
  }
  return r;
}

bool Splitter::ContainsPoint(long x, long y) const {
  RectT<long> r = GetDrawRect();
  // Bounds are closed at left and top and open at right and bottom.
  if (r.width < 1 || r.height < 1) return false;
  return r.left <= x && x < r.left + r.width && r.top <= y && y < r.top + r.height;
}

PointT<long> Splitter::DoGetMinimumSize() const {
  PointT<long> a, b;
  if (IsLeftOrTopSubtreeVisible()) a = mLeftOrTop->GetMinimumSize();
  if (IsRightOrBottomSubtreeVisible()) b = mRightOrBottom->GetMinimumSize();
  // Vertical: widths add and heights take the larger, e.g. children 100x50 and 200x80 need 300x80.
  // Hidden children are left out.
  if (mVertical) return PointT<long>(a.x + b.x, std::max(a.y, b.y));
  return PointT<long>(std::max(a.x, b.x), a.y + b.y);
}

void Splitter::DoGetConstraintSize(PointT<long>& size) const {
  PointT<long> a, b;
  if (IsLeftOrTopSubtreeVisible()) mLeftOrTop->GetConstraintSize(a);
  if (IsRightOrBottomSubtreeVisible()) mRightOrBottom->GetConstraintSize(b);
  if (mVertical) {
    size = PointT<long>(a.x + b.x, std::max(a.y, b.y));
  } else {
    size = PointT<long>(std::max(a.x, b.x), a.y + b.y);
  }
}

void Splitter::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
  if (IsLeftOrTopSubtreeVisible()) mLeftOrTop->GetSnapSizes(sizes);
  if (IsRightOrBottomSubtreeVisible()) {
    std::vector<PointT<long>> second;
    mRightOrBottom->GetSnapSizes(second);
    if (!second.empty()) {
      bool axis = SplitAxis();
      // The second child's snap sizes are shifted along the split axis by the line's pixel
      // placement; the first child's pass through unchanged.
      long pixel = GetPixelPlacement();
      for (PointT<long> snap : second) {
        snap.Set(axis, snap.Get(axis) + pixel);
        sizes.push_back(snap);
      }
    }
  }
}

bool Splitter::DoGetIsStretchy(bool yAxis) const {
  // The splitter is stretchy if either visible child is.
  return (IsLeftOrTopSubtreeVisible() && mLeftOrTop->IsStretchy(yAxis)) ||
         (IsRightOrBottomSubtreeVisible() && mRightOrBottom->IsStretchy(yAxis));
}

bool Splitter::AllowSnapping(bool yAxis, Frame* dragged) const {
  // Snapping is allowed only if every visible child allows it; a splitter with no visible child
  // allows it.
  if (IsLeftOrTopSubtreeVisible() && !mLeftOrTop->AllowSnapping(yAxis, dragged)) return false;
  if (IsRightOrBottomSubtreeVisible() && !mRightOrBottom->AllowSnapping(yAxis, dragged)) return false;
  return true;
}

}  // namespace moxworkspace::workspace
