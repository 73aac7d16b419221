/*
 * A sub-view for UI tests that stores every mouse, keyboard, focus, timer and scale notification
 * in public vectors, in the order they arrive. Its public flags decide what it answers: whether it
 * consumes mouse and key events, wants keyboard focus, lets focus move on from its children, sets
 * a cursor, and fills itself when drawn. A test sets the flags, drives input, then reads the
 * vectors.
 */
#pragma once

#include <string>
#include <vector>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/UI_SubView.h"

namespace moxtest {

// A view that records what reaches it and can be told to handle events, want focus and fill itself.
class RecordingView : public moxui::ui::UI_SubView {
 public:
  // Every instance has the same node ID; mName is what tells two views apart.
  explicit RecordingView(moxcore::geom::RectF const& r, std::string name = "view") : mName(std::move(name)) {
    UI_SetLocalRectF(r);
    UI_SetNodeID("RecordingView");
  }

  struct Mouse {
    moxui::ui::MouseAction action;
    moxcore::geom::PointF local;
    moxui::ui::UI_Node* target;
    int clicks;
    int wheel;
    unsigned mods;
  };
  std::string mName;
  std::vector<Mouse> mouse;
  std::vector<moxui::ui::KeyboardEvent> keys;
  std::vector<moxui::ui::FocusChangeReason> focusChanges;
  std::vector<bool> focusStates;  // UI_HasKeyboardFocus(false) at each focus notification
  std::vector<unsigned long> timers;
  std::vector<std::pair<float, float>> scales;
  bool handleMouse = true;
  bool handleKeys = false;
  bool wantsFocus = false;
  bool allowAdvance = true;
  long cursorId = -1;  // set this cursor when asked (-1: not handled)
  bool filled = false;
  moxui::drawbot::Color fill;

  // Each matching action adds 1 because a bool converts to 0 or 1.
  int Count(moxui::ui::MouseAction a) const {
    int n = 0;
    for (auto const& m : mouse) n += m.action == a;
    return n;
  }

  // The event is recorded before the answer is returned, so events the view does not consume are
  // also logged.
  bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& e) override {
    mouse.push_back(
        {e.GetAction(), e.GetLocalPosition(), target, e.GetClickCount(), e.GetWheelDelta(), e.GetModKeys()});
    return handleMouse;
  }
  bool UI_DoKeyboardEvent(moxui::ui::UI_Node*, moxui::ui::KeyboardEvent const& e) override {
    keys.push_back(e);
    return handleKeys;
  }
  bool UI_DoCursor(moxui::ui::UI_Node*, moxcore::geom::PointF const&, unsigned) override;
  bool UI_WantsKeyboardFocus() const override { return wantsFocus; }
  bool AllowFocusToAdvanceFromChildren() const override { return allowAdvance; }
  // focusStates is kept parallel to focusChanges; each entry is read at the time of the
  // notification.
  void UI_FocusChanged(moxui::ui::FocusChangeReason r) override {
    focusChanges.push_back(r);
    focusStates.push_back(UI_HasKeyboardFocus(false));
  }
  void UI_DoTimerNotify(unsigned long id) override { timers.push_back(id); }
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const&) override {
    scales.emplace_back(from, to);
  }
  // Draws nothing unless filled is set.
  void UI_Draw(moxui::drawbot::DrawContext& dc) override {
    if (filled) dc.FillRect(UI_GetLocalRectF(false), fill);
  }
};

}  // namespace moxtest
