#pragma once

#include <string>

#include "moxcore/geom/Point.h"
#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/Font.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace moxui::drawbot {

enum class TextAlign { kLeft, kCenter, kRight };
enum class Ellipsize { kNone, kStart, kMiddle, kEnd };

// One line (or paragraph) of wide text laid out with pango in a font: measured, shortened with an
// ellipsis to a width, drawn, and mapped between caret positions and x coordinates.
class TextLayout {
 public:
  using PointF = moxcore::geom::PointF;

  TextLayout(std::u16string const& text, Font const& font);
  ~TextLayout();
  TextLayout(TextLayout const&) = delete;
  TextLayout& operator=(TextLayout const&) = delete;

  // A width of 0 or less means unlimited. With a width, text wraps unless an ellipsis mode is set.
  void SetWidth(double width);
  void SetEllipsize(Ellipsize mode);
  void SetAlignment(TextAlign align);
  // Keeps the text on one line (no wrapping at the width; an ellipsis mode still shortens it).
  void SetSingleLine(bool single);

  // Logical width and height in pixels.
  PointF Size() const;
  double Baseline() const;
  bool IsEllipsized() const;
  // x of the caret before the UTF-16 unit at index (index clamped to the text).
  double XFromIndex(std::size_t index) const;
  // The caret index (UTF-16 units) nearest to x.
  std::size_t IndexFromX(double x) const;

  // Draws with the layout's top-left at origin.
  void Draw(cairo_t* cr, PointF origin, Color const& color) const;

  // The logical size of text set on one line in a font, drawn at a scale. Answers come from a cache
  // kept per font, scale and text (tab strips measure the same few labels over and over); it is
  // forgotten by ForgetMeasurements, which the theme calls when the look or the fonts change and windows
  // call when their scale changes.
  static PointF Measure(std::u16string const& text, Font const& font, double scale = 1.0);
  static void ForgetMeasurements();
  // Changes each time the measurements are forgotten: holders of lengths derived from Measure compare
  // it with the one they measured under.
  static unsigned long MeasurementGeneration();

 private:
  std::size_t ByteFromIndex(std::size_t index) const;
  std::size_t IndexFromByte(std::size_t byte) const;

  std::u16string mText;
  std::string mUtf8;
  PangoLayout* mLayout;
};

}  // namespace moxui::drawbot
