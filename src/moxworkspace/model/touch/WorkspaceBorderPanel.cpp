/*
 * Keeps an edge bar as thick as its one child. Adding a child hooks child 0's size changes; each
 * change is turned into a whole-pixel snap size, which DoGetSnapSizes reports. When that size
 * changes, the panel asks its touch top-level window to lay out again. Drawing fills the
 * pixel-snapped rectangle with the theme's vertical bar gradient, or with one blended colour where
 * shaders are missing.
 */
#include "moxworkspace/model/touch/WorkspaceBorderPanel.h"

#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Shader.h"
#include "moxui/ui/Theme.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/WorkspaceFrameBase.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointT;
using moxcore::geom::RectF;

WorkspaceBorderPanel::WorkspaceBorderPanel(Workspace* workspace, WorkspaceFrameBase* frame,
                                           bool wantsKeyboardFocus, std::string tabType,
                                           std::u16string const& name, void (*osEventFunc)(ui::OS_Event*),
                                           bool flag)
    : TabPanel(workspace, frame, wantsKeyboardFocus, std::move(tabType), name, osEventFunc, true, flag) {
  moxcore::geom::Rect const r = UI_GetLocalRect(false);
  // Until a child reports its size, the snap size is the panel's own local size.
  mSnapSize = PointT<long>(r.width, r.height);
}

WorkspaceBorderPanel::~WorkspaceBorderPanel() = default;

TabPanel* WorkspaceBorderPanel::Creator::CreateTabPanel(Workspace* workspace,
                                                        WorkspaceFrameBase* frame) const {
  return new WorkspaceBorderPanel(workspace, frame, false, GetTabType(), u"");
}

void WorkspaceBorderPanel::ChildAdded(ui::UI_Node* child) {
  TabPanel::ChildAdded(child);
  // With no child after the base handling, there is nothing to hook.
  if (ChildSize() == 0) return;
  mChildSizeHook =
      std::make_shared<std::function<void(RectF const&)>>([this](RectF const&) { OnChildRectChange(); });
  ChildGet(0)->UI_InstallSizeChangedNotifyFunction(mChildSizeHook);
  OnChildRectChange();
}

void WorkspaceBorderPanel::ChildRemoved(ui::UI_Node* child) {
  TabPanel::ChildRemoved(child);
  // The hook is held only here, so dropping it releases the panel's reference to the callback that
  // captures this.
  mChildSizeHook.reset();
}

void WorkspaceBorderPanel::OnChildRectChange() {
  if (ChildSize() == 0) return;
  RectF const r = ChildGet(0)->UI_GetLocalRectF();
  // Covers every pixel the child touches: left 10.3 and width 20.5 give ceil(30.8) - floor(10.3) =
  // 31 - 10 = 21.
  PointT<long> const size(static_cast<long>(std::ceil(r.left + r.width) - std::floor(r.left)),
                          static_cast<long>(std::ceil(r.top + r.height) - std::floor(r.top)));
  // An unchanged size triggers no layout, so a layout that leaves the child's extent alone does
  // not start another.
  if (size == mSnapSize) return;
  mSnapSize = size;
  Layout();
}

void WorkspaceBorderPanel::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
  // Only one snap size is offered, so the bar takes exactly the child's size.
  sizes.push_back(mSnapSize);
}

void WorkspaceBorderPanel::Layout() {
  // A change of the child's size while the bar is being placed is picked up by that placement.
  if (mLayingOut) return;
  WorkspaceFrameBase* group = GetFrame();
  auto* window = dynamic_cast<TouchTopLevelWindow*>(group ? group->GetTopLevelWindow() : nullptr);
  // Without a frame, or when the frame's window is not a touch top-level window, nothing is laid
  // out.
  if (!window) return;
  mLayingOut = true;
  window->LayoutNow();
  mLayingOut = false;
}

void WorkspaceBorderPanel::UI_ScaleChanged(float from, float to, RectF const& rect) {
  TabPanel::UI_ScaleChanged(from, to, rect);
  // A scale change alters the child's extent in pixels, so the snap size is worked out again.
  OnChildRectChange();
}

void WorkspaceBorderPanel::UI_Show(bool show) {
  TabPanel::UI_Show(show);
  // The frame group is shown or hidden together with the panel.
  if (WorkspaceFrameBase* group = GetFrame()) group->ShowFrame(show);
}

void WorkspaceBorderPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // The rectangle is snapped outward to whole pixels, so the fill covers partly covered edge
  // pixels too.
  RectF const r = moxcore::geom::ToFloat(moxcore::geom::SnapOutward(UI_GetLocalRectF(false)));
  moxui::drawbot::Color const top = ui::GetColor(ui::theme::kBarGradientTop);
  moxui::drawbot::Color const bottom = ui::GetColor(ui::theme::kBarGradientBottom);
  if (dc.SupportsShaders()) {
    dc.FillRect(
        r, moxui::drawbot::Shader::LinearGradient(moxcore::geom::PointF(r.left, r.top),
                                                  moxcore::geom::PointF(r.left, r.Bottom()), top, bottom));
  } else {
    // Theme brightness k mixes the two colours: k = 0 gives bottom, k = 1 gives top, k = 0.5 their
    // midpoint; alpha is always opaque.
    double const k = ui::Theme::GetBrightness();
    dc.FillRect(r, moxui::drawbot::Color{bottom.r + (top.r - bottom.r) * k, bottom.g + (top.g - bottom.g) * k,
                                         bottom.b + (top.b - bottom.b) * k, 1.0});
  }
}

}  // namespace moxworkspace::workspace
