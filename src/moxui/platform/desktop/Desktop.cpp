/*
 * Simulates a desktop of native windows for the headless platform. Window records live in a map
 * keyed by handles, and top-level windows are stacked in mZ with the topmost first; child windows
 * never enter it. The active and capturing windows and the monitors are held alongside. Each
 * change is reported to the host (SyncWindow, Restacked, FocusWindow, ShownChanged and others),
 * and each message goes through the host's Deliver. A message handler may destroy the window it
 * receives, so methods look the record up again after every Send before touching it. AddDamage
 * keeps a window's invalid region as a short list of rectangles.
 */
#include "moxui/platform/desktop/Desktop.h"

#include <algorithm>
#include <cmath>

#include "moxui/ui/NativeRect.h"
#include "moxui/ui/OS_Event.h"

namespace moxui::platform::desktop {

using moxcore::geom::Rect;

namespace {
// Beyond this many separate parts a window's damage is narrowed by merging the two parts whose merge
// adds the least area.
constexpr std::size_t kMaxDamageRects = 16;

// An empty rectangle counts as 0, whatever its width times its height would give.
long Area(Rect const& r) {
  return r.IsEmpty() ? 0 : r.width * r.height;
}

}  // namespace

// Returns at once when an existing part already covers r. Otherwise r absorbs every part whose
// union with it adds no area, for instance (0,0,10,10) with (10,0,10,10): the union (0,0,20,10) is
// 200, which equals 100+100. A part at (20,0,10,10) stays apart, since its union is 300. After
// each merge the scan restarts, because the grown r may now merge with parts passed earlier.
void AddDamage(std::vector<Rect>& damage, Rect r) {
  for (Rect const& d : damage)
    if (d.Contains(r)) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = damage.begin(); it != damage.end(); ++it) {
      Rect const u = r.Union(*it);
      if (Area(u) > Area(r) + Area(*it)) continue;
      r = u;
      // The erase invalidates the iterator, hence the break and the fresh scan.
      damage.erase(it);
      merged = true;
      break;
    }
  }
  damage.push_back(r);
  // Above the limit, each pass joins the pair whose union adds the least area under this measure.
  // Ties keep the first pair found. Each pass is quadratic in the number of parts and removes
  // exactly one.
  while (damage.size() > kMaxDamageRects) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < damage.size(); ++i)
      for (std::size_t j = i + 1; j < damage.size(); ++j) {
        long const waste = Area(damage[i].Union(damage[j])) - Area(damage[i]) - Area(damage[j]);
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    damage[bi] = damage[bi].Union(damage[bj]);
    damage.erase(damage.begin() + static_cast<long>(bj));
  }
}

using moxcore::geom::Point;
namespace msg = ui::msg;

// With no monitors given, one 1280x800 monitor at scale 1 is assumed, so WorkAreaFor and ScaleFor
// always have an entry to index.
Desktop::Desktop(DesktopHostInterface& host, std::vector<MonitorDesc> monitors)
    : mHost(host), mMonitors(std::move(monitors)) {
  if (mMonitors.empty()) mMonitors.push_back(MonitorDesc{Rect(0, 0, 1280, 800), Rect(0, 0, 1280, 800), 1.0f});
}

DesktopWindow* Desktop::Find(PlatformWindow w) {
  auto it = mWindows.find(w);
  return it == mWindows.end() ? nullptr : it->second.get();
}

DesktopWindow const* Desktop::Find(PlatformWindow w) const {
  auto it = mWindows.find(w);
  return it == mWindows.end() ? nullptr : it->second.get();
}

std::vector<PlatformWindow> Desktop::AllWindows() const {
  std::vector<PlatformWindow> out;
  for (auto const& [h, win] : mWindows) out.push_back(h);
  return out;
}

// Walks parent links from a child window up to the first window that is not a child. Answers 0
// when a link leads to an unknown handle or when 64 steps pass, which stops a cycle of links.
PlatformWindow Desktop::TopLevelOf(PlatformWindow w) const {
  for (int guard = 0; guard < 64; ++guard) {
    DesktopWindow const* win = Find(w);
    if (!win) return 0;
    if (!win->IsChild()) return w;
    w = win->params.parent;
  }
  return 0;
}

