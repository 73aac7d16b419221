/*
 * Holds the studio's fixed table of panel types and serves it to the rest of the program. All
 * builds the table once, on its first call. Find looks an entry up by tab type, and RegisterAll
 * gives the workspace one StudioTabCreator per entry. The table's order is the Window menu's
 * order, and StudioApp maps menu commands and Ctrl+digit keys to entries by index, so reordering
 * entries also moves their shortcuts.
 */
#include "PanelCatalog.h"

#include "StudioTabCreator.h"
#include "moxworkspace/sharedui/ConsolePanel.h"
#include "moxworkspace/sharedui/DebugMonitorPanel.h"
#include "moxworkspace/sharedui/ProgressPanel.h"
#include "moxworkspace/model/Workspace.h"
#include "panels/EffectControlsPanel.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/MetersPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;

namespace {
// Builds a factory that creates P with new from the workspace and frame alone; types whose
// constructors need more arguments, such as the two monitors with false or true, use their own
// lambdas.
template <typename P>
std::function<ws::TabPanel*(ws::Workspace*, ws::WorkspaceFrameBase*)> Maker() {
  return [](ws::Workspace* w, ws::WorkspaceFrameBase* f) -> ws::TabPanel* { return new P(w, f); };
}
}  // namespace

std::vector<PanelType> const& PanelCatalog::All() {
  // A function-local static, initialised once on the first call; the language makes concurrent
  // first calls wait for that one initialisation, and references and pointers into it stay valid
  // for the rest of the run.
  static std::vector<PanelType> const kTypes = {
      {ProjectPanel::kType, u"Project", CloseBehaviour::kRemember, Maker<ProjectPanel>()},
      {MonitorPanel::kSourceType, u"Source Monitor", CloseBehaviour::kHide,
       [](ws::Workspace* w, ws::WorkspaceFrameBase* f) -> ws::TabPanel* { return new MonitorPanel(w, f, false); }},
      {MonitorPanel::kProgramType, u"Program Monitor", CloseBehaviour::kHide,
       [](ws::Workspace* w, ws::WorkspaceFrameBase* f) -> ws::TabPanel* { return new MonitorPanel(w, f, true); }},
      {TimelinePanel::kType, u"Timeline", CloseBehaviour::kRemember, Maker<TimelinePanel>()},
      {EffectsPanel::kType, u"Effects", CloseBehaviour::kDiscardKeepState, Maker<EffectsPanel>()},
      {EffectControlsPanel::kType, u"Effect Controls", CloseBehaviour::kRemember, Maker<EffectControlsPanel>()},
      {InfoPanel::kType, u"Info", CloseBehaviour::kDiscard, Maker<InfoPanel>()},
      {MetersPanel::kType, u"Audio Meters", CloseBehaviour::kHide, Maker<MetersPanel>()},
      {HistoryPanel::kType, u"History", CloseBehaviour::kRemember, Maker<HistoryPanel>()},
      {ToolsPanel::kType, u"Tools", CloseBehaviour::kHide, Maker<ToolsPanel>()},
      // The library's ready-made panels, made by their own tab creators.
      {moxworkspace::sharedui::ConsolePanel::GetTabType(), u"Console", CloseBehaviour::kHide,
       [](ws::Workspace* w, ws::WorkspaceFrameBase* f) {
         // The library's own panels are made by a temporary tab creator of their class rather than
         // by a direct constructor call.
         return moxworkspace::sharedui::ConsolePanel::TabCreator().CreateTabPanel(w, f);
       }},
      {moxworkspace::sharedui::ProgressPanel::GetTabType(), u"Progress", CloseBehaviour::kHide,
       [](ws::Workspace* w, ws::WorkspaceFrameBase* f) {
         return moxworkspace::sharedui::ProgressPanel::TabCreator().CreateTabPanel(w, f);
       }},
      {moxworkspace::sharedui::DebugMonitorPanel::GetTabType(), u"Debug Monitor", CloseBehaviour::kRemember,
       [](ws::Workspace* w, ws::WorkspaceFrameBase* f) -> ws::TabPanel* {
         return new moxworkspace::sharedui::DebugMonitorPanel(w, f);
       }},
  };
  return kTypes;
}

// A linear search that returns the first entry with that tab type, or null when none matches; the
// pointer refers into the static table.
PanelType const* PanelCatalog::Find(std::string const& type) {
  for (auto const& t : All())
    if (t.type == type) return &t;
  return nullptr;
}

void PanelCatalog::RegisterAll(ws::Workspace& workspace) {
  // Each call builds a new creator for every entry in the table, in table order.
  for (auto const& t : All()) workspace.RegisterTabCreator(new StudioTabCreator(t));
}

}  // namespace studio
