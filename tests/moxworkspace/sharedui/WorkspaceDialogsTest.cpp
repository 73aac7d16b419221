/*
 * Exercises the new, delete and reset workspace dialogs of workspaceutils against the fixture's
 * file manager, with every answer queued on the desktop before the dialog opens. The fixture's
 * New, Delete and Reset call the three dialog functions with the main window as parent. Choose
 * queues a button together with the index picked in a dialog's list. Each test queues its answers,
 * makes the call, reads the dialogs shown since the last look through NewDialogs, and then checks
 * the manager's current workspace, stored files and sorted names.
 */
#include <gtest/gtest.h>

#include "WorkspaceUiFixture.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"

namespace moxworkspace::test {
namespace {

namespace wu = moxworkspace::workspaceutils;
using moxui::platform::DialogAnswer;
using moxui::platform::DialogKind;

class WorkspaceDialogsTest : public WorkspaceUiFixture {
 protected:
  // Wraps the fixture's main window as the owner node the dialog functions take; tests compare
  // each dialog's owner with this window's platform window.
  boost::intrusive_ptr<moxui::ui::UI_Node> Parent() {
    return boost::intrusive_ptr<moxui::ui::UI_Node>(Main());
  }
  // Each helper passes on what the dialog function returns, which the tests expect to be true once
  // the dialog was answered with OK or Yes and false on cancel or when no question is asked.
  bool New() { return wu::RequestCreateNewWorkspace(Ws().GetDrawSupplier(), Parent(), Mgr()); }
  bool Delete() { return wu::ChooseDeleteWorkspace(Ws().GetDrawSupplier(), Parent(), Mgr()); }
  bool Reset() { return wu::ConfirmRevertCurrWorkspace(Ws().GetDrawSupplier(), Parent(), Mgr()); }
  // Builds one answer with both the pressed button and the list choice; below, button -1 cancels
  // and choice -1 leaves the list as shown.
  void Choose(long button, long choice) {
    DialogAnswer answer;
    answer.button = button;
    answer.choice = choice;
    Desktop().QueueDialogAnswer(answer);
  }
};

// A name of 80 characters: too long for a width of 100, shortened in the middle.
std::u16string const kLongA =
    u"Colour grading for the documentary, reel one, version A, with all of the night scenes";
std::u16string const kLongB =
    u"Colour grading for the documentary, reel one, version B, with all of the night scenes";

TEST_F(WorkspaceDialogsTest, TheNameTypedIntoTheNewWorkspaceDialogBecomesTheCurrentWorkspace) {
  Mgr().Initialize();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "mine");
  // Button 0 with text answers the input box as OK with the typed name; the second New below has
  // nothing queued and is expected to act as a cancel.
  Desktop().QueueDialogButton(0, u"Mine");
  EXPECT_TRUE(New());

  auto dialogs = NewDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].kind, DialogKind::kInputBox);
  EXPECT_EQ(dialogs[0].title, u"New Workspace");
  EXPECT_EQ(dialogs[0].text, u"Name:");
  EXPECT_EQ(dialogs[0].initialText, u"Untitled Workspace");
  EXPECT_EQ(dialogs[0].owner, Main()->GetPlatformWindow());
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"Mine");
  EXPECT_TRUE(Mgr().HasArchivedWorkspace(u"Mine"));
  // Names come back in the manager's UI sort order, so the new name follows the two built-ins.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Color", "Editing", "Mine"}));

  // Cancelling changes nothing.
  EXPECT_FALSE(New());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Color", "Editing", "Mine"}));
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"Mine");
}

TEST_F(WorkspaceDialogsTest, ATakenNameAsksToReplaceAndNoChangesNothing) {
  Mgr().Initialize();
  CreateWorkspace(kLongA, {{kPlainPanel}});
  CreateWorkspace(u"B", {{kPlainPanel}, {kHidingPanel}});
  std::string const stored = Bytes(Mgr().GetWorkspaceFile(kLongA));

  // The name box gets the taken long name, then button 1 answers No on the replace confirmation;
  // the test still expects New to report true.
  Desktop().QueueDialogButton(0, kLongA);
  Desktop().QueueDialogButton(1);
  EXPECT_TRUE(New());
  auto dialogs = NewDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].kind, DialogKind::kConfirmation);
  EXPECT_EQ(dialogs[1].title, u"New Workspace");
  // The confirmation quotes the shortened name, so the test first makes sure this long name really
  // was shortened.
  std::u16string const shown = wu::ShortWorkspaceName(kLongA);
  ASSERT_LT(shown.size(), kLongA.size());
  EXPECT_EQ(dialogs[1].text, u"A workspace called \"" + shown +
                                 u"\" already exists.  Would you like to replace \"" + shown + u"\"?");
  // B stays current because it was created last, and the unchanged bytes show the refused replace
  // never rewrote the long name's file.
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"B");
  EXPECT_EQ(Bytes(Mgr().GetWorkspaceFile(kLongA)), stored);
}