// Messages go only to known windows; for any other handle the answer is 0 and the host is not
// called.
std::intptr_t Desktop::Send(PlatformWindow w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!Find(w)) return 0;
  return mHost.Deliver(w, message, wParam, lParam);
}

// ---- life ----

void Desktop::InitRecord(DesktopWindow& win, NativeWindowParams const& params) const {
  // An unknown parent is dropped to 0, and negative sizes become 0. The normal rectangle starts
  // equal to the current one. Visibility and enabling come from the style bits, and the scale from
  // the monitor overlapped most.
  win.params = params;
  if (params.parent && !Find(params.parent)) win.params.parent = 0;
  win.rect = params.rect;
  win.rect.width = std::max(0L, win.rect.width);
  win.rect.height = std::max(0L, win.rect.height);
  win.normalRect = win.rect;
  win.visible = (params.style & style::kVisible) != 0;
  win.enabled = (params.style & style::kDisabled) == 0;
  win.scale = ScaleFor(win.rect);
}

// Child windows are only recorded. A top-level window enters the z-order at the front, and
// BringToTop then settles it against its owned windows and the topmost group. It is synced to the
// host and activated when it is visible and may take activation. The record is looked up again
// because host calls may have removed it.
PlatformWindow Desktop::Add(std::unique_ptr<DesktopWindow> record) {
  if (!record) return 0;
  PlatformWindow const h = mNextHandle++;
  DesktopWindow& win = *record;
  mWindows[h] = std::move(record);
  if (win.IsChild()) return h;
  mZ.insert(mZ.begin(), h);
  BringToTop(h);
  mHost.SyncWindow(h, win.rect);
  if (DesktopWindow* now = Find(h); now && now->visible && !(now->params.exStyle & exstyle::kNoActivate))
    Activate(h, false);
  return h;
}

// Owned and child windows are destroyed first, recursively. The second Find covers a handler that
// destroyed w meanwhile. Capture is dropped and deactivation is sent while the record still
// exists, so handlers can still query it. The owner is read before the erase so that activation
// can pass to it.
void Desktop::Destroy(PlatformWindow w) {
  if (!Find(w)) return;
  std::vector<PlatformWindow> dependents;
  for (auto const& [h, other] : mWindows)
    if (other->params.parent == w) dependents.push_back(h);
  for (PlatformWindow d : dependents) Destroy(d);
  if (!Find(w)) return;
  mHost.WindowGoing(w);
  if (mCapture == w) {
    mCapture = 0;
    mHost.CapturePointer(false);
    Send(w, msg::kCaptureChanged, 0, 0);
  }
  bool const wasActive = mActive == w;
  if (wasActive) {
    mActive = 0;
    Send(w, msg::kActivate, 0, 0);
  }
  PlatformWindow const owner = GetParent(w);
  std::erase(mZ, w);
  mWindows.erase(w);
  if (wasActive) ActivateNextAfter(w, owner);
  if (mActive) mHost.FocusWindow(mActive);
}

// ---- styles, owner, title ----

unsigned long Desktop::GetStyle(PlatformWindow w) const {
  // The visible, disabled, minimised and maximised bits reflect live state rather than the
  // creation style. A window created with kVisible and later hidden reports no kVisible.
  DesktopWindow const* win = Find(w);
  if (!win) return 0;
  unsigned long s =
      win->params.style & ~(style::kVisible | style::kDisabled | style::kMinimize | style::kMaximize);
  if (win->visible) s |= style::kVisible;
  if (!win->enabled) s |= style::kDisabled;
  if (win->state == WindowState::kMinimized) s |= style::kMinimize;
  if (win->state == WindowState::kMaximized) s |= style::kMaximize;
  return s;
}

unsigned long Desktop::GetExStyle(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win ? win->params.exStyle : 0;
}

