/*
 * Checks that a saved workspace document has the expected keys and records, and that restoring it
 * rebuilds windows, groups and panels as the tests assert. Each test builds an arrangement with
 * the PersistenceFixture helpers, saves it with Save, and often edits the resulting PropList to
 * stand in for a foreign, older or damaged document. It then calls RestoreWorkspace and compares
 * Outline, OpenPanels, panel states, the event log or a second save. The fixture adds RestoreError
 * for restores that must throw and Strings for reading string-vector values.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/persistence/WindowRecord.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::proplist::PropList;
namespace rec = ws::windowrecord;

// Adds two helpers to PersistenceFixture for checks that several tests below share.
class WorkspaceDocumentTest : public PersistenceFixture {
 protected:
  // Runs a restore that must raise; answers the error code.
  long RestoreError(PropList const& document) {
    // Only moxcore::config::Error is caught, so its domain and code can be checked; any other
    // exception escapes and fails the test.
    try {
      ws::RestoreWorkspace(Ws(), document, true, true, false);
    } catch (moxcore::config::Error const& error) {
      // Every refusal checked in these tests comes from domain 102; a different domain is
      // reported, but the code is still returned so the caller's own comparison runs as well.
      EXPECT_EQ(error.Domain(), 102);
      return error.Code();
    }
    // Reaching here means the restore returned normally; 0 is returned so that the caller's
    // comparison against 22 or 23 fails too.
    ADD_FAILURE() << "restore did not raise";
    return 0;
  }
  // Starts from an empty vector, so a missing key compares as an empty list rather than as a
  // failure to read.
  static std::vector<std::string> Strings(PropList const& list, char const* key) {
    std::vector<std::string> out;
    list.GetValue(key, out);
    return out;
  }
};

// Pins the outer form of a one-window document: the version text, the exact key order, the window
// record's fields and the group record under Splitter/Sub1/Frame.
TEST_F(WorkspaceDocumentTest, OneGroupOfTwoPanelsGivesTheDocumentsKeys) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  Panel(root, 0)->state = "first";
  Panel(root, 1)->state = "second";

  // Saved without a name, so no UserName key is written.
  PropList document = Save();
  std::string version;
  ASSERT_TRUE(document.GetValue("MOX_Wrkspce", version));
  EXPECT_EQ(version, "1.2");
  EXPECT_FALSE(document.HasKey("UserName"));
  EXPECT_NE(document.GetSubList("MonitorInfo"), nullptr);
  // SerCfgMax counts the window records; here there is only the main window's TopLevelFrame-0.
  std::uint32_t count = 0;
  ASSERT_TRUE(document.GetValue("SerCfgMax", count));
  EXPECT_EQ(count, 1u);
  EXPECT_NE(document.GetSubList("WSInstanceData"), nullptr);
  // Comparing Keys() pins the order as well as the membership: window records sit between
  // MonitorInfo and SerCfgMax.
  EXPECT_EQ(document.Keys(), (std::vector<std::string>{"MOX_Wrkspce", "MonitorInfo", "TopLevelFrame-0",
                                                       "SerCfgMax", "WSInstanceData"}));

  PropList const* window = document.GetSubList("TopLevelFrame-0");
  ASSERT_NE(window, nullptr);
  std::vector<long> sizePos;
  ASSERT_TRUE(window->GetValue("SzPos", sizePos));
  // Four numbers: left, top, width and height, as the floating-window tests below read them.
  EXPECT_EQ(sizePos.size(), 4u);
  EXPECT_NE(window->GetSubList("WinState"), nullptr);
  // MaxFramePath is written only when a group is maximized; the maximized-group test at the end
  // expects it then.
  EXPECT_FALSE(window->HasKey("MaxFramePath"));
  PropList const* splitter = window->GetSubList("Splitter");
  ASSERT_NE(splitter, nullptr);
  // A single group sits in Sub1 of the root splitter, and the second side is left out.
  EXPECT_FALSE(splitter->HasKey("Sub2"));
  PropList const* frame =
      splitter->GetSubList("Sub1") ? splitter->GetSubList("Sub1")->GetSubList("Frame") : nullptr;
  ASSERT_NE(frame, nullptr);
  // Open panels are listed in tab order, with one VisTabState-N for each index.
  EXPECT_EQ(Strings(*frame, "TabIDs"), (std::vector<std::string>{kPlainPanel, kHidingPanel}));
  EXPECT_TRUE(frame->HasKey("VisTabState-0"));
  EXPECT_TRUE(frame->HasKey("VisTabState-1"));
  EXPECT_TRUE(frame->HasKey("CurrTab"));
  EXPECT_TRUE(frame->HasKey("Vis"));
  // ReanimTabs is written only when the group has hidden or removed panels.
  EXPECT_FALSE(frame->HasKey("ReanimTabs"));
  bool flag = true;
  EXPECT_TRUE(window->GetValue("HasToolBar", flag));
  EXPECT_FALSE(flag);

  // Each state text reads back as the panel's own list.
  std::string text;
  // The state is stored as text; ReadStateText turns it back into the PropList the panel wrote,
  // where the test panel keeps its string under TestState.
  ASSERT_TRUE(frame->GetValue("VisTabState-1", text));
  std::string state;
  EXPECT_TRUE(rec::ReadStateText(text).GetValue("TestState", state));
  EXPECT_EQ(state, "second");

  // The name given to Save is stored and read back by GetWorkspaceUserName; a document saved
  // without one gives an empty name.
  EXPECT_EQ(ws::GetWorkspaceUserName(Save(u"Editing")), u"Editing");
  EXPECT_EQ(ws::GetWorkspaceUserName(document), u"");
}

// Restoring a document over the very arrangement that produced it must reuse every open panel
// object: no plain panel is created anew, and no panel passes through the orphaning events.
TEST_F(WorkspaceDocumentTest, RestoringOwnDocumentKeepsPanelObjectsAndOrphansNone) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  ws::WorkspaceFrame* side = AddGroup(Main(), root, kStateSavingPanel, ws::LayoutManager::InsertionBottom);
  AddFloatingWindow({kObliteratingPanel});
  root->BringTabToFront(1ul);
  std::vector<ws::TabPanel*> before = OpenPanels();
  std::string const outline = Outline();
  PropList document = Save();
  // Taken before the restore; an equal count afterwards shows that the restore made no new panel
  // of this type.
  int const created = Creator(kPlainPanel).created;
  (void)side;

  // Cleared so that the checks below see only what this restore reports.
  Pws().events.clear();
  EXPECT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(OpenPanels(), before);
  EXPECT_EQ(Creator(kPlainPanel).created, created);
  EXPECT_TRUE(Pws().EventsStartingWith("PreOrphaning").empty());
  EXPECT_TRUE(Pws().EventsStartingWith("Orphaning").empty());
  // RestoreBegin opens the log and RestoreEnd is the last Restore-prefixed event, so together they
  // bracket the whole restore.
  EXPECT_EQ(Pws().events.front(), "RestoreBegin");
  EXPECT_EQ(Pws().EventsStartingWith("Restore").back(), "RestoreEnd");
  EXPECT_EQ(Outline(), outline);
  EXPECT_EQ(CheckWorkspace(), "");

  // A second save gives the same windows again.
  PropList again = Save();
  // Only these three sublists are compared; the two window records and the instance data must
  // match field for field.
  for (char const* key : {"TopLevelFrame-0", "TopLevelFrame-1", "WSInstanceData"}) {
    ASSERT_NE(again.GetSubList(key), nullptr) << key;
    EXPECT_TRUE(*again.GetSubList(key) == *document.GetSubList(key)) << key;
  }
  std::uint32_t count = 0;
  EXPECT_TRUE(again.GetValue("SerCfgMax", count));
  // Two records: the main window and the floating one.
  EXPECT_EQ(count, 2u);
}

// A restore over a different arrangement that is already painted must paint nothing while it runs.
// The next PaintAll paints the host once, as one rectangle covering the client area, and a further
// PaintAll with nothing changed paints nothing.
TEST_F(WorkspaceDocumentTest, ARestorePaintsNothingWhileItRunsAndEachWindowOnceWholeAfter) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  AddGroup(Main(), root, kStateSavingPanel, ws::LayoutManager::InsertionRight);
  PropList document = Save();
  // Another arrangement is on screen and painted when the document is restored over it.
  AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionBottom);
  Desktop().PaintAll();
  int const painted = Desktop().PaintCount(HostWindow());

  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Desktop().PaintCount(HostWindow()), painted) << "painted while the restore ran";
  Desktop().PaintAll();
  EXPECT_EQ(Desktop().PaintCount(HostWindow()), painted + 1);
  // A single rectangle shows the window was invalidated as a whole, not piece by piece as groups
  // moved.
  std::vector<Rect> const parts = Desktop().LastPaintRects(HostWindow());
  ASSERT_EQ(parts.size(), 1u);
  Rect const client = Main()->UI_GetLocalRect(false);
  EXPECT_EQ(parts[0], Rect(0, 0, client.width, client.height));
  Desktop().PaintAll();
  EXPECT_EQ(Desktop().PaintCount(HostWindow()), painted + 1) << "painted again with nothing changed";
}

// Two kinds of closing: the hiding panel stays as a hidden tab of the group, while the plain one
// leaves only a removed-tab record.
TEST_F(WorkspaceDocumentTest, ClosedTabsOfAGroupComeBackHiddenOrAsRecords) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel, kPlainPanel});
  Panel(root, 2)->state = "closed plain";
  TestPanel* hiding = Panel(root, 1);
  hiding->state = "closed hiding";
  // Index 2 is removed first so that index 1 still points at the hiding panel.
  ASSERT_TRUE(Ws().RemoveTab(root, 2L, true, true));
  ASSERT_TRUE(Ws().RemoveTab(root, 1L, true, true));
  ASSERT_TRUE(root->HasHiddenTabs());
  ASSERT_TRUE(root->HasRemovedTabProxy());

  PropList document = Save();
  PropList const* frame =
      document.GetSubList("TopLevelFrame-0")->GetSubList("Splitter")->GetSubList("Sub1")->GetSubList("Frame");
  ASSERT_NE(frame, nullptr);
  // Hidden tabs first, then removed ones, with one running index.
  EXPECT_EQ(Strings(*frame, "ReanimTabs"), (std::vector<std::string>{kHidingPanel, kPlainPanel}));
  // HidTabState-N follows the ReanimTabs index: 0 holds the hidden panel's state and 1 the removed
  // panel's.
  EXPECT_TRUE(frame->HasKey("HidTabState-0"));
  EXPECT_TRUE(frame->HasKey("HidTabState-1"));

  // Into a workspace that no longer has the group: the hidden panel is made again with its state.
  Ws().DestroyTabPanels();
  // DestroyTabPanels has dropped every panel, so the group and its hidden panel must be built from
  // the document alone.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ws::WorkspaceFrame* restored = Main()->GetRootFrame();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetTabCount(), 1ul);
  ASSERT_EQ(restored->GetHiddenTabs().size(), 1u);
  EXPECT_EQ(static_cast<TestPanel*>(restored->GetHiddenTabs().front().get())->state, "closed hiding");
  ASSERT_EQ(restored->GetRemovedTabs().size(), 1u);
  EXPECT_EQ(restored->GetRemovedTabs()[0].first, kPlainPanel);
  // Reanimating the removed record's type makes a new plain panel at index 1 and hands it the
  // stored state.
  restored->ReanimateTab(std::string(kPlainPanel));
  EXPECT_EQ(Panel(restored, 1)->state, "closed plain");
}

// Makes three broken documents from one arrangement: an older version text, no version key, and
// the version stored as a number instead of text.
TEST_F(WorkspaceDocumentTest, OtherVersionsAreRefusedBeforeAnythingChanges) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  AddFloatingWindow({kHidingPanel});
  std::vector<ws::TabPanel*> before = OpenPanels();
  std::string const outline = Outline();
  PropList older = Save();
  older.SetValue("MOX_Wrkspce", "1.1");
  PropList none = Save();
  none.RemoveValue("MOX_Wrkspce");
  PropList wrongForm = Save();
  wrongForm.SetValue("MOX_Wrkspce", std::uint32_t{12});

  // A fresh save passes; the older text and the missing key do not, so callers can check a
  // document before restoring it.
  EXPECT_FALSE(ws::IsCompatibleVersion(older));
  EXPECT_FALSE(ws::IsCompatibleVersion(none));
  EXPECT_TRUE(ws::IsCompatibleVersion(Save()));

  Pws().events.clear();
  // Code 23 marks a version that is present but different; 22 covers both a missing key and a
  // value of the wrong type.
  EXPECT_EQ(RestoreError(older), 23);
  EXPECT_EQ(RestoreError(none), 22);
  EXPECT_EQ(RestoreError(wrongForm), 22);
  // Unchanged panels and outline show that each refusal happens before any window or group is
  // touched.
  EXPECT_EQ(OpenPanels(), before);
  EXPECT_EQ(Outline(), outline);
  // Every refused restore still closes its begin with an end, so the host never waits for one.
  EXPECT_EQ(Pws().EventsStartingWith("RestoreBegin").size(), 3u);
  EXPECT_EQ(Pws().EventsStartingWith("RestoreEnd").size(), 3u);
  (void)root;
}

// Builds a small splitter tree by hand, with no window, to pin how MakeFramePath encodes a frame's
// place and how FindFrameByPath follows that path.
TEST_F(WorkspaceDocumentTest, FramePathsLeadFromTheRootSplitter) {
  // root -> V(first: H(first: A, second: V(first: B, second: C)), second: D)
  ws::Splitter root(nullptr, false), outer(nullptr, true), left(nullptr, false), inner(nullptr, true);
  ws::Frame a(nullptr, nullptr), b(nullptr, nullptr), c(nullptr, nullptr), d(nullptr, nullptr);
  // Sets both children and their parent links; a null second child leaves that side empty, as it
  // is on the root.
  auto link = [](ws::Splitter& parent, ws::LayoutManagerElement* first, ws::LayoutManagerElement* second) {
    parent.SetLeftOrTop(first);
    parent.SetRightOrBottom(second);
    for (auto* child : {first, second}) {
      if (child) child->SetParent(&parent);
    }
  };
  // Only the root's first side is filled, matching the one-sided root splitter seen in saved
  // documents.
  link(root, &outer, nullptr);
  link(outer, &left, &d);
  link(left, &a, &inner);
  link(inner, &b, &c);

  struct Case {
    ws::Frame* frame;
    char const* path;
  };
  // Each path starts with 0 for the root's first side, then adds one digit per splitter below it,
  // 0 for the first side and 1 for the second. B is outer's first, left's second and inner's
  // first, so its path is 0010.
  for (Case const& c : {Case{&a, "000"}, Case{&b, "0010"}, Case{&c, "0011"}, Case{&d, "01"}}) {
    EXPECT_EQ(rec::MakeFramePath(c.frame), c.path);
    EXPECT_EQ(rec::FindFrameByPath(&root, c.path), c.frame) << c.path;
  }
  // Rejected in turn: an empty path, a digit other than 0 or 1, paths that stop at a splitter
  // ("0", "00"), a path that runs past frame B, the root's empty second side, and a non-digit.
  for (char const* bad : {"", "2", "0", "00", "0012", "00100", "1", "0x"}) {
    EXPECT_EQ(rec::FindFrameByPath(&root, bad), nullptr) << bad;
  }
  // A start that is not a root finds nothing.
  EXPECT_EQ(rec::FindFrameByPath(&outer, "00"), nullptr);
  // A frame with no parent has no path and gives an empty string.
  ws::Frame loose(nullptr, nullptr);
  EXPECT_EQ(rec::MakeFramePath(&loose), "");
  for (auto* node : std::initializer_list<ws::LayoutManagerElement*>{&outer, &left, &inner, &a, &b, &c, &d}) {
    node->SetParent(nullptr);
  }
}

// In a three-tab group, the middle type is replaced by one that has no registered creator, and the
// front index is set to 7.
TEST_F(WorkspaceDocumentTest, UnknownTabTypesAreSkippedAndLaterStatesKeepTheirPositions) {
  MainRoot({kPlainPanel, kPlainPanel, kHidingPanel});
  Panel(Main()->GetRootFrame(), 0)->state = "zero";
  Panel(Main()->GetRootFrame(), 1)->state = "one";
  Panel(Main()->GetRootFrame(), 2)->state = "two";
  PropList document = Save();
  PropList* frame =
      document.GetSubList("TopLevelFrame-0")->GetSubList("Splitter")->GetSubList("Sub1")->GetSubList("Frame");
  // States stay keyed by their original index, so after index 1 is skipped the hiding panel still
  // reads VisTabState-2 ("two") although it ends up at tab 1.
  frame->SetValue("TabIDs", std::vector<std::string>{kPlainPanel, "no.such.type", kHidingPanel});
  frame->SetValue("CurrTab", std::uint32_t{7});

  // With no panels left, the restore must build each tab from its type and its stored state.
  Ws().DestroyTabPanels();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ws::WorkspaceFrame* root = Main()->GetRootFrame();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetTabCount(), 2ul);
  EXPECT_EQ(Panel(root, 0)->state, "zero");
  EXPECT_EQ(Panel(root, 1)->GetTabType(), kHidingPanel);
  EXPECT_EQ(Panel(root, 1)->state, "two");
  // A front index beyond the last tab selects the last one.
  EXPECT_EQ(root->GetFrontTabIndex(), 1ul);
}

// A second group keeps an open panel and a hidden hiding panel; giving the open panel an unknown
// type makes the restore drop the group, keep a placeholder bound to its hidden group, and later
// bring the group back.
TEST_F(WorkspaceDocumentTest, AGroupWithoutKnownOpenTabsLeavesAPlaceholder) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* side = AddGroup(Main(), root, kPlainPanel);
  side->AddTab(std::string(kHidingPanel), false);
  Panel(side, 1)->state = "kept";
  ASSERT_TRUE(Ws().RemoveTab(side, 1L, true, true));
  PropList document = Save();
  // The added group sits in Sub2 of the splitter under Sub1, as the outline below shows.
  PropList* frame = document.GetSubList("TopLevelFrame-0")
                        ->GetSubList("Splitter")
                        ->GetSubList("Sub1")
                        ->GetSubList("Splitter")
                        ->GetSubList("Sub2")
                        ->GetSubList("Frame");
  ASSERT_NE(frame, nullptr) << Outline();
  frame->SetValue("TabIDs", std::vector<std::string>{"no.such.type"});

  Ws().DestroyTabPanels();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  // The panel this build cannot make keeps its record in the placeholder.
  EXPECT_EQ(Outline(), "main H(V(G[test.plain*] ~P[no.such.type|bound]) ~-) hidden[1]\n");
  // The hidden group kept by the main window still owns the hiding panel, with its saved state.
  ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
  auto const& hidden = Main()->GetHiddenFrames().front()->GetHiddenTabs();
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(static_cast<TestPanel*>(hidden.front().get())->state, "kept");
  EXPECT_EQ(CheckWorkspace(), "");

  // Saved again, the placeholder keeps the hidden group's panel: the same object comes back.
  ws::TabPanel* kept = hidden.front().get();
  // Restoring the workspace's own save must give back the same hidden panel object, without
  // orphaning it.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), Save(), true, true, false));
  ASSERT_EQ(Main()->GetHiddenFrames().size(), 1u);
  ASSERT_EQ(Main()->GetHiddenFrames().front()->GetHiddenTabs().size(), 1u);
  EXPECT_EQ(Main()->GetHiddenFrames().front()->GetHiddenTabs().front().get(), kept);
  EXPECT_TRUE(Pws().EventsStartingWith("Orphaning").empty());

  // The placeholder brings the group back with its panel.
  EXPECT_TRUE(Main()->ReanimateFrame(boost::intrusive_ptr<ws::TabPanel>(kept)));
  // The group returns fronted by the hiding panel, with the unknown type still attached as a
  // removed record, and no placeholder remains.
  EXPECT_EQ(Outline(), "main H(V(G[test.plain*] G[test.hiding*|removed:1]) ~-)\n");
}

// A document from another version of the application, or with a plug-in panel that is not installed:
// the group goes from the tree the way closing it would, the tree stays sound, and the panel's record
// travels on in every save until a build that knows the type brings the panel back with its state.
TEST_F(WorkspaceDocumentTest, AGroupOfATypeThisBuildLacksKeepsItsRecordUntilTheTypeIsThere) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* side = AddGroup(Main(), root, kPlainPanel);
  Panel(side, 0)->state = "plug-in state";
  PropList document = Save();
  auto sideRecord = [](PropList& doc) {
    return doc.GetSubList("TopLevelFrame-0")
        ->GetSubList("Splitter")
        ->GetSubList("Sub1")
        ->GetSubList("Splitter")
        ->GetSubList("Sub2");
  };
  ASSERT_NE(sideRecord(document)->GetSubList("Frame"), nullptr) << Outline();
  // The group's only panel gets a type with no creator, so no open panel of the group can be made.
  sideRecord(document)->GetSubList("Frame")->SetValue("TabIDs", std::vector<std::string>{"plugin.panel"});

  Ws().DestroyTabPanels();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(CheckWorkspace(), "");
  // The group is replaced by a ~P placeholder that carries the unknown type.
  EXPECT_EQ(Outline(), "main H(V(G[test.plain*] ~P[plugin.panel]) ~-)\n");

  // The next save writes the placeholder as FrameProxy, keeping the type in TabIDs and the old
  // state in HidTabState-0.
  PropList again = Save();
  PropList const* proxy = sideRecord(again)->GetSubList("FrameProxy");
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(Strings(*proxy, "TabIDs"), std::vector<std::string>{"plugin.panel"});
  std::string stateText;
  ASSERT_TRUE(proxy->GetValue("HidTabState-0", stateText));
  EXPECT_EQ(rec::ReadStateText(stateText).GetValue("TestState", stateText) ? stateText : "", "plug-in state");

  // Once a creator for the type is registered and the saved document restored, ReanimateFrame can
  // rebuild the group from the placeholder's record.
  Ws().RegisterTabCreator(new TestTabCreator("plugin.panel", false, false, false));
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), again, true, true, false));
  ASSERT_TRUE(Main()->ReanimateFrame(std::string("plugin.panel")));
  EXPECT_EQ(Outline(), "main H(V(G[test.plain*] G[plugin.panel*]) ~-)\n");
  EXPECT_EQ(CheckWorkspace(), "");
  ws::WorkspaceFrame* back = Main()->GetFrames().back();
  ASSERT_EQ(back->GetTabCount(), 1ul);
  EXPECT_EQ(Panel(back, 0)->state, "plug-in state");
}

// Panels of a type this build lacks in a group that keeps other panels stay as the group's records.
TEST_F(WorkspaceDocumentTest, UnknownPanelsBesideKnownOnesStayAsTheGroupsRecords) {
  MainRoot({kPlainPanel, kPlainPanel});
  Panel(Main()->GetRootFrame(), 1)->state = "theirs";
  PropList document = Save();
  PropList* frame =
      document.GetSubList("TopLevelFrame-0")->GetSubList("Splitter")->GetSubList("Sub1")->GetSubList("Frame");
  // Only the second tab gets an unknown type; the first stays known, so the group survives.
  frame->SetValue("TabIDs", std::vector<std::string>{kPlainPanel, "plugin.panel"});
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  // The group keeps its known panel and holds the unknown one as a removed record.
  EXPECT_EQ(Outline(), "main H(G[test.plain*|removed:1] ~-)\n");

  PropList again = Save();
  PropList const* saved =
      again.GetSubList("TopLevelFrame-0")->GetSubList("Splitter")->GetSubList("Sub1")->GetSubList("Frame");
  ASSERT_NE(saved, nullptr);
  // The next save lists the unknown type under ReanimTabs with its state, so the record is carried
  // forward.
  EXPECT_EQ(Strings(*saved, "ReanimTabs"), std::vector<std::string>{"plugin.panel"});
  std::string stateText;
  ASSERT_TRUE(saved->GetValue("HidTabState-0", stateText));
  // Only checks that the state text holds the panel's string, not how that text is encoded.
  EXPECT_NE(stateText.find("theirs"), std::string::npos);
}

// The floating window's record is dropped, and one of the main group's panels is moved into the
// floating group and brought to front. The main window's record then takes that panel back, and
// the floating group must show its remaining panel.
TEST_F(WorkspaceDocumentTest, AGroupLeftWithPanelsAfterARestoreTookItsFrontPanelShowsAnother) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kStateSavingPanel});
  PropList document = Save();
  // The floating window gets no record: it keeps what the main window's record leaves it.
  ASSERT_TRUE(document.RemoveValue("TopLevelFrame-1"));
  ws::WorkspaceFrame* group = floating->GetRootFrame();
  // The hiding panel leaves the main group and becomes tab 0 of the floating group, in front of
  // the state-saving panel, which is therefore not shown.
  boost::intrusive_ptr<ws::TabPanel> taken(root->GetTabPanel(1));
  group->AddTab(taken, 0ul, false);
  group->BringTabToFront(0ul);
  ws::TabPanel* kept = group->GetTabPanel(1);
  ASSERT_EQ(group->GetFrontTabPanel(), taken.get());
  ASSERT_FALSE(kept->UI_IsShown());

  // The main window's record lists the taken panel, so the restore moves it back and the floating
  // group loses its front tab.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Main()->GetRootFrame()->GetTabCount(), 2ul);
  EXPECT_EQ(taken->GetFrame(), Main()->GetRootFrame());
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 2u);
  ASSERT_EQ(floating->GetRootFrame(), group);
  ASSERT_EQ(group->GetTabCount(), 1ul);
  // The tab well's own count must follow the group's, so no tab is left standing for the panel
  // that moved.
  EXPECT_EQ(group->GetTabWell()->GetTabCount(), 1);
  EXPECT_EQ(group->GetFrontTabPanel(), kept);
  EXPECT_TRUE(kept->UI_IsShown());
  Rect const panelArea = group->GetTabPanelRect();
  // The newly fronted panel fills the group's panel area, measured from its own origin.
  EXPECT_EQ(kept->UI_GetLocalRect(), Rect(0, 0, panelArea.width, panelArea.height));
  EXPECT_EQ(CheckWorkspace(), "");
}

// SerCfgMax decides how many window records are read: existing windows are reused in order,
// surplus ones are removed, and missing ones are created as floating windows.
TEST_F(WorkspaceDocumentTest, WindowCountsDecideWhichWindowsAreReusedCreatedOrRemoved) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* first = AddFloatingWindow({kHidingPanel});
  ws::TopLevelWindow* second = AddFloatingWindow({kStateSavingPanel});
  PropList three = Save();
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 3u);

  // Two windows into three: the first two are reused, the third goes.
  PropList two = three;
  // Lowering the count makes the restore ignore TopLevelFrame-2, although that record stays in the
  // document.
  two.SetValue("SerCfgMax", std::uint32_t{2});
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), two, true, true, false));
  std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1], first);
  // Only the panel of the removed third window is orphaned.
  EXPECT_EQ(Pws().EventsStartingWith("Orphaning"), std::vector<std::string>{"Orphaning test.statesaving"});
  (void)second;

  // Three windows into one: two new floating windows.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), two, true, true, false));
  Ws().RemoveWindow(Ws().GetTopLevelWindows()[1], false);
  ASSERT_EQ(Ws().GetTopLevelWindows().size(), 1u);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), three, true, true, false));
  windows = Ws().GetTopLevelWindows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_TRUE(windows[0]->IsMain());
  EXPECT_FALSE(windows[1]->IsMain());
  EXPECT_FALSE(windows[2]->IsMain());
  // New windows follow record order: the last one holds the state-saving panel of TopLevelFrame-2
  // and is shown.
  EXPECT_EQ(windows[2]->GetRootFrame()->GetFrontTabPanel()->GetTabType(), kStateSavingPanel);
  EXPECT_TRUE(windows[2]->UI_IsShown());
  EXPECT_EQ(CheckWorkspace(), "");
}

// The window is moved after saving, so the check shows that the restore applies the stored bounds
// rather than the current ones.
TEST_F(WorkspaceDocumentTest, FloatingWindowBoundsRoundTrip) {
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kHidingPanel});
  floating->UI_SetGlobalStructureRect(Rect(300, 200, 500, 400));
  PropList document = Save();
  floating->UI_SetGlobalStructureRect(Rect(10, 10, 200, 200));
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->UI_GetGlobalStructureRect(), Rect(300, 200, 500, 400));
}

// On a scale-1.5 monitor the size is divided by the scale when saved and multiplied back on
// restore: 300 x 450 is stored as 200 x 300, while the position 101, 51 is stored unchanged.
TEST_F(WorkspaceDocumentTest, SizesAreStoredUnscaledAndRestoredScaled) {
  Desktop().SetMonitors(
      {moxui::platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.5f)});
  MainRoot({kPlainPanel});
  ws::TopLevelWindow* floating = AddFloatingWindow({kHidingPanel});
  floating->UI_SetGlobalStructureRect(Rect(101, 51, 300, 450));
  ASSERT_FLOAT_EQ(floating->GetRecommendedScaleFactor(), 1.5f);
  PropList document = Save();
  std::vector<long> sizePos;
  document.GetSubList("TopLevelFrame-1")->GetValue("SzPos", sizePos);
  EXPECT_EQ(sizePos, (std::vector<long>{101, 51, 200, 300}));

  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->UI_GetGlobalStructureRect(), Rect(101, 51, 300, 450));

  // 101 x 1.5 = 151.5 rounds up. (A window is never narrower than its groups need, so the halves are
  // shown on a width that holds them.)
  document.GetSubList("TopLevelFrame-1")->SetValue("SzPos", std::vector<long>{101, 51, 101, 300});
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  // 151.5 is rounded up, so the restored width is 152.
  EXPECT_EQ(Ws().GetTopLevelWindows()[1]->UI_GetGlobalStructureRect().width, 152);
}

// SetMainWindowGlobalRect rewrites the main window's record so that a restore puts the window at
// the given rectangle. It removes WinState, and it throws code 22 when the document has no main
// window record.
TEST_F(WorkspaceDocumentTest, MainWindowRectangleCanBeRewritten) {
  MainRoot({kPlainPanel});
  PropList document = Save();
  ws::SetMainWindowGlobalRect(document, Rect(40, 30, 800, 600));
  PropList const* record = document.GetSubList("TopLevelFrame-0");
  EXPECT_FALSE(record->HasKey("WinState"));
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), Rect(40, 30, 800, 600));

  // Without bounds restoring, the main window stays where it is.
  Main()->UI_SetGlobalStructureRect(Rect(50, 50, 900, 700));
  // The first flag set to false turns bounds restoring off.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, false, true, false));
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect(), Rect(50, 50, 900, 700));

  for (PropList bad : {PropList(), document}) {
    // The empty list stays as it is; only the copy of the real document loses its main record, so
    // both lack one.
    if (!bad.IsEmpty()) bad.RemoveValue("TopLevelFrame-0");
    try {
      ws::SetMainWindowGlobalRect(bad, Rect(0, 0, 10, 10));
      ADD_FAILURE() << "no error";
    } catch (moxcore::config::Error const& error) {
      EXPECT_EQ(error.Code(), 22);
    }
  }
}

// A maximized group is saved as a frame path and a fixed bar as its tab type. With the second flag
// false, the restore brings the bar back but maximizes no group.
TEST_F(WorkspaceDocumentTest, MaximizedGroupAndFixedBarsRoundTrip) {
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* side = AddGroup(Main(), root, kHidingPanel, ws::LayoutManager::InsertionBottom);
  Main()->SetStaticElement(std::string(kBarPanel), ws::LayoutManager::InsertionTop, true);
  Main()->GetLayoutManager()->SetMaximizedFrame(side->GetLMFrame());
  PropList document = Save();
  std::string path;
  EXPECT_TRUE(document.GetSubList("TopLevelFrame-0")->GetValue("MaxFramePath", path));
  // Path 01: the root's first side, then the second side of the splitter there, where the bottom
  // group was inserted.
  EXPECT_EQ(path, "01");
  std::string barType;
  EXPECT_TRUE(document.GetSubList("TopLevelFrame-0")->GetValue("ToolBarTabType", barType));
  EXPECT_EQ(barType, kBarPanel);

  // The bar is removed first, so the restore must bring it back from ToolBarTabType.
  Main()->RemoveStaticElement(ws::LayoutManager::InsertionTop, true);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, false, false));
  EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
  ASSERT_TRUE(Main()->HasStaticElement(ws::LayoutManager::InsertionTop));
  EXPECT_EQ(Main()->GetStaticElement(ws::LayoutManager::InsertionTop)->GetTabType(), kBarPanel);

  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  ws::Frame* maximized = Main()->GetLayoutManager()->GetMaximizedFrame();
  ASSERT_NE(maximized, nullptr);
  EXPECT_EQ(Main()->GetFrameFromLMFrame(maximized)->GetFrontTabPanel()->GetTabType(), kHidingPanel);

  // A path that leads nowhere leaves the window without a maximized group.
  document.GetSubList("TopLevelFrame-0")->SetValue("MaxFramePath", "0111");
  // The path runs past the bottom group, which is a frame, so it finds nothing, yet the restore
  // still succeeds.
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_FALSE(Main()->GetLayoutManager()->HasMaximizedFrame());
}

}  // namespace
}  // namespace moxworkspace::test
