/*
 * Registers two debug categories whose text is built fresh each time the monitor asks, through
 * lambdas that capture this, and unregisters both on destruction. The host brackets each workspace
 * restore with NoteRestoreBegin and NoteRestoreEnd. The end call counts the restore, measures its
 * length on the steady clock, and stamps its end on the wall clock for display.
 */
#include "moxworkspace/sharedui/WorkspaceDebugCategories.h"

#include <cstdio>
#include <ctime>

#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::sharedui {

WorkspaceDebugCategories::WorkspaceDebugCategories(workspace::Workspace& ws) : mWorkspace(ws) {
  auto& db = moxcore::debug::DebugDatabase::Instance();
  db.RegisterCategory(kWorkspaceCategory, [this] { return WorkspaceInformation(); });
  db.RegisterCategory(kRestoreCategory, [this] { return RestoreInformation(); });
}

WorkspaceDebugCategories::~WorkspaceDebugCategories() {
  auto& db = moxcore::debug::DebugDatabase::Instance();
  db.UnregisterCategory(kWorkspaceCategory);
  db.UnregisterCategory(kRestoreCategory);
}

void WorkspaceDebugCategories::NoteRestoreBegin() {
  mRestoreStart = std::chrono::steady_clock::now();
}

void WorkspaceDebugCategories::NoteRestoreEnd() {
  ++mRestores;
  // The steady clock keeps a wall-clock change from distorting the length. A start 12.34 ms before
  // the end stores 12.34.
  mLastRestoreMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mRestoreStart).count();
  // The wall clock is kept separately only to show the time of day.
  mLastRestoreEnd = std::chrono::system_clock::now();
}

std::string WorkspaceDebugCategories::WorkspaceInformation() const {
  auto windows = mWorkspace.GetTopLevelWindows();
  std::size_t groups = 0, panels = 0;
  // A group is a frame of any window, and panels sum each frame's tab count.
  for (auto* window : windows)
    for (auto* frame : window->GetFrames()) {
      ++groups;
      panels += frame->GetTabCount();
    }
  workspace::TabPanel* focused = mWorkspace.GetFocusedTabPanel();
  return "windows: " + std::to_string(windows.size()) + "\ngroups: " + std::to_string(groups) +
         "\npanels: " + std::to_string(panels) +
         "\nfocused: " + (focused ? moxcore::UTF16to8(focused->GetDisplayName()) : std::string("none"));
}

std::string WorkspaceDebugCategories::RestoreInformation() const {
  // Before the first NoteRestoreEnd no end time exists, so a fixed text answers.
  if (mRestores == 0) return "restores: 0\nlast restore: never";
  std::time_t when = std::chrono::system_clock::to_time_t(mLastRestoreEnd);
  char stamp[32];
  // Local hours:minutes:seconds of the last end; its length prints with one decimal, e.g. 12.34 as
  // "12.3 ms".
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&when));
  char took[32];
  std::snprintf(took, sizeof took, "%.1f ms", mLastRestoreMillis);
  return "restores: " + std::to_string(mRestores) + "\nlast restore: " + stamp + " (took " + took + ")";
}

}  // namespace moxworkspace::sharedui
