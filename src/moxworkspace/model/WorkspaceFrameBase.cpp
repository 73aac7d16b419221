/*
 * Holds the shared behaviour of a panel group. It keeps the zones of its latest placement,
 * converts between frame and panel sizes using the edges of those zones and the window's scale,
 * and paints its edges. The owning window and that window's workspace are read at construction and
 * again whenever the parent changes. The draw supplier and the scale are read through them, with
 * fallbacks when either is missing.
 */
#include "moxworkspace/model/WorkspaceFrameBase.h"

#include <cmath>

#include "moxcore/geom/Rounding.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

// The window must be non-null, because its layout manager and workspace are read before the body
// runs. mLMFrame is the layout leaf, built on the same layout manager and given this group as its
// host.
WorkspaceFrameBase::WorkspaceFrameBase(TopLevelWindow* window, Rect const& rect)
    : OS_WorkspaceFrame(window, window->GetLayoutManager(), rect),
      mZones(),
      mWorkspace(window->GetWorkspace()),
      mTopLevelWindow(window),
      mLMFrame(window->GetLayoutManager(), this) {
  UI_SetNodeID("WorkspaceFrameBase");
}

WorkspaceFrameBase::~WorkspaceFrameBase() = default;

void WorkspaceFrameBase::ShowFrame(bool show) {
  UI_Show(show);
}

bool WorkspaceFrameBase::IsFrameShown() const {
  return UI_IsShown();
}

void WorkspaceFrameBase::TabPanelNameChanged(TabPanel const&) {}

void WorkspaceFrameBase::TabColorChanged(TabPanel const&) {}

WorkspaceFrameBase::TabPosition WorkspaceFrameBase::GetTabPosition() const {
  return kTabsOnTop;
}

Rect WorkspaceFrameBase::GetFrameZoneRect(unsigned long zone) const {
  // A zone index at or beyond FrameZones::kZoneCount answers an empty Rect instead of reading past
  // the zones.
  return zone < FrameZones::kZoneCount ? mZones[zone] : Rect();
}

moxcore::geom::Matrix WorkspaceFrameBase::GetScaleMatrix() const {
  // The scale of the monitor the group's window stands on: each window takes its own monitor's scale, so
  // a group follows its window rather than one scale for the whole application.
  moxui::ui::OS_Window const* window = mTopLevelWindow;
  // When the group has no window pointer yet, the framework's top-level window is asked instead;
  // with neither, the scale is 1.
  if (window == nullptr) window = UI_GetTopLevelWindow();
  float const scale = window != nullptr ? window->UI_GetWindowScaleFactor() : 1.0f;
  return moxcore::geom::Matrix::Scale(scale, scale);
}

void WorkspaceFrameBase::ConvertFrameToTabSize(Point& size) const {
  moxcore::geom::Matrix m = GetScaleMatrix();
  // Edges 0 and 1 are taken off as stored and edges 2 and 3 after scaling, and the total is
  // truncated toward zero. Example: edges 4, 20, 4, 4 at scale 2 take 4 + 8 = 12 off x and 20 + 8
  // = 28 off y.
  size.x -= static_cast<long>(mZones.EdgeSize(0) + m.a * mZones.EdgeSize(2));
  size.y -= static_cast<long>(mZones.EdgeSize(1) + m.d * mZones.EdgeSize(3));
}

void WorkspaceFrameBase::ConvertTabToFrameSize(Point& size) const {
  moxcore::geom::Matrix m = GetScaleMatrix();
  // Adds back exactly what ConvertFrameToTabSize takes off, so while the scale stays the same a
  // size sent through both comes back unchanged.
  size.x += static_cast<long>(mZones.EdgeSize(0) + m.a * mZones.EdgeSize(2));
  size.y += static_cast<long>(mZones.EdgeSize(1) + m.d * mZones.EdgeSize(3));
}

float WorkspaceFrameBase::GetFocusStrokeSize() {
  // The static is initialised on the first call only, so later changes of the tab strip's stroke
  // are not seen.
  static float const size = moxui::controls::UI_TabWell::GetFrontmostFocusedStrokeSize();
  return size;
}

long WorkspaceFrameBase::GetRoundedFocusStrokeSize() {
  return std::lround(GetFocusStrokeSize());
}

