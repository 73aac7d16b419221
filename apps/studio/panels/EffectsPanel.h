#pragma once

#include "panels/ListPanel.h"

namespace studio {

// The effects browser: video and audio effects and transitions, grouped by category.
class EffectsPanel : public ListPanel {
 public:
  static constexpr char kType[] = "studio.effects";
  EffectsPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

 protected:
  std::vector<std::u16string> Rows() const override;
  std::u16string RowDetail(long row) const override;
};

}  // namespace studio
