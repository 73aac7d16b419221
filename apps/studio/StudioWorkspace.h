#pragma once

#include <functional>
#include <string>
#include <vector>

#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/sharedui/WorkspaceCommands.h"

namespace studio {

// The studio's workspace: it keeps a history of what happened to the arrangement (shown by the
// History panel) and hands its own event function to every window it makes, so that the studio's
// keyboard shortcuts work in floating windows too.
class StudioWorkspace : public moxworkspace::sharedui::ManagedWorkspace {
 public:
  using OSEventFunc = void (*)(moxui::ui::OS_Event*);
  explicit StudioWorkspace(OSEventFunc windowEvents);

  std::vector<std::u16string> const& History() const { return mHistory; }
  // Grows whenever the history does, for views that redraw on change.
  unsigned long HistoryStamp() const { return mStamp; }
  void Record(std::u16string const& what);
  // The workspaces popup that the workspaces bar shows (the application keeps it).
  void SetWorkspacesPopup(boost::intrusive_ptr<moxui::ui::UI_Node> popup) { mWorkspacesPopup = std::move(popup); }
  boost::intrusive_ptr<moxui::ui::UI_Node> const& GetWorkspacesPopup() const { return mWorkspacesPopup; }

  boost::intrusive_ptr<moxworkspace::workspace::TopLevelWindow> CreateTopLevelWindow(
      bool interim, moxcore::geom::RectT<long> const* rect) override;

  void NotifyObliterating(moxworkspace::workspace::TabPanel* tab) override;
  void NotifyTabDragBegin(moxworkspace::workspace::TabPanel* tab) override;
  void NotifyTabDragEnd(moxworkspace::workspace::TabPanel* tab) override;
  void NotifySplitterDragBegin(moxworkspace::workspace::TopLevelWindow* window) override;
  void NotifySplitterDragEnd(moxworkspace::workspace::TopLevelWindow* window) override;
  void OnTabPanelGainedFocus(moxworkspace::workspace::TabPanel* tab) override;
  // Told true when a restore begins and false when it ends.
  void SetRestoreObserver(std::function<void(bool begin)> observer) { mRestoreObserver = std::move(observer); }
  void NotifyRestoreWorkspaceBegin() override;
  void NotifyRestoreWorkspaceEnd() override;

 private:
  OSEventFunc mWindowEvents;
  std::vector<std::u16string> mHistory;
  unsigned long mStamp = 0;
  boost::intrusive_ptr<moxui::ui::UI_Node> mWorkspacesPopup;
  std::function<void(bool)> mRestoreObserver;
};

}  // namespace studio
