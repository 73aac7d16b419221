// The tools palette driven as a person and a host drive it: tools, their tooltips and icon names, the
// row of items, pressing, holding and cycling stacked buttons, shortcuts, the tool map, the layout in a
// row or a column, and the active tool kept through a workspace save and restore.
#include <gtest/gtest.h>

#include "ToolsFixture.h"
#include "moxcore/config/Error.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/Theme.h"
#include "moxui/utility/OS_ResourceManager.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/sharedui/ToolPopupMenu.h"
#include "moxworkspace/sharedui/ToolTipPopup.h"
#include "moxworkspace/testing/Rendering.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::geom::RectF;
namespace ui = moxui::ui;

// ---- Tools on their own ----

TEST(ToolTest, TooltipIsTheNameThenTheShortcutThenTheHint) {
  boost::intrusive_ptr<sui::Tool> brush(new sui::Tool(7, u"Brush", "tool_brush"));
  EXPECT_EQ(brush->GetToolTipString(), u"Brush");
  brush->SetShortcutString(u"B");
  EXPECT_EQ(brush->GetToolTipString(), u"Brush (B)");
  brush->SetToolTipHintString(u"Paints");
  // The hint follows the name after a colon, and the shortcut stays last in brackets.
  EXPECT_EQ(brush->GetToolTipString(), u"Brush: Paints (B)");
  brush->SetShortcutString(u"");
  EXPECT_EQ(brush->GetToolTipString(), u"Brush");  // a hint without a shortcut is not shown
}

TEST(ToolTest, IconNameTakesRolloverOnlyWhenHoveredAndEnabledAndDarkSuffixForDarkIcons) {
  boost::intrusive_ptr<sui::Tool> brush(new sui::Tool(7, u"Brush", "tool_brush"));
  struct Case {
    int iconType;
    unsigned long state;
    std::string name;
  };
  // Among these states, only 2 on its own gives the _R name. States 6 (2 plus 4), 0 and 4 give _N,
  // and icon type 2 appends _D to either.
  for (Case const& c :
       {Case{1, 2, "tool_brush_R"}, Case{1, 6, "tool_brush_N"}, Case{1, 0, "tool_brush_N"},
        Case{1, 4, "tool_brush_N"}, Case{2, 2, "tool_brush_R_D"}, Case{2, 0, "tool_brush_N_D"}}) {
    ui::Theme::Get().SetIconType(c.iconType);
    EXPECT_EQ(brush->GetPNGName(c.state), c.name) << "icon type " << c.iconType << " state " << c.state;
  }
  // Theme is a shared singleton; terminating it keeps the icon type set in the loop out of later
  // tests.
  ui::Theme::Terminate();
}

// ---- The palette ----

class ToolsPaletteTest : public ToolsFixture {};

TEST_F(ToolsPaletteTest, TwoItemsAndASeparatorLeaveTheNextPositionAtSixty) {
  // A frameless tab built with false as its third argument, unlike the creator's palettes, so the
  // layout counts start from an empty palette.
  sui::ToolsTab tab(&Ws(), nullptr, false);
  EXPECT_EQ(tab.GetNextItemPosition(), 3.0f);
  sui::ToolPtr a(new sui::Tool(1, u"A", "tool_selection")), b(new sui::Tool(2, u"B", "tool_razor"));
  sui::ToolPictureButtonPtr first(new sui::ToolPictureButton(1, a, tab.GetResources(), tab.GetImageCache()));
  sui::ToolPictureButtonPtr second(new sui::ToolPictureButton(2, b, tab.GetResources(), tab.GetImageCache()));
  tab.AddItem(first);
  tab.AddItem(second);
  tab.AddSeparator();
  // The buttons sit at x 4 and 29, each 24 wide with a gap of 1, so the second ends at 53. The
  // separator's row lies at 56 and is 2 wide, and the next item starts at 60.
  EXPECT_EQ(tab.GetNextItemPosition(), 60.0f);
  EXPECT_EQ(first->UI_GetLocalRectF(), RectF(4, 1, 24, 23));
  EXPECT_EQ(second->UI_GetLocalRectF(), RectF(29, 1, 24, 23));
  EXPECT_EQ(tab.GetToolsContainer()->GetRowRect(2), RectF(56, 2, 2, 21));
  // AddSpace returns where the space begins (60) and moves the next position on by its width, to
  // 70.
  EXPECT_EQ(tab.AddSpace(10), 60.0f);
  EXPECT_EQ(tab.GetNextItemPosition(), 70.0f);
  // Clearing returns the next position to its starting value of 3 and empties the container.
  tab.RemoveAllItems();
  EXPECT_EQ(tab.GetNextItemPosition(), 3.0f);
  EXPECT_EQ(tab.GetToolsContainer()->ChildSize(), 0);
}

