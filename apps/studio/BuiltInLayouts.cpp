#include "BuiltInLayouts.h"

#include <memory>

#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/persistence/FrameBuilder.h"
#include "moxworkspace/persistence/SplitterBuilder.h"
#include "panels/EffectControlsPanel.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/MetersPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"
#include "panels/WorkspaceBarPanel.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;

namespace {
using Node = std::unique_ptr<ws::BuilderBase>;

Node Group(std::list<std::string> types) { return std::make_unique<ws::FrameBuilder>(types); }

// vertical: the line runs up and down, the children sit side by side.
Node Split(bool vertical, float at, Node first, Node second) {
  auto s = std::make_unique<ws::SplitterBuilder>(vertical, std::move(first), std::move(second));
  s->SetSplitVal(at);
  return s;
}

// Cutting: bins and effects on the left, both monitors, the timeline and meters along the bottom.
Node Editing() {
  auto top = Split(true, 0.25f, Group({ProjectPanel::kType, EffectsPanel::kType, HistoryPanel::kType}),
                   Split(true, 0.5f, Group({MonitorPanel::kSourceType, EffectControlsPanel::kType}),
                         Group({MonitorPanel::kProgramType})));
  auto bottom = Split(true, 0.85f, Group({TimelinePanel::kType}), Group({MetersPanel::kType}));
  // The tools palette stands as a narrow column at the timeline's left.
  bottom = Split(true, 0.03f, Group({ToolsPanel::kType}), std::move(bottom));
  auto left = Split(false, 0.6f, std::move(top), std::move(bottom));
  return Split(true, 0.88f, std::move(left), Group({InfoPanel::kType}));
}

// Grading: a large program monitor with the effect controls beside it; the bins are tucked away.
Node Color() {
  auto side = Split(false, 0.6f, Group({EffectControlsPanel::kType, EffectsPanel::kType}),
                    Group({InfoPanel::kType, HistoryPanel::kType}));
  auto top = Split(true, 0.7f, Group({MonitorPanel::kProgramType, MonitorPanel::kSourceType}), std::move(side));
  auto bottom = Split(true, 0.3f, Group({ProjectPanel::kType}), Group({TimelinePanel::kType}));
  return Split(false, 0.65f, std::move(top), std::move(bottom));
}

// Mixing: tall meters on the right, the timeline across the middle, the monitor small above it.
Node Audio() {
  auto top = Split(true, 0.5f, Group({ProjectPanel::kType, EffectsPanel::kType}),
                   Group({MonitorPanel::kProgramType, MonitorPanel::kSourceType}));
  auto middle = Split(false, 0.4f, std::move(top), Group({TimelinePanel::kType}));
  auto left = Split(false, 0.75f, std::move(middle),
                    Group({EffectControlsPanel::kType, HistoryPanel::kType, InfoPanel::kType}));
  return Split(true, 0.8f, std::move(left), Group({MetersPanel::kType}));
}
// The studio's first arrangement: bins with info below on the left, the two monitors, the timeline
// along the bottom with the meters.
Node Default() {
  auto bins = Split(false, 0.7f, Group({ProjectPanel::kType, EffectsPanel::kType, HistoryPanel::kType}),
                    Group({InfoPanel::kType}));
  auto monitors = Split(true, 0.5f, Group({MonitorPanel::kSourceType, EffectControlsPanel::kType}),
                        Group({MonitorPanel::kProgramType}));
  auto top = Split(true, 0.25f, std::move(bins), std::move(monitors));
  auto bottom = Split(true, 0.85f, Group({TimelinePanel::kType}), Group({MetersPanel::kType}));
  // The tools palette stands as a narrow column at the timeline's left.
  bottom = Split(true, 0.03f, Group({ToolsPanel::kType}), std::move(bottom));
  return Split(false, 0.62f, std::move(top), std::move(bottom));
}
}  // namespace

std::vector<std::u16string> const& BuiltInLayouts::Names() {
  static std::vector<std::u16string> const kNames = {u"Editing", u"Color", u"Audio", u"Default"};
  return kNames;
}

std::unique_ptr<ws::WorkspaceBuilder> BuiltInLayouts::MakeBuilder(ws::Workspace& workspace, std::u16string const& name) {
  ws::TopLevelWindow* main = workspace.GetMainTopLevelWindow();
  if (!main) return nullptr;
  Node root;
  if (name == u"Editing") root = Editing();
  else if (name == u"Color") root = Color();
  else if (name == u"Audio") root = Audio();
  else if (name == u"Default") root = Default();
  else return nullptr;
  auto builder = std::make_unique<ws::WorkspaceBuilder>(workspace, true, false);
  builder->AddWindow(std::move(root), main->UI_GetGlobalStructureRect(), WorkspaceBarPanel::kType);
  return builder;
}

}  // namespace studio
