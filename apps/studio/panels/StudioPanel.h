#pragma once

#include <string>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/MouseEvent.h"
#include "moxworkspace/model/TabPanel.h"

namespace studio {

// The base of the studio's panels: a themed ground and a thin title strip, content drawn by each
// panel type, and mouse input in the panel's own coordinates.
class StudioPanel : public moxworkspace::workspace::TabPanel {
 public:
  StudioPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame,
              std::string const& tabType, std::u16string const& name, bool wantsFocus = true);

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  bool UI_SupportsDrawbot() const override { return true; }
  bool UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) override;

  // One line describing what the panel shows, for the layout dump.
  virtual std::string Describe() const { return {}; }

  static constexpr float kHeaderHeight = 20;

 protected:
  virtual void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) = 0;
  // Mouse input over the content area, in content coordinates; answers whether it was used.
  virtual bool OnMouse(moxui::ui::MouseEvent const& event, moxcore::geom::PointF local);
  // A short status text drawn in the title strip's right end.
  virtual std::u16string HeaderNote() const { return {}; }
  moxcore::geom::RectF ContentArea() const;

  static moxui::drawbot::Font UIFont(double size = 12, bool bold = false);
};

}  // namespace studio
