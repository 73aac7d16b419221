#pragma once

#include <functional>

#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// A plain view that holds controls placed by its owner, fills itself with the panel ground and passes
// the mouse wheel to the owner (for scrolling what it holds).
class UI_ControlsContainer : public ui::UI_SubView {
 public:
  using WheelFunction = std::function<void(int delta)>;

  UI_ControlsContainer();

  void SetWheelFunction(WheelFunction f) { mWheel = std::move(f); }

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

 private:
  WheelFunction mWheel;
};

}  // namespace moxui::controls
