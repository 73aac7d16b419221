/*
 * Implements the view-tree node. Each node keeps a rectangle in its parent's coordinates, shown
 * and enabled flags, its timer IDs, and weak lists of size and visibility callbacks. It relies on
 * the UI_NodeManager singleton for focus, timers and repaint. Geometry is built by walking mParent
 * links upward, applying each node's translation and then its parent's scale, and stopping at the
 * first top-level OS_Window, whose coordinates are its client area. Changes to the rectangle or
 * visibility invalidate the affected areas before callbacks fire. While a manager exists, a dying
 * node removes its timers and tells the manager to drop any pointers to it.
 */
#include "moxui/ui/UI_Node.h"

#include <algorithm>

#include "moxcore/config/Error.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_Container.h"
#include "moxui/ui/UI_NodeManager.h"

namespace moxui::ui {

using moxcore::geom::Matrix;
using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

// UI_CheckedCast relies on this to leave when dynamic_cast yields null.
void ThrowInvalidTypeConversion() {
  moxcore::config::ThrowError(1, "$$$/moxcore/utility/Error/InvalidTypeConversion=Invalid type conversion.",
                              105, 21, true);
}

UI_Node::UI_Node() = default;

UI_Node::~UI_Node() {
  // Get(false) means a node dying when there is no manager neither creates one nor touches it. IDs
  // of one-shot timers that already fired are no longer in the manager's map, and RemoveTimer
  // ignores them there.
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) {
    for (unsigned long id : mTimers) nm->RemoveTimer(id);
    nm->NodeDestroyed(this);
  }
}

long UI_Node::UI_GetIndex() const {
  return mParent ? mParent->ChildFind(this) : -1;
}

std::vector<UI_Node*> UI_Node::UI_GetNodeParents() const {
  std::vector<UI_Node*> out;
  for (UI_Node* p = mParent; p; p = p->mParent) out.push_back(p);
  return out;
}

bool UI_Node::UI_IsDescendantOf(UI_Node const* ancestor) const {
  for (UI_Node const* p = mParent; p; p = p->mParent)
    if (p == ancestor) return true;
  return false;
}

void UI_Node::UI_SetParent(UI_Container* parent) {
  if (parent == mParent) return;
  // The intrusive_ptr holds a reference across ChildRemove, so the node is not freed if the old
  // parent held its last reference before ChildPushBack adds it again.
  boost::intrusive_ptr<UI_Node> keep(this);
  if (mParent) mParent->ChildRemove(this);
  if (parent) parent->ChildPushBack(keep);
}

OS_Window* UI_Node::UI_GetOSWindow() const {
  for (UI_Node* n = const_cast<UI_Node*>(this); n; n = n->mParent)
    if (OS_Window* w = n->AsOSWindow()) return w;
  return nullptr;
}

// Walks up to the first window that answers IsTopLevel. If none does, it returns the outermost
// window seen: node→W1→W2, with neither top-level, gives W2. Callers such as UI_GetGlobalMatrix
// therefore check IsTopLevel again.
OS_Window* UI_Node::UI_GetTopLevelWindow() const {
  OS_Window* last = nullptr;
  for (UI_Node* n = const_cast<UI_Node*>(this); n; n = n->mParent) {
    if (OS_Window* w = n->AsOSWindow()) {
      if (w->IsTopLevel()) return w;
      last = w;
    }
  }
  return last;
}

RectF UI_Node::UI_GetLocalRectF(bool inParent) const {
  if (inParent) return mRect;
  return RectF(0, 0, mRect.width, mRect.height);
}

Rect UI_Node::UI_GetLocalRect(bool inParent) const {
  return moxcore::geom::SnapOutward(UI_GetLocalRectF(inParent));
}

// Invalidates before and after assigning, so both the vacated area and the new one repaint. A pure
// move of the same size skips NotifySizeChanged: (0,0,10,10)→(5,5,10,10) only repaints.
void UI_Node::UI_SetLocalRectF(RectF const& r) {
  if (r == mRect) return;
  RectF old = mRect;
  UI_Invalidate();
  mRect = r;
  UI_Invalidate();
  if (old.width != r.width || old.height != r.height) NotifySizeChanged(old);
}

void UI_Node::UI_SetLocalRect(Rect const& r) {
  UI_SetLocalRectF(moxcore::geom::ToFloat(r));
}

void UI_Node::UI_SetPosition(PointF const& p) {
  UI_SetLocalRectF(RectF(p.x, p.y, mRect.width, mRect.height));
}

