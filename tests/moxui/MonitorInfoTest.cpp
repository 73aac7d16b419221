#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxui/utility/OS_MonitorInfo.h"
#include "support/ui/HeadlessDesktop.h"

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxtest::HeadlessDesktop;
using moxui::utility::MonitorInfo;
using moxui::utility::OS_MonitorInfo;

TEST(MonitorInfo, FindsMonitorsByPointAndRectangle) {
  HeadlessDesktop desk(HeadlessDesktop::TwoMonitors());
  OS_MonitorInfo info;
  ASSERT_EQ(info.GetMonitorCount(), 2);
  Rect r;
  ASSERT_TRUE(info.GetMonitorRect(0, r, true));
  EXPECT_EQ(r, Rect(0, 0, 1920, 1040));
  EXPECT_FALSE(info.GetMonitorRect(2, r));
  EXPECT_TRUE(OS_MonitorInfo::GetMonitorRect(1, &r));
  EXPECT_EQ(r, Rect(1920, 0, 1280, 1024));
  EXPECT_TRUE(info.GetMonitorRectFromPoint(Point(2000, 10), r));
  EXPECT_EQ(r.left, 1920);
  EXPECT_TRUE(info.GetMonitorRectFromPoint(Point(5000, 10), r));  // off every monitor: the nearest
  EXPECT_EQ(r.left, 1920);
  EXPECT_TRUE(info.GetMonitorRectFromRect(Rect(1800, 0, 300, 100), r));  // mostly on the second
  EXPECT_EQ(r.left, 1920);
  EXPECT_TRUE(info.IsRectVisible(Rect(-50, -50, 60, 60)));
  EXPECT_FALSE(info.IsRectVisible(Rect(0, 1050, 100, 20)));  // only on the task bar

  desk->SetMonitors(HeadlessDesktop::OneMonitor());
  info.Refresh();
  EXPECT_EQ(info.GetMonitorCount(), 1);
}

TEST(MonitorInfo, EnsureRectIsVisibleMovesAndShrinksOntoTheNearestMonitor) {
  MonitorInfo info({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), 1.0f},
                    {Rect(1920, 0, 1280, 1024), Rect(1920, 0, 1280, 1024), 2.0f}});
  struct Case {
    Rect in;
    bool span;
    Rect out;
    bool changed;
  };
  Case const cases[] = {
      {Rect(100, 100, 400, 300), false, Rect(100, 100, 400, 300), false},    // inside: untouched
      {Rect(-100, -20, 400, 300), false, Rect(0, 0, 400, 300), true},        // hanging off the top-left
      {Rect(1800, 900, 400, 300), false, Rect(1920, 724, 400, 300), true},   // mostly on the second
      {Rect(5000, 5000, 400, 300), false, Rect(2800, 724, 400, 300), true},  // far away: the nearest
      {Rect(0, 0, 4000, 3000), false, Rect(0, 0, 1920, 1040), true},         // too large: shrunk
      {Rect(1800, 100, 400, 300), true, Rect(1800, 100, 400, 300), false},   // spanning allowed
      {Rect(1800, 100, 400, 300), false, Rect(1920, 100, 400, 300), true},
  };
  for (Case const& c : cases) {
    Rect r = c.in;
    EXPECT_EQ(info.EnsureRectIsVisible(&r, c.span), c.changed) << c.in;
    EXPECT_EQ(r, c.out) << c.in;
  }
  EXPECT_FALSE(info.EnsureRectIsVisible(nullptr));
  Rect r(10, 10, 10, 10);
  EXPECT_FALSE(MonitorInfo().EnsureRectIsVisible(&r));
}

TEST(MonitorInfo, SavesItsMonitorsToAPropertyList) {
  MonitorInfo info({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), 1.5f}});
  moxcore::proplist::PropList list;
  info.SaveToPropList(list);
  std::uint32_t count = 0;
  ASSERT_TRUE(list.GetValue("MonitorCount", count));
  EXPECT_EQ(count, 1u);
  moxcore::proplist::PropList const* m = list.GetSubList("Monitor0");
  ASSERT_NE(m, nullptr);
  std::vector<long> work;
  ASSERT_TRUE(m->GetValue("WorkArea", work));
  EXPECT_EQ(work, (std::vector<long>{0, 0, 1920, 1040}));
  float scale = 0;
  ASSERT_TRUE(m->GetValue("Scale", scale));
  EXPECT_FLOAT_EQ(scale, 1.5f);
}
