#include "moxui/drawbot/DrawContext.h"

#include <cairo.h>

#include "moxui/drawbot/Surface.h"

namespace moxui::drawbot {

DrawContext::DrawContext(Surface& surface) : mCr(cairo_create(surface.Cairo())), mOwned(true) {}
DrawContext::DrawContext(cairo_t* cr) : mCr(cr), mOwned(false) {}
DrawContext::~DrawContext() {
  if (mOwned) cairo_destroy(mCr);
}

void DrawContext::Save() { cairo_save(mCr); }
void DrawContext::Restore() { cairo_restore(mCr); }
void DrawContext::Translate(double dx, double dy) { cairo_translate(mCr, dx, dy); }
void DrawContext::Scale(double sx, double sy) { cairo_scale(mCr, sx, sy); }

void DrawContext::ClipRect(moxcore::geom::RectF const& r) {
  cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_clip(mCr);
}

void DrawContext::FillRect(moxcore::geom::RectF const& r, Color const& c) {
  cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a);
  cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_fill(mCr);
}

void DrawContext::StrokeRect(moxcore::geom::RectF const& r, Color const& c, double width) {
  cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a);
  cairo_set_line_width(mCr, width);
  cairo_rectangle(mCr, r.left + width / 2, r.top + width / 2, r.width - width, r.height - width);
  cairo_stroke(mCr);
}

}  // namespace moxui::drawbot
