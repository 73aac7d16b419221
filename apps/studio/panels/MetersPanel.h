#pragma once

#include <array>

#include "panels/StudioPanel.h"

namespace studio {

// Audio meters for the two channels of the program, with peak holds, animated by a timer while the
// panel is visible.
class MetersPanel : public StudioPanel {
 public:
  static constexpr char kType[] = "studio.meters";
  static constexpr double kInterval = 1.0 / 20;

  MetersPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

  void UI_DoTimerNotify(unsigned long timerID) override;
  std::string Describe() const override;

 protected:
  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;

 private:
  unsigned long mTimer = 0;
  unsigned long mTicks = 0;
  std::array<float, 2> mLevel{};  // 0..1
  std::array<float, 2> mPeak{};
};

}  // namespace studio
