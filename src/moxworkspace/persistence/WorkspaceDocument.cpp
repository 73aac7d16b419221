/*
 * Saves a workspace into a property-list document and rebuilds a workspace from one. Saving writes
 * the version, an optional user name, monitor information, one numbered record per window, the
 * count, and the closed-window records as instance data. Restoring checks the version and every
 * window record before it changes anything. It then pools the existing panels, reuses existing
 * windows in order, reads each record into a window, removes leftover windows and orphans the
 * panels nobody took.
 */
#include "moxworkspace/persistence/WorkspaceDocument.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>

#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/TabPool.h"
#include "moxworkspace/persistence/WindowRecord.h"
#include "moxworkspace/persistence/WorkspaceErrors.h"

namespace moxworkspace::workspace {

namespace keys = dockeys;
using moxcore::proplist::PropList;
using WindowPtr = boost::intrusive_ptr<TopLevelWindow>;

void SaveWorkspace(Workspace const& workspace, PropList& document, std::u16string const& userName) {
  document.SetValue(keys::kVersion, keys::kVersionValue);
  if (!userName.empty()) document.SetValue(keys::kUserName, userName);
  PropList* monitors = document.NewSubList(keys::kMonitorInfo);
  if (moxui::utility::MonitorInfo const* info = workspace.MOX_GetMonitorInfo())
    info->SaveToPropList(*monitors);
  // Records are numbered from 0 with no gaps; the count is written once all of them exist.
  std::uint32_t count = 0;
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    PropList* record = document.NewSubList(keys::MakeNumberedKey(keys::kWindowPrefix, count));
    windowrecord::WriteWindowRecord(*window, *record, false);
    ++count;
  }
  document.SetValue(keys::kWindowCount, count);
  workspace.SaveWorkspaceData(*document.NewSubList(keys::kInstanceData));
}

