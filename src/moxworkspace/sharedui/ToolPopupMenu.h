#pragma once

#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxui/ui/OS_PopupWindow.h"
#include "moxworkspace/sharedui/Tool.h"

namespace moxworkspace::sharedui {

class ToolPictureButton;
class ToolPopupMenuContainer;

// The pop-up menu of a stacked tool button: a small window beside the button listing the stack's tools
// (icon, name, shortcut, the selected one checked). Choosing a tool, or pressing outside the menu, is
// reported to the button, which closes the menu.
class ToolPopupMenu : public moxui::ui::OS_PopupWindow {
 public:
  static constexpr long kRowHeight = 24;
  static constexpr long kWidth = 190;

  // Opens at a global point (the menu's top left) for the button's tools.
  ToolPopupMenu(ToolPictureButton& button, moxcore::geom::Point const& globalTopLeft);
  ~ToolPopupMenu() override;

  ToolPictureButton* GetButton() const { return mButton; }
  ToolPopupMenuContainer* GetContainer() const { return mContainer.get(); }
  long GetItemCount() const;
  // The global rectangle of an item (empty out of range), and the item under a global point (-1: none).
  moxcore::geom::Rect GetItemGlobalRect(long index) const;
  long ItemAtGlobal(moxcore::geom::Point const& global) const;
  // Marks the item under a pointer that is still held from the press that opened the menu.
  void TrackHeldPointer(moxcore::geom::Point const& global);
  // The person chose an item (-1: dismissed); the button hears it once, then the menu is inert.
  void Choose(long index);
  // The button is going: the menu no longer reports to it.
  void Detach() { mButton = nullptr; }

  void OnMouseDownOutside() override;

 private:
  ToolPictureButton* mButton;
  boost::intrusive_ptr<ToolPopupMenuContainer> mContainer;
};

}  // namespace moxworkspace::sharedui