PlatformWindow Desktop::GetParent(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win ? win->params.parent : 0;
}

// Ignored for child windows, for w as its own owner, and for an owner whose chain of owners leads
// back to w, which would make a cycle. An unknown owner clears ownership. When the owner is
// active, raising the owner carries w up in its group; otherwise w alone is raised.
void Desktop::SetOwner(PlatformWindow w, PlatformWindow owner) {
  DesktopWindow* win = Find(w);
  if (!win || win->IsChild() || owner == w) return;
  for (PlatformWindow o = owner; o; o = GetParent(o))
    if (o == w) return;
  win->params.parent = Find(owner) ? owner : 0;
  if (owner) BringToTop(owner == mActive ? owner : w);
}

std::u16string Desktop::GetTitle(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win ? win->params.title : std::u16string();
}

// Answers whether the title actually changed.
bool Desktop::SetTitle(PlatformWindow w, std::u16string const& title) {
  DesktopWindow* win = Find(w);
  if (!win || win->params.title == title) return false;
  win->params.title = title;
  return true;
}

// ---- show state and placement ----

void Desktop::ApplyRect(PlatformWindow w, Rect const& r) {
  DesktopWindow* win = Find(w);
  if (!win) return;
  Rect const old = win->rect;
  win->rect = r;
  mHost.SyncWindow(w, old);
  if (old.left != r.left || old.top != r.top)
    Send(w, msg::kMove, 0, ui::OS_Event::MakePointParam(r.left, r.top));
  if (!(win = Find(w))) return;
  if (old.width != r.width || old.height != r.height) {
    std::uintptr_t const kind = win->state == WindowState::kMinimized   ? 1
                                : win->state == WindowState::kMaximized ? 2
                                                                        : 0;
    mHost.InvalidateAll(w);
    Send(w, msg::kSize, kind, ui::OS_Event::MakePointParam(r.width, r.height));
  }
  if ((win = Find(w)) && !win->IsChild()) UpdateScale(w);
}

// kDpiChanged carries the rounded scale times 96, so 1.5 sends 144. Nothing is sent while the
// scale is unchanged.
void Desktop::UpdateScale(PlatformWindow w) {
  DesktopWindow* win = Find(w);
  if (!win) return;
  float const s = ScaleFor(win->rect);
  if (s == win->scale) return;
  win->scale = s;
  Send(w, msg::kDpiChanged, static_cast<std::uintptr_t>(std::lround(s * 96)), 0);
}