TEST_F(ToolsPaletteTest, SettingTheActiveToolToTheCurrentOneChangesNothing) {
  sui::ToolsTab tab(&Ws(), nullptr, false);
  tab.SetActiveToolID(5);
  tab.SetActiveToolID(8);
  EXPECT_EQ(tab.GetActiveToolID(), 8);
  EXPECT_EQ(tab.GetPreviouslyActiveToolID(), 5);
  // The previous id only moves when a different id is set, so repeating 8 keeps 5 as previous.
  tab.SetActiveToolID(8);
  EXPECT_EQ(tab.GetActiveToolID(), 8);
  EXPECT_EQ(tab.GetPreviouslyActiveToolID(), 5);
}

TEST_F(ToolsPaletteTest, ToolMapFindsToolsAndButtonsAndRaisesForUnknownIdentifiers) {
  // The fixture's creator fills the map with all seven tools and their four buttons.
  sui::ToolsTab* tab = AddPalette();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(map.GetToolFromToolID(kHand)->GetName(), u"Hand");
  // Hand is the second tool of stack 103, hence index 1.
  EXPECT_EQ(map.GetToolIndexFromToolID(kHand), 1);
  EXPECT_EQ(map.GetToolButtonIDFromToolID(kHand), 103);
  // Every tool of a stack maps to the same button, so button 103 and Zoom give one pointer.
  EXPECT_EQ(map.GetToolButtonFromToolButtonID(103), map.GetToolButtonFromToolID(kZoom));
  EXPECT_EQ(map.GetToolsTabFromToolButtonID(100), tab);
  EXPECT_TRUE(map.IsToolButtonFromToolID(kZoom));
  // An unknown id asked this way answers false instead of raising.
  EXPECT_FALSE(map.IsToolButtonFromToolID(99));

  // Each call must throw this error; a call that returns normally records a failure.
  auto expectInvalid = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error raised";
    } catch (moxcore::config::Error const& e) {
      EXPECT_EQ(e.Domain(), 108);
      EXPECT_EQ(e.Code(), 20);
      EXPECT_EQ(e.Message(), u"Invalid tool map access.");
    }
  };
  expectInvalid([&] { map.GetToolFromToolID(99); });
  expectInvalid([&] { map.GetToolIndexFromToolID(99); });
  expectInvalid([&] { map.GetToolButtonFromToolButtonID(kSelection); });  // a tool id is no button id
  expectInvalid([&] { map.GetToolsTabFromToolButtonID(99); });

  // Removing a tab's buttons also drops their tools from the map and empties the tab's container.
  map.RemoveAllButtonsFromToolTab(tab);
  EXPECT_FALSE(map.IsToolButtonFromToolID(kSelection));
  EXPECT_EQ(tab->GetToolsContainer()->ChildSize(), 0);
}

TEST_F(ToolsPaletteTest, ClickingASingleToolMakesItActiveAtOnceAndTellsTheApplication) {
  sui::ToolsTab* tab = AddPalette();
  ClickButton(kRazor);
  EXPECT_EQ(tab->GetActiveToolID(), kRazor);
  EXPECT_EQ(tab->GetActiveButtonIndex(), 1);
  EXPECT_TRUE(Button(kRazor)->IsDown());
  // The callback logged button 101 with the active tool 2, which is kRazor.
  EXPECT_EQ(messages, std::vector<std::string>{"button 101 tool 2"});

  ClickButton(kSelection);
  EXPECT_EQ(tab->GetActiveToolID(), kSelection);
  EXPECT_EQ(tab->GetPreviouslyActiveToolID(), kRazor);
  EXPECT_TRUE(Button(kSelection)->IsDown());
  EXPECT_FALSE(Button(kRazor)->IsDown());

  // Clicking the active button again tells nobody anything.
  ClickButton(kSelection);
  // There are still two messages, and the previous tool is still Razor, because setting the
  // current id again changes nothing.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(tab->GetPreviouslyActiveToolID(), kRazor);
}