// The override runs first, then the installed functions. A copy is iterated so a callback may
// install more without disturbing the loop. Entries whose owner released the shared_ptr are
// skipped, then pruned.
void UI_Node::NotifySizeChanged(RectF const& oldRect) {
  UI_SizeChanged(oldRect);
  auto funcs = mSizeFuncs;
  for (auto& w : funcs)
    if (auto f = w.lock()) (*f)(mRect);
  std::erase_if(mSizeFuncs, [](auto const& w) { return w.expired(); });
}

// The frame is in the parent's content coordinates, so translate first, then apply the parent's
// scale. A node at (10,20) under a parent with scale 2 maps its (0,0) to (10,20), then to (20,40).
Matrix UI_Node::UI_GetMatrix() const {
  Matrix m = Matrix::Translation(mRect.left, mRect.top);
  if (mParent) m = m.Then(mParent->UI_GetScaleMatrix());
  return m;
}

// A top-level window is the end of every chain: its coordinates are its client area's.
static bool EndsChain(UI_Node const* n) {
  // AsOSWindow is not const, hence the cast; nothing is modified.
  OS_Window const* w = const_cast<UI_Node*>(n)->AsOSWindow();
  return w && w->IsTopLevel();
}

// Composes matrices from this node upward, stopping before the ancestor, at null, or at a
// top-level window, whose own frame is not applied. With null the result is in the top-level
// window's client coordinates. An ancestor that is not above the node lets the walk run to the
// chain's end.
Matrix UI_Node::UI_GetMatrixToAncestor(UI_Node const* ancestor) const {
  Matrix m;
  for (UI_Node const* n = this; n && n != ancestor && !EndsChain(n); n = n->mParent)
    m = m.Then(n->UI_GetMatrix());
  return m;
}

Matrix UI_Node::UI_GetMatrixToNode(UI_Node const* other) const {
  // Both nodes are mapped to client coordinates, then back through the other's inverse. No window
  // offsets are added, so this holds for nodes under the same top-level window.
  return UI_GetMatrixToAncestor(nullptr).Then(other->UI_GetMatrixToAncestor(nullptr).Inverse());
}

Matrix UI_Node::UI_GetGlobalMatrix() const {
  Matrix m = UI_GetMatrixToAncestor(nullptr);
  // The client area's screen origin is added only when the found window really is top-level.
  // Otherwise the result stays in the outermost window's coordinates.
  if (OS_Window* w = UI_GetTopLevelWindow(); w && w->IsTopLevel()) {
    Rect client = w->UI_GetGlobalClientRect();
    m = m.Then(Matrix::Translation(client.left, client.top));
  }
  return m;
}

PointF UI_Node::UI_LocalToGlobal(PointF const& p) const {
  return UI_GetGlobalMatrix().Apply(p);
}
RectF UI_Node::UI_LocalToGlobal(RectF const& r) const {
  return UI_GetGlobalMatrix().Apply(r);
}
Rect UI_Node::UI_LocalToGlobal(Rect const& r) const {
  return UI_GetGlobalMatrix().Apply(r);
}
PointF UI_Node::UI_GlobalToLocal(PointF const& p) const {
  return UI_GetGlobalMatrix().Inverse().Apply(p);
}
RectF UI_Node::UI_GlobalToLocal(RectF const& r) const {
  return UI_GetGlobalMatrix().Inverse().Apply(r);
}
Rect UI_Node::UI_GlobalToLocal(Rect const& r) const {
  return UI_GetGlobalMatrix().Inverse().Apply(r);
}

// Multiplies entry a of each scale matrix up to and including the top-level window. A scale-2 view
// inside a scale-1.5 view gives 3. Only a is read, so y scaling is not reflected.
float UI_Node::GetViewScaleFactor() const {
  double s = 1.0;
  for (UI_Node const* n = this; n; n = n->mParent) {
    s *= n->UI_GetScaleMatrix().a;
    if (EndsChain(n)) break;
  }
  return static_cast<float>(s);
}

