/*
 * Draws the panel background and forwards wheel events to the owner's function.
 */
#include "moxui/controls/UI_ControlsContainer.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

UI_ControlsContainer::UI_ControlsContainer() {
  UI_SetNodeID("UI_ControlsContainer");
}

void UI_ControlsContainer::UI_Draw(drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), ui::GetColor(ui::theme::kPanelBackground));
}

bool UI_ControlsContainer::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
  // Other mouse events, and the wheel when no function is set, are left unhandled.
  if (event.GetAction() != ui::MouseAction::kWheel || !mWheel) return false;
  mWheel(event.GetWheelDelta());
  return true;
}

}  // namespace moxui::controls
