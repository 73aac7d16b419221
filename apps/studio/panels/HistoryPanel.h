#pragma once

#include "panels/ListPanel.h"

namespace studio {

// The history of the session's arrangement: focus changes, drags, closed panels, menu commands.
class HistoryPanel : public ListPanel {
 public:
  static constexpr char kType[] = "studio.history";
  HistoryPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame);

  void UI_DoTimerNotify(unsigned long timerID) override;

 protected:
  std::vector<std::u16string> Rows() const override;
  std::u16string RowDetail(long row) const override;

 private:
  unsigned long mTimer = 0;
  unsigned long mSeenStamp = 0;
};

}  // namespace studio
