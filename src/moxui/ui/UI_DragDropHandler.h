#pragma once

#include <string>
#include <vector>

#include "moxcore/geom/Point.h"

namespace moxui::ui {

class OS_Window;

// What another application or another window drops on one of ours: paths of files, text, or both,
// and where it is let go, in global coordinates.
struct DropData {
  std::vector<std::u16string> files;
  std::u16string text;
  moxcore::geom::Point global;
};

// A view that takes drops from outside. A drop goes to the deepest shown view under the point that is a
// handler and accepts it; a view that does not accept lets it go on to its parents.
class UI_DragDropHandler {
 public:
  virtual ~UI_DragDropHandler() = default;

  virtual bool UI_AcceptsDrop(DropData const& data) const = 0;
  // The point is in the view's own coordinates; answers whether the drop was used.
  virtual bool UI_Drop(DropData const& data, moxcore::geom::PointF const& local) = 0;

  // Hands a drop on a window to its view under the point; answers whether a view took it. A drop that
  // carries neither files nor text is refused.
  static bool DeliverDrop(OS_Window& window, DropData const& data);
};

}  // namespace moxui::ui
