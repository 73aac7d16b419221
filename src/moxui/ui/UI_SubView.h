#pragma once

#include "moxui/ui/UI_Container.h"

namespace moxui::ui {

// A light view inside a window: no native window, drawn into its window's image, may hold views.
// Controls derive from it.
class UI_SubView : public UI_Container {
 public:
  UI_SubView();
  explicit UI_SubView(moxcore::geom::RectF const& rect);
};

using UI_SubViewPtr = boost::intrusive_ptr<UI_SubView>;

}  // namespace moxui::ui
