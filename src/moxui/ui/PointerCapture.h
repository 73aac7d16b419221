#pragma once

#include "moxcore/geom/Point.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/MouseEvent.h"

namespace moxui::ui {

// Receives every mouse and key event while it is the node manager's input capture (a drag, a
// press-and-hold). Mouse events arrive in global coordinates (local position = global position).
// Escape and the like are the capturer's to interpret; a cancelled capture is ended by the node
// manager after the event that cancelled it.
class PointerCapture {
 public:
  PointerCapture() = default;
  // Ends the capture when it is still running.
  virtual ~PointerCapture();
  PointerCapture(PointerCapture const&) = delete;
  PointerCapture& operator=(PointerCapture const&) = delete;

  virtual void DoMouseEvent(MouseEvent const& event);
  virtual void DoKeyboardEvent(KeyboardEvent const& event);
  // Sets the cursor for a pointer position; answers whether it did.
  virtual bool DoCursor(moxcore::geom::PointF const& global, unsigned modKeys);
  // The capture ended (EndInputCapture, cancellation or loss of the platform capture).
  virtual void CaptureEnded() {}
  virtual void Cancel() { mCancelled = true; }
  virtual bool HasBeenCancelled() const { return mCancelled; }
  bool IsCapturing() const { return mCapturing; }

 private:
  friend class UI_NodeManager;
  bool mCancelled = false;
  bool mCapturing = false;
};

}  // namespace moxui::ui
