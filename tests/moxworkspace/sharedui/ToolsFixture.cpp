/*
 * Fills ToolsFixture's palettes and drives them. SetUp registers a tab creator whose every
 * ToolsTab gets four buttons holding the seven test tools. Each button is entered into the
 * fixture's tool map, and each button change is logged into the fixture's message list. The other
 * helpers find palettes and buttons through that map and drive the desktop with mouse moves,
 * presses and clicks, moving the clock on before each press.
 */
#include "ToolsFixture.h"

#include "moxworkspace/sharedui/ToolPopupMenu.h"

namespace moxworkspace::test {

using moxcore::geom::PointT;
using moxcore::geom::Rect;

namespace {

class ToolsTabCreator : public ws::TabCreator {
 public:
  // The map and the message list are held by reference and belong to the fixture.
  ToolsTabCreator(sui::ToolMap& map, std::vector<std::string>& messages)
      : ws::TabCreator(sui::ToolsTab::kTabType), mMap(map), mMessages(messages) {}

  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    auto* tab = new sui::ToolsTab(workspace, frame, true);
    struct Stack {
      long buttonID;
      std::vector<std::tuple<long, std::u16string, std::string, std::u16string>> tools;
    };
    std::vector<Stack> const stacks = {
        {100, {{kSelection, u"Selection", "tool_selection", u"V"}}},
        {101, {{kRazor, u"Razor", "tool_razor", u"C"}}},
        {102, {{kSlip, u"Slip", "tool_slip", u"Y"}, {kSlide, u"Slide", "tool_slide", u"U"}}},
        {103,
         {{kPen, u"Pen", "tool_pen", u"P"},
          {kHand, u"Hand", "tool_hand", u"H"},
          {kZoom, u"Zoom", "tool_zoom", u"Z"}}},
    };
    for (Stack const& stack : stacks) {
      sui::ToolPictureButtonPtr button;
      // The first tool of a stack creates the button; later ones become sub-tools. So stack 103
      // ends with Pen at index 0, Hand at 1 and Zoom at 2.
      for (auto const& [id, name, png, shortcut] : stack.tools) {
        sui::ToolPtr tool(new sui::Tool(id, name, png));
        tool->SetShortcutString(shortcut);
        if (!button) {
          button =
              new sui::ToolPictureButton(stack.buttonID, tool, tab->GetResources(), tab->GetImageCache());
        } else {
          button->AddSubTool(tool);
        }
      }
      // The tooltip is updated only after all of the stack's tools are in place.
      button->UpdateToolTip();
      std::vector<std::string>* messages = &mMessages;
      // The callback reads the tab's active tool at the moment of the change, so the logged id is
      // the tool just made active.
      button->SetChangedFunction([messages, tab](moxui::controls::UI_Button& b, unsigned) {
        messages->push_back("button " + std::to_string(static_cast<sui::ToolPictureButton&>(b).GetID()) +
                            " tool " + std::to_string(tab->GetActiveToolID()));
      });
      mMap.AddButtonToToolTab(tab, button);
      // A separator after button 101 takes palette index 2, so the slip stack is at 3 and the pen
      // stack at 4.
      if (stack.buttonID == 101) tab->AddSeparator();
    }
    return tab;
  }

 private:
  sui::ToolMap& mMap;
  std::vector<std::string>& mMessages;
};

}  // namespace

void ToolsFixture::SetUp() {
  WorkspaceFixture::SetUp();
  mWorkspace->RegisterTabCreator(new ToolsTabCreator(map, messages));
}

sui::ToolsTab* ToolsFixture::AddPalette(ws::LayoutManager::InsertionType side) {
  ws::WorkspaceFrame* root = MainRoot();
  ws::WorkspaceFrame* group = AddGroup(Main(), root, sui::ToolsTab::kTabType, side);
  // A tenth of a second lets the new group lay out before its panel is read; the result is null
  // when AddGroup made no group.
  Desktop().AdvanceTime(0.1);
  return group ? dynamic_cast<sui::ToolsTab*>(group->GetTabPanel(0)) : nullptr;
}

sui::ToolsTab* ToolsFixture::Palette() const {
  // The palette is found as the one holding the Selection tool in the map.
  return map.GetToolsTabFromToolID(kSelection);
}

PointT<long> ToolsFixture::CenterOf(moxui::ui::UI_Node* node) {
  return node->UI_LocalToGlobal(node->UI_GetLocalRect(false)).Center();
}

PointT<long> ToolsFixture::MenuItemPoint(sui::ToolPictureButton* button, long index) const {
  sui::ToolPopupMenu* menu = button->GetPopupMenu();
  // The point (-1, -1) is returned when the button has no open menu.
  return menu ? menu->GetItemGlobalRect(index).Center() : PointT<long>{-1, -1};
}

void ToolsFixture::ClickButton(long toolID, unsigned modKeys) {
  Desktop().AdvanceTime(1.0);
  PointT<long> p = CenterOf(Button(toolID));
  Desktop().MouseMove(p, modKeys);
  Desktop().Click(p, moxui::ui::MouseButton::kLeft, modKeys);
  // The modifiers are cleared after the click so they do not stay held for later events.
  Desktop().SetModifierKeys(0);
}

void ToolsFixture::PressAndHold(long toolID, double seconds) {
  // The clock moves on before the press, as in ClickButton; no release is sent, so the caller
  // decides where the pointer lets go.
  Desktop().AdvanceTime(1.0);
  PointT<long> p = CenterOf(Button(toolID));
  Desktop().MouseMove(p);
  Desktop().MouseDown(p);
  Desktop().AdvanceTime(seconds);
}

}  // namespace moxworkspace::test