void WorkspaceFrameBase::DrawBorders(moxui::drawbot::Drawbot* drawbot) const {
  if (!drawbot) return;
  moxcore::geom::Matrix m = GetScaleMatrix();
  // The stroke is scaled per axis and rounded to whole pixels. A stroke of 1.5 becomes 2 at scale
  // 1 and 3 at scale 2.
  double strokeX = std::round(GetFocusStrokeSize() * m.a);
  double strokeY = std::round(GetFocusStrokeSize() * m.d);
  namespace theme = moxui::ui::theme;
  moxui::drawbot::Color ground = moxui::ui::GetColor(theme::kWindowBackground);
  moxui::drawbot::Color edge =
      moxui::ui::GetColor(UI_HasKeyboardFocus(false) ? theme::kFrameBorderFocused : theme::kFrameBorder);

  // Which edge carries the tab strip: that edge is painted as ground only, the strip draws its own line.
  bool tabbed = dynamic_cast<WorkspaceFrame const*>(this) != nullptr;
  TabPosition position = GetTabPosition();
  // Zones 0 to 3 are the left, top, right and bottom edges, as the lines built below show. Every
  // non-empty edge is first filled with the window background.
  for (unsigned long i = 0; i < 4; ++i) {
    RectF zone = moxcore::geom::ToFloat(mZones[i]);
    if (zone.IsEmpty()) continue;
    drawbot->FillRect(zone, ground);
    // A group that is not a WorkspaceFrame gets no inner line on any edge. A tabbed group skips
    // only the top edge when tabs are on top, or the left edge when tabs are on the left.
    bool carriesStrip = !tabbed || (i == 1 && position == kTabsOnTop) || (i == 0 && position == kTabsOnLeft);
    if (carriesStrip) continue;
    // The inner line of each other edge, along the inner area, in the frame colour.
    RectF inner = moxcore::geom::ToFloat(mZones[FrameZones::kInner]);
    if (inner.IsEmpty()) continue;
    // The left and right edges use the horizontal stroke, and the top and bottom edges the
    // vertical one. A stroke that rounds to zero draws nothing.
    float const w = static_cast<float>((i == 0 || i == 2) ? strokeX : strokeY);
    if (w <= 0) continue;
    // The line lies just inside the edge, where the focused group's outline is drawn.
    RectF line;
    switch (i) {
      case 0:
        line = RectF(inner.left, inner.top, w, inner.height);
        break;
      case 2:
        // The line is laid against the inner zone's side. For an inner rect at x 10 of width 100
        // with stroke 2, the right line spans x 108 to 110.
        line = RectF(inner.Right() - w, inner.top, w, inner.height);
        break;
      case 3:
        line = RectF(inner.left, inner.Bottom() - w, inner.width, w);
        break;
      default:
        line = RectF(inner.left, inner.top, inner.width, w);
        break;
    }
    drawbot->FillRect(line, edge);
  }
}

void WorkspaceFrameBase::UI_SetParent(moxui::ui::UI_Container* parent) {
  // A null parent detaches the group and skips the check. Any other parent goes through
  // UI_CheckedCast to TopLevelWindow before the base records it.
  if (parent) moxui::ui::UI_Node::UI_CheckedCast<TopLevelWindow>(parent);
  OS_WorkspaceFrame::UI_SetParent(parent);
}

void WorkspaceFrameBase::UI_ParentChanged(moxui::ui::UI_Container* oldParent) {
  OS_WorkspaceFrame::UI_ParentChanged(oldParent);
  // Runs after the base has updated the parent. A parent that is not a TopLevelWindow leaves
  // mTopLevelWindow null, while mWorkspace keeps its previous value.
  mTopLevelWindow = dynamic_cast<TopLevelWindow*>(UI_GetParentNode());
  if (mTopLevelWindow) mWorkspace = mTopLevelWindow->GetWorkspace();
}

moxui::drawbot::SupplierInterface* WorkspaceFrameBase::UI_GetDrawSupplier() const {
  return mWorkspace ? mWorkspace->GetDrawSupplier() : moxui::drawbot::GetOSDrawSupplier();
}

}  // namespace moxworkspace::workspace