void Desktop::Show(PlatformWindow w, long cmd) {
  DesktopWindow* win = Find(w);
  if (!win) return;
  bool const wasVisible = win->visible;
  bool activate = false;
  // kRestore from minimised goes back to maximised when the window was maximised before it was
  // minimised. kShowNoActivate shows the window as normal without activation. Minimising remembers
  // whether the window was maximised. Any other command just shows the window, and only kShow
  // activates it.
  switch (cmd) {
    case showcmd::kHide:
      win->visible = false;
      break;
    case showcmd::kShowNormal:
    case showcmd::kRestore:
    case showcmd::kShowNoActivate:
      if (cmd == showcmd::kRestore && win->state == WindowState::kMinimized && win->restoreToMaximized)
        win->state = WindowState::kMaximized;
      else
        win->state = WindowState::kNormal;
      win->visible = true;
      activate = cmd != showcmd::kShowNoActivate;
      break;
    case showcmd::kShowMinimized:
    case showcmd::kMinimize:
    case showcmd::kShowMinNoActive:
      win->restoreToMaximized = win->state == WindowState::kMaximized;
      win->state = WindowState::kMinimized;
      win->visible = true;
      break;
    case showcmd::kShowMaximized:
      win->state = WindowState::kMaximized;
      win->visible = true;
      activate = true;
      break;
    default:
      win->visible = true;
      activate = cmd == showcmd::kShow;
      break;
  }
  if (!wasVisible && win->visible && !win->IsChild()) {
    // A window that appears comes up on top of the windows of its level (owned ones above it); the first
    // time, it steps aside from a window at the same place.
    BringToTop(w);
    // Cascading happens only on the first appearance and only in the normal state. Later showings
    // keep whatever place the window has.
    if (!win->everShown) {
      win->everShown = true;
      if (win->state == WindowState::kNormal) {
        Rect const placed = CascadePlacement(w, win->normalRect);
        if (placed != win->normalRect) {
          win->normalRect = placed;
          ApplyRect(w, placed);
          if (!(win = Find(w))) return;
        }
      }
    }
  }
  // The host and the window hear of visibility only when it actually changed.
  if (wasVisible != win->visible) {
    mHost.ShownChanged(w);
    Send(w, msg::kShowWindow, win->visible ? 1 : 0, 0);
    if (!(win = Find(w))) return;
  }
  // Child windows have no show state of their own to place; they are only repainted.
  if (win->IsChild()) {
    mHost.InvalidateAll(w);
    return;
  }
  // A maximised window fills the work area of the monitor under its normal rectangle. A normal
  // window takes its normal rectangle, and a minimised one keeps its current rectangle.
  Rect const target = win->state == WindowState::kMaximized ? WorkAreaFor(win->normalRect)
                      : win->state == WindowState::kNormal  ? win->normalRect
                                                            : win->rect;
  ApplyRect(w, target);
  if (!(win = Find(w))) return;
  mHost.SyncWindow(w, win->rect);
  if (!(win = Find(w))) return;
  // A window that is hidden or minimised while active gives up activation to its owner or to the
  // next usable window.
  bool const hiddenNow = !win->visible || win->state == WindowState::kMinimized;
  if (hiddenNow && mActive == w) {
    mActive = 0;
    Send(w, msg::kActivate, 0, 0);
    ActivateNextAfter(w, win->params.parent);
  } else if (activate && !(win->params.exStyle & exstyle::kNoActivate)) {
    Activate(w, false);
  }
}

bool Desktop::IsVisible(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win && win->visible;
}

bool Desktop::IsMinimized(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win && win->state == WindowState::kMinimized;
}

bool Desktop::IsMaximized(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win && win->state == WindowState::kMaximized;
}

Rect Desktop::GetRect(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win ? win->rect : Rect();
}

// Negative sizes become 0. Setting a rectangle ends maximisation. A minimised window moves without
// changing the normal rectangle it restores to.
void Desktop::SetRect(PlatformWindow w, Rect const& r) {
  DesktopWindow* win = Find(w);
  if (!win) return;
  Rect const clean(r.left, r.top, std::max(0L, r.width), std::max(0L, r.height));
  if (win->state == WindowState::kMaximized) win->state = WindowState::kNormal;
  if (win->state == WindowState::kNormal) win->normalRect = clean;
  ApplyRect(w, clean);
}

WindowPlacement Desktop::GetPlacement(PlatformWindow w) const {
  WindowPlacement p;
  DesktopWindow const* win = Find(w);
  if (!win) return p;
  p.showCmd = win->state == WindowState::kMinimized   ? showcmd::kShowMinimized
              : win->state == WindowState::kMaximized ? showcmd::kShowMaximized
                                                      : showcmd::kShowNormal;
  // 2 is placementflag::kRestoreToMaximized.
  p.flags = win->restoreToMaximized ? 2 : 0;
  p.minPosition = win->minPos;
  p.maxPosition = win->maxPos;
  p.normalPosition = ui::MOXtoWIN(win->normalRect);
  return p;
}

// The new normal rectangle is applied at once only to a window already in the normal state. It is
// skipped when the window is about to be maximised, since Show then applies the work area instead.
// Show with the given command does the rest.
void Desktop::SetPlacement(PlatformWindow w, WindowPlacement const& p) {
  DesktopWindow* win = Find(w);
  if (!win) return;
  Rect normal = ui::WINtoMOX(p.normalPosition);
  normal.width = std::max(0L, normal.width);
  normal.height = std::max(0L, normal.height);
  win->normalRect = normal;
  win->minPos = p.minPosition;
  win->maxPos = p.maxPosition;
  win->restoreToMaximized = (p.flags & 2) != 0;
  if (p.showCmd == showcmd::kHide) {
    if (win->state == WindowState::kNormal) ApplyRect(w, normal);
    Show(w, showcmd::kHide);
    return;
  }
  if (win->state == WindowState::kNormal && p.showCmd != showcmd::kShowMaximized) ApplyRect(w, normal);
  Show(w, p.showCmd);
}

