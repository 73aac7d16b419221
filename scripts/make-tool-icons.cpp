// Draws the tools palette's icons with cairo and writes them as PNG files into a folder: every tool in
// its normal (_N), rollover (_R), pressed (_P) and disabled (_X) state, at scale 1 (20 x 20) and 2
// ("@2x", 40 x 40). Built and run by make-tool-icons.sh; the files are kept in resources/.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Glyph = std::function<void(cairo_t*)>;  // draws on a 20 x 20 grid in the current colour

void Arrow(cairo_t* cr) {
  cairo_move_to(cr, 6, 3);
  cairo_line_to(cr, 6, 16);
  cairo_line_to(cr, 9, 13);
  cairo_line_to(cr, 11.5, 18);
  cairo_line_to(cr, 13.5, 17);
  cairo_line_to(cr, 11, 12);
  cairo_line_to(cr, 15, 12);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Strokes a slanted outline 1.5 units wide, then fills a small triangle at the top-right corner
// (13,3)-(17,3)-(17,7).
void Razor(cairo_t* cr) {
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 4, 16);
  cairo_line_to(cr, 15, 5);
  cairo_line_to(cr, 17, 7);
  cairo_line_to(cr, 6, 18);
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, 13, 3);
  cairo_line_to(cr, 17, 3);
  cairo_line_to(cr, 17, 7);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Fills a central bar at x 8..12 with a triangle on each side. Outward gives tip 1.5 and base 5.5,
// and the right side mirrors to tip 18.5 and base 14.5, so both point away from the bar. Inward
// gives tip 6.5 and base 2.5, mirrored to 13.5 and 17.5, so both point toward it.
void BarWithArrows(cairo_t* cr, bool outward) {
  cairo_rectangle(cr, 8, 5, 4, 10);
  cairo_fill(cr);
  double tip = outward ? 1.5 : 6.5, base = outward ? 5.5 : 2.5;
  for (int side = 0; side < 2; ++side) {
    double t = side ? 20 - tip : tip, b = side ? 20 - base : base;
    cairo_move_to(cr, t, 10);
    cairo_line_to(cr, b, 7);
    cairo_line_to(cr, b, 13);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void Pen(cairo_t* cr) {
  cairo_move_to(cr, 10, 2);
  cairo_line_to(cr, 15, 11);
  cairo_line_to(cr, 10, 18);
  cairo_line_to(cr, 5, 11);
  cairo_close_path(cr);
  cairo_fill(cr);
  // CLEAR punches a fully transparent hole of radius 1.6 through the filled shape. OVER is
  // restored afterwards so any later fill in this context paints normally.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 10, 10, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Hand(cairo_t* cr) {
  for (int f = 0; f < 4; ++f) {
    // The fingers sit 2.7 apart at x 5, 7.7, 10.4 and 13.1. The first and fourth start 2 units
    // lower at y 5, so the outer fingers come out shorter.
    cairo_rectangle(cr, 5 + f * 2.7, 3 + (f == 0 || f == 3 ? 2 : 0), 2, 9);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 5, 10, 10.5, 7);
  cairo_fill(cr);
  // The thumb path is not closed explicitly; cairo_fill closes it.
  cairo_move_to(cr, 5, 13);
  cairo_line_to(cr, 2, 9);
  cairo_line_to(cr, 3.5, 8);
  cairo_line_to(cr, 6, 11);
  cairo_fill(cr);
}

void Zoom(cairo_t* cr) {
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, 8.5, 8.5, 5, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 12.5, 12.5);
  cairo_line_to(cr, 17, 17);
  cairo_stroke(cr);
}

void Type(cairo_t* cr, bool vertical) {
  // Turning a quarter clockwise in cairo's y-down space and then shifting by 20 maps (x, y) to (20
  // − y, x). The top bar at x 4..16, y 3..6 therefore ends up at x 14..17, y 4..16, still inside
  // the grid.
  if (vertical) {
    cairo_translate(cr, 20, 0);
    cairo_rotate(cr, M_PI / 2);
  }
  cairo_rectangle(cr, 4, 3, 12, 3);
  cairo_rectangle(cr, 8.5, 3, 3, 14);
  cairo_fill(cr);
}

void Beacon(cairo_t* cr) {
  cairo_set_line_width(cr, 1.6);
  cairo_arc(cr, 10, 10, 7, 0, 2 * M_PI);
  cairo_stroke(cr);
  // The stem and the dot form one path and are filled in a single call.
  cairo_rectangle(cr, 9, 9, 2, 5);
  cairo_arc(cr, 10, 6.5, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The colour and alpha for one state; _X is the _N colour at alpha 0.35.
struct State {
  char const* suffix;
  double r, g, b, a;
};

bool Write(std::string const& dir, std::string const& name, Glyph const& glyph, State const& s, int scale) {
  int size = 20 * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgba(cr, s.r, s.g, s.b, s.a);
  glyph(cr);
  cairo_destroy(cr);
  std::string path = dir + "/" + name + s.suffix + (scale == 2 ? "@2x" : "") + ".png";
  // On failure the surface is still released, and false is returned after the path is reported.
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Anything other than exactly one folder argument prints the usage line and exits with status 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-tool-icons FOLDER\n");
    return 2;
  }
  std::vector<std::pair<std::string, Glyph>> const glyphs = {
      {"tool_selection", Arrow},
      {"tool_razor", Razor},
      {"tool_slip", [](cairo_t* cr) { BarWithArrows(cr, true); }},
      {"tool_slide", [](cairo_t* cr) { BarWithArrows(cr, false); }},
      {"tool_pen", Pen},
      {"tool_hand", Hand},
      {"tool_zoom", Zoom},
      {"tool_type", [](cairo_t* cr) { Type(cr, false); }},
      {"tool_vtype", [](cairo_t* cr) { Type(cr, true); }},
      {"tools_beacon", Beacon},
  };
  std::vector<State> const states = {
      {"_N", 0.78, 0.79, 0.81, 1.0},
      {"_R", 1.0, 1.0, 1.0, 1.0},
      {"_P", 0.31, 0.64, 1.0, 1.0},
      {"_X", 0.78, 0.79, 0.81, 0.35},
  };
  // This writes 10 glyphs × 4 states × 2 scales = 80 files. It stops at the first write that fails
  // and returns 1, leaving any files already written in place.
  for (auto const& [name, glyph] : glyphs)
    for (State const& state : states)
      for (int scale : {1, 2})
        if (!Write(argv[1], name, glyph, state, scale)) return 1;
  return 0;
}
