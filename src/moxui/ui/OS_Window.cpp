/*
 * Binds a tree window node to a native window of the platform and turns the platform's raw
 * messages into the framework's mouse, key, activation, size, scale and paint handling. Platform
 * calls go through the running node manager's platform, and most methods do nothing or return a
 * neutral value when no framework runs or no native window is attached. The node manager maps each
 * attached handle back to its OS_Window. Size is read back from the platform by SyncFromPlatform,
 * which keeps mRect at the client size of a top-level window and lays out the views when it
 * changes.
 */
#include "moxui/ui/OS_Window.h"

#include <cairo.h>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/drawbot/Surface.h"
#include "moxui/drawbot/TextLayout.h"
#include "moxui/ui/UI_DragDropHandler.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/ui/WindowRenderer.h"

namespace moxui::ui {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
namespace style = platform::style;
namespace showcmd = platform::showcmd;

namespace {
// Null when no framework is running; the methods below check for it directly or through
// IsTopLevel.
platform::Platform* Plat() {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  return nm ? &nm->GetPlatform() : nullptr;
}
}  // namespace

// The node manager's user-resizing scope, held by a window while its frame is dragged.
class UserResizeScope {
 public:
  // Holds the manager's NotifyUserResizing for the node while this object lives; it is made on
  // kEnterSizeMove and dropped on kExitSizeMove or destruction.
  explicit UserResizeScope(UI_Node* node) : mScope(node, true) {}

