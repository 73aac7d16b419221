#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/UI_Container.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;

namespace {

// A container that logs its child notifications as text.
class LoggingContainer : public UI_Container {
 public:
  std::vector<std::string> log;
  void ChildAdded(UI_Node* c) override { log.push_back("add " + c->UI_GetNodeID()); }
  void ChildRemoved(UI_Node* c) override { log.push_back("remove " + c->UI_GetNodeID()); }
  void ChildOrderChanged() override { log.push_back("order"); }
};

class Tracked : public UI_SubView {
 public:
  explicit Tracked(std::string id, bool* dead = nullptr) : mDead(dead) { UI_SetNodeID(std::move(id)); }
  ~Tracked() override {
    if (mDead) *mDead = true;
  }
  bool* mDead;
};

std::vector<std::string> Ids(UI_Container const& c) {
  std::vector<std::string> out;
  for (auto const& n : c.Children()) out.push_back(n->UI_GetNodeID());
  return out;
}

}  // namespace

TEST(NodeTree, ChildOperationsKeepOrderAndNotify) {
  HeadlessDesktop desk;
  boost::intrusive_ptr<LoggingContainer> parent(new LoggingContainer);
  boost::intrusive_ptr<UI_Node> a(new Tracked("a")), b(new Tracked("b")), c(new Tracked("c"));
  parent->ChildPushBack(a);
  parent->ChildPushBack(b);
  parent->ChildInsert(c, 0);
  EXPECT_EQ(Ids(*parent), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(parent->ChildFind(b.get()), 2);
  EXPECT_EQ(b->UI_GetIndex(), 2);
  EXPECT_EQ(b->UI_GetParentNode(), parent.get());

  EXPECT_TRUE(parent->ChildMove(c.get(), 99));  // clamped to the end
  EXPECT_EQ(Ids(*parent), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(parent->ChildRemove(a.get()));
  EXPECT_FALSE(parent->ChildRemove(a.get()));
  EXPECT_EQ(a->UI_GetParentNode(), nullptr);
  EXPECT_EQ(a->UI_GetIndex(), -1);
  EXPECT_EQ(parent->ChildFind(a.get()), -1);
  EXPECT_EQ(parent->log, (std::vector<std::string>{"add a", "add b", "add c", "order", "remove a"}));
}

TEST(NodeTree, ReparentingMovesTheNodeAndLoopsAreRefused) {
  HeadlessDesktop desk;
  boost::intrusive_ptr<LoggingContainer> p1(new LoggingContainer), p2(new LoggingContainer);
  boost::intrusive_ptr<UI_SubView> child(new UI_SubView);
  p1->ChildPushBack(child);
  p2->ChildPushBack(child);
  EXPECT_EQ(p1->ChildSize(), 0);
  EXPECT_EQ(child->UI_GetParentNode(), p2.get());
  EXPECT_EQ(p1->log.back(), "remove UI_SubView");

  child->UI_SetParent(nullptr);
  EXPECT_EQ(p2->ChildSize(), 0);
  child->UI_SetParent(p1.get());
  EXPECT_EQ(p1->ChildGet(0), child.get());

  // A node cannot become its own ancestor.
  p1->ChildPushBack(p2);
  EXPECT_THROW(child->ChildPushBack(p1), moxcore::config::Error);
  EXPECT_THROW(p2->ChildPushBack(p2), moxcore::config::Error);
}

TEST(NodeTree, ChildrenLiveByReference) {
  HeadlessDesktop desk;
  bool aDead = false, bDead = false;
  boost::intrusive_ptr<UI_Container> parent(new UI_Container);
  parent->ChildPushBack(new Tracked("a", &aDead));
  boost::intrusive_ptr<UI_Node> keep(new Tracked("b", &bDead));
  parent->ChildPushBack(keep);
  parent->DeleteChildren();
  EXPECT_TRUE(aDead);
  EXPECT_FALSE(bDead);  // still held here
  EXPECT_EQ(keep->UI_GetParentNode(), nullptr);

  // A child outliving its parent does not point at the dead parent.
  parent->ChildPushBack(keep);
  parent.reset();
  EXPECT_EQ(keep->UI_GetParentNode(), nullptr);
  keep.reset();
  EXPECT_TRUE(bDead);
}

TEST(NodeTree, CheckedCastsAndBadIndexesRaiseInvalidTypeConversion) {
  HeadlessDesktop desk;
  boost::intrusive_ptr<UI_Container> parent(new UI_Container);
  parent->ChildPushBack(new UI_SubView);
  EXPECT_NE(parent->ChildGetAs<UI_SubView>(0), nullptr);
  auto expectInvalid = [](auto&& f) {
    try {
      f();
      ADD_FAILURE() << "no error raised";
    } catch (moxcore::config::Error const& e) {
      EXPECT_EQ(e.Domain(), 105);
      EXPECT_EQ(e.Code(), 21);
      EXPECT_EQ(e.Key(), "$$$/moxcore/utility/Error/InvalidTypeConversion=Invalid type conversion.");
    }
  };
  expectInvalid([&] { parent->ChildGetAs<OS_ScaledView>(0); });
  expectInvalid([&] { parent->ChildGet(1); });
  expectInvalid([&] { parent->ChildGet(-1); });
  expectInvalid([&] { UI_Node::UI_CheckedCast<UI_Container>(nullptr); });
}

TEST(NodeTree, NodeChangesReachTheWholeSubtree) {
  HeadlessDesktop desk;
  struct Counter : UI_SubView {
    std::vector<long> seen;
    void UI_NodeChanged(long change) override { seen.push_back(change); }
  };
  boost::intrusive_ptr<Counter> root(new Counter), mid(new Counter), leaf(new Counter);
  root->ChildPushBack(mid);
  mid->ChildPushBack(leaf);
  mid->UI_DispatchNodeChange(5);
  EXPECT_TRUE(root->seen.empty());
  EXPECT_EQ(mid->seen, std::vector<long>{5});
  EXPECT_EQ(leaf->seen, std::vector<long>{5});
}

TEST(NodeTree, SizeChangesAndVisibilityAreTold) {
  HeadlessDesktop desk;
  boost::intrusive_ptr<UI_SubView> parent(new UI_SubView(RectF(0, 0, 100, 100)));
  struct Sized : UI_SubView {
    std::vector<RectF> old;
    void UI_SizeChanged(RectF const& o) override { old.push_back(o); }
  };
  boost::intrusive_ptr<Sized> v(new Sized);
  parent->ChildPushBack(v);
  v->UI_SetLocalRect(Rect(1, 2, 30, 40));
  v->UI_SetPosition({5, 5});  // a move is no size change
  std::vector<RectF> heard;
  auto fn = std::make_shared<std::function<void(RectF const&)>>([&](RectF const& r) { heard.push_back(r); });
  v->UI_InstallSizeChangedNotifyFunction(fn);
  v->UI_SetLocalRectF(RectF(5, 5, 10, 10));
  fn.reset();  // dropped functions are not called
  v->UI_SetLocalRectF(RectF(5, 5, 11, 11));
  ASSERT_EQ(v->old.size(), 3u);
  EXPECT_EQ(v->old[0], RectF(0, 0, 0, 0));
  EXPECT_EQ(v->old[1], RectF(5, 5, 30, 40));
  EXPECT_EQ(heard, std::vector<RectF>{RectF(5, 5, 10, 10)});
  EXPECT_EQ(v->UI_GetLocalRect(false), Rect(0, 0, 11, 11));

  std::vector<bool> vis;
  auto vf = std::make_shared<std::function<void(bool)>>([&](bool s) { vis.push_back(s); });
  v->UI_InstallVisibiltyChangedNotifyFunction(vf);
  EXPECT_TRUE(v->UI_AreAllParentsVisible());
  parent->UI_Show(false);
  EXPECT_TRUE(v->UI_IsShown());
  EXPECT_FALSE(v->UI_AreAllParentsVisible());
  v->UI_Show(false);
  v->UI_Show(false);
  EXPECT_EQ(vis, std::vector<bool>{false});
}

TEST(NodeTree, EnumeratesEveryWindow) {
  HeadlessDesktop desk;
  auto a = desk.MakeWindow(Rect(0, 0, 100, 100));
  auto b = desk.MakeWindow(Rect(50, 50, 100, 100));
  auto all = OS_Window::UI_EnumerateAllWindows();
  EXPECT_EQ(all, (std::vector<OS_Window*>{a.get(), b.get()}));
  EXPECT_EQ(OS_Window::FromPlatformWindow(b->GetPlatformWindow()), b.get());
  b.reset();
  EXPECT_EQ(OS_Window::UI_EnumerateAllWindows(), std::vector<OS_Window*>{a.get()});
}
