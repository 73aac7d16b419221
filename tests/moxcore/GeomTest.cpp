/*
 * Checks the geometry helpers on small worked values: both rounding rules, rectangle edges,
 * containment, outward snapping, intersection, and matrix inversion, whose singular case raises
 * the core error.
 */
#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxcore/geom/Matrix.h"
#include "moxcore/geom/Rect.h"
#include "moxcore/geom/Rounding.h"

using namespace moxcore::geom;

TEST(Rounding, FractionAddsHalfAndTruncatesTowardZero) {
  EXPECT_EQ(RoundFraction(2.5), 3);
  EXPECT_EQ(RoundFraction(2.49), 2);
  EXPECT_EQ(RoundFraction(-0.7), 0);  // -0.2 truncates toward zero
  EXPECT_EQ(RoundFraction(-1.6), -1);
}

TEST(Rounding, ScaledRoundsHalvesUp) {
  EXPECT_EQ(RoundScaled(2.5), 3);
  // The results match adding one half and taking the floor: -2.5 becomes -2.0 and -2.6 becomes
  // -2.1, giving -2 and -3.
  EXPECT_EQ(RoundScaled(-2.5), -2);
  EXPECT_EQ(RoundScaled(-2.6), -3);
  EXPECT_EQ(RoundScaled(PointF(2.5f, -2.5f)), Point(3, -2));
  EXPECT_EQ(RoundScaled(PointF(-0.4f, 7.49f)), Point(0, 7));
}

TEST(Rect, EdgesAndSnapOutward) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.Right(), 40);
  EXPECT_EQ(r.Bottom(), 60);
  EXPECT_TRUE(r.Contains(Point(10, 20)));
  EXPECT_FALSE(r.Contains(Point(40, 20)));
  // The edges 1.5, -0.5, 3.5 and 0.5 move outward to 1, -1, 4 and 1.
  EXPECT_EQ(SnapOutward(RectF(1.5f, -0.5f, 2.0f, 1.0f)), Rect::FromEdges(1, -1, 4, 1));
  EXPECT_EQ(r.Intersection(Rect(100, 100, 5, 5)), Rect());
  // Columns 10–40 and 30–80 share 30–40, and rows 20–60 and 50–100 share 50–60.
  EXPECT_EQ(r.Intersection(Rect(30, 50, 50, 50)), Rect(30, 50, 10, 10));
}

TEST(Matrix, InverseRoundTripsAndSingularRaises) {
  Matrix m = Matrix::Scale(2, 3).Then(Matrix::Translation(5, -7));
  PointF p = m.Inverse().Apply(m.Apply(PointF(11, 13)));
  EXPECT_FLOAT_EQ(p.x, 11);
  EXPECT_FLOAT_EQ(p.y, 13);
  try {
    Matrix::Scale(0, 1).Inverse();
    FAIL() << "expected an error";
  } catch (moxcore::config::Error const& e) {
    EXPECT_EQ(e.Domain(), 101);
    EXPECT_STREQ(e.what(), "Matrix cannot be inverted.");
  }
}
