#pragma once

#include "moxui/ui/OS_Window.h"

namespace moxui::ui {

// A transient top-level window (menus, flyouts, popup containers): no decoration, not activated
// when shown, owned by the window it was opened from. A press outside it may close it.
class OS_PopupWindow : public OS_Window {
 public:
  // rect is global; owner may be null.
  OS_PopupWindow(OS_Window* owner, moxcore::geom::Rect const& rect, bool closeOnOutsideClick = true);

  bool GetCloseOnOutsideClick() const { return mCloseOnOutsideClick; }
  // Called by the framework when a press lands outside the popup; the default hides it.
  virtual void OnMouseDownOutside();

 private:
  bool mCloseOnOutsideClick;
};

}  // namespace moxui::ui
