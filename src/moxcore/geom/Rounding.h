#pragma once

#include <cmath>

#include "moxcore/geom/Point.h"

namespace moxcore::geom {

// A layout fraction becomes a pixel by adding 0.5 and truncating toward zero.
inline long RoundFraction(double v) {
  return static_cast<long>(v + 0.5);
}

// Scaled sizes round to the nearest whole number, halves toward positive infinity.
inline long RoundScaled(double v) {
  return static_cast<long>(std::floor(v + 0.5));
}

// A point of view coordinates on the pixel grid: each coordinate rounded as RoundScaled rounds.
template <class T>
PointT<long> RoundScaled(PointT<T> const& p) {
  return PointT<long>(RoundScaled(static_cast<double>(p.x)), RoundScaled(static_cast<double>(p.y)));
}

}  // namespace moxcore::geom