// The client area starts inside the decoration the host reports for the window.
Point Desktop::ClientOrigin(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  if (!win) return {};
  ChromeInsets const in = mHost.DecorationInsets(w);
  return {win->rect.left + in.left, win->rect.top + in.top};
}

// Opacity is clamped to 0..1, so 1.4 becomes 1. The answer is whether the stored value changed.
bool Desktop::SetOpacity(PlatformWindow w, float opacity) {
  DesktopWindow* win = Find(w);
  if (!win) return false;
  float const clamped = std::clamp(opacity, 0.0f, 1.0f);
  if (clamped == win->opacity) return false;
  win->opacity = clamped;
  return true;
}

float Desktop::GetOpacity(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win ? win->opacity : 1.0f;
}

Rect Desktop::CascadePlacement(PlatformWindow w, Rect r) const {
  // Panels brought back one after another all arrive at the same default place and would hide each other.
  // Only floating tool windows step aside, and only from each other: a window undocked from the main
  // window keeps the place its panel had, even where that is the main window's own corner.
  auto floating = [](DesktopWindow const& win) {
    return win.HasCaption() && (win.params.exStyle & exstyle::kToolWindow) != 0;
  };
  DesktopWindow const* self = Find(w);
  if (!self || !floating(*self)) return r;
  Rect const work = WorkAreaFor(r);
  // A place counts as taken only when another visible floating window has exactly the same
  // top-left corner.
  auto taken = [&](Rect const& at) {
    for (PlatformWindow h : mZ) {
      DesktopWindow const* other = Find(h);
      if (h != w && other && other->visible && floating(*other) && other->rect.left == at.left &&
          other->rect.top == at.top)
        return true;
    }
    return false;
  };
  // Tries at most 64 places, each kCascadeStep further down and right. When a place passes the
  // work area's bottom or right edge, the next one starts at the work area's top with its left
  // edge kCascadeStep times (i mod 8) in, so restarts do not pile on one spot.
  for (int i = 0; i < 64 && taken(r); ++i) {
    r = r.Offset(kCascadeStep, kCascadeStep);
    if (r.Bottom() > work.Bottom() || r.Right() > work.Right())
      r = Rect(work.left + kCascadeStep * (i % 8), work.top, r.width, r.height);
  }
  return r;
}

void Desktop::KeepCaptionReachable(PlatformWindow w, Point release) {
  DesktopWindow const* win = Find(w);
  if (!win || win->IsChild() || !win->visible || win->state != WindowState::kNormal || !win->HasCaption())
    return;
  // The work area of the monitor holding the release point wins. Without one, it is the monitor
  // overlapped most.
  Rect work = WorkAreaFor(win->rect);
  for (MonitorDesc const& m : mMonitors)
    if (m.bounds.Contains(release)) work = m.workArea;
  Rect r = win->rect;
  long const caption = kBorder + kCaptionHeight;
  long const grip = std::min(r.width, kReachableCaption);
  // At least grip pixels of the window's width stay inside the work area horizontally. With a
  // width of 400 in a work area from 0 to 1280, left stays between -(400-grip) and 1280-grip. The
  // top stays between the work area's top and its bottom minus the caption height.
  r.left = std::max(work.left - (r.width - grip), std::min(r.left, work.Right() - grip));
  r.top = std::max(work.top, std::min(r.top, work.Bottom() - caption));
  if (r != win->rect) SetRect(w, r);
}

// ---- sizes ----

