/*
 * Base class for the studio panels. UI_Draw paints the background and a title strip showing the
 * display name and HeaderNote, then calls the subclass's DrawContent clipped to ContentArea.
 * UI_DoMouseEvent converts the pointer to local coordinates, forwards it to OnMouse, and redraws
 * whenever a subclass reports that it used the event.
 */
#include "panels/StudioPanel.h"

#include "moxui/ui/Theme.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

StudioPanel::StudioPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& tabType,
                         std::u16string const& name, bool wantsFocus)
    : ws::TabPanel(workspace, frame, wantsFocus, tabType, name) {}

moxui::drawbot::Font StudioPanel::UIFont(double size, bool bold) {
  moxui::drawbot::Font f;
  f.family = moxui::ui::GetFontName();
  f.size = size;
  f.bold = bold;
  return f;
}

RectF StudioPanel::ContentArea() const {
  RectF r = GetContentRect();
  // The area is in local coordinates and starts just below the header; a panel shorter than the
  // header gets a zero-height area.
  return RectF(0, kHeaderHeight, r.width, std::max(0.0f, r.height - kHeaderHeight));
}

void StudioPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  RectF r = GetContentRect();
  RectF all(0, 0, r.width, r.height);
  dc.FillRect(all, moxui::ui::GetColor(moxui::ui::theme::kPanelBackground));
  RectF header(0, 0, r.width, kHeaderHeight);
  // The strip is tinted while the panel has focus.
  dc.FillRect(header, Color::FromRGB(IsFocused() ? 0x2F3B52 : 0x24262B));
  dc.DrawText(GetDisplayName(), RectF(8, 0, r.width * 0.6f, kHeaderHeight), UIFont(11, true),
              Color::FromRGB(0xC8CCD4));
  std::u16string note = HeaderNote();
  if (!note.empty())
    dc.DrawText(note, RectF(r.width * 0.4f, 0, r.width * 0.6f - 8, kHeaderHeight), UIFont(11), Color::FromRGB(0x8E939C),
                moxui::drawbot::TextAlign::kRight);
  RectF area = ContentArea();
  // Save, ClipRect and Restore keep subclass drawing inside the content area and off the header.
  if (area.width <= 0 || area.height <= 0) return;
  dc.Save();
  dc.ClipRect(area);
  DrawContent(dc, area);
  dc.Restore();
}

bool StudioPanel::UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) {
  bool used = ws::TabPanel::UI_DoMouseEvent(node, event);
  PointF p = UI_GlobalToLocal(PointF(static_cast<float>(event.GetGlobalPosition().x),
                                     static_cast<float>(event.GetGlobalPosition().y)));
  // Release and drag events go to OnMouse even outside the content area, so a drag that leaves it
  // still ends. TimelinePanel relies on this to clear its scrubbing flag.
  if (ContentArea().Contains(p) || event.GetAction() == moxui::ui::MouseAction::kUp ||
      event.GetAction() == moxui::ui::MouseAction::kDrag) {
    if (OnMouse(event, p)) {
      UI_Invalidate();
      return true;
    }
  }
  // When OnMouse does not use the event, the result of the TabPanel handling is returned.
  return used;
}

bool StudioPanel::OnMouse(moxui::ui::MouseEvent const&, PointF) { return false; }

}  // namespace studio
