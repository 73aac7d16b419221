#pragma once

#include "panels/StudioPanel.h"

namespace studio {

// A video monitor: a 16:9 picture (colour bars as the test pattern) with a timecode and transport
// bar. The source monitor shows the clip being viewed, the program monitor the edit, with title-safe
// guides.
class MonitorPanel : public StudioPanel {
 public:
  static constexpr char kSourceType[] = "studio.source";
  static constexpr char kProgramType[] = "studio.program";
  // The bars, left to right, as 0xRRGGBB.
  static constexpr std::uint32_t kBars[7] = {0xBFBFBF, 0xBFBF00, 0x00BFBF, 0x00BF00, 0xBF00BF, 0xBF0000, 0x0000BF};

  MonitorPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame,
               bool program);

  // The picture's rectangle in global coordinates.
  moxcore::geom::Rect GetPictureGlobalRect() const;
  std::string Describe() const override;

 protected:
  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;
  bool OnMouse(moxui::ui::MouseEvent const& event, moxcore::geom::PointF local) override;
  std::u16string HeaderNote() const override;

 private:
  moxcore::geom::RectF PictureRect(moxcore::geom::RectF const& area) const;
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;

  bool mProgram;
  std::uint32_t mFrame = 0;  // position in frames at 25 fps
};

}  // namespace studio