Point Desktop::MinimumTrackSize(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  if (!win) return {kMinTrackWidth, kMinTrackHeight};
  ChromeInsets const in = mHost.DecorationInsets(w);
  Rect const work = WorkAreaFor(win->rect);
  long const width = std::max(kMinTrackWidth, win->minClientWidth + in.left + in.right);
  long const height = std::max(kMinTrackHeight, win->minClientHeight + in.top + in.bottom);
  return {std::min(width, std::max(kMinTrackWidth, work.width)),
          std::min(height, std::max(kMinTrackHeight, work.height))};
}

// Negative sizes become 0, and an unchanged minimum does nothing. An undersized window grows at
// once only when growNow is set and the window is in the normal state.
void Desktop::SetMinimumClientSize(PlatformWindow w, long width, long height, bool growNow) {
  DesktopWindow* win = Find(w);
  if (!win || win->IsChild()) return;
  width = std::max(0L, width);
  height = std::max(0L, height);
  if (win->minClientWidth == width && win->minClientHeight == height) return;
  win->minClientWidth = width;
  win->minClientHeight = height;
  Point const min = MinimumTrackSize(w);
  if (growNow && win->state == WindowState::kNormal && (win->rect.width < min.x || win->rect.height < min.y))
    SetRect(w, Rect(win->rect.left, win->rect.top, std::max(win->rect.width, min.x),
                    std::max(win->rect.height, min.y)));
}

// ---- stacking, activation, enabling ----

void Desktop::BringToTop(PlatformWindow w) {
  DesktopWindow const* win = Find(w);
  if (!win || win->IsChild()) return;
  // Collects w and every window it owns, directly or through other owned windows, scanning the
  // z-order from the bottom.
  std::vector<PlatformWindow> group{w};
  for (size_t i = 0; i < group.size(); ++i)
    for (auto it = mZ.rbegin(); it != mZ.rend(); ++it)
      if (GetParent(*it) == group[i] && std::find(group.begin(), group.end(), *it) == group.end())
        group.push_back(*it);
  // Reversing puts the owned windows above w and keeps their order among themselves. For owned A
  // above B, the group [w,B,A] becomes [A,B,w].
  std::vector<PlatformWindow> z(group.rbegin(), group.rend());
  for (PlatformWindow h : mZ)
    if (std::find(group.begin(), group.end(), h) == group.end()) z.push_back(h);
  // Windows with kTopmost move ahead of all others while each set keeps its order. The host hears
  // only of an order that actually changed.
  std::stable_partition(z.begin(), z.end(),
                        [this](PlatformWindow h) { return (GetExStyle(h) & exstyle::kTopmost) != 0; });
  if (z == mZ) return;
  mZ = std::move(z);
  mHost.Restacked(group);
}

// Activating the active window only raises it. The old window learns of the new one in lParam.
// When the old window's handlers activate yet another window, the messages for w are skipped.
// kActivate carries 2 for a click and 1 otherwise.
void Desktop::Activate(PlatformWindow w, bool byClick) {
  DesktopWindow const* win = Find(w);
  if (!win || win->IsChild()) return;
  if (w == mActive) return BringToTop(w);
  PlatformWindow const old = mActive;
  mActive = w;
  BringToTop(w);
  mHost.FocusWindow(w);
  if (old) {
    Send(old, msg::kNCActivate, 0, static_cast<std::intptr_t>(w));
    Send(old, msg::kActivate, 0, static_cast<std::intptr_t>(w));
  }
  if (mActive != w) return;
  Send(w, msg::kNCActivate, 1, static_cast<std::intptr_t>(old));
  Send(w, msg::kActivate, byClick ? 2 : 1, static_cast<std::intptr_t>(old));
}

// When no window qualifies, none is activated.
void Desktop::ActivateNextAfter(PlatformWindow gone, PlatformWindow owner) {
  // The owner of the window that went away takes over, else the topmost window that can be active. A
  // layered window is only ever feedback drawn over others.
  auto usable = [this](PlatformWindow h) {
    DesktopWindow const* win = Find(h);
    return win && win->visible && win->state != WindowState::kMinimized && win->enabled &&
           !win->IsLayered() && !(win->params.exStyle & exstyle::kNoActivate);
  };
  if (owner && usable(owner)) return Activate(owner, false);
  for (PlatformWindow h : mZ)
    if (h != gone && usable(h)) return Activate(h, false);
}

