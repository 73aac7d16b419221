#pragma once

namespace moxcore::geom {

// A point or a size: (x, y).
template <typename T>
struct PointT {
  T x{};
  T y{};

  constexpr PointT() = default;
  constexpr PointT(T inX, T inY) : x(inX), y(inY) {}

  constexpr bool operator==(PointT const&) const = default;
  constexpr PointT operator+(PointT const& o) const { return {x + o.x, y + o.y}; }
  constexpr PointT operator-(PointT const& o) const { return {x - o.x, y - o.y}; }
  constexpr PointT& operator+=(PointT const& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr PointT& operator-=(PointT const& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Component by axis: false is x, true is y (the layout code selects axes with a bool).
  constexpr T Get(bool yAxis) const { return yAxis ? y : x; }
  constexpr void Set(bool yAxis, T v) { (yAxis ? y : x) = v; }
};

using Point = PointT<long>;
using PointF = PointT<float>;

}  // namespace moxcore::geom
