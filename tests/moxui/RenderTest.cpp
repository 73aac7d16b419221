#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/WindowRenderer.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;
using moxui::drawbot::Color;

namespace {
boost::intrusive_ptr<RecordingView> Filled(RectF const& r, std::uint32_t rgb) {
  boost::intrusive_ptr<RecordingView> v(new RecordingView(r));
  v->filled = true;
  v->fill = Color::FromRGB(rgb);
  return v;
}
}  // namespace

TEST(Render, ViewsAreTranslatedClippedScaledAndStacked) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(0, 0, 200, 200), u"", 0x80000000 | 0x10000000);
  auto back = Filled(RectF(10, 10, 100, 100), 0x0000FF);
  // The child's rectangle reaches beyond its parent: it is clipped to the parent.
  auto child = Filled(RectF(50, 50, 100, 100), 0x00FF00);
  back->ChildPushBack(child);
  w->ChildPushBack(back);
  boost::intrusive_ptr<OS_ScaledView> scaled(new OS_ScaledView);
  scaled->UI_SetLocalRectF(RectF(120, 120, 80, 80));
  scaled->SetScaleFactor(2.0f);
  scaled->ChildPushBack(Filled(RectF(0, 0, 10, 10), 0xFF0000));  // 20 x 20 pixels on screen
  w->ChildPushBack(scaled);
  auto hidden = Filled(RectF(0, 0, 200, 200), 0xFFFFFF);
  hidden->UI_Show(false);
  w->ChildPushBack(hidden);

  auto s = WindowRenderer::RenderToSurface(*w);
  ASSERT_EQ(s->Width(), 200);
  EXPECT_EQ(s->PixelAt(5, 5), 0u);
  EXPECT_EQ(s->PixelAt(20, 20), 0xFF0000FFu);
  EXPECT_EQ(s->PixelAt(70, 70), 0xFF00FF00u);    // the child, at (10 + 50, 10 + 50)
  EXPECT_EQ(s->PixelAt(115, 115), 0u);           // clipped at the parent's edge (110)
  EXPECT_EQ(s->PixelAt(138, 138), 0xFFFF0000u);  // scaled: 120..140
  EXPECT_EQ(s->PixelAt(142, 142), 0u);

  // Hidden windows can still be drawn on request, and written as PNG.
  w->UI_Show(false);
  std::string path = (std::filesystem::temp_directory_path() / "moxui_render_test.png").string();
  WindowRenderer::WritePNG(*w, path);
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove(path);
}
