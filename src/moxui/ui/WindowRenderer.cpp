#include "moxui/ui/WindowRenderer.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/OS_Window.h"

namespace moxui::ui {

namespace {
void Draw(UI_Node& node, drawbot::DrawContext& dc, bool root) {
  if (!root && !node.UI_IsShown()) return;
  dc.Save();
  dc.ClipRect(node.UI_GetLocalRectF(false));
  node.UI_Draw(dc);
  if (UI_Container* c = node.AsContainer()) {
    auto scale = node.UI_GetScaleMatrix();
    dc.Scale(scale.a, scale.d);
    auto children = c->Children();
    // Children wholly outside what is being painted (the damaged parts of a partial repaint) are skipped.
    for (auto const& child : children) {
      if (OS_Window* w = child->AsOSWindow(); w && w->IsTopLevel()) continue;
      moxcore::geom::RectF r = child->UI_GetLocalRectF();
      if (!dc.NeedsDrawing(r)) continue;
      dc.Save();
      dc.Translate(r.left, r.top);
      Draw(*child, dc, false);
      dc.Restore();
    }
  }
  dc.Restore();
}
}  // namespace

void WindowRenderer::RenderNode(UI_Node& node, drawbot::DrawContext& dc) {
  Draw(node, dc, true);
}

void WindowRenderer::Render(OS_Window& window, drawbot::DrawContext& dc) {
  // A hidden window is still drawn when asked for explicitly (a test, a drag image).
  Draw(window, dc, true);
}

std::unique_ptr<drawbot::Surface> WindowRenderer::RenderToSurface(OS_Window& window) {
  moxcore::geom::Rect r = window.UI_GetLocalRect(false);
  auto s = std::make_unique<drawbot::Surface>(std::max(1L, r.width), std::max(1L, r.height));
  s->Clear(0);
  drawbot::DrawContext dc(*s);
  Render(window, dc);
  return s;
}

void WindowRenderer::WritePNG(OS_Window& window, std::string const& path) {
  RenderToSurface(window)->WritePNG(path);
}

}  // namespace moxui::ui