bool RestoreWorkspace(Workspace& workspace, PropList const& document, bool restoreMainWindowBounds,
                      bool restoreMaximizedFrames, bool forceRelayout) {
  // The host hears the end of a restore however it ends, refusals and errors included.
  struct RestoreNotifications {
    // Sends the begin notice on construction and the end notice exactly once, either from End or
    // from the destructor when a raise unwinds the restore.
    Workspace& workspace;
    bool ended = false;
    explicit RestoreNotifications(Workspace& w) : workspace(w) { workspace.NotifyRestoreWorkspaceBegin(); }
    void End() {
      if (!ended) workspace.NotifyRestoreWorkspaceEnd();
      ended = true;
    }
    ~RestoreNotifications() { End(); }
  } notifications(workspace);
  moxui::ui::UI_NodeManager::GroupingFocusChanges grouping(moxui::ui::UI_NodeManager::Get(false), false);
  // Nothing is repainted while the arrangement is rebuilt; the windows are repainted whole at the end.
  moxui::ui::UI_NodeManager::HoldRepaints repaints(moxui::ui::UI_NodeManager::Get(false));

  std::string version;
  // A missing version and a different version raise different errors.
  if (!document.GetValue(keys::kVersion, version)) {
    errors::RaiseWorkspaceError(errors::kInvalidWorkspace, errors::kInvalidWorkspaceCode);
  }
  if (version != keys::kVersionValue) {
    errors::RaiseWorkspaceError(errors::kUnableToLoadWorkspace, errors::kUnableToLoadWorkspaceCode);
  }
  std::uint32_t count = 0;
  // A missing count leaves 0, so no window record is read.
  document.GetValue(keys::kWindowCount, count);
  // The indices the loop below treats as having a record.
  std::set<std::uint32_t> const present = keys::PresentNumberedRecords(document, keys::kWindowPrefix, count);
  // Every record is checked before anything changes, so a damaged document leaves the workspace as it was.
  for (std::uint32_t index : present) {
    windowrecord::CheckWindowRecord(*document.GetSubList(keys::MakeNumberedKey(keys::kWindowPrefix, index)));
  }

  TabPool pool(workspace);
  pool.Fill(true);

  std::deque<WindowPtr> queue;
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    queue.emplace_back(window);
    if (!window->IsMain()) window->UI_Show(false);
    if (LayoutManager* layout = window->GetLayoutManager();
        layout != nullptr && layout->HasMaximizedFrame()) {
      layout->SetMaximizedFrame(nullptr);
    }
  }

  std::vector<WindowPtr> untouched;
  std::size_t missingInARow = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    PropList const* record =
        present.count(i) != 0 ? document.GetSubList(keys::MakeNumberedKey(keys::kWindowPrefix, i)) : nullptr;
    if (record == nullptr) {
      // Once every queued window has been visited by missing records, further ones change nothing: skip to
      // the next record that exists instead of counting up to a damaged window count.
      if (++missingInARow > queue.size() + 2) {
        auto next = present.upper_bound(i);
        if (next == present.end()) break;
        i = *next - 1;
        continue;
      }
    } else {
      missingInARow = 0;
    }

    WindowPtr window;
    if (!queue.empty()) {
      window = queue.front();
      queue.pop_front();
    } else {
      window = workspace.AddTopLevelWindow(workspace.GetMainTopLevelWindow() == nullptr, nullptr);
    }
    // If no window could be had, the record is skipped.
    if (!window) continue;
    for (auto type : {LayoutManager::InsertionTop, LayoutManager::InsertionLeft,
                      LayoutManager::InsertionRight, LayoutManager::InsertionBottom}) {
      if (window->HasStaticElement(type)) window->RemoveStaticElement(type, false);
    }
    if (record != nullptr) {
      // The main window's bounds are restored only when asked; other windows always get theirs.
      bool const restoreBounds = window->IsMain() ? restoreMainWindowBounds : true;
      windowrecord::ReadWindowRecord(*window, *record, pool.Panels(), restoreBounds, restoreMaximizedFrames,
                                     forceRelayout);
    }
    if (record == nullptr) untouched.push_back(window);
    // A non-main window left without groups goes to the back of the queue, where a later record
    // may still take it or the final pass removes it.
    if (!window->IsMain() && window->GetFrameCount() == 0) queue.push_back(window);
  }

  // Instance data is read after the windows, from the same pool.
  if (PropList const* instanceData = document.GetSubList(keys::kInstanceData)) {
    workspace.ReadWorkspaceData(*instanceData, pool.Panels());
  }
  pool.EndDraining();
  // A window that no record was read into may have given all panels of a group to other windows or to
  // the closed-window records; such a group goes the way a group whose last panel was closed goes, and a
  // floating window left without groups goes as well.
  for (WindowPtr const& window : untouched) {
    for (WorkspaceFrame* group : window->GetFrames()) {
      if (group->GetTabCount() != 0) continue;
      window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(group),
                          group->HasRemovedTabProxy() || group->HasHiddenTabs());
    }
    if (!window->IsMain() && window->GetFrameCount() == 0 &&
        std::find(queue.begin(), queue.end(), window) == queue.end()) {
      queue.push_back(window);
    }
  }

  // Whatever is still queued is removed.
  while (!queue.empty()) {
    WindowPtr window = queue.front();
    queue.pop_front();
    workspace.RemoveWindow(window.get(), false);
  }
  pool.Orphan();
  if (TopLevelWindow* main = workspace.GetMainTopLevelWindow()) main->Activate(true);
  // Ending here lets the destructor do nothing when the restore succeeds.
  notifications.End();
  return true;
}

// Makes the same check as RestoreWorkspace but returns false instead of raising.
bool IsCompatibleVersion(PropList const& document) {
  std::string version;
  return document.GetValue(keys::kVersion, version) && version == keys::kVersionValue;
}

std::u16string GetWorkspaceUserName(PropList const& document) {
  std::u16string name;
  document.GetValue(keys::kUserName, name);
  return name;
}

void SetMainWindowGlobalRect(PropList& document, moxcore::geom::RectT<long> const& rect) {
  // Only the version key's presence is checked, not its value; record 0 is the one replaced.
  PropList* record = document.HasKey(keys::kVersion)
                         ? document.GetSubList(keys::MakeNumberedKey(keys::kWindowPrefix, 0))
                         : nullptr;
  if (record == nullptr)
    errors::RaiseWorkspaceError(errors::kInvalidWorkspace, errors::kInvalidWorkspaceCode);
  // The width and height are stored as given, unlike WriteWindowRecord, which divides them by the
  // monitor scale.
  record->SetValue(keys::kSizePos, std::vector<long>{rect.left, rect.top, rect.width, rect.height});
  record->RemoveValue(keys::kWinState);
}

}  // namespace moxworkspace::workspace
