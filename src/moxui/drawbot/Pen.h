#pragma once

#include <vector>

#include "moxui/drawbot/Color.h"

namespace moxui::drawbot {

// How a line is stroked: its colour, width and an optional dash pattern (lengths of alternating
// dashes and gaps, in user units).
struct Pen {
  enum class Cap { kButt, kRound, kSquare };
  enum class Join { kMiter, kRound, kBevel };

  Color color;
  double width = 1.0;
  std::vector<double> dashes;
  double dashOffset = 0.0;
  Cap cap = Cap::kButt;
  Join join = Join::kMiter;

  Pen() = default;
  Pen(Color c, double w) : color(c), width(w) {}
  Pen(Color c, double w, std::vector<double> d) : color(c), width(w), dashes(std::move(d)) {}
};

}  // namespace moxui::drawbot
