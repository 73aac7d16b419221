#pragma once

#include <string>
#include <vector>

#include "moxworkspace/sharedui/ToolMap.h"
#include "moxworkspace/sharedui/ToolsTab.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {

namespace sui = moxworkspace::sharedui;

// Tool identifiers of the test palette: selection and razor alone, slip and slide as a stack of two,
// pen, hand and zoom as a stack of three.
enum TestToolID : long { kSelection = 1, kRazor, kSlip, kSlide, kPen, kHand, kZoom };

// A workspace whose "ToolsTab" panels are palettes with the test tools, made through a tool map; every
// button-changed message is written down as "button <id> tool <active tool id>".
class ToolsFixture : public WorkspaceFixture {
 protected:
  void SetUp() override;

  // The palette in a group of its own on a side of a plain panel's group.
  sui::ToolsTab* AddPalette(ws::LayoutManager::InsertionType side = ws::LayoutManager::InsertionTop);
  sui::ToolsTab* Palette() const;
  sui::ToolPictureButton* Button(long toolID) const { return map.GetToolButtonFromToolID(toolID).get(); }
  // The centre of a button, and of a row of an open tool menu, in global coordinates.
  static moxcore::geom::PointT<long> CenterOf(moxui::ui::UI_Node* node);
  moxcore::geom::PointT<long> MenuItemPoint(sui::ToolPictureButton* button, long index) const;
  // A click on a button as a person makes it (the clock moves on first, so no double click is made).
  void ClickButton(long toolID, unsigned modKeys = 0);
  // Presses a button, keeps it held for seconds, and leaves it held.
  void PressAndHold(long toolID, double seconds);

  sui::ToolMap map;
  std::vector<std::string> messages;
};

}  // namespace moxworkspace::test
