/*
 * Shows a live table of workspace facts: how many windows, panel groups and panels there are, the
 * focused and last-used panel names, the active tool and the global pointer position. Facts builds
 * these label/value pairs from the workspace on each call. A repeating 0.2 s timer rebuilds them
 * while the panel is visible and invalidates only when they differ from mShown. DrawContent
 * rebuilds them again, stores them in mShown and paints each pair on its own row.
 */
#include "panels/InfoPanel.h"

#include <algorithm>

#include "moxcore/utility/TextConversion.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

InfoPanel::InfoPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : StudioPanel(workspace, frame, kType, u"Info", false) {
  auto* nm = moxui::ui::UI_NodeManager::Get();
  mTimer = nm->GetUniqueTimerID();
  nm->InstallTimer(this, mTimer, 0.2, true);
}

std::vector<std::pair<std::u16string, std::u16string>> InfoPanel::Facts() const {
  std::vector<std::pair<std::u16string, std::u16string>> facts;
  ws::Workspace* w = GetWorkspace();
  // Without a workspace the list is empty and DrawContent paints nothing.
  if (!w) return facts;
  auto windows = w->GetTopLevelWindows();
  size_t groups = 0, panels = 0;
  // Each frame of each window counts as one panel group, and its tabs add to the panel count: two
  // windows whose frames hold 3 and 2 tabs and 1 tab give 2 windows, 3 groups and 6 panels.
  for (auto* window : windows)
    for (auto* frame : window->GetFrames()) {
      ++groups;
      panels += frame->GetTabCount();
    }
  auto num = [](size_t n) { return moxcore::UTF8to16(std::to_string(n)); };
  facts.emplace_back(u"Windows", num(windows.size()));
  facts.emplace_back(u"Panel groups", num(groups));
  facts.emplace_back(u"Panels", num(panels));
  ws::TabPanel* focused = w->GetFocusedTabPanel();
  facts.emplace_back(u"Focused", focused ? focused->GetDisplayName() : u"\u2014");
  ws::TabPanel* touched = w->GetLastTouchedTabPanel();
  facts.emplace_back(u"Last used", touched ? touched->GetDisplayName() : u"\u2014");
  std::u16string tool = ToolsPanel::ActiveToolName(*w);
  facts.emplace_back(u"Tool", tool.empty() ? u"\u2014" : tool);
  auto p = moxui::ui::GetGlobalMousePosition();
  facts.emplace_back(u"Pointer", moxcore::UTF8to16(std::to_string(p.x) + ", " + std::to_string(p.y)));
  return facts;
}

std::string InfoPanel::Describe() const {
  std::u16string tool = GetWorkspace() ? ToolsPanel::ActiveToolName(*GetWorkspace()) : std::u16string();
  std::string name = tool.empty() ? "none" : moxcore::UTF16to8(tool);
  // Spaces become underscores so the tool name stays one space-separated word, e.g. "tool
  // Razor_Tool"; with no workspace or no tool the line is "tool none".
  std::replace(name.begin(), name.end(), ' ', '_');
  return "tool " + name;
}

void InfoPanel::UI_DoTimerNotify(unsigned long timerID) {
  // Other timers go to the base class.
  if (timerID != mTimer) return StudioPanel::UI_DoTimerNotify(timerID);
  if (!UI_IsVisible()) return;
  auto facts = Facts();
  // An unchanged table causes no redraw; the pointer position is one of the facts, so moving the
  // mouse alone is enough to trigger one.
  if (facts == mShown) return;
  mShown = facts;
  UI_Invalidate();
}

void InfoPanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  mShown = Facts();
  auto font = UIFont(12);
  float y = area.top + 6;
  // Labels fill a 100 px column starting 10 px in, values start 112 px in, and rows are 22 px
  // apart.
  for (auto const& [name, value] : mShown) {
    dc.DrawText(name, RectF(area.left + 10, y, 100, 20), font, Color::FromRGB(0x8E939C));
    dc.DrawText(value, RectF(area.left + 112, y, area.width - 120, 20), font,
                moxui::ui::GetColor(moxui::ui::theme::kText));
    y += 22;
  }
}

}  // namespace studio
