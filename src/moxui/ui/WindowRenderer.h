#pragma once

#include <memory>
#include <string>

namespace moxui::drawbot {
class DrawContext;
class Surface;
}  // namespace moxui::drawbot

namespace moxui::ui {

class OS_Window;
class UI_Node;

// Draws a window's view tree: each shown view translated into its own coordinates, clipped to its
// rectangle, UI_Draw called on it, then its children above it.
class WindowRenderer {
 public:
  // Draws the window's client area into the context, whose origin is the client's top-left.
  static void Render(OS_Window& window, drawbot::DrawContext& dc);
  static void RenderNode(UI_Node& node, drawbot::DrawContext& dc);
  // A new image of the client area's size with the window drawn into it.
  static std::unique_ptr<drawbot::Surface> RenderToSurface(OS_Window& window);
  static void WritePNG(OS_Window& window, std::string const& path);
};

}  // namespace moxui::ui
