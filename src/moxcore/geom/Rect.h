/*
 * Defines the rectangles that layout and drawing code share, held as origin and size with right
 * and bottom computed on demand. The axis accessors take a bool for x or y, so layout code can run
 * one routine along either direction. Intersection and union work on edges and rebuild through
 * FromEdges. SnapOutward and ToFloat move rectangles between the long and float grids, as Matrix
 * does for integer rectangles.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

#include "moxcore/geom/Point.h"

namespace moxcore::geom {

// A rectangle held as left, top, width and height; right and bottom are computed.
template <typename T>
struct RectT {
  T left{};
  T top{};
  T width{};
  T height{};

  constexpr RectT() = default;
  constexpr RectT(T l, T t, T w, T h) : left(l), top(t), width(w), height(h) {}
  // Width and height are plain differences with no clamping: FromEdges(5, 0, 3, 2) gives width -2,
  // which IsEmpty then treats as empty.
  static constexpr RectT FromEdges(T l, T t, T r, T b) { return RectT(l, t, r - l, b - t); }
  static constexpr RectT FromPointSize(PointT<T> const& p, PointT<T> const& s) {
    return RectT(p.x, p.y, s.x, s.y);
  }

  constexpr T Right() const { return left + width; }
  constexpr T Bottom() const { return top + height; }
  constexpr PointT<T> TopLeft() const { return {left, top}; }
  constexpr PointT<T> Size() const { return {width, height}; }
  // For long rectangles the halving truncates, so (0, 0, 5, 5) has its center at (2, 2).
  constexpr PointT<T> Center() const { return {left + width / 2, top + height / 2}; }

  // Start and length along an axis: false is x (left, width), true is y (top, height).
  constexpr T Start(bool yAxis) const { return yAxis ? top : left; }
  constexpr T Length(bool yAxis) const { return yAxis ? height : width; }
  constexpr T End(bool yAxis) const { return Start(yAxis) + Length(yAxis); }
  constexpr void SetStart(bool yAxis, T v) { (yAxis ? top : left) = v; }
  constexpr void SetLength(bool yAxis, T v) { (yAxis ? height : width) = v; }

  constexpr void SetRight(T r) { width = r - left; }
  constexpr void SetBottom(T b) { height = b - top; }

  // Zero and negative sizes both count as empty, and Union relies on this test.
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  // Half-open containment: the right and bottom edges are outside.
  constexpr bool Contains(PointT<T> const& p) const {
    return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom();
  }
  // Edges may coincide, so a rectangle contains itself.
  constexpr bool Contains(RectT const& r) const {
    return r.left >= left && r.top >= top && r.Right() <= Right() && r.Bottom() <= Bottom();
  }
  // The strict comparisons make rectangles that only share an edge disjoint: (0, 0, 10, 10) and
  // (10, 0, 5, 5) meet at x = 10, but max left 10 < min right 10 fails.
  constexpr bool Intersects(RectT const& r) const {
    return std::max(left, r.left) < std::min(Right(), r.Right()) &&
           std::max(top, r.top) < std::min(Bottom(), r.Bottom());
  }
  // The common part; an empty rectangle (0, 0, 0, 0) when they do not overlap.
  constexpr RectT Intersection(RectT const& r) const {
    T l = std::max(left, r.left), t = std::max(top, r.top);
    T rr = std::min(Right(), r.Right()), b = std::min(Bottom(), r.Bottom());
    if (rr <= l || b <= t) return RectT();
    return FromEdges(l, t, rr, b);
  }
  constexpr RectT Union(RectT const& r) const {
    // Empty rectangles are skipped rather than merged, so a union with (0, 0, 0, 0) is not
    // stretched out to the origin.
    if (IsEmpty()) return r;
    if (r.IsEmpty()) return *this;
    return FromEdges(std::min(left, r.left), std::min(top, r.top), std::max(Right(), r.Right()),
                     std::max(Bottom(), r.Bottom()));
  }
  constexpr RectT Offset(T dx, T dy) const { return RectT(left + dx, top + dy, width, height); }
  constexpr RectT Offset(PointT<T> const& d) const { return Offset(d.x, d.y); }
  // Each side moves in by dx or dy and no clamp follows: (0, 0, 10, 10).Inset(6, 0) has width -2.
  // Negative amounts grow the rectangle.
  constexpr RectT Inset(T dx, T dy) const {
    return RectT(left + dx, top + dy, width - 2 * dx, height - 2 * dy);
  }

  constexpr bool operator==(RectT const&) const = default;
};

using Rect = RectT<long>;
using RectF = RectT<float>;

// An integer rectangle that covers a float rectangle: floor of left and top, ceiling of right and bottom.
inline Rect SnapOutward(RectF const& r) {
  // Example: (0.5, 1.2, 2.0, 3.0) has left floor 0.5 = 0, top 1, right ceil(2.5) = 3 and bottom
  // ceil(4.2) = 5, giving (0, 1, 3, 4).
  long l = static_cast<long>(std::floor(r.left));
  long t = static_cast<long>(std::floor(r.top));
  long rr = static_cast<long>(std::ceil(r.left + r.width));
  long b = static_cast<long>(std::ceil(r.top + r.height));
  return Rect::FromEdges(l, t, rr, b);
}

// Above 2^24 a float cannot hold every integer, so large coordinates may round.
inline RectF ToFloat(Rect const& r) {
  return RectF(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width),
               static_cast<float>(r.height));
}

template <typename T>
std::ostream& operator<<(std::ostream& os, RectT<T> const& r) {
  return os << '(' << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ')';
}
template <typename T>
std::ostream& operator<<(std::ostream& os, PointT<T> const& p) {
  return os << '(' << p.x << ", " << p.y << ')';
}

}  // namespace moxcore::geom
