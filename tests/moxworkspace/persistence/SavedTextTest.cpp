#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::proplist::PropList;
namespace plutils = moxcore::proplist::utils;

// The text a saved arrangement is written as is pinned byte for byte: documents are compared, diffed and
// kept under version control by hosts, so the same arrangement must always give the same text, whatever
// is done to make saving cheaper. MOX_UPDATE_GOLDEN=1 rewrites the pinned file when the form is changed
// on purpose.
class SavedTextTest : public PersistenceFixture {
 protected:
  // Beside the folder of damaged documents, which holds nothing else.
  static std::string GoldenPath() {
    return std::string(MOX_TEST_DATA_DIR) + "/../golden/saved-arrangement.xml";
  }

  static std::string ReadGolden() {
    std::ifstream in(GoldenPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string SaveText(std::u16string const& name) {
    std::string text;
    plutils::WritePropListXML(Save(name), text, true);
    return text;
  }

  // Every kind of record a document holds: splitters of both kinds with a line held back by a minimum,
  // groups of several panels with the front one not first, states with markup and text beyond ASCII, a
  // placeholder of a removed group, hidden panels and removed-panel records, a fixed bar, a maximized
  // group, a floating window and a closed window's record.
  void Arrange() {
    ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel, kStateSavingPanel});
    Panel(root, 0)->state = "a <b> & \"c\" 100% \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
    Panel(root, 1)->state = "line\none\ttab";
    Panel(root, 2)->state = std::string(40, 'p');
    root->AddTab(std::string(kPlainPanel), false);
    Panel(root, 3)->state = "closed later";
    ASSERT_TRUE(Ws().RemoveTab(root, 3, true, true));  // a removed-panel record
    ASSERT_TRUE(Ws().RemoveTab(root, 1, true, true));  // a hidden panel
    ws::WorkspaceFrame* right = AddGroup(Main(), root, kPlainPanel, ws::LayoutManager::InsertionRight);
    Panel(right, 0)->state = "right";
    Panel(right, 0)->minimumSize = {420, 90};
    ws::WorkspaceFrame* below =
        AddGroup(Main(), right, kStateSavingPanel, ws::LayoutManager::InsertionBottom);
    below->AddTab(std::string(kPlainPanel), false);
    Panel(below, 1)->state = "second of below";
    ws::WorkspaceFrame* gone = AddGroup(Main(), below, kHidingPanel, ws::LayoutManager::InsertionLeft);
    Panel(gone, 0)->state = "placeholder";
    Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(gone), true);
    Main()->SetStaticElement(std::string(kBarPanel), ws::LayoutManager::InsertionBottom, true);
    Main()->GetLayoutManager()->SetMaximizedFrame(right->GetLMFrame());

    ws::TopLevelWindow* floating = AddFloatingWindow({kPlainPanel, kHidingPanel});
    floating->UI_SetGlobalStructureRect(Rect(1200, 300, 517, 333));
    Panel(floating->GetRootFrame(), 0)->state = "floating";
    ws::TopLevelWindow* closed = AddFloatingWindow({kStateSavingPanel});
    closed->UI_SetGlobalStructureRect(Rect(200, 650, 300, 200));
    Panel(closed->GetRootFrame(), 0)->state = "in a closed window";
    Ws().RemoveWindow(closed, true);
    ASSERT_EQ(CheckWorkspace(), "");
  }
};

TEST_F(SavedTextTest, AnArrangementIsWrittenAsThePinnedTextAndReadsBackToTheSameDocument) {
  Arrange();
  std::u16string const name = u"Colour \u2014 <grading> & \U0001F3AC";
  std::string const text = SaveText(name);
  if (char const* update = std::getenv("MOX_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
    std::ofstream(GoldenPath(), std::ios::binary) << text;
  }
  std::string const golden = ReadGolden();
  ASSERT_FALSE(golden.empty()) << "no pinned text at " << GoldenPath();
  EXPECT_EQ(text, golden);

  // The text reads back to the document it was written from, and the document restores to an
  // arrangement that is saved as the same text again (the removed group's placeholder then stands for
  // records rather than a live group, which is written the same way).
  PropList const document = Save(name);
  PropList read;
  plutils::ReadPropList(text, read);
  EXPECT_EQ(read, document);
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), read, true, true, false));
  EXPECT_EQ(SaveText(name), text);
}

// A save works each group's minimum out once for all the lines above it; the next save must see the
// minimums as they are then: a panel's own minimum changed, and a tab added to or closed in the group.
TEST_F(SavedTextTest, ASavedLineFollowsTheMinimumsOfTheGroupsBesideIt) {
  ws::WorkspaceFrame* left = MainRoot({kPlainPanel});
  ws::WorkspaceFrame* right = AddGroup(Main(), left, kPlainPanel, ws::LayoutManager::InsertionRight);
  auto place = [this] {
    PropList const document = Save();
    PropList const* line = document.GetSubList("TopLevelFrame-0")->GetSubList("Splitter")->GetSubList("Sub1");
    float value = -1.0f;
    EXPECT_TRUE(line != nullptr && line->GetSubList("Splitter") != nullptr &&
                line->GetSubList("Splitter")->GetValue("Place", value));
    return value;
  };
  float const even = place();
  ASSERT_GT(even, 0.3f);
  Panel(right, 0)->minimumSize = {700, 0};
  float const squeezed = place();
  EXPECT_LT(squeezed, even);
  right->AddTab(std::string(kPlainPanel), false);
  Panel(right, 1)->minimumSize = {800, 0};
  float const wider = place();
  EXPECT_LT(wider, squeezed);
  ASSERT_TRUE(Ws().RemoveTab(right, 1, false, true));
  EXPECT_EQ(place(), squeezed);
  Panel(right, 0)->minimumSize = {0, 0};
  EXPECT_EQ(place(), even);
}

}  // namespace
}  // namespace moxworkspace::test