TEST_F(WorkspaceDialogsTest, ReplacingGivesTheWorkspaceTheLiveArrangementAndMakesItCurrent) {
  Mgr().Initialize();
  CreateWorkspace(u"A", {{kPlainPanel}});
  CreateWorkspace(u"B", {{kPlainPanel}, {kHidingPanel}});
  // B's live arrangement, which replacing A must copy into A.
  std::string const outlineB = Outline();

  Desktop().QueueDialogButton(0, u"A");
  Desktop().QueueDialogButton(0);
  EXPECT_TRUE(New());
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"A");
  EXPECT_EQ(Outline(), outlineB);
  // B kept its own arrangement, and A now holds B's.
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"B"));
  // Rearranging under B and switching back to A shows that A keeps its own stored copy of B's
  // earlier arrangement, not B's live one.
  Arrange({{kStateSavingPanel}}, "other");
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), outlineB);
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceDialogsTest, AReplaceThatCannotBeStoredLeavesTheOldWorkspaceInPlace) {
  Mgr().Initialize();
  CreateWorkspace(u"A", {{kPlainPanel}});
  CreateWorkspace(u"B", {{kPlainPanel}, {kHidingPanel}});
  std::u16string const fileA = Mgr().GetWorkspaceFile(u"A");
  std::string const storedA = Bytes(fileA);
  std::string const outlineB = Outline();
  // Any save of A now throws from UiManager::DoSaveWorkspace with the no space left message.
  Mgr().failingSaves.insert(u"A");

  // Through the workspace's command, as the popup and the menus run it: the failure is shown.
  Desktop().QueueDialogButton(0, u"A");
  Desktop().QueueDialogButton(0);
  Ws().DoWorkspaceCmdNew();
  auto dialogs = NewDialogs();
  // Three dialogs: the name box, the replace confirmation, then the note that carries the save
  // failure's text.
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[2].kind, DialogKind::kNote);
  EXPECT_NE(dialogs[2].text.find(u"no space left"), std::u16string::npos)
      << moxcore::UTF16to8(dialogs[2].text);

  // A's entry, file path, bytes and archive copy all survive, and B stays current with its own
  // arrangement, so nothing was half replaced.
  EXPECT_TRUE(Mgr().HasNamedWorkspace(u"A"));
  EXPECT_EQ(Mgr().GetWorkspaceFile(u"A"), fileA);
  EXPECT_EQ(Bytes(fileA), storedA);
  EXPECT_TRUE(Mgr().HasArchivedWorkspace(u"A"));
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"B");
  EXPECT_EQ(Outline(), outlineB);
}

TEST_F(WorkspaceDialogsTest, ReplacingAnUnusedSystemWorkspaceStoresItsCopyWithTheLiveArrangement) {
  // Review exists only as a system document here; no user copy of it is stored before the replace.
  AddSystemWorkspace(u"Review", {kHidingPanel});
  Mgr().Initialize();
  CreateWorkspace(u"A", {{kPlainPanel}, {kStateSavingPanel}});
  std::string const outlineA = Outline();
  Desktop().QueueDialogButton(0, u"Review");
  Desktop().QueueDialogButton(0);
  EXPECT_TRUE(New());
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"Review");
  EXPECT_EQ(Outline(), outlineA);
  // A non-empty file path shows that the replace stored a user copy of the system workspace.
  EXPECT_NE(Mgr().GetWorkspaceFile(u"Review"), u"");
}

