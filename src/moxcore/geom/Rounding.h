#pragma once

#include <cmath>

namespace moxcore::geom {

// A layout fraction becomes a pixel by adding 0.5 and truncating toward zero.
inline long RoundFraction(double v) {
  return static_cast<long>(v + 0.5);
}

// Scaled sizes round to the nearest whole number, halves toward positive infinity.
inline long RoundScaled(double v) {
  return static_cast<long>(std::floor(v + 0.5));
}

}  // namespace moxcore::geom
