/*
 * Keeps the single process-wide UI_NodeManager and routes platform events into the view tree. The
 * platform's event sink calls Deliver, which finds the OS_Window by native handle and lets it
 * handle the event. DispatchMouse and DispatchKey pick a target by hit test or focus and bubble
 * the event up the parents until one handles it or a top-level window is reached. Shared state
 * includes the focus, remembered per-window leaves, hover, the press with its implicit capture, an
 * explicit PointerCapture, and timers by ID. Counters cover grouped focus changes, held repaints
 * and suspended hover. NodeDetached and NodeDestroyed clear the raw pointers into nodes that leave
 * the tree or die.
 */
#include "moxui/ui/UI_NodeManager.h"

#include <algorithm>

#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/OS_PopupWindow.h"
#include "moxui/ui/UI_Container.h"

namespace moxui::ui {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;

namespace {
std::unique_ptr<UI_NodeManager>& Instance() {
  // A function-local static; Initialize and Terminate replace what it holds.
  static std::unique_ptr<UI_NodeManager> instance;
  return instance;
}

// Same rule as in UI_Node: a top-level window ends every upward walk.
bool EndsChain(UI_Node* n) {
  OS_Window* w = n->AsOSWindow();
  return w && w->IsTopLevel();
}

PointF ToF(Point p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}
}  // namespace

UI_NodeManager* UI_NodeManager::Initialize(std::shared_ptr<platform::Platform> platform) {
  // The previous manager is terminated first, so its windows lose their native windows before the
  // new manager takes the event sink.
  Terminate();
  Instance().reset(new UI_NodeManager(std::move(platform)));
  return Instance().get();
}

void UI_NodeManager::Terminate() {
  if (!Instance()) return;
  // Windows still alive lose their native windows now; they must not reach a dead manager later.
  auto windows = Instance()->mWindows;
  for (OS_Window* w : windows) w->UI_DetachOSWindow();
  Instance().reset();
}

UI_NodeManager* UI_NodeManager::Get(bool create) {
  // With create true and no manager, a headless platform is installed.
  if (!Instance() && create) Initialize(std::make_shared<platform::headless::HeadlessPlatform>());
  return Instance().get();
}

UI_NodeManager::UI_NodeManager(std::shared_ptr<platform::Platform> platform)
    : mPlatform(std::move(platform)) {
  // The lambda captures this; the destructor resets the sink so the platform stops calling into
  // it.
  mPlatform->SetEventSink([this](OS_Event& e) { Deliver(e); });
}

UI_NodeManager::~UI_NodeManager() {
  for (auto const& [id, t] : mTimers) mPlatform->KillTimer(id);
  mPlatform->SetEventSink({});
  // An active capture is only marked as not capturing; CaptureEnded is not called here.
  if (mCapture) mCapture->mCapturing = false;
}

// Events for unknown handles go to the platform's default procedure, and its result is stored in
// the event. A known window is kept alive while handling, since handling may release it.
void UI_NodeManager::Deliver(OS_Event& event) {
  OS_Window* w = FindWindow(event.window);
  if (!w) {
    event.result = mPlatform->DefaultWindowProc(event.window, event.message, event.wParam, event.lParam);
    return;
  }
  auto keep = KeepAlive(w);
  w->UI_HandleOSEvent(&event);
}

drawbot::SupplierInterface* UI_NodeManager::GetOSDrawSupplier() const {
  return drawbot::GetOSDrawSupplier();
}

unsigned long UI_NodeManager::GetUniqueTimerID() {
  // A static shared by all managers, so IDs stay unique after Initialize replaces the manager; 0
  // is never issued.
  static unsigned long lastTimerID = 0;
  return ++lastTimerID;
}

// ---- windows ----

void UI_NodeManager::RegisterWindow(OS_Window* window) {
  mWindows.push_back(window);
}

void UI_NodeManager::UnregisterWindow(OS_Window* window) {
  // Clears every pointer the manager holds to this window, including a press in progress there.
  std::erase(mWindows, window);
  std::erase(mLeafWindows, window);
  if (mClickActivated == window) mClickActivated = nullptr;
  if (mModalWindow == window) mModalWindow = nullptr;
  if (mPressedWindow == window) mPressedWindow = nullptr, mPressedNode = nullptr;
}

void UI_NodeManager::AttachPlatformWindow(PlatformWindow handle, OS_Window* window) {
  mByHandle[handle] = window;
}

void UI_NodeManager::DetachPlatformWindow(PlatformWindow handle) {
  mByHandle.erase(handle);
  // A capture aimed at this handle is cancelled and ended, since its native window is gone.
  if (mCaptureWindow == handle && mCapture) {
    PointerCapture* c = mCapture;
    c->Cancel();
    EndInputCapture(c);
  }
}

OS_Window* UI_NodeManager::FindWindow(PlatformWindow handle) const {
  auto it = mByHandle.find(handle);
  return it == mByHandle.end() ? nullptr : it->second;
}

void UI_NodeManager::SetModalWindow(OS_Window* window) {
  mModalWindow = window;
}

// Input is allowed for the modal window or any window whose owner chain reaches it. With modal M
// owning popup P, P gets input and an unrelated window does not.
bool UI_NodeManager::InputAllowed(OS_Window* window) {
  if (!mModalWindow || !window) return true;
  for (UI_Window* w = window; w; w = w->GetOwner())
    if (w == mModalWindow) return true;
  return false;
}

// ---- node life ----

void UI_NodeManager::SetFocusLeaf(OS_Window* window, UI_Node* leaf) {
  // mLeafWindows lists exactly the windows with a non-null mFocusLeaf, so detach and destroy scans
  // need only those.
  window->mFocusLeaf = leaf;
  auto const at = std::find(mLeafWindows.begin(), mLeafWindows.end(), window);
  if (leaf != nullptr && at == mLeafWindows.end()) {
    mLeafWindows.push_back(window);
  } else if (leaf == nullptr && at != mLeafWindows.end()) {
    mLeafWindows.erase(at);
  }
}

void UI_NodeManager::NodeDetached(UI_Node* node, bool notify) {
  // Matches the node and its descendants. The backward loop tolerates SetFocusLeaf erasing the
  // current entry.
  auto inside = [node](UI_Node* n) { return n && (n == node || n->UI_IsDescendantOf(node)); };
  for (std::size_t i = mLeafWindows.size(); i-- > 0;) {
    OS_Window* w = mLeafWindows[i];
    if (inside(w->mFocusLeaf)) SetFocusLeaf(w, nullptr);
  }
  if (inside(mPreviousFocus)) mPreviousFocus = nullptr;
  if (inside(mGroupingStartFocus)) mGroupingStartFocus = nullptr;
  if (inside(mMouseOver)) mMouseOver = nullptr;
  if (inside(mPressedNode)) mPressedNode = nullptr;
  // Only the current focus is notified, and only with notify set and no grouping open; inside a
  // grouping, EndGrouping reports the net change.
  if (inside(mFocus)) {
    UI_Node* old = mFocus;
    mFocus = nullptr;
    if (notify && mGrouping == 0) {
      ++mUpdatingFocus;
      NotifyFocusChange(old, nullptr, FocusChangeReason::kNodeRemoved);
      --mUpdatingFocus;
    }
  }
}

void UI_NodeManager::NodeDestroyed(UI_Node* node) {
  // Unlike NodeDetached, this matches the node itself only and sends no notification. It also
  // kills the node's platform timers.
  for (std::size_t i = mLeafWindows.size(); i-- > 0;) {
    OS_Window* w = mLeafWindows[i];
    if (w->mFocusLeaf == node) SetFocusLeaf(w, nullptr);
  }
  for (UI_Node** p : {&mFocus, &mPreviousFocus, &mGroupingStartFocus, &mMouseOver, &mPressedNode})
    if (*p == node) *p = nullptr;
  for (auto it = mTimers.begin(); it != mTimers.end();) {
    if (it->second.node == node) {
      mPlatform->KillTimer(it->first);
      it = mTimers.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- focus ----

bool UI_NodeManager::SetFocus(UI_Node* node, FocusChangeReason reason) {
  OS_Window* window = nullptr;
  // A target must be in a top-level window, visible and enabled. Clearing with null always answers
  // true.
  if (node) {
    window = node->UI_GetTopLevelWindow();
    if (!window || !node->UI_IsVisible() || !node->UI_IsEnabled()) return false;
  }
  if (node == mFocus) return true;
  UI_Node* old = mFocus;
  if (old) {
    mPreviousFocus = old;
    // Clearing focus also clears the old window's remembered leaf. Moving to another node keeps
    // it, so WindowActivated can restore it.
    if (OS_Window* ow = old->UI_GetTopLevelWindow(); ow && !node) SetFocusLeaf(ow, nullptr);
  }
  mFocus = node;
  if (window) SetFocusLeaf(window, node);
  // Inside a grouping only the last reason is kept. EndGrouping then sends a single notification
  // from the starting focus to the final one.
  if (mGrouping > 0) {
    mGroupingReason = reason;
    return true;
  }
  NotifyFocusChange(old, node, reason);
  return true;
}

// Builds both leaf-to-window chains and calls UI_FocusChanged on nodes in exactly one of them, old
// chain first. Moving from A to B inside panel P notifies A, then B, but not P. The KeepAlive
// copies hold every node while handlers run.
void UI_NodeManager::NotifyFocusChange(UI_Node* oldLeaf, UI_Node* newLeaf, FocusChangeReason reason) {
  auto chain = [](UI_Node* leaf) {
    std::vector<UI_NodePtr> out;
    for (UI_Node* n = leaf; n; n = n->UI_GetParentNode()) {
      out.push_back(KeepAlive(n));
      if (EndsChain(n)) break;
    }
    return out;
  };
  std::vector<UI_Node*> oldRaw, newRaw;
  for (UI_Node* n = oldLeaf; n; n = n->UI_GetParentNode()) {
    oldRaw.push_back(n);
    if (EndsChain(n)) break;
  }
  for (UI_Node* n = newLeaf; n; n = n->UI_GetParentNode()) {
    newRaw.push_back(n);
    if (EndsChain(n)) break;
  }
  auto keepOld = chain(oldLeaf);
  auto keepNew = chain(newLeaf);
  for (UI_Node* n : oldRaw)
    if (std::find(newRaw.begin(), newRaw.end(), n) == newRaw.end()) n->UI_FocusChanged(reason);
  for (UI_Node* n : newRaw)
    if (std::find(oldRaw.begin(), oldRaw.end(), n) == oldRaw.end()) n->UI_FocusChanged(reason);
}

UI_NodeManager::GroupingFocusChanges::GroupingFocusChanges(UI_NodeManager* manager, bool)
    : mManager(manager ? manager : UI_NodeManager::Get()) {
  // Only the outermost grouping records the start focus and resets the reason; nested ones just
  // count.
  if (mManager->mGrouping++ == 0) {
    mManager->mGroupingStartFocus = mManager->mFocus;
    mManager->mGroupingReason = FocusChangeReason::kUnknown;
  }
}

UI_NodeManager::GroupingFocusChanges::~GroupingFocusChanges() {
  // The manager may have been replaced meanwhile; then there is nothing left to tell.
  if (mManager == UI_NodeManager::Get(false)) mManager->EndGrouping();
}

UI_NodeManager::HoldRepaints::HoldRepaints(UI_NodeManager* manager)
    : mManager(manager ? manager : UI_NodeManager::Get()) {
  ++mManager->mRepaintsHeld;
}

UI_NodeManager::HoldRepaints::~HoldRepaints() {
  // The manager may have been replaced meanwhile; then there is nothing left to repaint.
  if (mManager != UI_NodeManager::Get(false) || --mManager->mRepaintsHeld > 0) return;
  auto windows = mManager->mWindows;
  for (OS_Window* w : windows) {
    if (w->IsTopLevel() && w->GetPlatformWindow() && w->UI_IsVisible())
      mManager->mPlatform->InvalidateWindow(w->GetPlatformWindow(), nullptr);
  }
}

void UI_NodeManager::EndGrouping() {
  // Inner ends only decrement. If focus went A→B→A within the grouping, start equals current and
  // nothing is sent.
  if (--mGrouping > 0) return;
  UI_Node* start = mGroupingStartFocus;
  mGroupingStartFocus = nullptr;
  if (start != mFocus) NotifyFocusChange(start, mFocus, mGroupingReason);
}

bool UI_NodeManager::AdvanceFocus(bool forward) {
  // Uses the platform's active window if it is registered, else the focused node's top-level
  // window.
  OS_Window* window = FindWindow(mPlatform->GetActiveWindow());
  if (!window && mFocus) window = mFocus->UI_GetTopLevelWindow();
  if (!window) return false;
  UI_Node* current = (mFocus && mFocus->UI_GetTopLevelWindow() == window) ? mFocus : nullptr;
  // Tab is refused if any ancestor up to the window forbids focus leaving its children.
  if (current)
    for (UI_Node* p = current->UI_GetParentNode(); p; p = p->UI_GetParentNode()) {
      if (!p->AllowFocusToAdvanceFromChildren()) return false;
      if (p == window) break;
    }
  std::vector<UI_Node*> order;
  // Depth-first in child order, skipping hidden or disabled subtrees and nested top-level windows.
  // The window itself is never a candidate.
  auto collect = [&](auto&& self, UI_Node* n) -> void {
    if (!n->UI_IsShown() || !n->UI_IsEnabled()) return;
    if (n != window && n->UI_WantsKeyboardFocus()) order.push_back(n);
    if (UI_Container* c = n->AsContainer())
      for (auto const& child : c->Children()) {
        OS_Window* cw = child->AsOSWindow();
        if (cw && cw->IsTopLevel()) continue;
        self(self, child.get());
      }
  };
  collect(collect, window);
  if (order.empty()) return false;
  long n = static_cast<long>(order.size());
  // A current node not found gives at == n, which is treated like no current node. With three
  // candidates, forward from index 2 wraps to 0, and backward from 0 goes to 2.
  long at = current ? static_cast<long>(std::find(order.begin(), order.end(), current) - order.begin()) : -1;
  long next;
  if (at < 0 || at >= n)
    next = forward ? 0 : n - 1;
  else
    next = forward ? (at + 1) % n : (at - 1 + n) % n;
  // A sole candidate already holding focus leaves nothing to move.
  if (order[static_cast<size_t>(next)] == current) return false;
  return SetFocus(order[static_cast<size_t>(next)],
                  forward ? FocusChangeReason::kTabForward : FocusChangeReason::kTabBackward);
}

void UI_NodeManager::WindowActivated(OS_Window* window, bool active, bool byClick) {
  if (active) {
    // The window gets back the focus it had, its own node when it had none.
    UI_Node* leaf = window->mFocusLeaf;
    ++mUpdatingFocus;
    // A remembered leaf that is still visible is refocused. Otherwise a focus held in another
    // window is dropped.
    if (leaf && leaf->UI_IsVisible())
      SetFocus(leaf, FocusChangeReason::kWindowActivation);
    else if (mFocus && mFocus->UI_GetTopLevelWindow() != window)
      SetFocus(nullptr, FocusChangeReason::kWindowActivation);
    --mUpdatingFocus;
    // Remembered so that the next press in this window is offered through UI_DoMouseActivate.
    mClickActivated = byClick ? window : nullptr;
    window->UI_ActivationChanged(byClick ? WindowActivation::kActivatedByClick
                                         : WindowActivation::kActivated);
  } else {
    if (mFocus && mFocus->UI_GetTopLevelWindow() == window) {
      UI_Node* leaf = mFocus;
      ++mUpdatingFocus;
      SetFocus(nullptr, FocusChangeReason::kWindowActivation);
      --mUpdatingFocus;
      // SetFocus(nullptr) cleared the window's leaf, so it is set again afterwards.
      SetFocusLeaf(window, leaf);  // given back when the window is active again
    }
    window->UI_ActivationChanged(WindowActivation::kDeactivated);
  }
}

// ---- capture ----

void UI_NodeManager::BeginInputCapture(PointerCapture* capture, OS_Window* window) {
  if (!capture) return;
  // Only one capture is active at a time; a different one is cancelled and ended first.
  if (mCapture && mCapture != capture) {
    PointerCapture* old = mCapture;
    old->Cancel();
    EndInputCapture(old);
  }
  mCapture = capture;
  capture->mCapturing = true;
  // Hovering and the press in progress end: from now on the capture sees everything.
  if (mMouseOver) {
    auto keep = KeepAlive(mMouseOver);
    UI_Node* n = mMouseOver;
    mMouseOver = nullptr;
    n->UI_DoMouseEvent(
        n, MouseEvent(MouseAction::kLeave, MouseButton::kNone, {}, mPlatform->GetMousePosition()));
  }
  mPressedNode = nullptr;
  mImplicitCapture = false;
  OS_Window* top = window ? window->UI_GetTopLevelWindow() : nullptr;
  // Native capture goes to the given window's top-level window, else the active window, else the
  // window under the pointer.
  PlatformWindow h = top && top->IsTopLevel() ? top->GetPlatformWindow() : mPlatform->GetActiveWindow();
  if (!h) h = mPlatform->WindowFromPoint(mPlatform->GetMousePosition());
  if (h) {
    // mReleasingCapture makes PlatformCaptureLost ignore capture-lost notices sent while capture
    // is being moved.
    mReleasingCapture = true;
    mPlatform->SetCapture(h);
    mReleasingCapture = false;
  }
  mCaptureWindow = h;
}

void UI_NodeManager::EndInputCapture(PointerCapture* capture) {
  // A capture that is not the current one is ignored, so a second end does nothing. Native capture
  // is released only if it is still on the recorded window. CaptureEnded runs after all state is
  // cleared.
  if (!capture || mCapture != capture) return;
  mCapture = nullptr;
  capture->mCapturing = false;
  if (mCaptureWindow && mPlatform->GetCapture() == mCaptureWindow) {
    mReleasingCapture = true;
    mPlatform->ReleaseCapture();
    mReleasingCapture = false;
  }
  mCaptureWindow = 0;
  capture->CaptureEnded();
}

void UI_NodeManager::PlatformCaptureLost(OS_Window* window) {
  // Losing native capture ends an implicit press capture on that window and cancels an explicit
  // one. mCaptureWindow is zeroed first so EndInputCapture does not release it again.
  if (mReleasingCapture) return;
  if (mImplicitCapture && mPressedWindow == window) {
    mImplicitCapture = false;
    mPressedNode = nullptr;
  }
  if (mCapture && mCaptureWindow == window->GetPlatformWindow()) {
    PointerCapture* c = mCapture;
    mCaptureWindow = 0;  // already lost: nothing to release
    c->Cancel();
    EndInputCapture(c);
  }
}

UI_NodeManager::SuspendMouseOverUpdates::SuspendMouseOverUpdates() {
  // While this counter is above zero, UpdateMouseOver does nothing. The destructor uses
  // Get(false), so it never creates a manager.
  ++UI_NodeManager::Get()->mMouseOverSuspended;
}
UI_NodeManager::SuspendMouseOverUpdates::~SuspendMouseOverUpdates() {
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) --nm->mMouseOverSuspended;
}

// ---- user resizing ----

long UI_NodeManager::InstallUserResizeFunction(UserResizeFunction f) {
  // IDs start at 1 and are not reused within a manager.
  mResizeFuncs[++mLastResizeFuncID] = std::move(f);
  return mLastResizeFuncID;
}

void UI_NodeManager::RemoveUserResizeFunction(long id) {
  mResizeFuncs.erase(id);
}

UI_NodeManager::NotifyUserResizing::NotifyUserResizing(UI_Node* node, bool flag)
    : mNode(KeepAlive(node)), mFlag(flag) {
  UI_NodeManager* nm = UI_NodeManager::Get();
  ++nm->mUserResizing;
  auto funcs = nm->mResizeFuncs;
  for (auto& [id, f] : funcs) f(true, node, flag);
}

UI_NodeManager::NotifyUserResizing::~NotifyUserResizing() {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  if (!nm) return;
  --nm->mUserResizing;
  auto funcs = nm->mResizeFuncs;
  for (auto& [id, f] : funcs) f(false, mNode.get(), mFlag);
}

// ---- timers ----

void UI_NodeManager::InstallTimer(UI_Node* node, unsigned long id, double seconds, bool repeat) {
  mTimers[id] = Timer{node, seconds, repeat};
  // The callback captures only this and the ID. FireTimer looks the ID up, so a timer removed in
  // between does nothing.
  mPlatform->SetTimer(id, seconds, [this, id] { FireTimer(id); });
}

void UI_NodeManager::RemoveTimer(unsigned long id) {
  if (mTimers.erase(id)) mPlatform->KillTimer(id);
}

void UI_NodeManager::FireTimer(unsigned long id) {
  auto it = mTimers.find(id);
  if (it == mTimers.end()) return;
  UI_Node* node = it->second.node;
  // A one-shot timer is removed before notifying. The node is kept alive across UI_DoTimerNotify.
  if (!it->second.repeat) RemoveTimer(id);
  auto keep = KeepAlive(node);
  node->UI_DoTimerNotify(id);
}

// ---- mouse and keys ----

UI_Node* UI_NodeManager::HitTest(OS_Window* window, PointF const& client) {
  // Descends from the window, trying children topmost (last) first. Hidden children and nested
  // top-level windows are skipped, and the point is mapped through each child's inverse matrix: a
  // child at (10,10) sees client point (15,12) as (5,2). The descent stops at a non-container, a
  // node refusing child hit tests, or when no child claims the point.
  UI_Node* node = window;
  PointF p = client;
  for (;;) {
    UI_Container* c = node->AsContainer();
    if (!c || !node->UI_HitTestChildren()) return node;
    UI_Node* hit = nullptr;
    PointF hitPoint;
    auto const& children = c->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      UI_Node* child = it->get();
      if (!child->UI_IsShown()) continue;
      if (OS_Window* cw = child->AsOSWindow(); cw && cw->IsTopLevel()) continue;
      PointF local = child->UI_GetMatrix().Inverse().Apply(p);
      if (child->UI_HitTest(local)) {
        hit = child;
        hitPoint = local;
        break;
      }
    }
    if (!hit) return node;
    node = hit;
    p = hitPoint;
  }
}

void UI_NodeManager::ClosePopupsOutside(OS_Window* window) {
  // A copy, since a closing popup may change mWindows. A popup counts as inside when it is the
  // clicked window or one of its owners.
  auto windows = mWindows;
  for (OS_Window* w : windows) {
    auto* popup = dynamic_cast<OS_PopupWindow*>(w);
    if (!popup || !popup->GetCloseOnOutsideClick() || !popup->UI_IsShown()) continue;
    bool inside = false;
    for (UI_Window* o = window; o; o = o->GetOwner())
      if (o == popup) inside = true;
    if (!inside) {
      auto keep = KeepAlive(popup);
      popup->OnMouseDownOutside();
    }
  }
}

void UI_NodeManager::UpdateMouseOver(UI_Node* node, Point global, unsigned modKeys) {
  // Leave goes to the old node before Enter goes to the new one, each with the point in its own
  // coordinates. Both are kept alive, since handlers may detach them.
  if (mMouseOverSuspended > 0 || node == mMouseOver) return;
  auto keepOld = KeepAlive(mMouseOver);
  auto keepNew = KeepAlive(node);
  UI_Node* old = mMouseOver;
  mMouseOver = node;
  if (old)
    old->UI_DoMouseEvent(old, MouseEvent(MouseAction::kLeave, MouseButton::kNone,
                                         old->UI_GlobalToLocal(ToF(global)), global, 0, modKeys));
  if (node)
    node->UI_DoMouseEvent(node, MouseEvent(MouseAction::kEnter, MouseButton::kNone,
                                           node->UI_GlobalToLocal(ToF(global)), global, 0, modKeys));
}

void UI_NodeManager::DoCursorAt(UI_Node* node, Point global, unsigned modKeys) {
  // The cursor is offered to the node and its parents up to the window; the arrow is set when none
  // claims it.
  for (UI_Node* n = node; n; n = n->UI_GetParentNode()) {
    if (n->UI_DoCursor(node, n->UI_GlobalToLocal(ToF(global)), modKeys)) return;
    if (EndsChain(n)) break;
  }
  mPlatform->SetCursor(platform::cursor::kArrow);
}

void UI_NodeManager::DispatchMouse(OS_Window* window, MouseAction action, MouseButton button, Point global,
                                   int clickCount, unsigned modKeys, int wheelDelta) {
  // A Leave only ends hover, and only when hover belongs to this window and no explicit capture is
  // running.
  if (action == MouseAction::kLeave) {
    if (!mCapture && mMouseOver && mMouseOver->UI_GetTopLevelWindow() == window)
      UpdateMouseOver(nullptr, global, modKeys);
    return;
  }
  // An explicit capture gets every other event, in global coordinates, and nothing reaches the
  // tree.
  if (mCapture) {
    PointerCapture* c = mCapture;
    c->DoMouseEvent(MouseEvent(action, button, ToF(global), global, clickCount, modKeys, wheelDelta));
    if (mCapture == c && c->HasBeenCancelled())
      EndInputCapture(c);
    else if (mCapture == c && (action == MouseAction::kMove || action == MouseAction::kDrag) &&
             !c->DoCursor(ToF(global), modKeys))
      mPlatform->SetCursor(platform::cursor::kArrow);
    return;
  }
  if (!InputAllowed(window)) {
    if (action == MouseAction::kDown) mPlatform->Beep(0);
    return;
  }
  auto keepWindow = KeepAlive(window);
  if (action == MouseAction::kDown) ClosePopupsOutside(window);
  if (!window->GetPlatformWindow()) return;  // a popup closed itself under the press
  Rect client = window->UI_GetGlobalClientRect();
  // Client-relative point: global (300,200) with the client area at (250,150) gives (50,50).
  PointF local(static_cast<float>(global.x - client.left), static_cast<float>(global.y - client.top));
  UI_Node* target;
  // Drags and the release go to the pressed node even when the pointer has left it.
  if (mPressedNode && (action == MouseAction::kDrag || action == MouseAction::kUp))
    target = mPressedNode;
  else
    target = HitTest(window, local);
  auto keepTarget = KeepAlive(target);

  if (action == MouseAction::kMove || action == MouseAction::kDrag) {
    if (!mPressedNode) UpdateMouseOver(target, global, modKeys);
    DoCursorAt(target, global, modKeys);
  }
  bool activatingPress = action == MouseAction::kDown && mClickActivated == window;
  if (action == MouseAction::kDown) mClickActivated = nullptr;
  if (activatingPress) {
    // The press that activated the window: every view under it may take the activation, and any
    // of them may keep the press from going further.
    bool passOn = true;
    for (UI_Node* n = target; n; n = n->UI_GetParentNode()) {
      // The call comes before the && so every node hears the activation even after one refused.
      passOn = n->UI_DoMouseActivate() && passOn;
      if (EndsChain(n)) break;
    }
    if (!passOn) return;
  }
  if (action == MouseAction::kDown) {
    mPressedNode = target;
    mPressedWindow = window;
    // Implicit capture is taken only when no native capture exists, and it is dropped on the
    // release below.
    if (!mPlatform->GetCapture()) {
      // Holding the press keeps the moves and the release coming here when the pointer leaves.
      mReleasingCapture = true;
      mPlatform->SetCapture(window->GetPlatformWindow());
      mReleasingCapture = false;
      mImplicitCapture = true;
    }
    // The nearest ancestor wanting focus, other than the window, takes it before the press is
    // delivered.
    for (UI_Node* n = target; n; n = n->UI_GetParentNode()) {
      if (n->UI_WantsKeyboardFocus() && n != window) {
        SetFocus(n, FocusChangeReason::kMouse);
        break;
      }
      if (EndsChain(n)) break;
    }
  }
  for (UI_Node* n = target; n; n = n->UI_GetParentNode()) {
    MouseEvent ev(action, button, n->UI_GlobalToLocal(ToF(global)), global, clickCount, modKeys, wheelDelta);
    if (n->UI_DoMouseEvent(target, ev)) break;
    // Bubbling also stops when a handler has started an explicit capture.
    if (EndsChain(n) || mCapture) break;
  }
  // The release clears the press and drops implicit capture, unless an explicit capture has taken
  // the native one.
  if (action == MouseAction::kUp) {
    mPressedNode = nullptr;
    mPressedWindow = nullptr;
    if (mImplicitCapture) {
      mImplicitCapture = false;
      if (!mCapture && mPlatform->GetCapture() == window->GetPlatformWindow()) {
        mReleasingCapture = true;
        mPlatform->ReleaseCapture();
        mReleasingCapture = false;
      }
    }
  }
}

void UI_NodeManager::DispatchKey(OS_Window* window, KeyboardEvent const& event) {
  if (mCapture) {
    PointerCapture* c = mCapture;
    c->DoKeyboardEvent(event);
    if (mCapture == c && c->HasBeenCancelled()) EndInputCapture(c);
    return;
  }
  if (!InputAllowed(window)) {
    if (event.IsDown()) mPlatform->Beep(0);
    return;
  }
  // Keys go to the focused node when it is in this window, else to the window's visible remembered
  // leaf, else to the window itself.
  UI_Node* target = window;
  if (mFocus && mFocus->UI_GetTopLevelWindow() == window)
    target = mFocus;
  else if (window->mFocusLeaf && window->mFocusLeaf->UI_IsVisible())
    target = window->mFocusLeaf;
  auto keep = KeepAlive(target);
  for (UI_Node* n = target; n; n = n->UI_GetParentNode()) {
    if (n->UI_DoKeyboardEvent(target, event)) return;
    if (EndsChain(n)) break;
  }
  // An unhandled Tab without Control, Alt or Meta moves focus, backward when Shift is held.
  if (event.IsDown() && event.GetKey() == Keys::kTab &&
      !(event.GetModKeys() & (ModKeys::kControl | ModKeys::kAlt | ModKeys::kMeta)))
    AdvanceFocus(!(event.GetModKeys() & ModKeys::kShift));
}

Point GetGlobalMousePosition() {
  // These helpers read straight from the platform of the manager Get() returns.
  return UI_NodeManager::Get()->GetPlatform().GetMousePosition();
}
unsigned GetCurrentModKeys() {
  return UI_NodeManager::Get()->GetPlatform().GetModifierKeys();
}
double CurrentTime() {
  return UI_NodeManager::Get()->GetPlatform().CurrentTime();
}

}  // namespace moxui::ui
