/*
 * Turns a live workspace into text for test assertions and failure messages: a one-line outline
 * per window, an indented dump with rectangles, structure reports with Graphviz dumps, and lookups
 * of a panel or its group by name. Each entry point walks the workspace's top-level windows in
 * order and takes each window's layout manager, skipping windows that have none. From there the
 * helpers recurse through the tree, telling splitters, placeholders (frame data proxies) and
 * frames apart by trying the As casts in that order. A frame is described through the workspace
 * group that hosts it.
 */
#include "moxworkspace/testing/LayoutDump.h"

#include <sstream>

#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::testkit {

namespace ws = moxworkspace::workspace;
using moxcore::geom::Rect;

namespace {

// Joins the first member of each pair with commas, e.g. ("project", …), ("effects", …) gives
// "project,effects"; an empty list gives "".
std::string Types(ws::TabDataList const& pairs) {
  std::string out;
  for (auto const& pair : pairs) out += (out.empty() ? "" : ",") + pair.first;
  return out;
}

// The group is the frame's host interface, cast dynamically; null when the host is not a
// WorkspaceFrame, which leaves "G[]" in the outline and a bare "frame" line in the dump.
ws::WorkspaceFrame const* GroupOf(ws::Frame const* frame) {
  return dynamic_cast<ws::WorkspaceFrame const*>(frame->GetHostInterface());
}

// A null side prints "-", and a "~" goes before each child whose side is not marked visible. For
// example, a vertical splitter with a lone group on the left and an invisible empty right side
// prints "V(G[project*] ~-)".
void OutlineNode(ws::LayoutManagerElement const* node, std::ostream& out) {
  if (node == nullptr) {
    out << "-";
  } else if (auto const* splitter = node->AsSplitter()) {
    out << (splitter->IsVertical() ? "V(" : "H(");
    if (!splitter->IsLeftOrTopMarkedVisible()) out << "~";
    OutlineNode(splitter->GetLeftOrTop(), out);
    out << " ";
    if (!splitter->IsRightOrBottomMarkedVisible()) out << "~";
    OutlineNode(splitter->GetRightOrBottom(), out);
    out << ")";
  } else if (auto const* proxy = node->AsFrameDataProxy()) {
    out << "P[" << Types(proxy->GetTabData()) << (proxy->IsBound() ? "|bound" : "") << "]";
  } else if (auto const* frame = node->AsFrame()) {
    ws::WorkspaceFrame const* group = GroupOf(frame);
    out << "G[";
    if (group != nullptr) {
      // The front tab gets a '*', so tabs a and b with front index 1 print "a,b*".
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
        out << (i ? "," : "") << group->GetTabPanel(i)->GetTabType()
            << (i == group->GetFrontTabIndex() ? "*" : "");
      }
      if (group->HasHiddenTabs()) out << "|hidden:" << group->GetHiddenTabs().size();
      if (group->HasRemovedTabProxy()) out << "|removed:" << group->GetRemovedTabs().size();
    }
    out << "]";
  }
}

// Prints "left,top widthxheight", e.g. "10,20 300x200".
std::string R(Rect const& r) {
  std::ostringstream out;
  out << r.left << "," << r.top << " " << r.width << "x" << r.height;
  return out.str();
}

// Indents two spaces per level, and each splitter passes depth + 1 to both of its children.
void DumpNode(ws::LayoutManagerElement const* node, int depth, std::ostream& out) {
  std::string const indent(static_cast<size_t>(depth) * 2, ' ');
  if (node == nullptr) {
    out << indent << "(empty)\n";
  } else if (auto const* splitter = node->AsSplitter()) {
    out << indent << (splitter->IsVertical() ? "splitter, side by side" : "splitter, one above the other")
        << " at " << splitter->GetPlacement() << "\n";
    DumpNode(splitter->GetLeftOrTop(), depth + 1, out);
    DumpNode(splitter->GetRightOrBottom(), depth + 1, out);
  } else if (auto const* proxy = node->AsFrameDataProxy()) {
    out << indent << "placeholder [" << Types(proxy->GetTabData()) << "]\n";
  } else if (auto const* frame = node->AsFrame()) {
    ws::WorkspaceFrame const* group = GroupOf(frame);
    if (group == nullptr) {
      out << indent << "frame\n";
      return;
    }
    // The group's local rectangle is converted to global coordinates, so rectangles of groups in
    // different windows can be compared directly.
    out << indent << "group " << R(group->UI_LocalToGlobal(group->UI_GetLocalRect(false)))
        << (group->UI_IsVisible() ? "" : " (hidden)") << "\n";
    for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
      ws::TabPanel const* tab = group->GetTabPanel(i);
      // A "* " marks the front tab and "- " the others; the display name is converted from UTF-16
      // to UTF-8 and quoted.
      out << indent << "  " << (i == group->GetFrontTabIndex() ? "* " : "- ") << tab->GetTabType() << " \""
          << moxcore::UTF16to8(tab->GetDisplayName()) << "\"\n";
    }
  }
}

}  // namespace

