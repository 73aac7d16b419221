#pragma once

#include "moxcore/geom/Point.h"

namespace moxui::ui {

enum class MouseButton { kNone = 0, kLeft = 1, kRight = 2, kMiddle = 3 };

// Down and Up for presses; Move without a button held, Drag with one; Wheel carries a delta;
// Enter and Leave tell a view that the pointer came over it or left it.
enum class MouseAction { kDown, kUp, kMove, kDrag, kWheel, kEnter, kLeave };

// One mouse event as a view sees it: the position in the receiving view's own coordinates, the
// global (screen) position, the button, the click count of a press (2 for a double click) and the
// modifier keys held (ModKeys in KeyboardEvent.h).
class MouseEvent {
 public:
  MouseEvent() = default;
  MouseEvent(MouseAction action, MouseButton button, moxcore::geom::PointF local, moxcore::geom::Point global,
             int clickCount = 1, unsigned modKeys = 0, int wheelDelta = 0)
      : mAction(action),
        mButton(button),
        mLocal(local),
        mGlobal(global),
        mClickCount(clickCount),
        mModKeys(modKeys),
        mWheelDelta(wheelDelta) {}

  MouseAction GetAction() const { return mAction; }
  MouseButton GetButton() const { return mButton; }
  int GetClickCount() const { return mClickCount; }
  unsigned GetModKeys() const { return mModKeys; }
  unsigned GetModKey() const { return mModKeys; }
  int GetWheelDelta() const { return mWheelDelta; }
  moxcore::geom::PointF const& GetLocalPosition() const { return mLocal; }
  moxcore::geom::Point const& GetGlobalPosition() const { return mGlobal; }
  bool IsDown() const { return mAction == MouseAction::kDown; }
  bool IsUp() const { return mAction == MouseAction::kUp; }

  void SetLocalPosition(moxcore::geom::PointF const& p) { mLocal = p; }

 private:
  MouseAction mAction = MouseAction::kMove;
  MouseButton mButton = MouseButton::kNone;
  moxcore::geom::PointF mLocal;
  moxcore::geom::Point mGlobal;
  int mClickCount = 0;
  unsigned mModKeys = 0;
  int mWheelDelta = 0;
};

}  // namespace moxui::ui
