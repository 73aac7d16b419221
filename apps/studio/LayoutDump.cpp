/*
 * Writes the workspace as plain text, one record per line, each starting with a word that names
 * its kind: features, focus, window, frame, tab, panel, overlay or docking. Text walks the
 * top-level windows in the workspace's order, then each window's frames and their tabs. One frame
 * counter runs across all windows, so tab lines name their frame by that global number. After the
 * window tree come the drop-zone overlays and, when the workspace's tracker is a KeyboardDocker,
 * the place it currently points at.
 */
#include "LayoutDump.h"

#include <algorithm>
#include <sstream>

#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/KeyboardDocker.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "StudioSharedPanels.h"
#include "panels/StudioPanel.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::Rect;

namespace {
// Four space-separated integers, left top width height; for example, a rectangle at 10,20 sized
// 300 by 200 gives "10 20 300 200".
std::string R(Rect const& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

// Converts to UTF-8 and changes each double quote inside to a single quote, so the quoted value
// stays one token; say "x" comes out as "say 'x'".
std::string Quoted(std::u16string const& s) {
  std::string out = "\"";
  for (char c : moxcore::UTF16to8(s)) out += c == '"' ? '\'' : c;
  return out + "\"";
}
}  // namespace

// Settled at compile time: each word reports whether the library's header for that drag
// interaction can be included, so the same source answers differently against different library
// builds.
std::string LayoutDump::Features() {
  std::string out;
#if __has_include("moxworkspace/dragdrop/TabDragger.h")
  out += "tabdrag=1";
#else
  out += "tabdrag=0";
#endif
#if __has_include("moxworkspace/dragdrop/SplitterDragger.h")
  out += " splitterdrag=1";
#else
  out += " splitterdrag=0";
#endif
  return out;
}

std::string LayoutDump::Text(ws::Workspace const& workspace) {
  std::ostringstream out;
  out << "features " << Features() << "\n";
  ws::TabPanel* focused = workspace.GetFocusedTabPanel();
  out << "focus " << (focused ? focused->GetTabType() : std::string("none")) << "\n";
  auto windows = workspace.GetTopLevelWindows();
  size_t frameNo = 0;
  for (size_t wi = 0; wi < windows.size(); ++wi) {
    ws::TopLevelWindow* window = windows[wi];
    // Maximized is tested before minimized, so a window that reports both reads "maximized".
    std::string state = window->UI_IsMaximized() ? "maximized" : window->UI_IsMinimized() ? "minimized" : "normal";
    std::string structure = "none";
    ws::LayoutManager* lm = window->GetLayoutManager();
    if (lm) {
      // The structure word is "none" without a layout manager, "ok" when CheckStructure returns an
      // empty string and "faulty" otherwise; the fault text itself is not printed.
      std::string faults = lm->CheckStructure();
      structure = faults.empty() ? "ok" : "faulty";
    }
    // Main is tested before interim, and any other window is "floating".
    out << "window " << wi << " " << (window->IsMain() ? "main" : window->IsInterim() ? "interim" : "floating")
        << " visible " << (window->UI_IsShown() ? 1 : 0) << " state " << state << " rect "
        << R(window->UI_GetGlobalStructureRect()) << " client " << R(window->UI_GetGlobalClientRect()) << " frames "
        << window->GetFrameCount() << " maxframe " << (lm && lm->HasMaximizedFrame() ? 1 : 0) << " structure "
        << structure << "\n";
    for (ws::WorkspaceFrame* frame : window->GetFrames()) {
      // The frame's local rectangle is converted to global coordinates so that it compares
      // directly with the window rectangles above.
      Rect fr = frame->UI_LocalToGlobal(frame->UI_GetLocalRect(false));
      out << "frame " << frameNo << " window " << wi << " shown " << (frame->UI_IsVisible() ? 1 : 0) << " rect "
          << R(fr) << " front " << frame->GetFrontTabIndex() << " tabs " << frame->GetTabCount() << " hidden "
          << frame->GetHiddenTabs().size() << " removed " << frame->GetRemovedTabs().size() << "\n";
      auto rects = frame->GetTabRects();
      for (unsigned long ti = 0; ti < frame->GetTabCount(); ++ti) {
        ws::TabPanel* tab = frame->GetTabPanel(ti);
        // A null tab is skipped, but its index is still used up, so tab numbers match positions in
        // the frame and may have gaps.
        if (!tab) continue;
        // When GetTabRects has fewer entries than tabs, the tab prints a default Rect instead of
        // reading past the end.
        Rect tr = ti < rects.size() ? frame->UI_LocalToGlobal(rects[ti]) : Rect();
        out << "tab " << frameNo << " " << ti << " type " << tab->GetTabType() << " name "
            << Quoted(tab->GetDisplayName()) << " front " << (ti == frame->GetFrontTabIndex() ? 1 : 0) << " rect "
            << R(tr) << "\n";
        // A StudioPanel gives at most one line, printed only when not empty; any other panel goes
        // through StudioSharedPanels, which may give any number of lines.
        if (auto const* sp = dynamic_cast<StudioPanel const*>(tab)) {
          std::string d = sp->Describe();
          if (!d.empty()) out << "panel " << tab->GetTabType() << " " << d << "\n";
        } else {
          for (auto const& d : StudioSharedPanels::Describe(*tab)) out << "panel " << tab->GetTabType() << " " << d << "\n";
        }
        // The tools palette's text is written as it comes, with no "panel" prefix or newline
        // added, after the panel lines above.
        if (auto const* tools = dynamic_cast<ToolsPanel const*>(tab)) out << tools->Describe();
      }
      // Counted outside the window loop, so frame numbers continue from one window to the next.
      ++frameNo;
    }
  }
  // What a drag or the keyboard's docking mode shows: the drop-zone overlay and its active zone.
  for (size_t wi = 0; wi < windows.size(); ++wi) {
    if (ws::DropZoneOverlayWindow* overlay = windows[wi]->GetDropZoneOverlay())
      out << "overlay window " << wi << " zone " << overlay->GetActiveDropZone() << " rect "
          << R(overlay->GetGlobalRect()) << "\n";
  }
  // The docking record appears only while the workspace's tracker is a KeyboardDocker, for example
  // during Move Panel.
  if (auto const* docker = dynamic_cast<ws::KeyboardDocker const*>(workspace.GetTracker())) {
    ws::KeyboardDocker::Place const* place = docker->GetPlace();
    // No place gives "none", then float, then "group" when the place has a group; any other place
    // docks at a window's edges.
    char const* kind = place == nullptr ? "none" : place->IsFloat() ? "float" : place->group ? "group" : "edges";
    out << "docking panel " << docker->GetPanel()->GetTabType() << " places " << docker->GetPlaces().size()
        << " kind " << kind << " zone " << docker->GetZone();
    if (place != nullptr && place->group)
      out << " rect " << R(place->group->UI_LocalToGlobal(place->group->UI_GetLocalRect(false)));
    // The window index comes from searching the window list; a window not in the list prints the
    // list's size.
    if (place != nullptr && !place->IsFloat() && !place->group)
      out << " window " << (std::find(windows.begin(), windows.end(), place->window.get()) - windows.begin());
    out << "\n";
  }
  return out.str();
}

}  // namespace studio
