/*
 * Tests keyboard focus on the headless desktop: focus by click, routing and bubbling of keys, Tab
 * order, loss of focus when a view is hidden or removed, batched change notifications, and
 * restoring focus when a window is activated again. Form builds a window holding a group with
 * three focusable RecordingViews. Each view logs the keys, focus reasons and focus states it
 * receives, which the tests then inspect.
 */
#include <gtest/gtest.h>

#include "moxui/ui/UI_NodeManager.h"
#include "support/ui/HeadlessDesktop.h"
#include "support/ui/TestViews.h"

using namespace moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using moxtest::RecordingView;

namespace {
// A window with a group view holding three fields side by side (global x 0..100, 100..200, 200..300).
struct Form {
  // Declared first so that it exists before the window initialiser below uses it.
  HeadlessDesktop desk;
  OS_WindowPtr window = desk.MakeWindow(Rect(0, 0, 400, 300), u"", 0x80000000 | 0x10000000);
  boost::intrusive_ptr<RecordingView> group{new RecordingView(RectF(0, 0, 400, 100), "group")};
  boost::intrusive_ptr<RecordingView> f[3];
  Form() {
    window->ChildPushBack(group);
    for (int i = 0; i < 3; ++i) {
      // The fields sit at x = 0, 100 and 200 within the group, and wantsFocus places each one in
      // the Tab cycle.
      f[i] = new RecordingView(RectF(100.0f * i, 0, 100, 50), "field");
      f[i]->wantsFocus = true;
      group->ChildPushBack(f[i]);
    }
  }
};
}  // namespace

TEST(Focus, AClickFocusesAndKeysGoToTheLeafThenBubble) {
  Form s;
  s.desk->Click(Point(150, 10));
  EXPECT_TRUE(s.f[1]->UI_HasKeyboardFocus());
  // With false, the call also counts a focused descendant, so the group reports true while it is
  // not the leaf.
  EXPECT_TRUE(s.group->UI_HasKeyboardFocus(false));
  EXPECT_FALSE(s.group->UI_HasKeyboardFocus());
  EXPECT_EQ(s.f[1]->focusChanges, std::vector<FocusChangeReason>{FocusChangeReason::kMouse});
  EXPECT_EQ(s.group->focusStates, std::vector<bool>{true});

  s.desk->Key('A', ModKeys::kControl);
  // Ctrl+A yields a press and a release, and both bubble to the group because the field leaves
  // them unhandled.
  ASSERT_EQ(s.f[1]->keys.size(), 2u);  // down and up
  EXPECT_EQ(s.f[1]->keys[0].GetKey(), 'A');
  EXPECT_EQ(s.f[1]->keys[0].GetModKey(), ModKeys::kControl);
  EXPECT_EQ(s.group->keys.size(), 2u);  // unhandled: bubbled
  s.f[1]->handleKeys = true;
  s.desk->TypeText(u"x");
  // Now that the field handles keys, the typed text stops at it and the group's count stays at 2.
  EXPECT_EQ(s.group->keys.size(), 2u);
  EXPECT_EQ(s.f[1]->keys.back().GetAction(), KeyAction::kUp);
  // Entries from index 2 onward come from the typed text, and index 3 carries the character.
  EXPECT_EQ(s.f[1]->keys[3].GetChar(), u'x');
}

TEST(Focus, TabAndShiftTabCycleThroughTheViewsThatWantFocus) {
  Form s;
  s.f[0]->UI_GainKeyboardFocus();
  s.desk->Key(Keys::kTab);
  EXPECT_TRUE(s.f[1]->UI_HasKeyboardFocus());
  EXPECT_EQ(s.f[1]->focusChanges.back(), FocusChangeReason::kTabForward);
  s.f[2]->UI_Show(false);  // hidden views are skipped
  // Starting from f[1] with f[2] hidden, Tab wraps around to f[0].
  s.desk->Key(Keys::kTab);
  EXPECT_TRUE(s.f[0]->UI_HasKeyboardFocus());
  s.desk->Key(Keys::kTab, ModKeys::kShift);
  EXPECT_TRUE(s.f[1]->UI_HasKeyboardFocus());
  // The manager remembers the view that held focus before the current one.
  EXPECT_EQ(UI_NodeManager::Get()->GetPreviousFocus(), s.f[0].get());

  // A group may keep focus inside: Tab then does nothing.
  s.group->allowAdvance = false;
  s.desk->Key(Keys::kTab);
  EXPECT_TRUE(s.f[1]->UI_HasKeyboardFocus());
}

