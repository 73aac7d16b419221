#pragma once

#include <string>

#include "moxui/drawbot/FileImage.h"
#include "moxworkspace/sharedui/ToolMap.h"
#include "moxworkspace/sharedui/ToolsTab.h"

namespace studio {

// The studio's tools palette: selection, razor, slip and slide as a stack, pen, hand, zoom, and
// horizontal and vertical type as a stack. Letters select tools from anywhere in the studio (V, C, Y, U,
// P, H, Z, T); the Info panel and the timeline's pointer show the active tool.
class ToolsPanel : public moxworkspace::sharedui::ToolsTab {
 public:
  static constexpr char kType[] = "ToolsTab";
  enum ToolID : long { kSelection = 1, kRazor, kSlip, kSlide, kPen, kHand, kZoom, kTypeTool, kVerticalTypeTool };

  ToolsPanel(moxworkspace::workspace::Workspace* workspace,
             moxworkspace::workspace::WorkspaceFrameBase* frame);

  moxworkspace::sharedui::ToolMap const& GetToolMap() const { return mMap; }
  // The active tool, null before any was chosen.
  moxworkspace::sharedui::Tool* GetActiveTool() const;
  // Lines for the printed layout: the active tool, then each button with its global rectangle, and the
  // open tool menu with its rows.
  std::string Describe() const;

  // The first palette of the workspace, null when there is none.
  static ToolsPanel* Find(moxworkspace::workspace::Workspace const& workspace);
  // The active tool's name; empty without a palette or an active tool.
  static std::u16string ActiveToolName(moxworkspace::workspace::Workspace const& workspace);
  // The active tool's icon, for drawing it as a pointer; null without one.
  static moxui::drawbot::FileImageP ActiveToolIcon(moxworkspace::workspace::Workspace const& workspace);
  // A key pressed anywhere in the studio: a bare letter that is a tool's shortcut selects that tool,
  // unless a text field has the keyboard focus. Answers whether the key was used.
  static bool HandleShortcut(moxworkspace::workspace::Workspace& workspace, long key, unsigned modKeys);

 private:
  moxworkspace::sharedui::ToolMap mMap;
};

}  // namespace studio