// Returns 1 with no manager or no monitors. Returns the first monitor's scale when there is no
// window with a native window. Otherwise the largest overlap with the structure rect wins, and
// strict > lets the earlier monitor win ties.
float UI_Node::GetRecommendedScaleFactor() const {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  if (!nm) return 1.0f;
  auto monitors = nm->GetPlatform().GetMonitors();
  if (monitors.empty()) return 1.0f;
  OS_Window* w = UI_GetTopLevelWindow();
  if (!w || !w->GetPlatformWindow()) return monitors.front().scale;
  Rect r = w->UI_GetGlobalStructureRect();
  // The monitor sharing most area with the window, else the one nearest its centre.
  long best = -1, bestArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    Rect x = monitors[i].bounds.Intersection(r);
    long area = x.width * x.height;
    if (area > bestArea) bestArea = area, best = static_cast<long>(i);
  }
  // With no overlap at all, the distance is taken per axis from the centre to each monitor, 0
  // where the centre lies inside its span. Centre x 100 against left 200 gives dx 100. Squared
  // distances are compared, and the first minimum wins.
  if (best < 0) {
    Point c = r.Center();
    long bestDist = -1;
    for (size_t i = 0; i < monitors.size(); ++i) {
      Rect const& b = monitors[i].bounds;
      long dx = std::max({b.left - c.x, 0L, c.x - b.Right()});
      long dy = std::max({b.top - c.y, 0L, c.y - b.Bottom()});
      long d = dx * dx + dy * dy;
      if (bestDist < 0 || d < bestDist) bestDist = d, best = static_cast<long>(i);
    }
  }
  return monitors[static_cast<size_t>(best)].scale;
}

void UI_Node::UI_Show(bool show) {
  if (show == mShown) return;
  // UI_Invalidate returns early for an unshown node. So hiding invalidates before clearing mShown,
  // and showing invalidates after setting it.
  if (!show) UI_Invalidate();
  mShown = show;
  if (show) UI_Invalidate();
  if (!show) {
    // A hidden view cannot keep keyboard focus or the pointer.
    if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->NodeDetached(this);
  }
  // As in NotifySizeChanged, a copy is iterated and expired weak entries are pruned afterward.
  auto funcs = mVisibilityFuncs;
  for (auto& w : funcs)
    if (auto f = w.lock()) (*f)(show);
  std::erase_if(mVisibilityFuncs, [](auto const& w) { return w.expired(); });
}

// Stops after the top-level window, so flags of nodes above it are ignored. A node with no parent
// answers true.
bool UI_Node::UI_AreAllParentsVisible() const {
  for (UI_Node const* p = mParent; p; p = p->mParent) {
    if (!p->mShown) return false;
    if (EndsChain(p)) break;
  }
  return true;
}

void UI_Node::UI_Enable(bool enable) {
  if (enable == mEnabled) return;
  mEnabled = enable;
  // Disabling hands the node and its subtree to NodeDetached, which drops focus, hover and press
  // references into them.
  if (!enable)
    if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->NodeDetached(this);
  UI_Invalidate();
}

void UI_Node::UI_Draw(drawbot::DrawContext&) {}

drawbot::SupplierInterface* UI_Node::UI_GetDrawSupplier() const {
  // Recurses through the parents until an override answers. The root uses the default supplier.
  return mParent ? mParent->UI_GetDrawSupplier() : drawbot::GetDefaultDrawSupplier();
}

void UI_Node::UI_GetDrawSegments(std::vector<Rect>&) {}

void UI_Node::UI_Invalidate(RectF const* r) {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  // Nothing is sent while repaints are held; HoldRepaints' destructor later invalidates every
  // visible top-level window whole.
  if (!nm || nm->AreRepaintsHeld()) return;
  // The window the rectangle goes to (as UI_GetTopLevelWindow finds it), asking each window on the way
  // once whether it is top-level: that question goes to the platform.
  OS_Window* top = nullptr;
  OS_Window* last = nullptr;
  for (UI_Node* n = this; n; n = n->mParent) {
    if (OS_Window* w = n->AsOSWindow()) {
      if (w->IsTopLevel()) {
        top = w;
        break;
      }
      last = w;
    }
  }
  OS_Window* w = top ? top : last;
  // A window without a native window, or with invalidations held, has nothing to send to.
  if (!w || !w->GetPlatformWindow() || w->AreInvalidationsHeld()) return;
  // Then, in one walk up to that window, whether the node is visible (UI_IsVisible) and the matrix into
  // the window (UI_GetMatrixToAncestor(nullptr)).
  if (!mShown) return;
  Matrix m;
  // Any hidden node on the way aborts. Reaching top stops without applying top's own frame,
  // matching UI_GetMatrixToAncestor.
  for (UI_Node const* n = this; n; n = n->mParent) {
    if (n != this && !n->mShown) return;
    if (n == top) {
      // When this node is itself the top-level window, the loop saw none of its parents, so they
      // are checked here as UI_IsVisible would.
      if (n == this && !UI_AreAllParentsVisible()) return;
      break;
    }
    m = m.Then(n->UI_GetMatrix());
  }
  // A 40×20 node at (10,5) directly inside a top-level window gives (0,0,40,20)→(10,5,40,20) in
  // client coordinates. It is then snapped to integers.
  RectF local = r ? *r : UI_GetLocalRectF(false);
  Rect snapped = moxcore::geom::SnapOutward(m.Apply(local));
  nm->GetPlatform().InvalidateWindow(w->GetPlatformWindow(), &snapped);
}

