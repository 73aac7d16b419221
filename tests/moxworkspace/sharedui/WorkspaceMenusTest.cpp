/*
 * Checks two ways of reaching workspaces outside the dialogs. The platform menu helper lists
 * workspace names above an application menu's own items, under command ids it hands out. The
 * WorkspacesPopup control lists the names and then the New, Delete and Reset commands. Both follow
 * the manager, so creations, deletions and switches made after a helper is registered or a popup
 * is built over Mgr() show up in the listed items and the checked entry. Read flattens either kind
 * into strings so a whole menu compares at once, and menu and dialog answers are queued on the
 * desktop before a popup's menu runs.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include "WorkspaceUiFixture.h"

#include "moxcore/config/Localizer.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/sharedui/PlatformMenuHelper.h"
#include "moxworkspace/sharedui/ToolWorkspacesPopup.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"
#include "moxworkspace/sharedui/WorkspacesPopup.h"

namespace moxworkspace::test {
namespace {

namespace wu = moxworkspace::workspaceutils;
using moxui::utility::OS_Menu;

std::u16string const kLongA =
    u"Colour grading for the documentary, reel one, version A, with all of the night scenes";
std::u16string const kLongB =
    u"Colour grading for the documentary, reel one, version B, with all of the night scenes";

class WorkspaceMenusTest : public WorkspaceUiFixture {
 protected:
  // An application menu of three items.
  std::shared_ptr<OS_Menu> AppMenu() {
    auto menu = std::make_shared<OS_Menu>();
    menu->AppendItem(u"New Workspace…", 1);
    menu->AppendItem(u"Delete Workspace…", 2);
    menu->AppendItem(u"Reset…", 3);
    return menu;
  }
  // The menu's items as text: "-" for a separator, "*" before a checked item.
  static std::vector<std::string> Read(OS_Menu const& menu) {
    std::vector<std::string> out;
    for (auto const& item : menu.Items())
      out.push_back(item.separator ? "-" : (item.checked ? "*" : "") + moxcore::UTF16to8(item.text));
    return out;
  }
  // Popup items read like menu items, with an exclamation mark after the check mark for a disabled
  // item.
  static std::vector<std::string> Read(moxui::controls::UI_Popup const& popup) {
    std::vector<std::string> out;
    for (long i = 0; i < popup.GetItemCount(); ++i) {
      auto const* item = popup.GetItem(i);
      out.push_back(item->separator ? "-"
                                    : std::string(item->checked ? "*" : "") + (item->enabled ? "" : "!") +
                                          moxcore::UTF16to8(item->text));
    }
    return out;
  }
  // The popup is built over the fixture's manager and workspace and held by intrusive pointer, so
  // it can later be added to a panel as a child.
  boost::intrusive_ptr<sharedui::WorkspacesPopup> NewPopup() {
    return boost::intrusive_ptr<sharedui::WorkspacesPopup>(new sharedui::WorkspacesPopup(Mgr(), Ws()));
  }
};

TEST_F(WorkspaceMenusTest, TheMenuListsTheWorkspacesAboveTheApplicationsItemsAndSwitchesByCommand) {
  Mgr().Initialize();
  // Dropping both built-ins leaves only the three names made here, which keeps the expected orders
  // short.
  Mgr().DeleteUserWorkspace(u"Editing");
  Mgr().DeleteUserWorkspace(u"Color");
  CreateWorkspace(u"B", {{kPlainPanel}, {kHidingPanel}});
  CreateWorkspace(u"a", {{kPlainPanel}});
  CreateWorkspace(u"C", {{kStateSavingPanel}});
  std::string const outlineB = [&] {
    EXPECT_TRUE(Mgr().SetCurrentWorkspace(u"B"));
    return Outline();
  }();
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"C"));

  auto menu = AppMenu();
  // {500, 10} is a first id and a count, matching the ids 500 to 502 checked below.
  auto helper = ws::PlatformMenuHelperBase::NewPlatformMenuHelper(menu, Mgr(), {500, 10}, false);
  helper->RebuildMenu();  // before Init the application's items are left alone
  EXPECT_EQ(menu->GetNumberMenuItems(), 3);
  helper->Init();
  // The helper keeps the application's three items apart, so every rebuild below replaces only the
  // workspace items above them.
  EXPECT_EQ(helper->GetInitialMenuItemCount(), 3u);
  // Once registered, the helper rebuilds on manager changes, which the reads after the switch and
  // the delete rely on.
  Mgr().AddMenuHelper(helper.get());
  EXPECT_EQ(Read(*menu),
            (std::vector<std::string>{"*C", "B", "a", "-", "New Workspace…", "Delete Workspace…", "Reset…"}));
  // The first name in display order takes the last id handed out.
  unsigned long idA = 0, idB = 0, idC = 0;
  ASSERT_TRUE(helper->WorkspaceCmdForName(u"a", idA));
  ASSERT_TRUE(helper->WorkspaceCmdForName(u"B", idB));
  ASSERT_TRUE(helper->WorkspaceCmdForName(u"C", idC));
  EXPECT_EQ(std::vector<unsigned long>({idC, idB, idA}), std::vector<unsigned long>({500, 501, 502}));
  EXPECT_TRUE(ws::PlatformMenuHelper::IsAnyWorkspaceCommand(501));

  EXPECT_FALSE(helper->HandleCommand(2));  // the application's own command
  // B's id switches the manager to B, restores B's arrangement and moves the check mark onto B.
  EXPECT_TRUE(helper->HandleCommand(idB));
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"B");
  EXPECT_EQ(Outline(), outlineB);
  EXPECT_EQ(Read(*menu),
            (std::vector<std::string>{"C", "*B", "a", "-", "New Workspace…", "Delete Workspace…", "Reset…"}));
  EXPECT_EQ(helper->GetCheckedId(), idB);

  // Deleting lists the rest again; the application's items stay as they were.
  Mgr().DeleteUserWorkspace(u"C");
  EXPECT_EQ(Read(*menu),
            (std::vector<std::string>{"*B", "a", "-", "New Workspace…", "Delete Workspace…", "Reset…"}));
  // C's id went away with its item.
  EXPECT_FALSE(helper->WorkspaceCmdForName(u"C", idC));
  // The registration is undone at the end of the helper's use, as in every test here that
  // registers one.
  Mgr().RemoveMenuHelper(helper.get());
}

TEST_F(WorkspaceMenusTest, IdsComeFromThePoolThenTheSourceAndNamesBeyondThemAreNotListed) {
  Mgr().Initialize();
  CreateWorkspace(u"Mine", {{kPlainPanel}});  // with Color and Editing: three names
  auto menu = AppMenu();
  // A pool of only two ids, from 700, for three names.
  auto small = ws::PlatformMenuHelperBase::NewPlatformMenuHelper(menu, Mgr(), {700, 2}, false);
  small->Init();
  // Mine, current because it was made last, is the name left out, so no item carries the check
  // mark.
  small->RebuildMenu();
  EXPECT_EQ(Read(*menu), (std::vector<std::string>{"Editing", "Color", "-", "New Workspace…",
                                                   "Delete Workspace…", "Reset…"}));

  auto wanted = std::make_shared<std::vector<unsigned long>>();
  // The source is asked once with the number of ids needed and answers with a first id; wanted
  // records each request.
  auto source = boost::make_shared<boost::function<unsigned long(unsigned long)>>([wanted](unsigned long n) {
    wanted->push_back(n);
    return 900ul;
  });
  auto other = AppMenu();
  auto sourced = ws::PlatformMenuHelperBase::NewPlatformMenuHelper(other, Mgr(), source);
  sourced->Init();
  sourced->RebuildMenu();
  // One request, for the three names.
  EXPECT_EQ(*wanted, std::vector<unsigned long>{3});
  EXPECT_EQ(Read(*other), (std::vector<std::string>{"*Mine", "Editing", "Color", "-", "New Workspace…",
                                                    "Delete Workspace…", "Reset…"}));
  unsigned long id = 0;
  ASSERT_TRUE(sourced->WorkspaceCmdForName(u"Color", id));
  // Color is listed third, so it gets 900 plus 2.
  EXPECT_EQ(id, 902ul);
}

TEST_F(WorkspaceMenusTest, LongNamesAreShortenedInTheMenuButCommandsAndTheCheckFollowTheFullName) {
  Mgr().Initialize();
  CreateWorkspace(kLongA, {{kPlainPanel}});
  CreateWorkspace(kLongB, {{kPlainPanel}, {kHidingPanel}});
  std::u16string const shown = wu::ShortWorkspaceName(kLongA);
  ASSERT_EQ(shown, wu::ShortWorkspaceName(kLongB));
  // The shortened text holds an ellipsis character.
  ASSERT_NE(shown.find(u'\u2026'), std::u16string::npos);

  auto menu = AppMenu();
  auto helper = ws::PlatformMenuHelperBase::NewPlatformMenuHelper(menu, Mgr(), {500, 10}, false);
  helper->Init();
  Mgr().AddMenuHelper(helper.get());
  unsigned long idA = 0;
  ASSERT_TRUE(helper->WorkspaceCmdForName(kLongA, idA));
  // The item shows the shortened text while its id still maps to the full name.
  EXPECT_EQ(menu->FindItem(static_cast<long>(idA))->text, shown);
  EXPECT_FALSE(menu->FindItem(static_cast<long>(idA))->checked);
  // kLongB was current after creation, so A's item starts unchecked and becomes checked only after
  // its command runs.
  ASSERT_TRUE(helper->HandleCommand(idA));
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), kLongA);
  EXPECT_TRUE(menu->FindItem(static_cast<long>(idA))->checked);
  EXPECT_EQ(helper->GetCheckedId(), idA);
  Mgr().RemoveMenuHelper(helper.get());
}

TEST_F(WorkspaceMenusTest, ThePopupListsTheWorkspacesThenTheCommandsWithTheCurrentOneChosen) {
  Mgr().Initialize();
  auto popup = NewPopup();
  // No workspace is current yet: nothing is shown, and neither delete nor reset can run.
  EXPECT_EQ(Read(*popup), (std::vector<std::string>{"Color", "Editing", "-", "New Workspace...",
                                                    "!Delete Workspace...", "!Reset Workspace..."}));
  // -1 means that no item is chosen.
  EXPECT_EQ(popup->GetValue(), -1);

  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Editing"));
  // Once a workspace is current, the reset item names it and delete and reset are enabled.
  EXPECT_EQ(Read(*popup), (std::vector<std::string>{"Color", "*Editing", "-", "New Workspace...",
                                                    "Delete Workspace...", "Reset \"Editing\"..."}));
  EXPECT_EQ(popup->GetValueString(), u"Editing");

  CreateWorkspace(kLongA, {{kPlainPanel}});
  std::u16string const shown = wu::ShortWorkspaceName(kLongA);
  // The reset item quotes the shortened name of the newly made workspace, which is now current,
  // and the popup's value shows that same short text.
  EXPECT_EQ(popup->GetItem(popup->GetResetItemIndex())->text, u"Reset \"" + shown + u"\"...");
  EXPECT_EQ(popup->GetValueString(), shown);

  // The earlier form names its reset item under its own key.
  boost::intrusive_ptr<sharedui::WorkspacesPopup> v1(new sharedui::mox_v1::WorkspacesPopup(Mgr(), Ws()));
  // The translation applies only to the v1 key, with @0 becoming the name; the current form's
  // reset text stays in English, which shows the two forms look up different keys.
  moxcore::config::Localizer::Get().AddTranslation("$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceReset",
                                                   "Zurücksetzen: @0");
  Mgr().DefaultingToProjectWorkspace();
  // Both popups follow the switch to Color and rebuild their reset item.
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Color"));
  EXPECT_EQ(v1->GetItem(v1->GetResetItemIndex())->text, u"Zurücksetzen: Color");
  EXPECT_EQ(popup->GetItem(popup->GetResetItemIndex())->text, u"Reset \"Color\"...");
}

TEST_F(WorkspaceMenusTest, ChoosingAnItemOfThePopupSwitchesToThatVeryWorkspaceEvenWhenNamesReadAlike) {
  Mgr().Initialize();
  CreateWorkspace(kLongA, {{kPlainPanel}});
  std::string const outlineA = Outline();
  CreateWorkspace(kLongB, {{kPlainPanel}, {kHidingPanel}});
  std::string const outlineB = Outline();
  auto popup = NewPopup();
  // Both items show the same text, so only ItemOfWorkspace tells them apart; the popup starts on
  // B, current since it was made last.
  long const itemA = popup->ItemOfWorkspace(kLongA);
  long const itemB = popup->ItemOfWorkspace(kLongB);
  ASSERT_EQ(popup->GetItem(itemA)->text, popup->GetItem(itemB)->text);
  EXPECT_EQ(popup->GetValue(), itemB);

  // The popup sits in a panel of the main window; the person clicks it and picks the first of the two
  // (menu commands are item places plus one).
  ws::TabPanel* host = OpenPanels().front();
  // Placing the popup in a panel of the main window gives it global coordinates that the desktop's
  // click can hit.
  host->ChildPushBack(popup);
  popup->UI_SetLocalRectF(moxcore::geom::RectF(10, 10, 200, 22));
  moxcore::geom::Rect const global = popup->UI_LocalToGlobal(popup->UI_GetLocalRect(false));
  Desktop().QueueMenuAnswer(itemA + 1);
  // Clicking 100 and 11 from the top-left of the 200 by 22 rect lands in its middle, opens the
  // menu and uses up the queued answer.
  Desktop().Click({global.left + 100, global.top + 11});
  ASSERT_EQ(Desktop().PendingMenuAnswers(), 0u) << "the click did not open the popup's menu";
  // The shown menu has the shortened name at A's place, yet the switch goes to A exactly, with A's
  // own arrangement.
  EXPECT_EQ(Desktop().ShownMenus().back().items.at(static_cast<size_t>(itemA)),
            wu::ShortWorkspaceName(kLongA));
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), kLongA);
  EXPECT_EQ(Outline(), outlineA);
  EXPECT_EQ(popup->GetValue(), itemA);
  EXPECT_TRUE(popup->GetItem(itemA)->checked);
  EXPECT_FALSE(popup->GetItem(itemB)->checked);
  Desktop().QueueMenuAnswer(itemB + 1);
  // RunMenu opens the menu without a click and takes the next queued answer.
  EXPECT_TRUE(popup->RunMenu());
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), kLongB);
  EXPECT_EQ(Outline(), outlineB);
  // The popup is taken out of the panel again before the test ends.
  if (moxui::ui::UI_Container* parent = popup->UI_GetParentNode()) parent->ChildRemove(popup.get());
}

TEST_F(WorkspaceMenusTest, ThePopupsCommandsRunTheWorkspaceCommandsAndKeepTheCurrentItemChosen) {
  Mgr().Initialize();
  CreateWorkspace(u"A", {{kPlainPanel}});
  std::string const created = Outline();
  auto popup = NewPopup();

  // New: the name dialog, answered by typing a name.
  Desktop().QueueMenuAnswer(popup->GetNewItemIndex() + 1);
  Desktop().QueueDialogButton(0, u"Fresh");
  popup->RunMenu();
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"Fresh");
  EXPECT_EQ(popup->GetValueString(), u"Fresh");
  EXPECT_EQ(popup->ItemOfWorkspace(u"Fresh"), 3);  // A, Color, Editing, Fresh

  // Reset, answered no and then yes.
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"A"));
  Arrange({{kPlainPanel}, {kStateSavingPanel}}, "moved");
  Desktop().QueueMenuAnswer(popup->GetResetItemIndex() + 1);
  // Button 1 is No, so the moved layout remains.
  Desktop().QueueDialogButton(1);
  popup->RunMenu();
  EXPECT_NE(Outline(), created);
  // The value stays on A across the refused reset.
  EXPECT_EQ(popup->GetValueString(), u"A");
  Desktop().QueueMenuAnswer(popup->GetResetItemIndex() + 1);
  Desktop().QueueDialogButton(0);
  popup->RunMenu();
  EXPECT_EQ(Outline(), created);

  // Delete: only Fresh can go for good; it is offered and deleted.
  Desktop().QueueMenuAnswer(popup->GetDeleteItemIndex() + 1);
  moxui::platform::DialogAnswer answer;
  answer.button = 0;
  answer.choice = 0;
  // Choice 0 picks the first and only entry.
  Desktop().QueueDialogAnswer(answer);
  popup->RunMenu();
  EXPECT_EQ(Desktop().ShownDialogs().back().choices, std::vector<std::u16string>{u"Fresh"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Color", "Editing"}));
  EXPECT_EQ(popup->GetValueString(), u"A");
  // Both queues are empty, so every queued answer was used and none is left over for a later
  // dialog.
  EXPECT_EQ(Desktop().PendingDialogAnswers(), 0u);
  EXPECT_EQ(Desktop().PendingMenuAnswers(), 0u);
}

}  // namespace
}  // namespace moxworkspace::test

namespace moxworkspace::test {
namespace {

TEST_F(WorkspaceMenusTest, APopupThatOutlivesItsManagerStaysUsableAndLeavesNothingBehind) {
  Mgr().Initialize();
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Editing"));
  auto popup = NewPopup();
  // The popup registers with the manager it was built over.
  EXPECT_EQ(popup->GetRegisteredManager(), mManager.get());
  // A palette's popup lives as long as its panel, which may be longer than the host's manager.
  mManager.reset();
  // Destroying the manager clears the popup's registration.
  EXPECT_EQ(popup->GetRegisteredManager(), nullptr);
  // With no manager, the rebuild lists no names; New stays enabled while delete and reset are
  // disabled.
  popup->RebuildMenu();
  EXPECT_EQ(Read(*popup), (std::vector<std::string>{"-", "New Workspace...", "!Delete Workspace...",
                                                    "!Reset Workspace..."}));
  popup.reset();  // leaving no manager is not a use of the freed one (the sanitizer build would say)
}

TEST_F(WorkspaceMenusTest, ToolsPalettesTakeTheHostsWorkspacesPopupAndFallBackToAPlainOne) {
  Mgr().Initialize();
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Color"));
  // With no factory set, tools get a popup that is not a WorkspacesPopup.
  auto plain = sharedui::CreateToolsWorkspacesPopup(&Ws());
  EXPECT_EQ(dynamic_cast<sharedui::WorkspacesPopup*>(plain.get()), nullptr);

  // The factory builds a managed popup over the given workspace.
  sharedui::SetToolsWorkspacesPopupFactory([this](ws::Workspace* workspace) {
    return boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView>(
        new sharedui::WorkspacesPopup(Mgr(), *workspace));
  });
  auto managed = sharedui::CreateToolsWorkspacesPopup(&Ws());
  // The factory is cleared at once so it reaches no later test; the popup already made stays.
  sharedui::SetToolsWorkspacesPopupFactory(nullptr);
  auto* popup = dynamic_cast<sharedui::WorkspacesPopup*>(managed.get());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetValueString(), u"Color");
  // The factory's popup follows later switches of the manager.
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Editing"));
  EXPECT_EQ(popup->GetValueString(), u"Editing");
}

}  // namespace
}  // namespace moxworkspace::test
