#pragma once

#include <array>

#include "panels/StudioPanel.h"

namespace studio {

// The controls of the effects on the selected clip: named parameters with sliders that a drag
// changes. The values are the panel's saved state.
class EffectControlsPanel : public StudioPanel {
 public:
  static constexpr char kType[] = "studio.effectcontrols";
  static constexpr size_t kParameterCount = 6;

  EffectControlsPanel(moxworkspace::workspace::Workspace* workspace,
                      moxworkspace::workspace::WorkspaceFrameBase* frame);
  std::string Describe() const override;

 protected:
  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;
  bool OnMouse(moxui::ui::MouseEvent const& event, moxcore::geom::PointF local) override;
  std::u16string HeaderNote() const override { return u"Interview_A.mov"; }

 private:
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;
  moxcore::geom::RectF SliderRect(size_t index, moxcore::geom::RectF const& area) const;

  std::array<float, kParameterCount> mValues{};  // 0..1
  long mDragging = -1;
};

}  // namespace studio
