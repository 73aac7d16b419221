#pragma once

#include "panels/StudioPanel.h"

namespace studio {

// Facts about the arrangement as it is now: windows, panel groups, the focused panel, the pointer.
// Discarded when closed; a new one is made when it is asked for again.
class InfoPanel : public StudioPanel {
 public:
  static constexpr char kType[] = "studio.info";
  InfoPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

  void UI_DoTimerNotify(unsigned long timerID) override;
  // The active tool as the panel shows it.
  std::string Describe() const override;

 protected:
  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;

 private:
  std::vector<std::pair<std::u16string, std::u16string>> Facts() const;
  unsigned long mTimer = 0;
  std::vector<std::pair<std::u16string, std::u16string>> mShown;
};

}  // namespace studio
