/*
 * Lists the studio workspace's history entries and keeps the list current by polling. A repeating
 * timer compares the workspace's history stamp with the last one seen. Only on a change does it
 * scroll to the newest entries and redraw. Rows and the timer both return early or empty when the
 * workspace is not a StudioWorkspace.
 */
#include "panels/HistoryPanel.h"

#include "StudioWorkspace.h"
#include "moxui/ui/UI_NodeManager.h"

namespace studio {

HistoryPanel::HistoryPanel(moxworkspace::workspace::Workspace* workspace,
                           moxworkspace::workspace::WorkspaceFrameBase* frame)
    : ListPanel(workspace, frame, kType, u"History") {
  auto* nm = moxui::ui::UI_NodeManager::Get();
  mTimer = nm->GetUniqueTimerID();
  // New entries are noticed a few times a second; drawing happens only when there are some.
  nm->InstallTimer(this, mTimer, 0.25, true);
}

void HistoryPanel::UI_DoTimerNotify(unsigned long timerID) {
  // Other timers are passed on to the list panel.
  if (timerID != mTimer) return ListPanel::UI_DoTimerNotify(timerID);
  auto const* studioWs = dynamic_cast<StudioWorkspace const*>(GetWorkspace());
  if (!studioWs || studioWs->HistoryStamp() == mSeenStamp) return;
  mSeenStamp = studioWs->HistoryStamp();
  // Scrolls so the last eight entries are in view: with 20 entries the list starts at row 12.
  ScrollTo(static_cast<long>(studioWs->History().size()) - 8);
  UI_Invalidate();
}

std::vector<std::u16string> HistoryPanel::Rows() const {
  auto const* studioWs = dynamic_cast<StudioWorkspace const*>(GetWorkspace());
  // A copy of the workspace's history, in its own order.
  return studioWs ? studioWs->History() : std::vector<std::u16string>{};
}

std::u16string HistoryPanel::RowDetail(long row) const {
  // Numbers are one-based: row 0 shows "#1". The characters are widened one by one, which holds
  // because they are all ASCII.
  std::string n = "#" + std::to_string(row + 1);
  return std::u16string(n.begin(), n.end());
}

}  // namespace studio
