/*
 * Popup and context menus: each entry point builds a platform request with a global point, and Run
 * completes it with the menu and the owning native window, asks the platform to show it and
 * filters the answer. The anchor rectangle and point come from the node's own coordinates, or are
 * taken as global when no node is given.
 */
#include "moxui/ui/PopupMenu.h"

#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/OS_Menu.h"

namespace moxui::ui {

namespace {
long Run(platform::PopupMenuRequest& req, utility::OS_Menu const& menu, UI_Node* node) {
  UI_NodeManager* nm = UI_NodeManager::Get();
  OS_Window* top = node ? node->UI_GetTopLevelWindow() : nullptr;
  req.menu = &menu;
  // Without a node, or when the node has no top-level window, the owner is 0.
  req.owner = top ? top->GetPlatformWindow() : 0;
  // A menu of nothing choosable is not shown at all.
  if (menu.GetNumberMenuItems() == 0) return 0;
  long id = nm->GetPlatform().DoPopupMenu(req);
  // Only an enabled command of this menu counts; anything else is a dismissal.
  if (!menu.IsChoosable(id)) return 0;
  return id;
}
}  // namespace

long UI_DoPopupMenu(utility::OS_Menu const& menu, UI_Node* node, moxcore::geom::RectF const& rect,
                    bool below) {
  platform::PopupMenuRequest req;
  // SnapOutward turns the float rectangle into whole pixels; without a node it is taken as global.
  req.anchor =
      node ? node->UI_LocalToGlobal(moxcore::geom::SnapOutward(rect)) : moxcore::geom::SnapOutward(rect);
  // An anchor of left 10, top 20, bottom 40 opens at (10, 40) below, or at (10, 20) otherwise.
  req.point = below ? moxcore::geom::Point(req.anchor.left, req.anchor.Bottom()) : req.anchor.TopLeft();
  req.contextMenu = false;
  return Run(req, menu, node);
}

long UI_DoContextMenu(utility::OS_Menu const& menu, UI_Node* node, moxcore::geom::PointF const& point) {
  platform::PopupMenuRequest req;
  moxcore::geom::PointF g = node ? node->UI_LocalToGlobal(point) : point;
  // Floor, not truncation: (3.7, -0.2) becomes (3, -1), so negative coordinates round toward the
  // same pixel.
  req.point = moxcore::geom::Point(static_cast<long>(std::floor(g.x)), static_cast<long>(std::floor(g.y)));
  req.contextMenu = true;
  return Run(req, menu, node);
}

}  // namespace moxui::ui
