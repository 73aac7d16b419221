/*
 * CheckWorkspaceSoundness walks every top-level window and returns one line per fault it finds, or
 * an empty string when it finds none. For each window it checks the layout tree's own structure,
 * the interim flag, and whether a floating window lacks groups. It also matches the window's
 * groups against the frames of its tree and checks each panel's link back to its group. Along the
 * way it records every place a panel object appears: open, hidden, on a static bar, or in a
 * closed-window record. Any panel met more than once is reported. DumpWorkspace writes each
 * window's tree in Graphviz form under its name.
 */
#include "support/model/WorkspaceChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::test {

namespace ws = moxworkspace::workspace;

namespace {

// The index counts every window, the main one included. So after a main window at index 0, the
// first floating window is "floating window #1".
std::string WindowName(ws::TopLevelWindow const* window, std::size_t index) {
  return (window->IsMain() ? "main window" : "floating window #") +
         (window->IsMain() ? std::string() : std::to_string(index));
}

}  // namespace

std::string CheckWorkspaceSoundness(ws::Workspace const& workspace) {
  std::ostringstream out;
  // Where each panel object was met, to find one that is in two places.
  std::map<ws::TabPanel const*, std::vector<std::string>> places;
  std::size_t index = 0;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    std::string const name = WindowName(window, index++);
    ws::LayoutManager* layout = window->GetLayoutManager();
    if (layout == nullptr) {
      out << name << " has no layout manager\n";
      // A window without a layout manager gets no further checks.
      continue;
    }
    std::string const faults = layout->CheckStructure();
    if (!faults.empty()) out << name << ":\n" << faults;
    if (window->IsInterim()) out << name << " is still interim\n";
    std::vector<ws::WorkspaceFrame*> const groups = window->GetFrames();
    // The main window may be empty, but a floating window may not.
    if (!window->IsMain() && groups.empty()) out << name << " has no group\n";

    std::set<ws::Frame const*> treeFrames;
    for (ws::Frame* frame : layout->GetFrames()) treeFrames.insert(frame);
    for (ws::WorkspaceFrame* group : groups) {
      // Each group removes its own frame from the set. A result of 0 means the frame was not in
      // the tree, or another group had already removed it.
      if (treeFrames.erase(group->GetLMFrame()) == 0) out << name << " has a group outside its tree\n";
      if (group->GetTopLevelWindow() != window) out << name << " has a group that names another window\n";
      if (group->GetTabCount() == 0) out << name << " has a group without panels\n";
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
        ws::TabPanel* tab = group->GetTabPanel(i);
        if (tab == nullptr) {
          out << name << " has a group with a null panel\n";
          continue;
        }
        if (tab->GetFrame() != group)
          out << name << ": panel " << tab->GetTabType() << " names another group\n";
        places[tab].push_back(name + " open");
      }
    }
    for (ws::Frame const* stray : treeFrames) {
      // A leftover frame is reported only when its host is a group. Frames with other hosts are
      // allowed.
      if (dynamic_cast<ws::WorkspaceFrame const*>(stray->GetHostInterface()) != nullptr)
        out << name << " has a frame in its tree whose group is not among its groups\n";
    }
    std::vector<ws::WorkspaceFrame const*> allGroups(groups.begin(), groups.end());
    // Hidden tabs are gathered from the visible groups and from the hidden ones alike.
    for (auto const& hidden : window->GetHiddenFrames()) allGroups.push_back(hidden.get());
    for (ws::WorkspaceFrame const* group : allGroups) {
      for (auto const& tab : group->GetHiddenTabs()) places[tab.get()].push_back(name + " hidden");
    }
    for (auto type : {ws::LayoutManager::InsertionTop, ws::LayoutManager::InsertionLeft,
                      ws::LayoutManager::InsertionRight, ws::LayoutManager::InsertionBottom}) {
      if (window->HasStaticElement(type)) {
        if (ws::TabPanel* bar = window->GetStaticElement(type)) places[bar].push_back(name + " bar");
      }
    }
  }
  std::size_t record = 0;
  // The record number advances for every record, even one that keeps no panels.
  for (auto const& data : workspace.GetRemovedWindowData()) {
    for (auto const& tab : data->GetKeptPanels())
      places[tab.get()].push_back("closed-window record #" + std::to_string(record));
    ++record;
  }
  // Places are keyed by panel pointer, so the order of the report follows the pointers. For
  // example: "panel effects is in 2 places: [main window open] [closed-window record #0]".
  for (auto const& [tab, where] : places) {
    if (where.size() < 2) continue;
    out << "panel " << tab->GetTabType() << " is in " << where.size() << " places:";
    for (auto const& w : where) out << " [" << w << "]";
    out << "\n";
  }
  return out.str();
}

std::string DumpWorkspace(ws::Workspace const& workspace) {
  std::ostringstream out;
  std::size_t index = 0;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    out << WindowName(window, index++) << "\n";
    // A window without a layout manager gets only its name line.
    if (ws::LayoutManager* layout = window->GetLayoutManager()) layout->DumpToGraphvis(out);
  }
  return out.str();
}

}  // namespace moxworkspace::test
