#include <gtest/gtest.h>

#include "moxui/dialogs/Dialogs.h"
#include "moxui/dialogs/UI_MessageBox.h"
#include "moxui/ui/PopupMenu.h"
#include "moxui/utility/OS_Menu.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;

namespace {
std::unique_ptr<utility::OS_Menu> GroupMenu() {
  auto menu = utility::CreateOSMenu();
  menu->AppendItem(u"Undock Panel", -1);
  menu->AppendItem(u"Close Panel", 3, false);
  menu->AppendSeparator();
  auto sub = std::make_shared<utility::OS_Menu>();
  sub->AppendItem(u"Maximize", 6);
  menu->AppendSubMenu(u"More", sub);
  return menu;
}
}  // namespace

TEST(Menus, BuildingAMenu) {
  auto menu = GroupMenu();
  EXPECT_EQ(menu->GetNumberMenuItems(), 4);
  EXPECT_TRUE(menu->SetMenuCheck(6, true));
  EXPECT_TRUE(menu->FindItem(6)->checked);
  EXPECT_FALSE(menu->SetMenuEnable(77, true));
  EXPECT_FALSE(menu->IsChoosable(3));
  menu->InsertItem(0, u"First", 10);
  EXPECT_EQ(menu->GetItem(0)->text, u"First");
  EXPECT_EQ(menu->GetItem(9), nullptr);
  EXPECT_TRUE(menu->RemoveItem(10));
  EXPECT_TRUE(menu->GetItem(2)->separator);
}

TEST(Menus, PopupAndContextMenusAnswerTheChosenCommand) {
  HeadlessDesktop desk;
  auto w = desk.MakeWindow(Rect(100, 100, 400, 300), u"", 0x80000000 | 0x10000000);
  boost::intrusive_ptr<RecordingView> v(new RecordingView(RectF(20, 30, 100, 50)));
  w->ChildPushBack(v);
  auto menu = GroupMenu();

  desk->QueueMenuAnswer(-1);  // command ids may be negative
  EXPECT_EQ(ui::UI_DoPopupMenu(*menu, v.get(), RectF(0, 0, 100, 20), true), -1);
  ASSERT_EQ(desk->ShownMenus().size(), 1u);
  auto const& shown = desk->ShownMenus()[0];
  EXPECT_EQ(shown.anchor, Rect(120, 130, 100, 20));
  EXPECT_EQ(shown.point, Point(120, 150));
  EXPECT_FALSE(shown.contextMenu);
  EXPECT_EQ(shown.items, (std::vector<std::u16string>{u"Undock Panel", u"Close Panel", u"-", u"More"}));
  EXPECT_EQ(shown.owner, w->GetPlatformWindow());

  desk->QueueMenuAnswer(u"Maximize");  // chosen by its text, from the sub-menu
  EXPECT_EQ(ui::UI_DoContextMenu(*menu, v.get(), PointF(5, 5)), 6);
  EXPECT_TRUE(desk->ShownMenus()[1].contextMenu);
  EXPECT_EQ(desk->ShownMenus()[1].point, Point(125, 135));

  // A disabled or unknown command and an empty queue are all dismissals.
  desk->QueueMenuAnswer(3);
  EXPECT_EQ(ui::UI_DoPopupMenu(*menu, v.get(), RectF(0, 0, 1, 1)), 0);
  desk->QueueMenuAnswer(12345);
  EXPECT_EQ(ui::UI_DoPopupMenu(*menu, v.get(), RectF(0, 0, 1, 1)), 0);
  EXPECT_EQ(ui::UI_DoPopupMenu(*menu, v.get(), RectF(0, 0, 1, 1)), 0);
  EXPECT_EQ(desk->ShownMenus().size(), 5u);
}

TEST(Dialogs, AnswersComeFromTheQueueAndEveryDialogIsRecorded) {
  HeadlessDesktop desk;
  std::u16string name = u"Untitled Workspace";
  desk->QueueDialogButton(0, u"Editing");
  EXPECT_TRUE(dialogs::SimpleInputBox(u"New Workspace", u"Name:", name));
  EXPECT_EQ(name, u"Editing");
  EXPECT_FALSE(dialogs::SimpleInputBox(u"New Workspace", u"Name:", name));  // dismissed
  EXPECT_EQ(name, u"Editing");
  ASSERT_EQ(desk->ShownDialogs().size(), 2u);
  EXPECT_EQ(desk->ShownDialogs()[1].initialText, u"Editing");
  EXPECT_EQ(desk->ShownDialogs()[0].kind, platform::DialogKind::kInputBox);

  desk->QueueDialogButton(1);
  EXPECT_FALSE(dialogs::SimpleConfirmationBox(u"Reset Workspace", u"Sure?", u"&Yes", u"&No"));
  desk->QueueDialogButton(0);
  EXPECT_TRUE(dialogs::SimpleConfirmationBox(u"Reset Workspace", u"Sure?"));
  EXPECT_EQ(desk->ShownDialogs()[2].buttons, (std::vector<std::u16string>{u"&Yes", u"&No"}));

  messagebox::ShowNote(u"No User workspaces Defined", u"Error");
  EXPECT_EQ(desk->ShownDialogs().back().kind, platform::DialogKind::kNote);
  EXPECT_EQ(desk->ShownDialogs().back().text, u"No User workspaces Defined");

  dialogs::UI_MessageBox box(u"Delete Workspace", u"Name:");
  box.SetChoices({u"One", u"Two"});
  platform::DialogAnswer a;
  a.button = 0;
  a.choice = 1;
  desk->QueueDialogAnswer(a);
  EXPECT_EQ(box.RunModal(), 0);
  EXPECT_EQ(box.ChosenIndex(), 1);
  a.choice = 7;  // out of range: no choice
  desk->QueueDialogAnswer(a);
  EXPECT_EQ(box.RunModal(), 0);
  EXPECT_EQ(box.ChosenIndex(), -1);

}