TEST_F(ToolsPaletteTest, AShortPressOnAStackActivatesItsSelectedToolWithoutAMenu) {
  sui::ToolsTab* tab = AddPalette();
  // The click is far shorter than the hold delay, so the stack's selected tool (Pen, index 0)
  // becomes active. No menu or pointer capture is left behind.
  ClickButton(kPen);
  EXPECT_EQ(tab->GetActiveToolID(), kPen);
  EXPECT_EQ(tab->GetActiveButtonIndex(), 4);  // after two buttons, a divider and the slip stack
  EXPECT_EQ(Button(kPen)->GetPopupMenu(), nullptr);
  EXPECT_EQ(ui::UI_NodeManager::Get()->GetInputCapture(), nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{"button 103 tool 5"});
}

TEST_F(ToolsPaletteTest, HoldingAStackOfThreeForAQuarterSecondOpensItsMenuAndAReleaseOverAToolChoosesIt) {
  sui::ToolsTab* tab = AddPalette();
  sui::ToolPictureButton* stack = Button(kPen);
  // 0.2 s is under the delay; the extra 0.06 s brings the hold to 0.26 s, past a quarter second.
  PressAndHold(kPen, 0.2);
  EXPECT_EQ(stack->GetPopupMenu(), nullptr) << "opened before a quarter of a second";
  Desktop().AdvanceTime(0.06);
  sui::ToolPopupMenu* menu = stack->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Desktop().IsVisible(menu->GetPlatformWindow()));
  EXPECT_EQ(menu->GetItemCount(), 3);
  EXPECT_EQ(tab->GetActiveToolID(), kPen);  // the press made the stack active

  // The pointer, still held, moves down the menu and lets go over Zoom.
  auto zoom = MenuItemPoint(stack, 2);
  // Passing over row 1 before row 2 moves the pointer through the menu as a drag would.
  Desktop().MouseMove(MenuItemPoint(stack, 1));
  Desktop().MouseMove(zoom);
  Desktop().MouseUp(zoom);
  EXPECT_EQ(stack->GetSelectedToolIndex(), 2);
  EXPECT_EQ(tab->GetActiveToolID(), kZoom);
  EXPECT_EQ(tab->GetPreviouslyActiveToolID(), kPen);
  // The button's tooltip follows the newly selected tool.
  EXPECT_EQ(stack->GetToolTip(), u"Zoom (Z)");
  // The first message came from the press activating Pen, the second from the release choosing
  // Zoom.
  EXPECT_EQ(messages, (std::vector<std::string>{"button 103 tool 5", "button 103 tool 7"}));
  // 0.2 s later the menu must be closed and no view may still hold the pointer capture.
  Desktop().AdvanceTime(0.2);
  EXPECT_EQ(stack->GetPopupMenu(), nullptr) << "the menu stayed after the choice";
  EXPECT_EQ(ui::UI_NodeManager::Get()->GetInputCapture(), nullptr);
}

TEST_F(ToolsPaletteTest, AMenuLeftOpenAfterTheReleaseIsChosenFromByAClickOrDismissedByAClickOutside) {
  sui::ToolsTab* tab = AddPalette();
  sui::ToolPictureButton* stack = Button(kSlip);
  // A 0.3 s hold passes the delay, so the menu is open before the release.
  PressAndHold(kSlip, 0.3);
  ASSERT_NE(stack->GetPopupMenu(), nullptr);
  Desktop().MouseUp(CenterOf(stack));  // let go over the button itself: the menu stays
  ASSERT_NE(stack->GetPopupMenu(), nullptr);
  // The clock moves on a second so the click on the menu is not paired with the earlier press.
  Desktop().AdvanceTime(1.0);
  // Row 1 of the slip stack is Slide.
  Desktop().Click(MenuItemPoint(stack, 1));
  EXPECT_EQ(tab->GetActiveToolID(), kSlide);
  Desktop().AdvanceTime(0.2);
  EXPECT_EQ(stack->GetPopupMenu(), nullptr);

  PressAndHold(kSlip, 0.3);  // the stack now shows Slide
  ASSERT_NE(stack->GetPopupMenu(), nullptr);
  Desktop().MouseUp(CenterOf(stack));
  Desktop().AdvanceTime(1.0);
  // The search box lies outside the menu, so a click there closes the menu and leaves Slide
  // active.
  Desktop().Click(CenterOf(Palette()->GetSearchBox()));
  Desktop().AdvanceTime(0.2);
  EXPECT_EQ(stack->GetPopupMenu(), nullptr);
  EXPECT_EQ(tab->GetActiveToolID(), kSlide);
}

