#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxworkspace::workspace {

// The view inside a touch container that holds the client content. It sits at the container's client
// top-left, is never smaller than the container's minimum size, grows with the content added to it,
// and showing or hiding it opens or closes the container.
class UI_ClientSubview : public moxui::ui::UI_SubView {
 public:
  UI_ClientSubview();

  void ChildAdded(moxui::ui::UI_Node* child) override;
  void ChildRemoved(moxui::ui::UI_Node* child) override;
  void UI_SetLocalRectF(moxcore::geom::RectF const& r) override;
  void UI_Show(bool show) override;
};

}  // namespace moxworkspace::workspace
