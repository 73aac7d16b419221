// The tree walk's order, its options and its early stop, and the neighbour queries built on it.
#include <gtest/gtest.h>

#include <string>

#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"
#include "support/layout/FakeLayoutHost.h"
#include "support/layout/FakePanel.h"
#include "support/layout/LayoutChecks.h"

namespace {

using moxcore::geom::RectT;
using moxtest::FakePanel;
using moxtest::StructureOK;
using namespace moxworkspace::workspace;
using Next = TreeWalk::Next;

// The fixture builds V(a, H(V(b, d), c)). SetUp checks the plain first-side-first order before any
// test runs.
class TreeWalkTest : public ::testing::Test {
 protected:
  // a | (b | d) over c:  V(a, H(V(b, d), c))
  void SetUp() override {
    lm.SetRootFrame(&a.frame, area);
    lm.AddFrame(&a.frame, LayoutManager::InsertionRight, &c.frame);
    lm.AddFrame(&c.frame, LayoutManager::InsertionTop, &b.frame);
    lm.AddFrame(&b.frame, LayoutManager::InsertionRight, &d.frame);
    ASSERT_TRUE(StructureOK(lm));
    ASSERT_EQ(Order(TreeWalk()), "V a H V b d c");
  }

  // Each node is named by a single letter: the four panels by their own letter, placeholders as P,
  // and splitters by orientation.
  std::string Name(LayoutManagerElement const* node) const {
    if (node == &a.frame) return "a";
    if (node == &b.frame) return "b";
    if (node == &c.frame) return "c";
    if (node == &d.frame) return "d";
    if (node->AsFrameDataProxy()) return "P";
    if (Splitter const* splitter = node->AsSplitter()) return splitter->IsVertical() ? "V" : "H";
    return "?";
  }

  // The walks start below the root splitter, at the top node of the tree.
  LayoutManagerElement const* Root() const { return lm.GetRootSplitter()->GetLeftOrTop(); }

  // The names of the nodes the walk visits; the visit's answer for each node comes from next.
  template <class Answer>
  std::string Order(TreeWalk const& walk, Answer next, bool* completed = nullptr) const {
    std::string order;
    bool const done = walk.Run(Root(), [&](LayoutManagerElement const* node) {
      order += (order.empty() ? "" : " ") + Name(node);
      return next(node);
    });
    if (completed) *completed = done;
    return order;
  }
  std::string Order(TreeWalk const& walk) const {
    // The default visits every node.
    return Order(walk, [](LayoutManagerElement const*) { return Next::kChildren; });
  }

  moxtest::FakeLayoutHost host;
  LayoutManagerV1 lm{&host};
  RectT<long> area{0, 0, 800, 600};
  FakePanel a{&lm}, b{&lm}, c{&lm}, d{&lm};
};

TEST_F(TreeWalkTest, VisitsEveryNodeBeforeItsChildrenAndCanTakeTheSecondSideFirst) {
  // Taking the second side first gives the mirror of the plain order, with every parent still
  // visited before its children. CollectUnder keeps the plain order, finds three splitters under
  // the top node, and returns nothing for null.
  EXPECT_EQ(Order(TreeWalk().SecondSideFirst()), "V H c V d b a");
  EXPECT_EQ(CollectUnder<Frame>(lm.GetRootSplitter()),
            (std::vector<Frame*>{&a.frame, &b.frame, &d.frame, &c.frame}));
  EXPECT_EQ(CollectUnder<Splitter const>(Root()).size(), 3u);
  EXPECT_TRUE(CollectUnder<Frame>(static_cast<LayoutManagerElement*>(nullptr)).empty());
}

TEST_F(TreeWalkTest, SkippingChildrenPassesOverASubtreeAndStoppingEndsTheWalk) {
  auto skipInner = [this](LayoutManagerElement const* node) {
    return node == b.frame.GetParent() ? Next::kSkipChildren : Next::kChildren;
  };
  bool completed = false;
  // Skipping b's parent passes over b and d but still visits c, and a walk that is never stopped
  // counts as completed.
  EXPECT_EQ(Order(TreeWalk(), skipInner, &completed), "V a H V c");
  EXPECT_TRUE(completed);

  auto stopAtB = [this](LayoutManagerElement const* node) {
    return node == &b.frame ? Next::kStop : Next::kChildren;
  };
  EXPECT_EQ(Order(TreeWalk(), stopAtB, &completed), "V a H V b");
  EXPECT_FALSE(completed);
  // With the second side first, c and d come before b, so the stop falls later.
  EXPECT_EQ(Order(TreeWalk().SecondSideFirst(), stopAtB, &completed), "V H c V d b");
  EXPECT_FALSE(completed);
}

TEST_F(TreeWalkTest, ShownSidesOnlyPassesOverHiddenSides) {
  lm.RemoveFrame(&b.frame, true, false);
  ASSERT_TRUE(StructureOK(lm));
  // The placeholder for b shows up as P in a plain walk; ShownSidesOnly leaves out that hidden
  // side.
  EXPECT_EQ(Order(TreeWalk()), "V a H V P d c");
  EXPECT_EQ(Order(TreeWalk().ShownSidesOnly()), "V a H V d c");
}

TEST_F(TreeWalkTest, NearestNeighbourPrefersAFrameRightUnderASplitterToDeeperOnes) {
  // Beside a lies H(V(b, d), c): c hangs straight under H, b and d one level deeper.
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&a.frame), &c.frame);
  c.frame.ShowFrame(false);
  // With c hidden, the search goes one level deeper and meets b before d, since b is on the first
  // side.
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&a.frame), &b.frame);
  // c is the second child of its parent: the second side is looked at first.
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&c.frame), &d.frame);
  d.frame.ShowFrame(false);
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&c.frame), &b.frame);
  b.frame.ShowFrame(false);
  // With b, c and d all hidden, neither a nor c has a shown neighbour, and a frame outside the
  // tree has none either.
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&c.frame), nullptr);
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&a.frame), nullptr);
  FakePanel loose{&lm};
  EXPECT_EQ(LayoutManager::FindNearestShownNeighbour(&loose.frame), nullptr);
}

TEST_F(TreeWalkTest, CountShownFramesLeavesOutHiddenFramesAndTheOneExcepted) {
  LayoutManagerElement* right = c.frame.GetParent();
  EXPECT_EQ(LayoutManager::CountShownFrames(lm.GetRootSplitter(), nullptr), 4);
  // Under H(V(b, d), c), leaving b out counts d and c. Hiding d also gives 2, because b counts
  // again.
  EXPECT_EQ(LayoutManager::CountShownFrames(right, &b.frame), 2);
  d.frame.ShowFrame(false);
  EXPECT_EQ(LayoutManager::CountShownFrames(right, nullptr), 2);
  EXPECT_EQ(LayoutManager::CountShownFrames(&a.frame, nullptr), 1);
  // A frame that is itself excepted counts as zero.
  EXPECT_EQ(LayoutManager::CountShownFrames(&a.frame, &a.frame), 0);
}

}  // namespace