TEST_F(ToolsPaletteTest, AltClickOnAStackStepsToItsNextToolAndRoundAgain) {
  sui::ToolsTab* tab = AddPalette();
  std::vector<long> seen;
  // Pen starts selected, so four steps walk Hand, Zoom, back round to Pen, then Hand, with one
  // message each.
  for (int i = 0; i < 4; ++i) {
    ClickButton(kPen, sui::ToolPictureButton::kCycleModKeys);
    seen.push_back(tab->GetActiveToolID());
  }
  EXPECT_EQ(seen, (std::vector<long>{kHand, kZoom, kPen, kHand}));
  EXPECT_EQ(messages.size(), 4u);
}

TEST_F(ToolsPaletteTest, ShortcutLettersSelectToolsAndStepThroughToolsSharingALetter) {
  sui::ToolsTab* tab = AddPalette();
  ClickButton(kSelection);  // the palette's button takes the keyboard focus
  // H is Hand's shortcut. The key selects index 1 in stack 103, presses that button and releases
  // Selection.
  Desktop().Key('H');
  EXPECT_EQ(tab->GetActiveToolID(), kHand);
  EXPECT_EQ(Button(kHand)->GetSelectedToolIndex(), 1);
  EXPECT_TRUE(Button(kHand)->IsDown());
  EXPECT_FALSE(Button(kSelection)->IsDown());
  Desktop().Key('C');
  EXPECT_EQ(tab->GetActiveToolID(), kRazor);
  Desktop().Key('Q');  // no tool has it
  EXPECT_EQ(tab->GetActiveToolID(), kRazor);
  Desktop().Key('H', ui::ModKeys::kControl);  // a shortcut of the host, not of a tool
  EXPECT_EQ(tab->GetActiveToolID(), kRazor);
  // There are only three messages, because Q and Control-H changed nothing and told nobody.
  EXPECT_EQ(messages,
            (std::vector<std::string>{"button 100 tool 1", "button 103 tool 6", "button 101 tool 2"}));

  // Two tools sharing a letter: the letter again steps to the other one.
  map.GetToolFromToolID(kZoom)->SetShortcutString(u"H");
  // From Razor, the first H goes to Hand; each further H steps to the next tool with that letter
  // and round again.
  Desktop().Key('H');
  EXPECT_EQ(tab->GetActiveToolID(), kHand);
  Desktop().Key('H');
  EXPECT_EQ(tab->GetActiveToolID(), kZoom);
  Desktop().Key('H');
  EXPECT_EQ(tab->GetActiveToolID(), kHand);
}

