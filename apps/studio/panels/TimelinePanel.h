#pragma once

#include "panels/StudioPanel.h"

namespace studio {

// The sequence timeline: a time ruler, video and audio tracks with clips, and a playhead that a
// click or a drag on the ruler moves. The playhead and the zoom are kept in the panel state. Over the
// tracks the pointer carries the active tool's icon.
class TimelinePanel : public StudioPanel {
 public:
  static constexpr char kType[] = "studio.timeline";
  TimelinePanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

  std::string Describe() const override;
  bool UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) override;

 protected:
  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;
  bool OnMouse(moxui::ui::MouseEvent const& event, moxcore::geom::PointF local) override;

 private:
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;
  float SecondsToX(float seconds, moxcore::geom::RectF const& area) const;
  // The active tool, as the pointer over the tracks shows it ("none" without one).
  std::string CursorToolName() const;
  void DrawToolCursor(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area);

  float mPlayhead = 12.0f;        // seconds
  float mPixelsPerSecond = 9.0f;  // zoom
  bool mScrubbing = false;
};

}  // namespace studio
