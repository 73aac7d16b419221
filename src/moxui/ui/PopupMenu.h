#pragma once

#include "moxcore/geom/Rect.h"

namespace moxui::utility {
class OS_Menu;
}

namespace moxui::ui {

class UI_Node;

// Shows a menu beside a rectangle of a node (its own float coordinates) and answers the command
// chosen (command ids may be negative), 0 when the menu was dismissed. The flag keeps the menu below the
// rectangle when true.
long UI_DoPopupMenu(utility::OS_Menu const& menu, UI_Node* node, moxcore::geom::RectF const& rect,
                    bool below = true);
// Shows a menu at a point of a node, as a context menu; 0 when dismissed.
long UI_DoContextMenu(utility::OS_Menu const& menu, UI_Node* node, moxcore::geom::PointF const& point);

}  // namespace moxui::ui
