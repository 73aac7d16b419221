#include <gtest/gtest.h>

#include "TouchFixture.h"
#include "moxcore/proplist/PropList.h"
#include "moxworkspace/model/touch/TouchWorkspacePropertyNames.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {
namespace {

using moxcore::proplist::PropList;
using LM = ws::LayoutManager;
using Interface = ws::UI_TouchContainerInterface;

// The studio's arrangement: bins pinned left, effects and history called up from the top and right edges.
class TouchPersistence : public TouchFixture {
 protected:
  void MakeContainers() {
    bins = Make(u"bins", LM::InsertionLeft, Interface::kPinned);
    effects = Make(u"effects", LM::InsertionTop);
    history = Make(u"history", LM::InsertionRight);
  }
  // What a restart does: the host makes its containers again as they start.
  void RemakeContainers() {
    for (ContainerPtr c : std::vector<ContainerPtr>(Touch().GetTouchContainers()))
      Touch().RemoveTouchContainer(c);
    MakeContainers();
  }
  long BarWidth(LM::InsertionType edge) {
    auto const& bars = TouchLayout().GetStaticBorderFrames(edge);
    if (bars.size() != 1) return -1;
    auto* group = dynamic_cast<ws::TablessWorkspaceFrame*>(bars.front()->GetHostInterface());
    return group ? group->UI_GetLocalRect().width : -1;
  }
  std::vector<std::u16string> OpenPopupsBottomUp() {
    std::vector<std::u16string> names;
    for (auto const& popup : Touch().GetPopupStack())
      for (ContainerPtr const& c : Touch().GetTouchContainers())
        if (c->GetPopup() == popup.get()) names.push_back(c->GetName());
    return names;
  }

  ContainerPtr bins, effects, history;
};

TEST_F(TouchPersistence, PinnedEdgesBarSizesAndOpenContainersComeBackAfterARestart) {
  MakeContainers();
  // The user widens the bins bar, pins history on the right and opens effects.
  bins->SetProperty(ws::TouchWorkspacePropertyNames::kMinWidthPropertyName, boost::any(340.0f));
  bins->Relayout();
  history->SetIsPinned(true);
  effects->DisplayContainer(true, nullptr);
  ASSERT_EQ(BarWidth(LM::InsertionLeft), 344);  // the client's minimum and the border
  ASSERT_EQ(BarCount(LM::InsertionRight), 1u);
  PropList document;
  ws::SaveWorkspace(Ws(), document, u"touch");
  PropList const* record = document.GetSubList("TopLevelFrame-0");
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetSubList(ws::TouchTopLevelWindow::kTouchStateKey), nullptr);
  // Touch bars are the containers' business, not fixed bars of the document.
  bool hasLeftBar = true;
  record->GetValue("HasLeftBar", hasLeftBar);
  EXPECT_FALSE(hasLeftBar);

  RemakeContainers();
  ASSERT_EQ(BarCount(LM::InsertionRight), 0u);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_TRUE(bins->GetIsPinned());
  EXPECT_EQ(BarWidth(LM::InsertionLeft), 344);
  EXPECT_TRUE(history->GetIsPinned());
  EXPECT_EQ(BarCount(LM::InsertionRight), 1u);
  EXPECT_FALSE(effects->GetIsPinned());
  EXPECT_TRUE(effects->IsShown());
  EXPECT_EQ(OpenPopupsBottomUp(), std::vector<std::u16string>{u"effects"});
  EXPECT_EQ(CheckTouchWindow(), "");
  EXPECT_EQ(Panel(MainRoot(), 0)->GetTabType(), kPlainPanel);  // the centre content came back too
}

TEST_F(TouchPersistence, OpenPopupsComeBackInTheirStackOrderAndUnknownOrDamagedEntriesAreSkipped) {
  MakeContainers();
  bins->SetIsPinned(false);  // the shown bar becomes an open popup
  bins->DisplayContainer(false, nullptr);
  history->DisplayContainer(true, nullptr);
  bins->DisplayContainer(true, nullptr);
  PropList document;
  ws::SaveWorkspace(Ws(), document, u"");
  PropList* touch =
      document.GetSubList("TopLevelFrame-0")->GetSubList(ws::TouchTopLevelWindow::kTouchStateKey);
  ASSERT_NE(touch, nullptr);
  // A container this run does not have, one without a name, and a count far beyond the entries.
  touch->NewSubList("Container-3")->SetValue("Name", std::u16string(u"gone"));
  touch->NewSubList("Container-4")->SetValue("Pinned", true);
  touch->SetValue("Count", std::uint32_t{4000000000u});

  RemakeContainers();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), document, true, true, false));
  EXPECT_FALSE(bins->GetIsPinned());
  EXPECT_EQ(BarCount(LM::InsertionLeft), 0u);
  EXPECT_EQ(OpenPopupsBottomUp(), (std::vector<std::u16string>{u"history", u"bins"}));
  EXPECT_EQ(Touch().GetTouchContainers().size(), 3u);
  EXPECT_EQ(CheckTouchWindow(), "");
}

}  // namespace
}  // namespace moxworkspace::test
