#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;
using Platform = moxtest::HeadlessDesktop::Platform;

TEST(Geometry, StructureRectIncludesTheChromeAndTheLocalRectIsTheClientArea) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(100, 50, 400, 300));
  long side = Platform::kBorder + Platform::kThickFrame;
  long top = Platform::kCaptionHeight + Platform::kThickFrame;
  EXPECT_EQ(w->UI_GetGlobalStructureRect(), Rect(100, 50, 400, 300));
  EXPECT_EQ(w->UI_GetGlobalClientRect(), Rect(100 + side, 50 + top, 400 - 2 * side, 300 - top - side));
  EXPECT_EQ(w->UI_GetLocalRect(), Rect(0, 0, 400 - 2 * side, 300 - top - side));
  EXPECT_EQ(w->UI_GetWindowChromeSize(), Point(2 * side, top + side));

  // Setting the local rectangle resizes the client area in place.
  w->UI_SetLocalRect(Rect(0, 0, 200, 100));
  EXPECT_EQ(w->UI_GetGlobalClientRect(), Rect(100 + side, 50 + top, 200, 100));
  w->UI_Move(Point(10, 20));
  EXPECT_EQ(w->UI_GetGlobalStructureRect().TopLeft(), Point(10, 20));

  // A popup has no decoration.
  auto popup = desk.MakeWindow(Rect(5, 5, 50, 40), u"", 0x80000000 | 0x10000000);
  EXPECT_EQ(popup->UI_GetGlobalClientRect(), Rect(5, 5, 50, 40));
}

TEST(Geometry, ConversionsFollowNestedAndScaledViews) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(100, 100, 600, 400), u"", 0x80000000 | 0x10000000);  // client at (100, 100)
  boost::intrusive_ptr<RecordingView> outer(new RecordingView(RectF(10, 20, 300, 200)));
  boost::intrusive_ptr<OS_ScaledView> scaled(new OS_ScaledView);
  scaled->UI_SetLocalRectF(RectF(5, 5, 200, 100));
  scaled->SetScaleFactor(2.0f);
  boost::intrusive_ptr<RecordingView> inner(new RecordingView(RectF(3, 4, 20, 10)));
  w->ChildPushBack(outer);
  outer->ChildPushBack(scaled);
  scaled->ChildPushBack(inner);

  // inner (0,0) -> scaled (6, 8) -> outer (11, 13) -> window (21, 33) -> global (121, 133)
  EXPECT_EQ(inner->UI_LocalToGlobal(PointF(0, 0)), PointF(121, 133));
  EXPECT_EQ(inner->UI_LocalToGlobal(PointF(1, 1)), PointF(123, 135));
  EXPECT_EQ(inner->UI_GlobalToLocal(PointF(123, 135)), PointF(1, 1));
  EXPECT_EQ(inner->UI_LocalToGlobal(Rect(0, 0, 20, 10)), Rect(121, 133, 40, 20));
  EXPECT_FLOAT_EQ(inner->GetViewScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(outer->GetViewScaleFactor(), 1.0f);
  // Between siblings' coordinate systems.
  EXPECT_EQ(inner->UI_GetMatrixToNode(outer.get()).Apply(PointF(0, 0)), PointF(11, 13));
  EXPECT_EQ(scaled->GetInverseScaledRect(RectF(0, 0, 200, 100)), RectF(0, 0, 100, 50));

  // A factor of zero would make the view's matrix singular: it is refused.
  scaled->SetScaleFactor(0.0f);
  EXPECT_FLOAT_EQ(scaled->GetScaleFactor(), 2.0f);
  scaled->SetIgnoreScale(true);
  EXPECT_EQ(inner->UI_LocalToGlobal(PointF(0, 0)), PointF(118, 129));
}

TEST(Geometry, SingularMatricesRaiseTheMatrixError) {
  try {
    moxcore::geom::Matrix::Scale(0, 1).Inverse();
    FAIL();
  } catch (moxcore::config::Error const& e) {
    EXPECT_EQ(e.Key(), "$$$/moxcore/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.");
  }
}

TEST(Geometry, ScaleFollowsTheMonitorTheWindowIsOn) {
  HeadlessDesktop desk(HeadlessDesktop::TwoMonitors());
  auto w = desk.MakeWindow(Rect(100, 100, 400, 300));
  boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(0, 0, 10, 10)));
  w->ChildPushBack(v);
  w->UI_UpdateScaleFactor();
  EXPECT_FLOAT_EQ(w->GetRecommendedScaleFactor(), 1.0f);
  EXPECT_TRUE(v->scales.empty());

  // Moving the window mostly onto the second monitor changes its scale and tells the views.
  w->UI_Move(Point(2000, 100));
  EXPECT_FLOAT_EQ(v->GetRecommendedScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(w->UI_GetWindowScaleFactor(), 2.0f);
  ASSERT_EQ(v->scales.size(), 1u);
  EXPECT_EQ(v->scales[0], std::make_pair(1.0f, 2.0f));
  w->UI_Move(Point(100, 100));
  EXPECT_EQ(v->scales.back(), std::make_pair(2.0f, 1.0f));
}

TEST(Geometry, ViewsOfANativeChildWindowConvertThroughTheTopLevelWindow) {
  HeadlessDesktop desk;
  auto top = desk.MakeWindow(Rect(0, 0, 500, 400), u"", 0x80000000 | 0x10000000);
  OS_WindowPtr group(new OS_Window);
  group->UI_CreateWindow(u"Frame", top->GetPlatformWindow(), Rect(40, 30, 200, 100), 0x50000000, 0);
  top->ChildPushBack(group);
  EXPECT_FALSE(group->IsTopLevel());
  EXPECT_EQ(group->UI_GetTopLevelWindow(), top.get());
  EXPECT_EQ(group->UI_GetGlobalStructureRect(), Rect(40, 30, 200, 100));
  group->UI_SetGlobalStructureRect(Rect(50, 60, 100, 100));
  EXPECT_EQ(group->UI_GetLocalRect(), Rect(50, 60, 100, 100));
  EXPECT_EQ(desk->GetWindowRect(group->GetPlatformWindow()), Rect(50, 60, 100, 100));
}
