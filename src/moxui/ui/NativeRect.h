#pragma once

#include "moxcore/geom/Rect.h"
#include "moxui/platform/Platform.h"

namespace moxui::ui {

// Between the framework's rectangles (left, top, width, height) and native ones (edges).
inline platform::NativeRect MOXtoWIN(moxcore::geom::Rect const& r) {
  return {r.left, r.top, r.Right(), r.Bottom()};
}
inline moxcore::geom::Rect WINtoMOX(platform::NativeRect const& r) {
  return moxcore::geom::Rect::FromEdges(r.left, r.top, r.right, r.bottom);
}

}  // namespace moxui::ui
