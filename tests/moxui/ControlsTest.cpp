/*
 * Tests the basic controls: buttons, picture buttons, popups, text fields, static text, dividers
 * and search boxes. Each is placed alone in a window on a headless desktop and driven with
 * injected clicks, keys and queued menu answers. Put wraps a new control in an intrusive pointer,
 * adds it to the window and sets its rectangle in client coordinates, and G maps client
 * coordinates to the global points the desktop takes. Render draws the window to a surface, so
 * tests can count inked pixels with Inked or compare colours with Near. Callbacks push into local
 * vectors that are compared with the expected sequences.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "moxui/controls/UI_Button.h"
#include "moxui/controls/UI_Divider.h"
#include "moxui/controls/UI_PictureButton.h"
#include "moxui/controls/UI_Popup.h"
#include "moxui/controls/UI_SearchBox.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/controls/UI_TextEdit.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/WindowRenderer.h"
#include "moxui/utility/OS_ResourceManager.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui::controls;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
namespace Keys = moxui::ui::Keys;
namespace ModKeys = moxui::ui::ModKeys;

namespace {

// A window on the headless desktop into which a test puts one control at a rectangle.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = desk.MakeWindow(Rect(100, 100, 400, 300));
    client = window->UI_GetGlobalClientRect();
  }
  template <typename T>
  boost::intrusive_ptr<T> Put(T* control, RectF r) {
    boost::intrusive_ptr<T> p(control);
    window->ChildPushBack(p);
    p->UI_SetLocalRectF(r);
    return p;
  }
  Point G(float x, float y) const {
    // Truncates toward zero before adding the client origin, so G(20.9, 20) and G(20, 20) are the
    // same point.
    return {client.left + static_cast<long>(x), client.top + static_cast<long>(y)};
  }
  std::unique_ptr<moxui::drawbot::Surface> Render() {
    return moxui::ui::WindowRenderer::RenderToSurface(*window);
  }

  moxtest::HeadlessDesktop desk;
  moxui::ui::OS_WindowPtr window;
  Rect client;
};

// Counts pixels in r that differ from ground; edges are truncated and the right and bottom ones
// are exclusive.
int Inked(moxui::drawbot::Surface const& s, RectF r, std::uint32_t ground) {
  int n = 0;
  for (int y = static_cast<int>(r.top); y < static_cast<int>(r.Bottom()); ++y)
    for (int x = static_cast<int>(r.left); x < static_cast<int>(r.Right()); ++x)
      n += s.PixelAt(x, y) != ground;
  return n;
}

// Cairo and the theme may round a channel differently by one step.
bool Near(std::uint32_t pixel, moxui::drawbot::Color const& c) {
  // Every byte, alpha included, may differ by at most one; e.g. 0xFF7F0000 is near 0xFF800000, but
  // 0xFF7E0000 is not.
  std::uint32_t want = c.ToARGB();
  for (int shift : {0, 8, 16, 24}) {
    int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 1) return false;
  }
  return true;
}

// Windows start clear: whatever a control does not paint stays transparent.
constexpr std::uint32_t kClear = 0;

}  // namespace

TEST_F(ControlsTest, ButtonSendsItsMessageOnAClickInsideAndOnSpace) {
  auto button = Put(new UI_Button(u"Apply"), RectF(10, 10, 80, 24));
  std::vector<unsigned> messages;
  button->SetChangedFunction([&](UI_Button&, unsigned mods) { messages.push_back(mods); });
  // The callback receives the modifier mask that was held during the click.
  desk->Click(G(20, 20), moxui::ui::MouseButton::kLeft, ModKeys::kShift);
  EXPECT_EQ(messages, (std::vector<unsigned>{ModKeys::kShift}));
  // Pressed on the button, released outside it: no message.
  desk->MouseDown(G(20, 20));
  desk->MouseMove(G(200, 200));
  desk->MouseUp(G(200, 200));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(button->UI_HasKeyboardFocus());  // the press gave it focus
  // Space activates the focused button.
  desk->Key(Keys::kSpace);
  EXPECT_EQ(messages.size(), 2u);
  // Once disabled, neither a click nor Return sends a message.
  button->UI_Enable(false);
  desk->Click(G(20, 20));
  desk->Key(Keys::kReturn);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ControlsTest, ToggleButtonFlipsItsDownStateBeforeTelling) {
  auto button = Put(new UI_Button(u"Snap"), RectF(10, 10, 80, 24));
  button->SetToggle(true);
  std::vector<bool> seen;
  button->SetChangedFunction([&](UI_Button& b, unsigned) { seen.push_back(b.IsDown()); });
  desk->Click(G(20, 20));
  // Keeps the second click from counting as a double click.
  desk->AdvanceTime(1);
  desk->Click(G(20, 20));
  // IsDown is read inside the callback and already shows the new state.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // (50, 30) lies inside the button's 10..90 by 10..34 rectangle.
  auto ground = Render()->PixelAt(50, 30);
  button->SetDown(true);
  EXPECT_NE(Render()->PixelAt(50, 30), ground);  // the down face differs from the up face
}

TEST_F(ControlsTest, PictureButtonAsksForTheImageOfItsState) {
  moxui::utility::OS_ResourceManager rm;
  auto close = rm.GetImage("closebox");
  auto grip = rm.GetImage("gripper");
  auto button = Put(new UI_PictureButton(close), RectF(10, 10, 24, 24));
  std::vector<unsigned> asked;
  button->SetImageSupplyFunction([&](unsigned state) {
    asked.push_back(state);
    return (state & UI_PictureButton::kStateDown) ? grip : nullptr;  // null: the fixed image
  });
  // The supplier returns null for a state without Down, so the fixed image is used.
  EXPECT_EQ(button->GetCurrentImage(), close);
  button->SetDown(true);
  EXPECT_EQ(button->GetCurrentImage(), grip);
  button->UI_Enable(false);
  EXPECT_EQ(button->GetState(), UI_PictureButton::kStateDown | UI_PictureButton::kStateDisabled);
  // With the supplier gone the fixed close image is drawn again.
  button->SetImageSupplyFunction(nullptr);
  button->UI_Enable(true);
  button->SetDown(false);
  auto s = Render();
  // The close box image is drawn centred: its cross lies in the middle, the edges stay clear.
  EXPECT_GT(Inked(*s, RectF(17, 17, 10, 10), kClear), 10);
  EXPECT_EQ(Inked(*s, RectF(10, 10, 24, 5), kClear), 0);
}

TEST_F(ControlsTest, PopupChangesValueFromItsMenuAndNotifiesOnlyRealChanges) {
  auto popup = Put(new UI_Popup(), RectF(10, 10, 150, 22));
  std::vector<UI_Popup::Item> items = {
      {u"Editing"}, {u"Color"}, {u"", true}, {u"New Workspace..."}, {u"Locked", false, false}};
  popup->SetItems(items);
  EXPECT_TRUE(popup->SetValue(0));
  popup->CheckItem(0, true);
  std::vector<std::u16string> changes;
  popup->SetChangedFunction([&](UI_Popup& p) { changes.push_back(p.GetValueString()); });

  // The next menu the desktop shows returns this answer.
  desk->QueueMenuAnswer(std::u16string(u"Color"));
  desk->Click(G(20, 20));
  EXPECT_EQ(popup->GetValue(), 1);
  EXPECT_EQ(changes, (std::vector<std::u16string>{u"Color"}));
  ASSERT_EQ(desk->ShownMenus().size(), 1u);
  // The separator is shown as "-".
  EXPECT_EQ(desk->ShownMenus()[0].items,
            (std::vector<std::u16string>{u"Editing", u"Color", u"-", u"New Workspace...", u"Locked"}));

  struct Case {
    char const* what;
    std::u16string answer;  // empty: dismiss
  } cases[] = {{"the same item", u"Color"}, {"a disabled item", u"Locked"}, {"dismissed", u""}};
  for (Case const& c : cases) {
    desk->AdvanceTime(1);
    if (c.answer.empty()) {
      desk->QueueMenuAnswer(0L);
    } else {
      desk->QueueMenuAnswer(c.answer);
    }
    desk->Click(G(20, 20));
    EXPECT_EQ(popup->GetValue(), 1) << c.what;
    // None of these cases changes the value or notifies.
    EXPECT_EQ(changes.size(), 1u) << c.what;
  }

  // Setting the value from code does not notify; separators and indices out of range are refused.
  EXPECT_TRUE(popup->SetValue(3));
  // Index 2 is the separator.
  EXPECT_FALSE(popup->SetValue(2));
  EXPECT_FALSE(popup->SetValue(5));
  EXPECT_FALSE(popup->SetValue(-2));
  EXPECT_EQ(popup->GetValue(), 3);
  // -1 is accepted as having no value, unlike -2.
  EXPECT_TRUE(popup->SetValue(-1));
  EXPECT_EQ(popup->GetValueString(), u"");
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(popup->FindItem(u"New Workspace..."), 3);
  EXPECT_EQ(popup->FindItem(u""), -1);  // the separator is not an item to find
}

TEST_F(ControlsTest, PopupArrowKeysSkipSeparatorsAndDisabledItems) {
  auto popup = Put(new UI_Popup(), RectF(10, 10, 150, 22));
  popup->SetItems(std::vector<std::u16string>{u"A", u"B", u"C", u"D"});
  popup->EnableItem(1, false);
  // Replaces the items, so item 1 is now disabled by its own flag.
  popup->SetItems(std::vector<UI_Popup::Item>{{u"A"}, {u"B", false, false}, {u"", true}, {u"D"}});
  popup->SetValue(0);
  int notified = 0;
  popup->SetChangedFunction([&](UI_Popup&) { ++notified; });
  popup->UI_GainKeyboardFocus();
  // From 0, Down skips disabled item 1 and separator 2 and lands on 3.
  desk->Key(Keys::kDown);
  EXPECT_EQ(popup->GetValue(), 3);
  desk->Key(Keys::kDown);  // already the last choosable item
  EXPECT_EQ(popup->GetValue(), 3);
  desk->Key(Keys::kUp);
  EXPECT_EQ(popup->GetValue(), 0);
  // Two real changes; the Down that found no item further on did not notify.
  EXPECT_EQ(notified, 2);
  popup->EnableAllItems();
  EXPECT_TRUE(popup->GetItem(1)->enabled);
  EXPECT_FALSE(popup->GetItem(2)->enabled);  // a separator stays unchoosable
  // Shrinking the items drops a value that no longer exists.
  popup->SetValue(3);
  // With one item, value 3 no longer exists and becomes -1.
  popup->SetItems(std::vector<std::u16string>{u"A"});
  EXPECT_EQ(popup->GetValue(), -1);
}

TEST_F(ControlsTest, TextEditTypesEditsSelectsAndCommits) {
  auto edit = Put(new UI_TextEdit(u"Untitled"), RectF(10, 10, 200, 22));
  std::vector<std::u16string> changed, committed;
  edit->SetChangedFunction([&](UI_TextEdit& e) { changed.push_back(e.GetText()); });
  edit->SetCommitFunction([&](UI_TextEdit& e) { committed.push_back(e.GetText()); });
  // x 205 lies inside the 10..210 field, right of the text, so the caret goes to 8, the length of
  // "Untitled".
  desk->Click(G(205, 20));  // at the end of the text
  ASSERT_TRUE(edit->UI_HasKeyboardFocus());
  EXPECT_EQ(edit->GetCaret(), 8u);
  desk->TypeText(u" Two");
  EXPECT_EQ(edit->GetText(), u"Untitled Two");
  // One change per typed character.
  EXPECT_EQ(changed.size(), 4u);
  // "Untitled Tw" with the caret at 10 after Left; Shift+Home then selects 0..10.
  desk->Key(Keys::kBackspace);
  desk->Key(Keys::kLeft);
  desk->Key(Keys::kHome, ModKeys::kShift);  // select "Untitled T"
  EXPECT_EQ(edit->GetSelectedText(), u"Untitled T");
  // Typing replaces the selection: "X" followed by the remaining "w".
  desk->TypeText(u"X");
  EXPECT_EQ(edit->GetText(), u"Xw");
  desk->Key(Keys::kEnd);
  // From the end of "Xw", Control+Left reaches 0 in one word.
  desk->Key(Keys::kLeft, ModKeys::kControl);
  EXPECT_EQ(edit->GetCaret(), 0u);
  desk->Key(Keys::kDelete);
  EXPECT_EQ(edit->GetText(), u"w");
  desk->Key(Keys::kReturn);
  EXPECT_EQ(committed, (std::vector<std::u16string>{u"w"}));
  desk->TypeText(u"ork");
  desk->Key(Keys::kEscape);  // back to the text of the last commit
  EXPECT_EQ(edit->GetText(), u"w");
  // Control+A selects the whole text.
  desk->Key('A', ModKeys::kControl);
  EXPECT_EQ(edit->GetSelectedText(), u"w");
}

TEST_F(ControlsTest, TextEditKeepsOneLineWithinItsLimitAndPairsWhole) {
  auto edit = Put(new UI_TextEdit(), RectF(10, 10, 60, 22));
  edit->SetMaxLength(5);
  // The newline becomes a space and the text is cut at five units: "line ".
  edit->SetText(u"line\none and more");
  EXPECT_EQ(edit->GetText(), u"line ");
  edit->SetText(u"ab");
  // After "ab", three units remain: "cd" fits, and the pair would need two more.
  edit->ReplaceSelection(u"cd\U0001F600");  // room for three units: the pair would be split
  EXPECT_EQ(edit->GetText(), u"abcd");
  edit->SetText(u"ab");
  // "c" plus the pair fill the three units exactly; "d" is dropped.
  edit->ReplaceSelection(u"c\U0001F600d");  // the pair fits whole
  EXPECT_EQ(edit->GetText(), u"abc\U0001F600");
  edit->SetCaret(4);  // inside the pair: moves to its start
  EXPECT_EQ(edit->GetCaret(), 3u);
  edit->UI_GainKeyboardFocus();
  desk->Key(Keys::kRight);
  // Right moves over the whole pair, from 3 to 5.
  EXPECT_EQ(edit->GetCaret(), 5u);
  // Backspace removes both units of the pair.
  desk->Key(Keys::kBackspace);
  EXPECT_EQ(edit->GetText(), u"abc");
  edit->SetMaxLength(0);
  // A long text scrolls so that the caret stays inside the field.
  edit->SetText(u"a rather long name for a workspace");
  EXPECT_LE(edit->GetCaretX(), 60);
  EXPECT_GE(edit->GetCaretX(), 0);
  desk->Key(Keys::kHome);
  // At Home the text scrolls back, leaving the caret about 4 units inside the field's left edge.
  EXPECT_NEAR(edit->GetCaretX(), 4, 0.5);
}

TEST_F(ControlsTest, TextEditCommitsWhenFocusLeavesWithChanges) {
  auto edit = Put(new UI_TextEdit(u"A"), RectF(10, 10, 100, 22));
  auto other = Put(new UI_Button(u"OK"), RectF(10, 50, 60, 22));
  int commits = 0;
  edit->SetCommitFunction([&](UI_TextEdit&) { ++commits; });
  desk->Click(G(50, 20));
  // Focus leaving with no change commits nothing.
  desk->Click(G(20, 60));  // focus moves to the button, nothing changed
  EXPECT_EQ(commits, 0);
  desk->Click(G(50, 20));
  desk->TypeText(u"B");
  // Leaving after an edit commits once.
  desk->Click(G(20, 60));
  EXPECT_EQ(commits, 1);
}

TEST_F(ControlsTest, StaticTextMeasuresWrapsAndDraws) {
  auto label = Put(new UI_StaticText(u"Workspace:"), RectF(10, 10, 150, 20));
  PointF one = label->GetPreferredSize();
  label->SetText(u"Workspace: Editing");
  EXPECT_GT(label->GetPreferredSize().x, one.x);
  label->SetMultiline(true);
  label->SetText(u"A longer explanation that cannot stand on one line of a narrow label");
  // Given a width of 120, the preferred size wraps within it.
  PointF wrapped = label->GetPreferredSize(120);
  EXPECT_LE(wrapped.x, 120);
  // More than 2.5 single-line heights means at least three lines.
  EXPECT_GT(wrapped.y, one.y * 2.5);
  label->SetMultiline(false);
  label->SetText(u"Workspace:");
  label->SetColorKey(moxui::ui::theme::kFrameBorderFocused);
  auto s = Render();
  int accent = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 160; ++x) {
      std::uint32_t p = s->PixelAt(x, y);
      // In ARGB the low byte is blue and bits 16..23 red.
      accent += (p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x80;  // bluish ink
    }
  EXPECT_GT(accent, 10);
}

TEST_F(ControlsTest, DividerDrawsAThinLineAcrossItsMiddle) {
  auto vertical = Put(new UI_Divider(), RectF(20, 10, 6, 40));
  auto horizontal = Put(new UI_Divider(), RectF(40, 10, 60, 4));
  // The orientation follows the shape: taller than wide is vertical.
  EXPECT_TRUE(vertical->IsVertical());
  EXPECT_FALSE(horizontal->IsVertical());
  auto s = Render();
  auto dark = moxui::ui::GetColor(moxui::ui::theme::kDivider);
  // The vertical line is at x 22, with x 21 and 24 left clear.
  EXPECT_TRUE(Near(s->PixelAt(22, 30), dark));
  EXPECT_EQ(s->PixelAt(21, 30), kClear);
  EXPECT_EQ(s->PixelAt(24, 30), kClear);
  EXPECT_TRUE(Near(s->PixelAt(70, 11), dark));
  EXPECT_EQ(s->PixelAt(70, 13), kClear);
  // Point (3, 3) is local to the divider.
  EXPECT_FALSE(vertical->UI_HitTest(PointF(3, 3)));  // clicks go through to what lies below
}

TEST_F(ControlsTest, SearchBoxSearchesOnReturnAndClearsByButtonOrEscape) {
  auto box = Put(new UI_SearchBox(), RectF(10, 10, 160, 22));
  std::vector<std::u16string> searches;
  box->SetSearchFunction([&](UI_SearchBox& b) { searches.push_back(b.GetText()); });
  EXPECT_EQ(box->GetHint(), u"Search");
  // No clear button exists while the box is empty.
  EXPECT_TRUE(box->GetClearButtonRect().IsEmpty());
  auto empty = Render();
  // The hint is inked against the field's background colour.
  EXPECT_GT(
      Inked(*empty, RectF(32, 12, 60, 18), moxui::ui::GetColor(moxui::ui::theme::kEditBackground).ToARGB()),
      15);

  desk->Click(G(80, 20));
  desk->TypeText(u"brush");
  desk->Key(Keys::kReturn);
  RectF clear = box->GetClearButtonRect();
  ASSERT_FALSE(clear.IsEmpty());
  desk->AdvanceTime(1);
  // The clear rectangle is relative to the box, so the box's origin of 10 is added.
  desk->Click(G(10 + clear.left + clear.width / 2, 10 + clear.top + clear.height / 2));
  EXPECT_EQ(box->GetText(), u"");
  desk->TypeText(u"pen");
  desk->Key(Keys::kEscape);
  EXPECT_EQ(box->GetText(), u"");
  // Clearing by button and by Escape each report a search with empty text.
  EXPECT_EQ(searches, (std::vector<std::u16string>{u"brush", u"", u""}));
  // The text starts right of the magnifier.
  EXPECT_GE(box->GetCaretX(), 20);
}
