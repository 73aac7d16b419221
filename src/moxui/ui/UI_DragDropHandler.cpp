/*
 * Drop delivery: the drop point is turned into the top-level window's client coordinates,
 * hit-tested, and offered to each node from the hit one up through its parents until a handler
 * accepts it.
 */
#include "moxui/ui/UI_DragDropHandler.h"

#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"

namespace moxui::ui {

bool UI_DragDropHandler::DeliverDrop(OS_Window& window, DropData const& data) {
  if (data.files.empty() && data.text.empty()) return false;
  // A child or embedded window hands the drop to its top-level window.
  OS_Window* top = window.IsTopLevel() ? &window : window.UI_GetTopLevelWindow();
  if (top == nullptr || !top->UI_IsShown()) return false;
  auto keep = KeepAlive(top);
  moxcore::geom::Rect const client = top->UI_GetGlobalClientRect();
  // With the client left at 100, a drop at global x 130 lands at local x 30.
  moxcore::geom::PointF const point(static_cast<float>(data.global.x - client.left),
                                    static_cast<float>(data.global.y - client.top));
  // A point on the decoration, outside the client area, is refused.
  if (!top->UI_GetLocalRectF(false).Contains(point)) return false;
  for (UI_Node* node = UI_NodeManager::HitTest(top, point); node != nullptr;
       node = node->UI_GetParentNode()) {
    auto* handler = dynamic_cast<UI_DragDropHandler*>(node);
    if (handler != nullptr && handler->UI_AcceptsDrop(data)) {
      auto keepNode = KeepAlive(node);
      moxcore::geom::PointF const global(static_cast<float>(data.global.x),
                                         static_cast<float>(data.global.y));
      // The accepting handler's answer is final: parents are not tried even when it returns false.
      return handler->UI_Drop(data, node->UI_GlobalToLocal(global));
    }
    // The walk stops at the top-level window so nodes above it never see the drop.
    if (node == top) break;
  }
  return false;
}

}  // namespace moxui::ui