 private:
  UI_NodeManager::NotifyUserResizing mScope;
};

// With a platform the framework is started on it; without one only UI_NodeManager::Get() is
// called.
void OS_Window::UI_Initialize(std::shared_ptr<platform::Platform> platform) {
  if (platform)
    UI_NodeManager::Initialize(std::move(platform));
  else
    UI_NodeManager::Get();
}

OS_Window::OS_Window() {
  UI_SetNodeID("OS_Window");
  UI_NodeManager::Get()->RegisterWindow(this);
}

// The user-resizing scope ends first, then the native window is detached and destroyed;
// unregistering is skipped once the framework has been terminated.
OS_Window::~OS_Window() {
  mUserResize.reset();
  DestroyPlatformWindow();
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->UnregisterWindow(this);
}

void OS_Window::UI_CreateWindow(std::u16string const& title, PlatformWindow parent, Rect const& rect,
                                unsigned long windowStyle, unsigned long exStyle) {
  // Any native window this object had is destroyed before the new one is made.
  DestroyPlatformWindow();
  // Created hidden and shown once attached, so that the activation of a new window reaches it.
  platform::NativeWindowParams params{title, rect, windowStyle & ~style::kVisible, exStyle, parent};
  platform::Platform& p = UI_NodeManager::Get()->GetPlatform();
  PlatformWindow w = p.CreateNativeWindow(params);
  // If creation fails the object is left with no native window, since the old one is already gone.
  if (!w) return;
  Attach(w);
  // Child windows take rect as their local rectangle; top-level ones get theirs from the client
  // area in SyncFromPlatform.
  if (windowStyle & style::kChild) mRect = moxcore::geom::ToFloat(rect);
  bool visible = (windowStyle & style::kVisible) != 0;
  // Only the node's visibility is set here; the native window is shown last, after its size has
  // been read back.
  UI_Node::UI_Show(visible);
  SyncFromPlatform();
  if (visible) p.ShowWindow(w, showcmd::kShow);
}

// Adopts an existing native window: false when the handle is 0, no framework runs or the platform
// does not know it. Another OS_Window holding it lets it go first, and a different native window
// this one had is destroyed; visibility and size are then read from the window.
bool OS_Window::UI_AttachOSWindow(PlatformWindow window) {
  platform::Platform* p = Plat();
  if (!window || !p || !p->IsWindow(window)) return false;
  if (OS_Window* other = FromPlatformWindow(window); other && other != this) other->UI_DetachOSWindow();
  if (mPlatformWindow && mPlatformWindow != window) DestroyPlatformWindow();
  Attach(window);
  UI_Node::UI_Show(p->IsVisible(window));
  SyncFromPlatform();
  return true;
}

// The manager records which OS_Window owns the handle; FromPlatformWindow reads it back.
void OS_Window::Attach(PlatformWindow window) {
  mPlatformWindow = window;
  UI_NodeManager::Get()->AttachPlatformWindow(window, this);
}

// Cuts the link without destroying the native window and hands the handle to the caller; 0 when
// nothing was attached.
PlatformWindow OS_Window::UI_DetachOSWindow() {
  PlatformWindow w = mPlatformWindow;
  if (!w) return 0;
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->DetachPlatformWindow(w);
  mPlatformWindow = 0;
  return w;
}

void OS_Window::DestroyPlatformWindow() {
  // Detaching first means the handle no longer maps to this object while the platform destroys it.
  PlatformWindow w = UI_DetachOSWindow();
  if (platform::Platform* p = Plat(); p && w) p->DestroyNativeWindow(w);
}

OS_Window* OS_Window::FromPlatformWindow(PlatformWindow window) {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  return nm ? nm->FindWindow(window) : nullptr;
}

std::vector<OS_Window*> OS_Window::UI_EnumerateAllWindows() {
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  // An empty list when no framework runs.
  return nm ? nm->AllWindows() : std::vector<OS_Window*>{};
}

// Top-level means a native window whose style lacks kChild; a view without a native window is
// never top-level.
bool OS_Window::IsTopLevel() const {
  platform::Platform* p = Plat();
  return mPlatformWindow && p && (p->GetStyle(mPlatformWindow) & style::kChild) == 0;
}

void OS_Window::UI_Show(bool show) {
  // The node's state is always set; the platform is called only when the native visibility
  // differs.
  UI_Node::UI_Show(show);
  if (platform::Platform* p = Plat(); p && mPlatformWindow && p->IsVisible(mPlatformWindow) != show)
    p->ShowWindow(mPlatformWindow, show ? showcmd::kShow : showcmd::kHide);
}

void OS_Window::UI_SetLocalRectF(RectF const& r) {
  platform::Platform* p = Plat();
  // For a top-level window only the size of r counts: the outer rectangle is placed so that the
  // client area keeps its global origin.
  if (IsTopLevel()) {
    // The client area changes size; its origin stays where it is.
    Rect client = UI_GetGlobalClientRect();
    platform::ChromeInsets in = p->GetChromeInsets(mPlatformWindow);
    Rect size = moxcore::geom::SnapOutward(RectF(0, 0, r.width, r.height));
    // Client at (100, 80), insets 8, 30, 8, 8 (left, top, right, bottom) and r of 640 by 480 give
    // an outer rectangle at (92, 50) of 656 by 518.
    p->SetWindowRect(mPlatformWindow,
                     Rect(client.left - in.left, client.top - in.top, size.width + in.left + in.right,
                          size.height + in.top + in.bottom));
    SyncFromPlatform();
    return;
  }
  // Views and child windows take r as their node rectangle and, when attached, move the native
  // window to r snapped outward.
  UI_Node::UI_SetLocalRectF(r);
  if (p && mPlatformWindow) p->SetWindowRect(mPlatformWindow, moxcore::geom::SnapOutward(r));
}

void OS_Window::UI_Invalidate(RectF const* r) {
  UI_Node::UI_Invalidate(r);
}

// The tree owner is always set; the native owner only for a top-level window, and 0 when the new
// owner is null or not an OS_Window.
void OS_Window::SetOwner(UI_Window* owner) {
  UI_Window::SetOwner(owner);
  OS_Window* ow = owner ? owner->AsOSWindow() : nullptr;
  if (platform::Platform* p = Plat(); p && IsTopLevel())
    p->SetOwner(mPlatformWindow, ow ? ow->GetPlatformWindow() : 0);
}

void OS_Window::UI_Activate() {
  if (platform::Platform* p = Plat(); p && IsTopLevel()) p->Activate(mPlatformWindow);
}

bool OS_Window::UI_IsActive() const {
  platform::Platform* p = Plat();
  return p && mPlatformWindow && p->GetActiveWindow() == mPlatformWindow;
}

void OS_Window::UI_SetOpacity(float opacity) {
  if (platform::Platform* p = Plat(); p && mPlatformWindow) p->SetOpacity(mPlatformWindow, opacity);
}

float OS_Window::UI_GetOpacity() const {
  platform::Platform* p = Plat();
  // 1 (fully opaque) when there is nothing to ask.
  return p && mPlatformWindow ? p->GetOpacity(mPlatformWindow) : 1.0f;
}

void OS_Window::UI_Minimize(bool minimize) {
  if (platform::Platform* p = Plat(); p && IsTopLevel())
    p->ShowWindow(mPlatformWindow, minimize ? showcmd::kMinimize : showcmd::kRestore);
}

void OS_Window::UI_Maximize(bool maximize) {
  if (platform::Platform* p = Plat(); p && IsTopLevel())
    p->ShowWindow(mPlatformWindow, maximize ? showcmd::kShowMaximized : showcmd::kRestore);
}

bool OS_Window::UI_IsMinimized() const {
  platform::Platform* p = Plat();
  // Read from the platform placement; false for views and child windows.
  return p && IsTopLevel() && p->GetPlacement(mPlatformWindow).showCmd == showcmd::kShowMinimized;
}

bool OS_Window::UI_IsMaximized() const {
  platform::Platform* p = Plat();
  return p && IsTopLevel() && p->GetPlacement(mPlatformWindow).showCmd == showcmd::kShowMaximized;
}

platform::WindowPlacement OS_Window::UI_GetPlacement() const {
  platform::Platform* p = Plat();
  if (p && mPlatformWindow) return p->GetPlacement(mPlatformWindow);
  return {};
}

void OS_Window::UI_SetPlacement(platform::WindowPlacement const& placement) {
  if (platform::Platform* p = Plat(); p && mPlatformWindow) {
    p->SetPlacement(mPlatformWindow, placement);
    // A placement can show, hide or resize the window, so visibility and size are read back
    // afterwards.
    UI_Node::UI_Show(p->IsVisible(mPlatformWindow));
    SyncFromPlatform();
  }
}

void OS_Window::UI_EnableWindow(bool enable) {
  if (platform::Platform* p = Plat(); p && mPlatformWindow) p->EnableWindow(mPlatformWindow, enable);
}

bool OS_Window::UI_IsWindowEnabled() const {
  platform::Platform* p = Plat();
  // Counts as enabled when there is no framework or no native window to ask.
  return !p || !mPlatformWindow || p->IsWindowEnabled(mPlatformWindow);
}

void OS_Window::UI_BringToTop() {
  if (platform::Platform* p = Plat(); p && IsTopLevel()) p->BringToTop(mPlatformWindow);
}

void OS_Window::UI_SetTitle(std::u16string const& title) {
  if (platform::Platform* p = Plat(); p && mPlatformWindow) p->SetTitle(mPlatformWindow, title);
}

std::u16string OS_Window::UI_GetTitle() const {
  platform::Platform* p = Plat();
  return p && mPlatformWindow ? p->GetTitle(mPlatformWindow) : std::u16string();
}

unsigned long OS_Window::UI_GetStyle() const {
  platform::Platform* p = Plat();
  return p && mPlatformWindow ? p->GetStyle(mPlatformWindow) : 0;
}

unsigned long OS_Window::UI_GetExStyle() const {
  platform::Platform* p = Plat();
  return p && mPlatformWindow ? p->GetExStyle(mPlatformWindow) : 0;
}

Rect OS_Window::UI_GetGlobalStructureRect() const {
  // A rectangle announced by a SetGlobalStructureRect scope wins; otherwise a top-level window
  // reports the platform's outer rectangle and a view its local rectangle in global coordinates.
  if (mHasAnnouncedRect) return mAnnouncedRect;
  if (IsTopLevel()) return Plat()->GetWindowRect(mPlatformWindow);
  return UI_LocalToGlobal(UI_GetLocalRect(false));
}

void OS_Window::UI_SetGlobalStructureRect(Rect const& r) {
  if (IsTopLevel()) {
    Plat()->SetWindowRect(mPlatformWindow, r);
    SyncFromPlatform();
    return;
  }
  // A view: the rectangle is taken into its parent's coordinates.
  RectF inParent = moxcore::geom::ToFloat(r);
  // The rectangle is brought into the parent's coordinates with the inverse of its global matrix,
  // then the parent's content scale is undone; with an identity parent matrix and a factor of 2, a
  // global (40, 40, 20, 20) becomes (20, 20, 10, 10).
  if (UI_Container* parent = UI_GetParentNode())
    inParent = parent->UI_GetGlobalMatrix().Inverse().Apply(inParent);
  if (UI_GetParentNode()) inParent = UI_GetParentNode()->UI_GetInverseScaleMatrix().Apply(inParent);
  UI_SetLocalRectF(inParent);
}

platform::ChromeInsets OS_Window::UI_GetChromeInsets() const {
  // Only top-level windows have chrome; others report zero insets.
  if (!IsTopLevel()) return {};
  return Plat()->GetChromeInsets(mPlatformWindow);
}

Rect OS_Window::UI_GetGlobalClientRect() const {
  if (!IsTopLevel()) return UI_LocalToGlobal(UI_GetLocalRect(false));
  // An outer (92, 50, 656, 518) with insets 8, 30, 8, 8 gives a client area of (100, 80, 640,
  // 480).
  Rect s = UI_GetGlobalStructureRect();
  platform::ChromeInsets in = UI_GetChromeInsets();
  return Rect(s.left + in.left, s.top + in.top, s.width - in.left - in.right, s.height - in.top - in.bottom);
}

Point OS_Window::UI_GetWindowChromeSize() const {
  platform::ChromeInsets in = UI_GetChromeInsets();
  // Total chrome per axis: with those insets, (16, 38).
  return {in.left + in.right, in.top + in.bottom};
}

void OS_Window::UI_Move(Point const& globalTopLeft) {
  Rect r = UI_GetGlobalStructureRect();
  UI_SetGlobalStructureRect(Rect(globalTopLeft.x, globalTopLeft.y, r.width, r.height));
}

void OS_Window::UI_UpdateNow(unsigned long) {
  // The argument is not used; the native top-level window holding this node is updated.
  OS_Window* top = UI_GetTopLevelWindow();
  if (platform::Platform* p = Plat(); p && top && top->IsTopLevel())
    p->UpdateWindow(top->GetPlatformWindow());
}

void OS_Window::UI_Close() {
  // mClosing is never cleared, so a second close, such as a kClose arriving meanwhile, does
  // nothing.
  if (mClosing) return;
  // Keeps this object alive through UI_DuringClose and the hiding, whose handlers may drop the
  // last reference.
  auto keep = KeepAlive(this);
  mClosing = true;
  UI_DuringClose();
  UI_Show(false);
  DestroyPlatformWindow();
}

void OS_Window::UI_SetDPISelectionType(DPISelectionType type) {
  mDPISelection = type;
  UI_UpdateScaleFactor();
}

// kUnscaled always yields 1, and kFromParent takes the owner window's factor, falling back to the
// recommended one when there is no OS_Window owner.
void OS_Window::UI_UpdateScaleFactor() {
  float to = GetRecommendedScaleFactor();
  if (mDPISelection == DPISelectionType::kUnscaled) {
    to = 1.0f;
  } else if (mDPISelection == DPISelectionType::kFromParent) {
    OS_Window* owner = GetOwner() ? GetOwner()->AsOSWindow() : nullptr;
    if (owner) to = owner->UI_GetWindowScaleFactor();
  }
  float from = mScaleFactor;
  if (to == from) return;
  // Remembered text measurements are dropped because the factor is changing.
  drawbot::TextLayout::ForgetMeasurements();
  // Every window of the tree takes the new factor before anyone hears of it.
  std::vector<UI_NodePtr> nodes;
  // Depth-first walk of the whole subtree with an explicit stack; nodes[0] is this window.
  std::vector<UI_Node*> stack{this};
  while (!stack.empty()) {
    UI_Node* n = stack.back();
    stack.pop_back();
    // A node that nobody references yet is kept as an empty entry and not notified; the others are
    // held so that an earlier handler cannot destroy them before their turn.
    nodes.push_back(n->GetRefCount() > 0 ? UI_NodePtr(n) : UI_NodePtr());
    if (OS_Window* w = n->AsOSWindow()) w->mScaleFactor = to;
    if (UI_Container* c = n->AsContainer())
      for (auto const& child : c->Children()) stack.push_back(child.get());
  }
  // This window hears first; the loop starts at 1 so that it is not told twice.
  UI_ScaleChanged(from, to, UI_GetLocalRectF());
  for (size_t i = 1; i < nodes.size(); ++i)
    if (nodes[i]) nodes[i]->UI_ScaleChanged(from, to, nodes[i]->UI_GetLocalRectF());
}

// Reads a top-level window's client size into mRect, whose origin is always 0, 0 here: an 800 by
// 600 client area gives (0, 0, 800, 600). Child windows and views keep their rectangles.
void OS_Window::SyncFromPlatform() {
  if (!IsTopLevel()) return;
  Rect client = UI_GetGlobalClientRect();
  RectF now(0, 0, static_cast<float>(client.width), static_cast<float>(client.height));
  if (now == mRect) return;
  RectF old = mRect;
  mRect = now;
  // When only the origin differed, the new rectangle is kept but no view is told, as the size is
  // the same.
  if (old.width == now.width && old.height == now.height) return;
  // Every view inside is laid out anew into the new size: rather than each view invalidating where it
  // was and where it goes, the window is invalidated whole once, after the views have been placed (and
  // also when a view raises, so that nothing placed so far is left unpainted).
  struct HoldViewInvalidations {
    OS_Window& window;
    // Nested holds count up; only the outermost release invalidates the window, and not while the
    // manager holds repaints or the window is hidden or detached.
    explicit HoldViewInvalidations(OS_Window& w) : window(w) { ++window.mInvalidationsHeld; }
    ~HoldViewInvalidations() {
      if (--window.mInvalidationsHeld > 0) return;
      UI_NodeManager* nm = UI_NodeManager::Get(false);
      if (nm && !nm->AreRepaintsHeld() && window.mPlatformWindow && window.UI_IsVisible())
        nm->GetPlatform().InvalidateWindow(window.mPlatformWindow, nullptr);
    }
  } hold(*this);
  // The hold is released on return, after NotifySizeChanged has laid out every view.
  NotifySizeChanged(old);
}

// Only Shift, Control and the platform's Alt flag become modifier bits; button flags are dropped.
static unsigned ModsFromMouseFlags(std::uintptr_t w) {
  unsigned m = 0;
  if (w & mk::kShift) m |= ModKeys::kShift;
  if (w & mk::kControl) m |= ModKeys::kControl;
  if (w & mk::kAlt) m |= ModKeys::kAlt;
  return m;
}

void OS_Window::UI_HandleOSEvent(OS_Event* event) {
  // The client function sees every message first and stops the framework's own handling by setting
  // handled.
  if (mClientFunc) mClientFunc(event);
  if (event->handled) return;
  UI_NodeManager* nm = UI_NodeManager::Get(false);
  if (!nm) return;
  // Dispatching may close or release this window, so it is kept alive until the function returns.
  auto keep = KeepAlive(this);
  unsigned m = event->message;
  // Mouse messages of a window that is not top-level fall through to the switch below, which
  // ignores them.
  if ((m >= msg::kMouseMove && m <= msg::kMouseWheel) && IsTopLevel()) {
    Rect client = UI_GetGlobalClientRect();
    // The client position becomes global: with a client area at (100, 80), x 10 and y 20 give
    // (110, 100).
    Point global(client.left + event->GetX(), client.top + event->GetY());
    MouseAction action = MouseAction::kMove;
    MouseButton button = MouseButton::kNone;
    int clicks = 1;
    int wheel = 0;
    switch (m) {
      case msg::kMouseMove:
        // A move with any button held is a drag; moves and wheel events carry a click count of 0.
        action = (event->wParam & (mk::kLButton | mk::kRButton | mk::kMButton)) ? MouseAction::kDrag
                                                                                : MouseAction::kMove;
        clicks = 0;
        break;
      case msg::kLButtonDown:
        action = MouseAction::kDown;
        button = MouseButton::kLeft;
        break;
      // A double click is a press with a click count of 2, not an action of its own.
      case msg::kLButtonDblClk:
        action = MouseAction::kDown;
        button = MouseButton::kLeft;
        clicks = 2;
        break;
      case msg::kLButtonUp:
        action = MouseAction::kUp;
        button = MouseButton::kLeft;
        break;
      case msg::kRButtonDown:
        action = MouseAction::kDown;
        button = MouseButton::kRight;
        break;
      case msg::kRButtonDblClk:
        action = MouseAction::kDown;
        button = MouseButton::kRight;
        clicks = 2;
        break;
      case msg::kRButtonUp:
        action = MouseAction::kUp;
        button = MouseButton::kRight;
        break;
      case msg::kMButtonDown:
        action = MouseAction::kDown;
        button = MouseButton::kMiddle;
        break;
      case msg::kMButtonDblClk:
        action = MouseAction::kDown;
        button = MouseButton::kMiddle;
        clicks = 2;
        break;
      case msg::kMButtonUp:
        action = MouseAction::kUp;
        button = MouseButton::kMiddle;
        break;
      case msg::kMouseWheel:
        action = MouseAction::kWheel;
        wheel = event->GetWheelDelta();
        clicks = 0;
        break;
    }
    // Only the low half of wParam holds flags; the wheel delta sits in the high half.
    unsigned mods = ModsFromMouseFlags(event->wParam & 0xFFFF);
    nm->DispatchMouse(this, action, button, global, clicks, mods, wheel);
    return;
  }
  switch (m) {
    case msg::kKeyDown:
    case msg::kKeyUp:
    case msg::kChar: {
      // For kChar, wParam is the character and the key code is 0; the platform code is wParam for
      // all three, and the modifier keys come from lParam.
      KeyAction a = m == msg::kKeyDown ? KeyAction::kDown
                    : m == msg::kKeyUp ? KeyAction::kUp
                                       : KeyAction::kChar;
      long key = m == msg::kChar ? 0 : static_cast<long>(event->wParam);
      char16_t ch = m == msg::kChar ? static_cast<char16_t>(event->wParam) : 0;
      nm->DispatchKey(this, KeyboardEvent(a, key, static_cast<long>(event->wParam),
                                          static_cast<unsigned>(event->lParam), ch));
      break;
    }
    case msg::kMouseLeave:
      // A leave carries no position, button or modifiers.
      nm->DispatchMouse(this, MouseAction::kLeave, MouseButton::kNone, {}, 0, 0, 0);
      break;
    case msg::kDropFiles:
      // A null payload is ignored and the result stays as it was.
      if (event->lParam != 0) {
        auto const* data = reinterpret_cast<DropData const*>(event->lParam);
        event->result = UI_DragDropHandler::DeliverDrop(*this, *data) ? 1 : 0;
      }
      break;
    case msg::kCaptureChanged:
      nm->PlatformCaptureLost(this);
      break;
    case msg::kActivate:
      // Any nonzero low half of wParam means activated; the third argument is true when it equals
      // 2.
      nm->WindowActivated(this, (event->wParam & 0xFFFF) != 0, (event->wParam & 0xFFFF) == 2);
      break;
    case msg::kSize:
    case msg::kMove:
      SyncFromPlatform();
      break;
    case msg::kShowWindow:
      // Only the node's visibility follows; the native window has already changed.
      UI_Node::UI_Show(event->wParam != 0);
      break;
    case msg::kDpiChanged:
      UI_UpdateScaleFactor();
      break;
    case msg::kClose:
      UI_Close();
      break;
    case msg::kNCActivate:
      // The platform's default handling decides this message and its result is returned.
      event->result = nm->GetPlatform().DefaultWindowProc(mPlatformWindow, m, event->wParam, event->lParam);
      break;
    case msg::kEnterSizeMove:
      // A new scope replaces any one still held.
      mUserResize = std::make_unique<UserResizeScope>(this);
      break;
    case msg::kExitSizeMove:
      mUserResize.reset();
      break;
    case msg::kPaint:
      // Nothing is painted when the platform has no surface for the window.
      if (drawbot::Surface* s = nm->GetPlatform().GetWindowSurface(mPlatformWindow)) {
        // Only the invalid parts are painted again when the platform keeps the rest of the image.
        std::vector<Rect> parts;
        // Partial painting needs the platform to report at least one rectangle; otherwise the
        // whole surface is redrawn.
        bool const partial = nm->GetPlatform().GetPaintRects(mPlatformWindow, parts) && !parts.empty();
        std::vector<moxcore::geom::RectF> clip;
        if (partial) {
          cairo_t* cr = cairo_create(s->Cairo());
          for (Rect const& part : parts) {
            cairo_rectangle(cr, static_cast<double>(part.left), static_cast<double>(part.top),
                            static_cast<double>(part.width), static_cast<double>(part.height));
            clip.push_back(moxcore::geom::ToFloat(part));
          }
          // The CLEAR operator makes every listed rectangle transparent in one fill and leaves the
          // rest of the kept image untouched.
          cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
          cairo_fill(cr);
          cairo_destroy(cr);
        } else {
          s->Clear(0);
        }
        drawbot::SupplierInterface* supplier = UI_GetDrawSupplier();
        // A draw supplier, when there is one, makes the context; otherwise a plain DrawContext
        // draws on the surface.
        std::unique_ptr<drawbot::DrawContext> dc =
            supplier ? supplier->CreateDrawContext(*s) : std::make_unique<drawbot::DrawContext>(*s);
        if (partial) {
          // Drawing is clipped to the invalid rectangles, and the same list becomes the damage; it
          // is moved, so clip is empty afterwards.
          dc->ClipRects(clip);
          dc->SetDamage(std::move(clip));
        }
        WindowRenderer::Render(*this, *dc);
      }
      break;
    default:
      break;
  }
}

void OS_Window::UI_ActivationChanged(WindowActivation) {}

// Announces r as the global structure rectangle for the scope's lifetime and saves the previous
// announcement, so nested scopes unwind in order.
OS_Window::SetGlobalStructureRect::SetGlobalStructureRect(OS_Window& window, Rect const& r)
    : mWindow(window), mHad(window.mHasAnnouncedRect), mPrevious(window.mAnnouncedRect) {
  window.mHasAnnouncedRect = true;
  window.mAnnouncedRect = r;
}

// Restores exactly what was there before, including having no announcement.
OS_Window::SetGlobalStructureRect::~SetGlobalStructureRect() {
  mWindow.mHasAnnouncedRect = mHad;
  mWindow.mAnnouncedRect = mPrevious;
}

}  // namespace moxui::ui