TEST_F(ToolsPaletteTest, TooltipShowsAfterThePointerRestsOnAButtonAndGoesWhenItLeaves) {
  sui::ToolsTab* tab = AddPalette();
  map.GetToolFromToolID(kRazor)->SetToolTipHintString(u"Cuts clips");
  Desktop().MouseMove(CenterOf(Button(kRazor)));
  // After 0.3 s of rest it is too early; a missing popup and a hidden one both count as not shown.
  Desktop().AdvanceTime(0.3);
  EXPECT_TRUE(tab->FindToolTipPopup() == nullptr || !tab->FindToolTipPopup()->IsShowing());
  // After 0.6 s of rest in all, the tooltip shows.
  Desktop().AdvanceTime(0.3);
  ASSERT_NE(tab->FindToolTipPopup(), nullptr);
  sui::ToolTipPopup* tip = tab->FindToolTipPopup();
  EXPECT_TRUE(Desktop().IsVisible(tip->GetPlatformWindow()));
  // The text has the same name, hint and shortcut form as Tool's tooltip string.
  EXPECT_EQ(tip->GetText(), u"Razor: Cuts clips (C)");
  auto button = Button(kRazor)->UI_LocalToGlobal(Button(kRazor)->UI_GetLocalRect(false));
  // The tip's top edge must lie below the button's bottom edge.
  EXPECT_GT(Desktop().GetWindowRect(tip->GetPlatformWindow()).top, button.Bottom() - 1)
      << "not below the button";

  Desktop().MouseMove(CenterOf(Button(kSlip)));
  // Moving to another button hides the tip at once. A fresh 0.6 s rest shows the same popup again
  // with the new tool's text.
  EXPECT_FALSE(Desktop().IsVisible(tip->GetPlatformWindow()));
  Desktop().AdvanceTime(0.6);
  EXPECT_EQ(tip->GetText(), u"Slip (Y)");
  EXPECT_TRUE(Desktop().IsVisible(tip->GetPlatformWindow()));
  Desktop().MouseMove(CenterOf(tab->GetSearchBox()));
  // Moving onto a view that is not a tool button hides the tip.
  EXPECT_FALSE(Desktop().IsVisible(tip->GetPlatformWindow()));
}

TEST_F(ToolsPaletteTest, ButtonsDrawTheirStateIconAndStacksTheirMark) {
  sui::ToolsTab* tab = AddPalette();
  sui::ToolPictureButton* stack = Button(kPen);
  // The state number picks the suffix (1 gives _P, 4 gives _X), and a scale of 2 adds @2x; with
  // icon type 1, state 2 gives _R.
  EXPECT_EQ(sui::ToolPictureButton::GetImageName(*map.GetToolFromToolID(kPen), 1, 1.0f), "tool_pen_P");
  EXPECT_EQ(sui::ToolPictureButton::GetImageName(*map.GetToolFromToolID(kPen), 4, 2.0f), "tool_pen_X@2x");
  ui::Theme::Get().SetIconType(1);
  EXPECT_EQ(sui::ToolPictureButton::GetImageName(*map.GetToolFromToolID(kPen), 2, 2.0f), "tool_pen_R@2x");
  // Every state of every test tool has its icon among the library's resources.
  moxui::utility::OS_ResourceManager resources;
  // Seven tools times four states times two scales makes 56 names checked.
  for (long id = kSelection; id <= kZoom; ++id)
    for (unsigned state : {0u, 1u, 2u, 4u})
      for (float scale : {1.0f, 2.0f}) {
        std::string name = sui::ToolPictureButton::GetImageName(*map.GetToolFromToolID(id), state, scale);
        EXPECT_TRUE(resources.HasResource(moxcore::UTF8to16(name), u"png")) << name;
      }
  ASSERT_NE(stack->GetPictureButtonImage(0), nullptr);
  // The image at scale 1 is 20 pixels wide.
  EXPECT_EQ(stack->GetPictureButtonImage(0)->Width(), 20);

  // Pixels: the pressed pen is drawn in the pressed colour, and the stack mark lies in the lower right
  // corner, unlike the lower left one, and unlike the corner of a single tool's button.
  ClickButton(kPen);
  Desktop().MouseMove({5, 5});
  Desktop().AdvanceTime(0.1);
  std::string path = testing::TempDir() + "tools-palette.png";
  moxworkspace::testkit::RenderPNG(*Main(), path);
  auto image = moxui::drawbot::FileImage::FromPNGFile(path);
  ASSERT_NE(image, nullptr);
  // The render covers the main window's client area, so global points are shifted by its top-left
  // corner to index the image.
  auto windowOrigin = Main()->UI_GetGlobalClientRect();
  auto pixelAt = [&](ui::UI_Node* node, float x, float y) {
    auto p = node->UI_LocalToGlobal(moxcore::geom::PointF(x, y));
    return image->PixelAt(static_cast<long>(p.x) - windowOrigin.left,
                          static_cast<long>(p.y) - windowOrigin.top);
  };
  // The sampled points lie 3.5 in from the lower corners of a 24 by 23 button. On the stack the
  // two corners differ; on Razor's single-tool button they match.
  EXPECT_NE(pixelAt(stack, 24 - 3.5f, 23 - 3.5f), pixelAt(stack, 3.5f, 23 - 3.5f)) << "no stack mark";
  EXPECT_EQ(pixelAt(Button(kRazor), 24 - 3.5f, 23 - 3.5f), pixelAt(Button(kRazor), 3.5f, 23 - 3.5f));
  // A pixel of the pen's blade: blue when pressed, grey otherwise.
  auto blue = [](std::uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF) + 60; };
  EXPECT_TRUE(blue(pixelAt(stack, 12, 6))) << std::hex << pixelAt(stack, 12, 6);
  EXPECT_FALSE(blue(pixelAt(Button(kSelection), 8, 9))) << std::hex << pixelAt(Button(kSelection), 8, 9);
  EXPECT_EQ(tab->GetActiveToolID(), kPen);
}