// Unlike DumpLayout, this starts at the root splitter itself, so each line shows the root's outer
// H or V with its second side (often "~-"). Hidden groups are counted after the tree.
std::string Outline(ws::Workspace const& workspace) {
  std::ostringstream out;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    out << (window->IsMain() ? "main " : "floating ");
    if (ws::LayoutManager* layout = window->GetLayoutManager()) OutlineNode(layout->GetRootSplitter(), out);
    for (auto const& hidden : window->GetHiddenFrames())
      out << " hidden[" << hidden->GetHiddenTabs().size() << "]";
    out << "\n";
  }
  return out.str();
}

std::string DumpLayout(ws::Workspace const& workspace) {
  std::ostringstream out;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    // Main is tested before interim, so a window is labelled a drag window only when it is not the
    // main window.
    out << (window->IsMain()      ? "main window "
            : window->IsInterim() ? "drag window "
                                  : "floating window ")
        << R(window->UI_GetGlobalStructureRect()) << (window->UI_IsShown() ? "" : " (not shown)") << "\n";
    ws::LayoutManager* layout = window->GetLayoutManager();
    // A window without a layout manager keeps its header line, but the continue also skips its
    // hidden groups.
    if (layout == nullptr) continue;
    ws::Splitter const* root = layout->GetRootSplitter();
    // The root splitter holds the whole tree as its first child.
    DumpNode(root != nullptr ? root->GetLeftOrTop() : nullptr, 1, out);
    for (auto const& hidden : window->GetHiddenFrames())
      out << "  hidden group with " << hidden->GetHiddenTabs().size() << " hidden panels\n";
  }
  return out.str();
}

// Empty when the window has no layout manager.
std::string Graphviz(ws::TopLevelWindow const& window) {
  std::ostringstream out;
  if (ws::LayoutManager* layout = window.GetLayoutManager()) layout->DumpToGraphvis(out);
  return out.str();
}

// Windows without a layout manager, or with a clean tree, add nothing, so an empty result means
// every tree passed. Any window that is not main, interim ones included, is labelled "floating".
std::string CheckLayouts(ws::Workspace const& workspace) {
  std::ostringstream out;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    ws::LayoutManager* layout = window->GetLayoutManager();
    if (layout == nullptr) continue;
    std::string faults = layout->CheckStructure();
    if (faults.empty()) continue;
    out << (window->IsMain() ? "main" : "floating") << " window:\n" << faults << "\n";
    layout->DumpToGraphvis(out);
  }
  return out.str();
}

// When the model reports faults, every window's tree is dumped after them, not only the trees at
// fault.
std::string CheckWorkspace(ws::Workspace const& workspace) {
  std::string faults = workspace.CheckStructure();
  if (faults.empty()) return faults;
  // The trees go with the faults, so that a failure shows what was on screen.
  std::ostringstream out;
  out << faults;
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (ws::LayoutManager* layout = window->GetLayoutManager()) {
      out << (window->IsMain() ? "main" : "floating") << " window:\n";
      layout->DumpToGraphvis(out);
    }
  }
  return out.str();
}

// The first match wins, in window, group and tab order, so with duplicate names the earliest panel
// is returned. Null tab slots are skipped.
ws::TabPanel* FindPanel(ws::Workspace const& workspace, std::string const& name) {
  for (ws::TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    for (ws::WorkspaceFrame* group : window->GetFrames()) {
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
        ws::TabPanel* tab = group->GetTabPanel(i);
        if (tab != nullptr && (tab->GetTabType() == name || moxcore::UTF16to8(tab->GetDisplayName()) == name))
          return tab;
      }
    }
  }
  return nullptr;
}

// Null both when no panel matches and when the panel's frame is not a WorkspaceFrame.
ws::WorkspaceFrame* FindGroup(ws::Workspace const& workspace, std::string const& panelName) {
  ws::TabPanel* tab = FindPanel(workspace, panelName);
  return tab != nullptr ? dynamic_cast<ws::WorkspaceFrame*>(tab->GetFrame()) : nullptr;
}

}  // namespace moxworkspace::testkit
