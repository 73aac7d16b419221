/*
 * Sets the chosen cursor through the platform; a negative cursorId leaves the request unhandled.
 */
#include "support/ui/TestViews.h"

#include "moxui/ui/UI_NodeManager.h"

namespace moxtest {

bool RecordingView::UI_DoCursor(moxui::ui::UI_Node*, moxcore::geom::PointF const&, unsigned) {
  if (cursorId < 0) return false;
  moxui::ui::UI_NodeManager::Get()->GetPlatform().SetCursor(cursorId);
  return true;
}

}  // namespace moxtest