TEST(Focus, HidingOrRemovingTheFocusedViewDropsFocus) {
  Form s;
  s.f[0]->UI_GainKeyboardFocus();
  s.f[0]->UI_Show(false);
  EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), nullptr);
  EXPECT_FALSE(s.f[0]->UI_GainKeyboardFocus());  // a hidden view cannot take focus
  s.f[1]->UI_GainKeyboardFocus();
  // Removing the focused view clears focus and tells it why, with kNodeRemoved.
  s.group->ChildRemove(s.f[1].get());
  EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), nullptr);
  EXPECT_EQ(s.f[1]->focusChanges.back(), FocusChangeReason::kNodeRemoved);
  EXPECT_EQ(s.f[1]->focusStates.back(), false);
  // Keys now go to the window itself and nothing breaks.
  s.desk->Key('B');
  // With no focused leaf, the key is sent to the window and never reaches the removed field.
  EXPECT_EQ(s.f[1]->keys.size(), 0u);
}

TEST(Focus, GroupedChangesAreToldOnceAtTheEnd) {
  Form s;
  s.f[0]->UI_GainKeyboardFocus();
  s.f[0]->focusChanges.clear();
  s.group->focusChanges.clear();
  {
    // Notifications are held back until the outermost grouping ends, and are then computed from
    // the focus before and after, not from each step.
    UI_NodeManager::GroupingFocusChanges outer;
    s.f[1]->UI_GainKeyboardFocus();
    {
      UI_NodeManager::GroupingFocusChanges inner(UI_NodeManager::Get(false), false);
      s.f[2]->UI_GainKeyboardFocus();
    }
    EXPECT_TRUE(s.f[0]->focusChanges.empty());
    EXPECT_TRUE(s.f[2]->UI_HasKeyboardFocus());
  }
  // Only the net change is reported: f[0] lost focus and f[2] gained it, while f[1] held focus
  // only in between.
  EXPECT_EQ(s.f[0]->focusChanges.size(), 1u);
  EXPECT_TRUE(s.f[1]->focusChanges.empty());  // it had focus only in between
  EXPECT_EQ(s.f[2]->focusChanges.size(), 1u);
  EXPECT_TRUE(s.group->focusChanges.empty());  // focus never left the group
}

TEST(Focus, AWindowGetsItsFocusBackWhenActivatedAgain) {
  Form s;
  auto other = s.desk.MakeWindow(Rect(600, 0, 200, 200), u"", 0x80000000 | 0x10000000);
  boost::intrusive_ptr<RecordingView> field(new RecordingView(RectF(0, 0, 100, 100)));
  field->wantsFocus = true;
  other->ChildPushBack(field);
  // Records, on each focus callback, whether the manager is in the middle of a focus update.
  struct Watch : RecordingView {
    using RecordingView::RecordingView;
    std::vector<bool> updating;
    void UI_FocusChanged(FocusChangeReason r) override {
      updating.push_back(UI_NodeManager::Get()->IsUpdatingFocus());
      RecordingView::UI_FocusChanged(r);
    }
  };
  boost::intrusive_ptr<Watch> watched(new Watch(RectF(0, 100, 50, 50)));
  watched->wantsFocus = true;
  s.window->ChildPushBack(watched);

  s.window->UI_Activate();
  watched->UI_GainKeyboardFocus();
  // The click activates the other window and then focuses its field, so the watched view loses
  // focus.
  s.desk->Click(Point(650, 50));  // the other window: activation by click, then its field
  EXPECT_TRUE(field->UI_HasKeyboardFocus());
  EXPECT_FALSE(watched->UI_HasKeyboardFocus());
  s.window->UI_Activate();
  EXPECT_TRUE(watched->UI_HasKeyboardFocus());
  EXPECT_EQ(watched->focusChanges.back(), FocusChangeReason::kWindowActivation);
  // Focus restored by activation arrives while the manager is updating, whereas the first, direct
  // GainKeyboardFocus did not.
  EXPECT_TRUE(watched->updating.back());
  EXPECT_FALSE(watched->updating.front());
}
