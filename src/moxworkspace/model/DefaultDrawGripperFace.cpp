/*
 * Paints the plain gripper as one solid rectangle in the theme's gripper colour.
 */
#include "moxworkspace/model/DefaultDrawGripperFace.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxworkspace::workspace {

void DefaultDrawGripperFace::Draw(moxui::drawbot::DrawContext* drawbot,
                                  moxcore::geom::RectF const& rect) const {
  // A null context draws nothing.
  if (drawbot == nullptr) return;
  drawbot->FillRect(rect, moxui::ui::GetColor(kGripperColor));
}

}  // namespace moxworkspace::workspace
