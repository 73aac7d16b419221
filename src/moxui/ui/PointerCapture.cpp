/*
 * Default capture handlers: mouse and key events are ignored, DoCursor sets no cursor, and
 * destruction ends a capture still running.
 */
#include "moxui/ui/PointerCapture.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxui::ui {

PointerCapture::~PointerCapture() {
  // Ends the capture only while it runs and a node manager still exists.
  if (mCapturing)
    if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->EndInputCapture(this);
}

void PointerCapture::DoMouseEvent(MouseEvent const&) {}
void PointerCapture::DoKeyboardEvent(KeyboardEvent const&) {}
bool PointerCapture::DoCursor(moxcore::geom::PointF const&, unsigned) {
  return false;
}

}  // namespace moxui::ui