// Losing activation also ends any capture.
void Desktop::DeactivateAll() {
  if (!mActive) return;
  PlatformWindow const old = mActive;
  mActive = 0;
  Send(old, msg::kNCActivate, 0, 0);
  Send(old, msg::kActivate, 0, 0);
  if (mCapture) ReleaseCapture();
}

// Records whether the caption is drawn active and answers 1, as Platform's default does.
std::intptr_t Desktop::DefaultCaptionActivation(PlatformWindow w, std::uintptr_t wParam) {
  if (DesktopWindow* win = Find(w)) win->captionActive = wParam != 0;
  return 1;
}

bool Desktop::IsCaptionActive(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win && win->captionActive;
}

// kEnable is sent only when the state actually changes.
void Desktop::Enable(PlatformWindow w, bool enable) {
  DesktopWindow* win = Find(w);
  if (!win || win->enabled == enable) return;
  win->enabled = enable;
  Send(w, msg::kEnable, enable ? 1 : 0, 0);
}

bool Desktop::IsEnabled(PlatformWindow w) const {
  DesktopWindow const* win = Find(w);
  return win && win->enabled;
}

// The z-order runs topmost first, so the first hit wins. Child windows are never found here, and
// kTransparent windows are passed over.
PlatformWindow Desktop::WindowFromPoint(Point const& p) const {
  for (PlatformWindow h : mZ) {
    DesktopWindow const* win = Find(h);
    if (!win || !win->visible || win->state == WindowState::kMinimized) continue;
    if (win->params.exStyle & exstyle::kTransparent) continue;
    if (win->rect.Contains(p)) return h;
  }
  return 0;
}

// ---- capture ----

void Desktop::SetCapture(PlatformWindow w) {
  if (!Find(w) || w == mCapture) return;
  PlatformWindow const old = mCapture;
  mCapture = w;
  mHost.CapturePointer(true);
  if (old) Send(old, msg::kCaptureChanged, 0, static_cast<std::intptr_t>(w));
}

// The host is told even when nothing held the capture, though a message goes only to a former
// holder.
void Desktop::ReleaseCapture() {
  PlatformWindow const old = mCapture;
  mCapture = 0;
  mHost.CapturePointer(false);
  if (old) Send(old, msg::kCaptureChanged, 0, 0);
}

// ---- monitors ----

void Desktop::SetMonitors(std::vector<MonitorDesc> monitors) {
  // An empty list is ignored, so at least one monitor always remains.
  if (monitors.empty()) return;
  mMonitors = std::move(monitors);
  // A copy is iterated because UpdateScale sends messages whose handlers may restack or destroy
  // windows.
  std::vector<PlatformWindow> const tops = mZ;
  for (PlatformWindow h : tops) UpdateScale(h);
}

// Picks the monitor with the largest overlap, with ties going to the earlier monitor.
Rect Desktop::WorkAreaFor(Rect const& r) const {
  size_t best = 0;
  long bestArea = -1;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    Rect const x = mMonitors[i].bounds.Intersection(r);
    long const a = x.width * x.height;
    if (a > bestArea) bestArea = a, best = i;
  }
  return mMonitors[best].workArea;
}

// Only a positive overlap counts; with none, the first monitor's scale is used.
float Desktop::ScaleFor(Rect const& r) const {
  long best = -1, bestArea = 0;
  for (size_t i = 0; i < mMonitors.size(); ++i) {
    Rect const x = mMonitors[i].bounds.Intersection(r);
    long const a = x.width * x.height;
    if (a > bestArea) bestArea = a, best = static_cast<long>(i);
  }
  return best >= 0 ? mMonitors[static_cast<size_t>(best)].scale : mMonitors.front().scale;
}

}  // namespace moxui::platform::desktop