TEST_F(ToolsPaletteTest, ButtonsInAViewOfScaleTwoDrawTheDoubleSizeIcons) {
  sui::ToolsTab tab(&Ws(), nullptr, false);
  sui::ToolPtr razor(new sui::Tool(2, u"Razor", "tool_razor"));
  sui::ToolPictureButtonPtr button(
      new sui::ToolPictureButton(2, razor, tab.GetResources(), tab.GetImageCache()));
  // The OS_ScaledView parent supplies the scale factor the button reads.
  boost::intrusive_ptr<ui::OS_ScaledView> scaled(new ui::OS_ScaledView());
  scaled->ChildPushBack(button);
  ASSERT_EQ(button->GetPictureButtonImage(0)->Width(), 20);
  scaled->SetScaleFactor(2.0f);
  ASSERT_EQ(button->GetViewScaleFactor(), 2.0f);
  // Once the factor is 2, the state 0 image comes at 40 wide. The disabled image is also 40 wide
  // and is a separate image from it.
  EXPECT_EQ(button->GetPictureButtonImage(0)->Width(), 40);
  auto disabled = button->GetPictureButtonImage(moxui::controls::UI_PictureButton::kStateDisabled);
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->Width(), 40);
  EXPECT_NE(disabled, button->GetPictureButtonImage(0));
}