void UI_Node::UI_SizeChanged(RectF const&) {}
void UI_Node::UI_ScaleChanged(float, float, RectF const&) {}
bool UI_Node::UI_DoMouseEvent(UI_Node*, MouseEvent const&) {
  return false;
}
bool UI_Node::UI_DoKeyboardEvent(UI_Node*, KeyboardEvent const&) {
  return false;
}
bool UI_Node::UI_DoCursor(UI_Node*, PointF const&, unsigned) {
  return false;
}
void UI_Node::UI_DoTimerNotify(unsigned long) {}

bool UI_Node::UI_HitTest(PointF const& local) const {
  return UI_GetLocalRectF(false).Contains(local);
}

void UI_Node::UI_DispatchNodeChange(long change) {
  // KeepAlive holds this node while overrides run, since one may detach it. Children are copied
  // before the walk, so list changes during dispatch do not disturb it. The order is parent before
  // children.
  auto keep = KeepAlive(this);
  UI_NodeChanged(change);
  if (UI_Container* c = AsContainer()) {
    auto children = c->Children();
    for (auto const& child : children) child->UI_DispatchNodeChange(change);
  }
}

void UI_Node::UI_NodeChanged(long) {}
void UI_Node::UI_FocusChanged(FocusChangeReason) {}

bool UI_Node::UI_GainKeyboardFocus(FocusChangeReason reason) {
  // SetFocus answers false for a node without a top-level window, or one that is hidden or
  // disabled.
  return UI_NodeManager::Get()->SetFocus(this, reason);
}

void UI_Node::UI_LoseKeyboardFocus(FocusChangeReason reason) {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  // Acts only when the node or a descendant holds focus (leafOnly false).
  if (!nm || !UI_HasKeyboardFocus(false)) return;
  // Focus goes to the window the node is in, so that keys still reach it.
  nm->SetFocus(nullptr, reason);
}

bool UI_Node::UI_HasKeyboardFocus(bool leafOnly) const {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  UI_Node* leaf = nm ? nm->GetFocusLeaf() : nullptr;
  if (!leaf) return false;
  if (leaf == this) return true;
  // Example: with focus on a button inside this panel, the panel answers true only when leafOnly
  // is false.
  return !leafOnly && leaf->UI_IsDescendantOf(this);
}

UI_Node* UI_Node::UI_GetKeyboardFocusLeafNode() {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  return nm ? nm->GetFocusLeaf() : nullptr;
}

void UI_Node::UI_ClearPreviousKeyboardFocus() {
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->ClearPreviousFocus();
}

unsigned long UI_Node::UI_InstallTimer(double seconds, bool repeat) {
  UI_NodeManager* nm = UI_NodeManager::Get();
  // IDs come from a counter shared by all nodes. The ID is kept in mTimers so the destructor can
  // remove it.
  unsigned long id = nm->GetUniqueTimerID();
  nm->InstallTimer(this, id, seconds, repeat);
  mTimers.push_back(id);
  return id;
}

void UI_Node::UI_RemoveTimer(unsigned long timerID) {
  // An ID not in this node's list is ignored, so this call cannot remove another node's timer.
  auto it = std::find(mTimers.begin(), mTimers.end(), timerID);
  if (it == mTimers.end()) return;
  mTimers.erase(it);
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->RemoveTimer(timerID);
}

void UI_Node::UI_InstallSizeChangedNotifyFunction(std::shared_ptr<std::function<void(RectF const&)>> f) {
  mSizeFuncs.push_back(f);
}

void UI_Node::UI_InstallVisibiltyChangedNotifyFunction(std::shared_ptr<std::function<void(bool)>> f) {
  mVisibilityFuncs.push_back(f);
}

void UI_Node::UI_ParentChanged(UI_Container*) {}

}  // namespace moxui::ui
