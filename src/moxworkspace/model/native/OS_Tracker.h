#pragma once

#include <boost/noncopyable.hpp>

#include "moxcore/geom/Point.h"

namespace moxui::ui {
class KeyboardEvent;
class OS_Event;
}  // namespace moxui::ui

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

// The platform half of a drag: the window whose native window captures the mouse while the drag runs,
// and the operations the workspace and the drag's input capture call on it. The drag classes supply the
// behaviour.
class OS_Tracker : private boost::noncopyable {
 public:
  explicit OS_Tracker(OS_TopLevelWindow* captureWindow) : mCaptureWindow(captureWindow) {}
  virtual ~OS_Tracker() = default;

  virtual bool WantsKeyEvents() const = 0;
  virtual bool WantsIdleEvents() const = 0;
  // Starts the drag at a global point; a true out flag asks the caller to end the drag at once.
  virtual void Begin(moxcore::geom::PointT<long> const& point, bool* endNow) = 0;
  // One pointer position in global coordinates, with the key event that caused it or null.
  virtual void Track(moxcore::geom::PointT<long> const& point, moxui::ui::KeyboardEvent const* event) = 0;
  virtual void End() = 0;
  virtual void DoIdleEvent(moxui::ui::OS_Event const& event) = 0;
  virtual void DoKeyEvent(moxui::ui::KeyboardEvent const& event) = 0;
  virtual void Cancel() = 0;
  virtual bool HasBeenCancelled() const = 0;
  // The warning sound of a refused or cancelled drag.
  virtual void WarningBeep();

  OS_TopLevelWindow* GetCaptureWindow() const { return mCaptureWindow; }

 private:
  OS_TopLevelWindow* mCaptureWindow;
};

}  // namespace moxworkspace::workspace