TEST_F(ToolsPaletteTest, ThePaletteReflowsBetweenARowAndAColumnWhenItsGroupIsResized) {
  // Placed on the left, the palette's group comes out taller than wide, which the column layout
  // needs.
  sui::ToolsTab* tab = AddPalette(ws::LayoutManager::InsertionLeft);
  ASSERT_NE(tab, nullptr);
  auto size = tab->UI_GetLocalRectF(false);
  ASSERT_GT(size.height, size.width) << "the test needs a group taller than wide";
  EXPECT_TRUE(tab->IsVertical());
  // In a column the buttons stand one below the other, the stacks as well.
  auto selection = CenterOf(Button(kSelection)), razor = CenterOf(Button(kRazor)),
       pen = CenterOf(Button(kPen));
  EXPECT_EQ(selection.x, razor.x);
  // In a column the buttons step 25 down, the same pitch as the offsets 4 and 29 in a row.
  EXPECT_EQ(razor.y - selection.y, 25);
  EXPECT_EQ(pen.x, selection.x);
  // The column hides both the workspace popup and the search box.
  EXPECT_FALSE(tab->GetWorkspacePopup()->UI_IsShown());
  EXPECT_FALSE(tab->GetSearchBox()->UI_IsShown());

  // The person makes the window wide and low: the group turns wider than tall.
  Desktop().UserResize(HostWindow(), Rect(100, 80, 1400, 260));
  Desktop().AdvanceTime(0.1);
  size = tab->UI_GetLocalRectF(false);
  ASSERT_GT(size.width, size.height);
  EXPECT_FALSE(tab->IsVertical());
  selection = CenterOf(Button(kSelection));
  razor = CenterOf(Button(kRazor));
  EXPECT_EQ(selection.y, razor.y);
  EXPECT_EQ(razor.x - selection.x, 25);
  EXPECT_TRUE(tab->GetWorkspacePopup()->UI_IsShown());
  // In a row the workspace popup is 140 wide and ends before the tools begin.
  auto popup = tab->GetControlRect(sui::ToolsTab::kWorkspacePopup, tab->UI_GetLocalRectF(false));
  EXPECT_EQ(popup.width, 140.0f);
  EXPECT_LT(popup.Right(), tab->GetControlRect(sui::ToolsTab::kToolsContainer, size).left);
  // And the buttons still work there.
  ClickButton(kRazor);
  EXPECT_EQ(tab->GetActiveToolID(), kRazor);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(ToolsPaletteTest, ARowPutsTheSearchBoxAwayWhenItHasNoRoomAndHonoursShownParts) {
  sui::ToolsTab* tab = AddPalette();
  // GetControlRect lays the parts out for a given size without resizing the tab, so two widths can
  // be compared on one palette.
  RectF wide(0, 0, 900, 30), narrow(0, 0, 400, 30);
  using T = sui::ToolsTab;
  EXPECT_GT(tab->GetControlRect(T::kSearchBox, wide).width, 0);
  EXPECT_GT(tab->GetControlRect(T::kBeaconButton, wide).width, 0);
  // At 400 wide the search box gets no room at all.
  EXPECT_EQ(tab->GetControlRect(T::kSearchBox, narrow).width, 0);
  EXPECT_LT(tab->GetControlRect(T::kSearchBox, wide).Right(),
            tab->GetControlRect(T::kBeaconButton, wide).left);
  tab->ShowWorkspacePopup(false);
  EXPECT_EQ(tab->GetControlRect(T::kWorkspacePopup, wide).width, 0);
  EXPECT_EQ(tab->GetControlRect(T::kWorkspaceStaticText, wide).width, 0);
  // With the workspace popup and its text hidden, the tools start at the left margin of 4.
  EXPECT_EQ(tab->GetControlRect(T::kToolsContainer, wide).left, 4);
  tab->ShowBeaconButton(false);
  // Without the beacon button, the search box reaches 896, which is 4 short of the 900 width.
  EXPECT_EQ(tab->GetControlRect(T::kSearchBox, wide).Right(), 896);
  boost::intrusive_ptr<ui::UI_SubView> options(new ui::UI_SubView());
  // A 120-wide options view goes after the tools, with divider 2 between them.
  tab->SetToolOptionsView(options, 120);
  RectF tools = tab->GetControlRect(T::kToolsContainer, wide);
  RectF opts = tab->GetControlRect(T::kToolOptionsContainer, wide);
  EXPECT_EQ(opts.width, 120);
  EXPECT_GT(opts.left, tab->GetControlRect(T::kDivider2, wide).Right());
  EXPECT_GT(tab->GetControlRect(T::kDivider2, wide).left, tools.Right());
}

TEST_F(ToolsPaletteTest, TheActiveToolAndEachStacksChoiceSurviveAWorkspaceSaveAndRestore) {
  sui::ToolsTab* tab = AddPalette();
  // Releasing over row 1 leaves Slide as the slip stack's choice. The alt-click then steps the pen
  // stack to Hand, index 1, and makes it active.
  PressAndHold(kSlip, 0.3);
  Desktop().MouseUp(MenuItemPoint(Button(kSlip), 1));  // Slide
  Desktop().AdvanceTime(0.2);
  ClickButton(kPen, sui::ToolPictureButton::kCycleModKeys);  // Hand
  ASSERT_EQ(tab->GetActiveToolID(), kHand);

  moxcore::proplist::PropList document;
  ws::SaveWorkspace(Ws(), document, u"tools");
  // The person goes on to another tool before the saved workspace comes back.
  ClickButton(kSelection);
  ASSERT_EQ(tab->GetActiveToolID(), kSelection);
  ws::RestoreWorkspace(Ws(), document, true, true, true);
  Desktop().AdvanceTime(0.1);
  // After the restore the palette is fetched again through the map instead of reusing tab.
  sui::ToolsTab* restored = Palette();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetActiveToolID(), kHand);
  EXPECT_EQ(Button(kSlip)->GetSelectedToolIndex(), 1);
  EXPECT_EQ(Button(kPen)->GetSelectedToolIndex(), 1);
  EXPECT_TRUE(Button(kPen)->IsDown());
  EXPECT_FALSE(Button(kSelection)->IsDown());
  // The active button index must agree with the pen button's place in the palette.
  EXPECT_EQ(restored->GetActiveButtonIndex(), Button(kPen)->GetIndexInPalette());
  EXPECT_EQ(CheckWorkspace(), "");
}

}  // namespace
}  // namespace moxworkspace::test
