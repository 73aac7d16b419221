#pragma once

#include <functional>

#include "moxcore/geom/Rect.h"

namespace moxui::controls {

// What the user did to a tab strip (UI_TabWell) or a tabless gripper (UI_TablessDragger), reported
// to the owner's callback with the tab index and a rectangle in global (screen) coordinates.
//
// value  gesture                                                    index          rectangle
//   0    left press on a tab (not on its close box or icons)        the tab        pointer, size 0
//   1    mouse wheel over the strip: the next (down) or previous    the new tab    that tab
//        (up) tab is to come to the front
//   2    left press on the group gripper of the flyout, or on a      front tab      pointer, size 0
//        tabless dragger (the whole group is to be dragged)          (0: dragger)
//   3    left press and release on a tab's close box                 the tab        the close box
//   4    left press on the multi-pane mark of a multi-pane tab       the tab        the mark
//   5    left press on the menu button of the flyout                 front tab      the button
//   6    second press of a double click on a tab (ignored by owners) the tab        pointer, size 0
//   7    a tab came to the front (SetFrontmost): show its content    the tab        that tab
//   8    a tab left the front (SetFrontmost): hide its content       the tab        that tab
//   9    left press on the lock mark of a lockable tab               the tab        the mark
//  10    right press on a tab                                        the tab        pointer, size 0
//  11    left press on a tab that may not be dragged (select        the tab        pointer, size 0
//        without dragging). A press with Control held is an ordinary
//        press (0): Control is the key that keeps a dragged tab from
//        docking, so holding it from the press on floats the tab.
enum TabItemAction : int {
  kTabItemPress = 0,
  kTabItemSelect = 1,
  kTabItemGroupGripperPress = 2,
  kTabItemClose = 3,
  kTabItemMultiPaneClick = 4,
  kTabItemMenu = 5,
  kTabItemDoubleClick = 6,
  kTabItemShow = 7,
  kTabItemHide = 8,
  kTabItemToggleLock = 9,
  kTabItemContextMenu = 10,
  kTabItemSelectOnly = 11,
};

using TabItemCallback = std::function<void(TabItemAction, int, moxcore::geom::Rect const*)>;

}  // namespace moxui::controls
