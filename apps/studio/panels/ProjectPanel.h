#pragma once

#include "panels/ListPanel.h"

namespace studio {

// The project bin: the media of the project, each with its colour label and duration.
class ProjectPanel : public ListPanel {
 public:
  static constexpr char kType[] = "studio.project";
  ProjectPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

 protected:
  std::vector<std::u16string> Rows() const override;
  moxui::drawbot::Color RowSwatch(long row) const override;
  std::u16string RowDetail(long row) const override;
};

}  // namespace studio
