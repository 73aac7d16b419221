/*
 * Tests the process-wide Theme: its default dark palette, the fallback for keys it does not hold,
 * change notifications, brightness and the reset done by Terminate. Colours are read through the
 * free GetColor, GetIconType and GetFont* helpers, while changes go through Theme::Get(). Each
 * installed change function stays registered only while a copy of its handle lives. Because the
 * theme outlives a single test, the fixture tears it down after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "moxui/ui/Theme.h"

using moxui::drawbot::Color;
using namespace moxui::ui;

namespace {

// The weights sum to 1, so a grey whose three channels all equal v has luma v, and the thresholds
// below read as fractions of full brightness.
double Luma(Color const& c) {
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

class ThemeTest : public ::testing::Test {
 protected:
  // Theme state is global, so without this the colours, brightness and change functions set by one
  // test would carry into the next.
  void TearDown() override { Theme::Terminate(); }
};

}  // namespace

TEST_F(ThemeTest, DefaultIsADarkThemeWhoseRolesContrast) {
  // Every key listed must be present and fully opaque.
  for (int key : {177, 277, 284, 290, 293, 295, 296}) {
    EXPECT_TRUE(Theme::Get().HasColor(key)) << key;
    EXPECT_EQ(GetColor(key).a, 1.0) << key;
  }
  EXPECT_LT(Luma(GetColor(theme::kPanelBackground)), 0.35);
  EXPECT_GT(Luma(GetColor(theme::kText)), Luma(GetColor(theme::kPanelBackground)) + 0.4);
  // The gaps between groups are darker than the panels; a focused group's edge stands out.
  EXPECT_LT(Luma(GetColor(293)), Luma(GetColor(277)));
  EXPECT_NE(GetColor(290), GetColor(284));
  EXPECT_GT(GetColor(290).b, GetColor(290).r);
  // The bar gradient runs from lighter at the top to darker at the bottom.
  EXPECT_GT(Luma(GetColor(295)), Luma(GetColor(296)));
  // The default brightness lies below the midpoint, and the icon type that goes with it is 2.
  EXPECT_LT(Theme::GetBrightness(), 0.5);
  EXPECT_EQ(GetIconType(), 2);
  EXPECT_FALSE(GetFontName().empty());
  EXPECT_GT(GetFontSize(), 6);
}

TEST_F(ThemeTest, UnknownNumbersGetTheGroundColour) {
  EXPECT_FALSE(Theme::Get().HasColor(123456));
  // The fallback covers any key not held, negative ones included.
  EXPECT_EQ(GetColor(123456), GetColor(theme::kPanelBackground));
  EXPECT_EQ(GetColor(-5), GetColor(theme::kPanelBackground));
}

TEST_F(ThemeTest, ChangesNotifyInstalledFunctionsWhileTheirHandleLives) {
  int calls = 0;
  // Each SetColor, SetFont or SetIconType below fires the function at most once, so the count
  // tracks how many changes were seen while it was installed.
  auto handle = InstallThemeChangedFunction([&] { ++calls; });
  Theme::Get().SetColor(293, Color::FromRGB(0x102030));
  EXPECT_EQ(GetColor(293), Color::FromRGB(0x102030));
  EXPECT_EQ(calls, 1);
  auto copy = handle;
  handle.reset();
  Theme::Get().SetFont("DejaVu Sans Mono", 13);
  EXPECT_EQ(calls, 2);  // the copy keeps it installed
  EXPECT_EQ(GetFontName(), "DejaVu Sans Mono");
  EXPECT_EQ(GetFontSize(), 13);
  // Once the last copy is released the function is gone, so the icon change leaves the count at 2.
  copy.reset();
  Theme::Get().SetIconType(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(ThemeTest, BrightnessRederivesNeutralsButKeepsHostColours) {
  Color panelDark = GetColor(277);
  Theme::Get().SetColor(290, Color::FromRGB(0xFF8800));
  // Raising brightness lightens the neutral colours and darkens the text, and the icon type
  // follows it to 1, but colour 290, set explicitly just before, is left alone.
  Theme::Get().SetBrightness(0.9);
  EXPECT_DOUBLE_EQ(Theme::GetBrightness(), 0.9);
  EXPECT_GT(Luma(GetColor(277)), Luma(panelDark) + 0.3);
  EXPECT_LT(Luma(GetColor(theme::kText)), 0.3);  // text turns dark on a light ground
  EXPECT_EQ(GetIconType(), 1);
  EXPECT_EQ(GetColor(290), Color::FromRGB(0xFF8800));
  // Out-of-range brightness is clamped, so 7 reads back as 1.0.
  Theme::Get().SetBrightness(7);
  EXPECT_DOUBLE_EQ(Theme::GetBrightness(), 1.0);
}

TEST_F(ThemeTest, TerminateRestoresDefaultsAndDropsFunctions) {
  Color original = GetColor(293);
  int calls = 0;
  auto handle = InstallThemeChangedFunction([&] { ++calls; });
  Theme::Get().SetColor(293, Color::FromRGB(0xFFFFFF));
  // After Terminate the second SetColor must not reach the dropped function, which is why the
  // count stays at 1.
  Theme::Terminate();
  EXPECT_EQ(GetColor(293), original);
  Theme::Get().SetColor(293, Color::FromRGB(0xFFFFFF));
  EXPECT_EQ(calls, 1);
  handle.reset();  // releasing a handle after Terminate is harmless
}
