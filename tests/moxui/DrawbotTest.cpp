/*
 * Checks the drawing layer against pixels read back from cairo-backed surfaces. Each test clears a
 * small surface, draws through a DrawContext and compares single pixels, ink counts over regions
 * or measured text metrics. Helpers split ARGB pixels into channels, count pixels that differ from
 * a background, and encode a surface to PNG bytes in memory; the image tests decode those bytes
 * again through the default supplier. Several tests also check that cairo stays in a success state
 * after input it would reject.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "moxcore/config/Error.h"
#include "moxui/drawbot/CairoSupplier.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/drawbot/Surface.h"

using namespace moxui::drawbot;
using moxcore::geom::PointF;
using moxcore::geom::RectF;

namespace {

// Pixels are packed with alpha, red, green and blue from the high byte down, so a channel is the
// byte at the given shift.
int Channel(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}
int Red(std::uint32_t p) {
  return Channel(p, 16);
}
int Green(std::uint32_t p) {
  return Channel(p, 8);
}
int Blue(std::uint32_t p) {
  return Channel(p, 0);
}
int Alpha(std::uint32_t p) {
  return Channel(p, 24);
}

// Counts pixels of a region that differ from the background colour.
int CountInked(Surface const& s, RectF const& r, std::uint32_t background) {
  // Region bounds are truncated to ints, and the bottom and right edges are exclusive.
  int n = 0;
  for (int y = static_cast<int>(r.top); y < static_cast<int>(r.Bottom()); ++y)
    for (int x = static_cast<int>(r.left); x < static_cast<int>(r.Right()); ++x)
      if (s.PixelAt(x, y) != background) ++n;
  return n;
}

// Opaque black and white in the surface's ARGB form.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

std::vector<unsigned char> PngBytesOf(Surface& s) {
  std::vector<unsigned char> bytes;
  // Flushes pending drawing to the surface before cairo reads its pixels.
  cairo_surface_flush(s.Cairo());
  // The captureless lambda converts to cairo's write-function pointer. The vector arrives through
  // the closure pointer, and each chunk is appended to it.
  cairo_surface_write_to_png_stream(
      s.Cairo(),
      [](void* closure, unsigned char const* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

}  // namespace

TEST(DrawbotShapes, FillAndStrokeTouchOnlyTheirPixels) {
  Surface s(40, 40);
  s.Clear(kBlack);
  DrawContext dc(s);
  // The fill covers 5..14 on both axes, so (15, 15) stays black.
  dc.FillRect(RectF(5, 5, 10, 10), Color::FromRGB(0xFF0000));
  dc.StrokeRect(RectF(20, 20, 10, 10), Pen(Color::FromRGB(0x00FF00), 2.0));
  EXPECT_EQ(s.PixelAt(5, 5), 0xFFFF0000u);
  EXPECT_EQ(s.PixelAt(14, 14), 0xFFFF0000u);
  EXPECT_EQ(s.PixelAt(15, 15), kBlack);
  // The stroke lies inside the rectangle: its outer two pixels are green, the inside untouched.
  EXPECT_EQ(s.PixelAt(20, 25), 0xFF00FF00u);
  EXPECT_EQ(s.PixelAt(21, 25), 0xFF00FF00u);
  EXPECT_EQ(s.PixelAt(29, 25), 0xFF00FF00u);
  EXPECT_EQ(s.PixelAt(19, 25), kBlack);
  EXPECT_EQ(s.PixelAt(30, 25), kBlack);
  EXPECT_EQ(s.PixelAt(25, 25), kBlack);
}

TEST(DrawbotShapes, PolygonFillsInsideOnlyAndIgnoresDuplicatesAndDegenerates) {
  Surface s(40, 40);
  s.Clear(kBlack);
  DrawContext dc(s);
  // A right triangle with a repeated corner, which must not change the shape.
  dc.FillPolygon({{0, 0}, {0, 0}, {30, 0}, {0, 30}, {0, 30}}, Color::FromRGB(0xFFFFFF));
  EXPECT_EQ(s.PixelAt(3, 3), kWhite);
  EXPECT_EQ(s.PixelAt(25, 2), kWhite);
  // (25, 25) lies past the hypotenuse x + y = 30.
  EXPECT_EQ(s.PixelAt(25, 25), kBlack);
  // A polygon of one distinct point draws nothing and leaves the context usable.
  dc.FillPolygon({{35, 35}, {35, 35}}, Color::FromRGB(0xFF0000));
  // Drawing right afterwards shows the context still works.
  dc.FillRect(RectF(36, 36, 2, 2), Color::FromRGB(0x0000FF));
  EXPECT_EQ(s.PixelAt(35, 35), kBlack);
  EXPECT_EQ(s.PixelAt(36, 36), 0xFF0000FFu);
  EXPECT_EQ(cairo_status(dc.Cairo()), CAIRO_STATUS_SUCCESS);
}

TEST(DrawbotShapes, DashedPenLeavesGapsAndBadDashesDrawSolid) {
  Surface s(40, 10);
  s.Clear(kBlack);
  DrawContext dc(s);
  // On 4, off 4 along x gives 0..3 white, 4..7 black and 8..11 white. A y of 2.5 centres the
  // one-pixel line on row 2.
  dc.DrawLine({0, 2.5f}, {40, 2.5f}, Pen(Color::FromRGB(0xFFFFFF), 1.0, {4, 4}));
  EXPECT_EQ(s.PixelAt(1, 2), kWhite);
  EXPECT_EQ(s.PixelAt(5, 2), kBlack);
  EXPECT_EQ(s.PixelAt(9, 2), kWhite);
  // Negative or all-zero dash lengths would put cairo in an error state: they draw a solid line.
  dc.DrawLine({0, 6.5f}, {40, 6.5f}, Pen(Color::FromRGB(0xFFFFFF), 1.0, {-1, 2}));
  dc.DrawLine({0, 8.5f}, {40, 8.5f}, Pen(Color::FromRGB(0xFFFFFF), 1.0, {0, 0}));
  for (int x : {1, 5, 9, 30}) {
    EXPECT_EQ(s.PixelAt(x, 6), kWhite) << x;
    EXPECT_EQ(s.PixelAt(x, 8), kWhite) << x;
  }
  EXPECT_EQ(cairo_status(dc.Cairo()), CAIRO_STATUS_SUCCESS);
}

TEST(DrawbotShapes, RoundedRectAndEllipseStayInTheirBounds) {
  Surface s(40, 40);
  s.Clear(kBlack);
  DrawContext dc(s);
  Path p;
  // A radius of 8 rounds the corners enough that (0, 0) falls outside.
  p.AddRoundedRect(RectF(0, 0, 20, 20), 8);
  dc.FillPath(p, Color::FromRGB(0xFFFFFF));
  EXPECT_EQ(s.PixelAt(0, 0), kBlack);  // the corner is cut off
  EXPECT_EQ(s.PixelAt(10, 10), kWhite);
  // Bounds are the rectangle passed in, not the curve.
  EXPECT_EQ(p.Bounds(), RectF(0, 0, 20, 20));
  Path e;
  e.AddEllipse(RectF(20, 20, 20, 20));
  dc.FillPath(e, Color::FromRGB(0xFFFFFF));
  // (21, 21) is inside the ellipse's bounding square but outside its curve.
  EXPECT_EQ(s.PixelAt(21, 21), kBlack);
  EXPECT_EQ(s.PixelAt(30, 30), kWhite);
}

TEST(DrawbotGradient, VerticalGradientRunsFromTopToBottomColour) {
  // With 101 rows, row 50 is halfway down, where both channels should be near half.
  Surface s(10, 101);
  DrawContext dc(s);
  Color top = Color::FromRGB(0xFF0000), bottom = Color::FromRGB(0x0000FF);
  dc.FillRect(RectF(0, 0, 10, 101), Shader::LinearGradient({0, 0}, {0, 101}, top, bottom));
  std::uint32_t first = s.PixelAt(5, 0), mid = s.PixelAt(5, 50), last = s.PixelAt(5, 100);
  EXPECT_GT(Red(first), 245);
  EXPECT_LT(Blue(first), 10);
  EXPECT_GT(Blue(last), 245);
  EXPECT_LT(Red(last), 10);
  EXPECT_NEAR(Red(mid), 128, 6);
  EXPECT_NEAR(Blue(mid), 128, 6);
  // Monotonic from top to bottom.
  for (int y = 1; y < 101; ++y) EXPECT_LE(Red(s.PixelAt(5, y)), Red(s.PixelAt(5, y - 1)));
}

TEST(DrawbotGradient, ContextWithoutShadersFillsFlatAndSuppliersSayWhich) {
  // Constructed with false, the supplier makes contexts without shader support.
  CairoSupplier flat(false);
  Surface s(10, 100);
  auto dc = flat.CreateDrawContext(s);
  EXPECT_FALSE(dc->SupportsShaders());
  Shader g = Shader::LinearGradient({0, 0}, {0, 100}, Color::FromRGB(0xFFFFFF), Color::FromRGB(0x000000));
  // The test expects one flat colour, near the middle of white and black, instead of the gradient.
  dc->FillRect(RectF(0, 0, 10, 100), g);
  EXPECT_EQ(s.PixelAt(5, 0), s.PixelAt(5, 99));
  EXPECT_NEAR(Red(s.PixelAt(5, 0)), 128, 2);
  // Both the default supplier and the OS one report shader support.
  EXPECT_TRUE(GetDefaultDrawSupplier()->SupportsShaders());
  EXPECT_TRUE(GetOSDrawSupplier()->CreateDrawContext(s)->SupportsShaders());
}

TEST(DrawbotGradient, StopsAreKeptInOrder) {
  Shader g = Shader::LinearGradient({0, 0}, {0, 1}, Color::FromRGB(0x000000), Color::FromRGB(0x000000));
  // AddStop returns the shader for chaining, and the offset 7.0 is clamped to 1.0.
  g.AddStop(0.5, Color::FromRGB(0xFFFFFF)).AddStop(7.0, Color::FromRGB(0xFF0000));
  EXPECT_EQ(g.ColorAt(0.5), Color::FromRGB(0xFFFFFF));
  // Halfway between black at 0 and white at 0.5.
  EXPECT_NEAR(g.ColorAt(0.25).r, 0.5, 1e-9);
  EXPECT_EQ(g.ColorAt(1.0), Color::FromRGB(0xFF0000));  // the clamped stop comes last
  Shader solid = Shader::Solid(Color::FromRGB(0x123456));
  // A solid shader ignores added stops and stays one colour.
  solid.AddStop(0.5, Color::FromRGB(0xFFFFFF));
  EXPECT_FALSE(solid.IsGradient());
  EXPECT_EQ(solid.ColorAt(0.5), Color::FromRGB(0x123456));
}

TEST(DrawbotClip, ClipRectClipOutAndRestore) {
  Surface s(30, 30);
  s.Clear(kBlack);
  DrawContext dc(s);
  dc.Save();
  dc.ClipRect(RectF(0, 0, 20, 20));
  // ClipOutRect punches a hole but leaves ClipBounds at the clip rectangle.
  dc.ClipOutRect(RectF(5, 5, 5, 5));
  EXPECT_EQ(dc.ClipBounds(), RectF(0, 0, 20, 20));
  dc.FillRect(RectF(0, 0, 30, 30), Color::FromRGB(0xFFFFFF));
  // Restore drops both clips set after Save.
  dc.Restore();
  EXPECT_EQ(s.PixelAt(0, 0), kWhite);
  EXPECT_EQ(s.PixelAt(19, 19), kWhite);
  EXPECT_EQ(s.PixelAt(20, 20), kBlack);  // outside the clip
  EXPECT_EQ(s.PixelAt(7, 7), kBlack);    // clipped out
  // After Restore the whole surface is drawable again.
  dc.FillRect(RectF(25, 25, 5, 5), Color::FromRGB(0xFF0000));
  EXPECT_EQ(s.PixelAt(27, 27), 0xFFFF0000u);
}

TEST(DrawbotClip, ClipPathAndTranslatedCoordinates) {
  Surface s(30, 30);
  s.Clear(kBlack);
  DrawContext dc(s);
  dc.Translate(10, 10);
  // Translate shifts user space by 10 each way, and the two mappings invert each other.
  EXPECT_EQ(dc.UserToDevice({1, 2}), PointF(11, 12));
  EXPECT_EQ(dc.DeviceToUser({11, 12}), PointF(1, 2));
  Path tri;
  tri.AddPolygon({{0, 0}, {10, 0}, {0, 10}});
  dc.ClipPath(tri);
  dc.FillRect(RectF(0, 0, 10, 10), Color::FromRGB(0xFFFFFF));
  // Device (11, 11) is user (1, 1), inside the triangle; device (19, 19) is user (9, 9), past the
  // edge x + y = 10.
  EXPECT_EQ(s.PixelAt(11, 11), kWhite);
  EXPECT_EQ(s.PixelAt(19, 19), kBlack);
  dc.Scale(0, 2);  // ignored: a degenerate scale would break the context
  EXPECT_EQ(cairo_status(dc.Cairo()), CAIRO_STATUS_SUCCESS);
}

TEST(DrawbotText, MeasurementGrowsWithTextAndFontSize) {
  Font f;
  // Empty text measures zero wide. Height depends on the font, not the text, as a.y == b.y shows.
  PointF empty = TextLayout::Measure(u"", f);
  PointF a = TextLayout::Measure(u"Layers", f);
  PointF b = TextLayout::Measure(u"Layers and Effects", f);
  EXPECT_EQ(empty.x, 0);
  EXPECT_GT(a.x, 10);
  EXPECT_GT(b.x, a.x + 30);
  EXPECT_GT(a.y, 8);
  EXPECT_EQ(a.y, b.y);
  Font big = f;
  big.size = 24;
  // At size 24, both width and height grow by more than half.
  EXPECT_GT(TextLayout::Measure(u"Layers", big).x, a.x * 1.5);
  EXPECT_GT(TextLayout::Measure(u"Layers", big).y, a.y * 1.5);
}

TEST(DrawbotText, DrawTextInksInsideItsRectAndEllipsizesWhenNarrow) {
  Surface s(200, 40);
  s.Clear(kBlack);
  DrawContext dc(s);
  Font f;
  RectF box(10, 5, 180, 20);
  // False because the text fits, so no ellipsis is needed.
  EXPECT_FALSE(dc.DrawText(u"Timeline", box, f, Color::FromRGB(0xFFFFFF)));
  EXPECT_GT(CountInked(s, box, kBlack), 20);
  // The box spans 10..190 x 5..25; no pixel may be inked above, below or to its left.
  EXPECT_EQ(CountInked(s, RectF(0, 0, 200, 5), kBlack), 0);
  EXPECT_EQ(CountInked(s, RectF(0, 25, 200, 15), kBlack), 0);
  EXPECT_EQ(CountInked(s, RectF(0, 0, 10, 40), kBlack), 0);

  Surface n(200, 40);
  n.Clear(kBlack);
  DrawContext dn(n);
  RectF narrow(0, 0, 60, 40);
  // True reports that the text was shortened, and its ink stays within the rectangle's 60 pixels.
  EXPECT_TRUE(dn.DrawText(u"A very long panel name that cannot fit", narrow, f, Color::FromRGB(0xFFFFFF)));
  EXPECT_GT(CountInked(n, narrow, kBlack), 20);
  EXPECT_EQ(CountInked(n, RectF(60, 0, 140, 40), kBlack), 0);
}

TEST(DrawbotText, CaretPositionsFollowTheText) {
  // UTF-16 indices: "abc" at 0..2, the emoji's surrogate pair at 3 and 4, 'd' at 5, and the end at
  // 6.
  TextLayout t(u"abc\U0001F600d", Font{});
  EXPECT_EQ(t.XFromIndex(0), 0);
  double prev = 0;
  for (std::size_t i = 1; i <= 6; ++i) {
    if (i == 4) continue;  // inside the surrogate pair
    double x = t.XFromIndex(i);
    EXPECT_GT(x, prev) << i;
    prev = x;
    // A point just right of a caret position maps back to that index.
    EXPECT_EQ(t.IndexFromX(x + 0.2), i) << i;
  }
  // Points outside the text clamp to the first and last index, and an index past the end gives the
  // end's x.
  EXPECT_EQ(t.IndexFromX(-50), 0u);
  EXPECT_EQ(t.IndexFromX(5000), 6u);
  EXPECT_EQ(t.XFromIndex(99), t.XFromIndex(6));
}

TEST(DrawbotImage, DecodesPngBytesAndDrawsScaled) {
  Surface src(4, 2);
  // The left two columns become red and the right two stay green.
  src.Clear(0xFF00FF00);
  DrawContext dsrc(src);
  dsrc.FillRect(RectF(0, 0, 2, 2), Color::FromRGB(0xFF0000));
  std::vector<unsigned char> bytes = PngBytesOf(src);
  // Round-trips the surface through PNG encoding and decoding.
  FileImageP img = GetDefaultDrawSupplier()->CreateImageFromPNG(bytes.data(), bytes.size());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Width(), 4);
  EXPECT_EQ(img->Height(), 2);
  EXPECT_EQ(img->PixelAt(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img->PixelAt(3, 1), 0xFF00FF00u);

  Surface dst(20, 20);
  dst.Clear(kBlack);
  DrawContext dc(dst);
  // At a scale of 4, (4, 5) maps to source column 0.5, which is red, and (15, 5) to 3.25, which is
  // green. (18, 5) and (10, 10) fall past the right and bottom edges at 18 and 10.
  dc.DrawImage(*img, RectF(2, 2, 16, 8));  // four times as large
  EXPECT_EQ(Red(dst.PixelAt(4, 5)), 255);
  EXPECT_EQ(Green(dst.PixelAt(15, 5)), 255);
  EXPECT_EQ(dst.PixelAt(1, 1), kBlack);
  EXPECT_EQ(dst.PixelAt(18, 5), kBlack);
  EXPECT_EQ(dst.PixelAt(10, 10), kBlack);
  // The test expects half-intensity red with full alpha over black, so 0.5 acts as an opacity
  // here.
  dc.DrawImage(*img, PointF(0, 15), 0.5);
  EXPECT_NEAR(Red(dst.PixelAt(0, 15)), 128, 2);
  EXPECT_EQ(Alpha(dst.PixelAt(0, 15)), 255);
}

TEST(DrawbotImage, BadBytesRaiseTheDecodingError) {
  // Empty input, bytes without a PNG signature, and a signature followed by a cut-off header
  // chunk.
  std::vector<std::vector<unsigned char>> cases = {
      {},
      {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', 0, 0},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'},  // truncated header
  };
  for (auto const& bytes : cases) {
    try {
      FileImage::FromPNG(bytes.data(), bytes.size());
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (moxcore::config::Error const& e) {
      // All three fail with the same error domain and code.
      EXPECT_EQ(e.Domain(), 110);
      EXPECT_EQ(e.Code(), 21);
    }
  }
  // A path that cannot be read throws the same error type.
  EXPECT_THROW(FileImage::FromPNGFile("/nonexistent/image.png"), moxcore::config::Error);
}

TEST(DrawbotText, AlignmentAndUnshortenedTextStayOnOneLine) {
  Font f;
  // inkLeft and inkRight say whether ink is expected in the leftmost and rightmost 60 pixels of a
  // 300-wide box; centred text reaches neither.
  struct Case {
    TextAlign align;
    Ellipsize mode;
    bool inkLeft, inkRight;
  } cases[] = {
      {TextAlign::kLeft, Ellipsize::kEnd, true, false},
      {TextAlign::kRight, Ellipsize::kEnd, false, true},
      {TextAlign::kRight, Ellipsize::kNone, false, true},
      {TextAlign::kCenter, Ellipsize::kNone, false, false},
  };
  for (Case const& c : cases) {
    Surface s(300, 60);
    s.Clear(kBlack);
    DrawContext dc(s);
    // The short text fits in every mode, so no ellipsis is reported.
    EXPECT_FALSE(dc.DrawText(u"Panel", RectF(0, 0, 300, 60), f, Color::FromRGB(0xFFFFFF), c.align, c.mode));
    EXPECT_EQ(CountInked(s, RectF(0, 0, 60, 60), kBlack) > 0, c.inkLeft);
    EXPECT_EQ(CountInked(s, RectF(240, 0, 60, 60), kBlack) > 0, c.inkRight);
  }
  // Too long without an ellipsis: clipped, never wrapped onto a second line.
  Surface s(60, 60);
  s.Clear(kBlack);
  DrawContext dc(s);
  EXPECT_FALSE(dc.DrawText(u"A long panel name in a narrow place", RectF(0, 0, 60, 60), f,
                           Color::FromRGB(0xFFFFFF), TextAlign::kLeft, Ellipsize::kNone));
  float line = TextLayout::Measure(u"A", f).y;
  // The text is centred vertically, so its ink belongs in the band one line high starting at top.
  float top = (60 - line) / 2;
  EXPECT_GT(CountInked(s, RectF(0, top, 60, line), kBlack), 20);
  // Nothing is inked below that band, so the overflow did not wrap onto a second line.
  EXPECT_EQ(CountInked(s, RectF(0, top + line + 1, 60, 60 - top - line - 1), kBlack), 0);
}