TEST_F(WorkspaceDialogsTest, TheDeleteDialogOffersOnlyTheUsersOwnWorkspacesAndDeletesTheOneChosen) {
  AddSystemWorkspace(u"Review", {kHidingPanel});
  Mgr().Initialize();
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Editing"));
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Review"));  // a system workspace with a stored copy
  // Created in this order, Mine ends up current.
  CreateWorkspace(kLongB, {{kPlainPanel}});
  CreateWorkspace(kLongA, {{kPlainPanel}});
  CreateWorkspace(u"Mine", {{kHidingPanel}});
  // Both long names shorten to the same text, so the list entries can only be told apart by their
  // place.
  ASSERT_EQ(wu::ShortWorkspaceName(kLongA), wu::ShortWorkspaceName(kLongB));

  // The two long names read alike; the second entry is version B.
  Choose(0, 1);
  EXPECT_TRUE(Delete());
  auto dialogs = NewDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].kind, DialogKind::kMessageBox);
  EXPECT_EQ(dialogs[0].title, u"Delete Workspace");
  std::u16string const shown = wu::ShortWorkspaceName(kLongA);
  // Only the two long names are offered: the current Mine, the built-ins and the system Review
  // with its stored copy are left out. Choice 1 deleting version B matches the sorted order of the
  // full names.
  EXPECT_EQ(dialogs[0].choices, (std::vector<std::u16string>{shown, shown}));
  EXPECT_TRUE(Mgr().HasNamedWorkspace(kLongA));
  EXPECT_FALSE(Mgr().HasNamedWorkspace(kLongB));
  // Mine was current before the delete and still is.
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), u"Mine");

  // Cancelling deletes nothing.
  Choose(-1, 0);
  EXPECT_FALSE(Delete());
  EXPECT_TRUE(Mgr().HasNamedWorkspace(kLongA));
}

TEST_F(WorkspaceDialogsTest, WithNothingADeleteRemovesForGoodANoteSaysSoAndNothingIsDeleted) {
  AddSystemWorkspace(u"Review", {kHidingPanel});
  Mgr().Initialize();
  // Review gains a stored copy by becoming current and Only becomes current next, so the dialog
  // finds no user workspace it could offer.
  ASSERT_TRUE(Mgr().SetCurrentWorkspace(u"Review"));
  CreateWorkspace(u"Only", {{kPlainPanel}});
  std::vector<std::string> const names = Names();

  // No answer is queued, because the note needs none; Delete reports false.
  EXPECT_FALSE(Delete());
  auto dialogs = NewDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].kind, DialogKind::kNote);
  EXPECT_EQ(dialogs[0].text, u"No User workspaces Defined");
  EXPECT_EQ(dialogs[0].title, u"Error");
  EXPECT_EQ(Names(), names);
}

TEST_F(WorkspaceDialogsTest, ResetAsksWithTheShortenedNameAndYesReturnsToTheArrangementAtCreation) {
  Mgr().Initialize();
  EXPECT_FALSE(Reset());  // no current workspace: no question
  EXPECT_TRUE(NewDialogs().empty());

  CreateWorkspace(kLongA, {{kPlainPanel}});
  std::string const created = Outline();
  Arrange({{kPlainPanel}, {kHidingPanel}, {kStateSavingPanel}}, "changed");
  std::string const changed = Outline();

  // Button 1 is No: the layout stays as changed and Reset reports false.
  Desktop().QueueDialogButton(1);
  EXPECT_FALSE(Reset());
  EXPECT_EQ(Outline(), changed);
  auto dialogs = NewDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, u"Reset Workspace");
  EXPECT_EQ(dialogs[0].text, u"Are you sure you want to reset '" + wu::ShortWorkspaceName(kLongA) +
                                 u"' to its original layout?");
  EXPECT_EQ(dialogs[0].buttons, (std::vector<std::u16string>{u"&Yes", u"&No"}));

  // Yes restores the outline captured right after creation, not the later arrangement, and the
  // long name stays current.
  Desktop().QueueDialogButton(0);
  EXPECT_TRUE(Reset());
  EXPECT_EQ(Outline(), created);
  EXPECT_EQ(Mgr().GetCurrentWorkspace(), kLongA);
}

TEST_F(WorkspaceDialogsTest, ANameChosenForDeleteIsTheFullNameOfTheEntryChosen) {
  std::vector<std::u16string> const names = {kLongA, kLongB, u"C"};
  std::u16string name;
  // Choice 1 picks the second entry, which the function maps back to the full name kLongB even
  // though both long entries read alike.
  Choose(0, 1);
  EXPECT_TRUE(wu::GetWorkspaceNameForDelete(Ws(), names, name));
  EXPECT_EQ(name, kLongB);
  EXPECT_EQ(NewDialogs().at(0).owner, Main()->GetPlatformWindow());
  // OK without touching the popup takes the entry it shows, the first.
  Choose(0, -1);
  EXPECT_TRUE(wu::GetWorkspaceNameForDelete(Ws(), names, name));
  EXPECT_EQ(name, kLongA);
  // Button 1 refuses the dialog, so false is returned.
  Choose(1, 2);
  EXPECT_FALSE(wu::GetWorkspaceNameForDelete(Ws(), names, name));
  // An empty list also gives false, and across both failures name keeps kLongA from the last
  // success.
  EXPECT_FALSE(wu::GetWorkspaceNameForDelete(Ws(), {}, name));
  EXPECT_EQ(name, kLongA);
}

}  // namespace
}  // namespace moxworkspace::test
