/*
 * Native top-level windows: the main window attached to the host's application window, or a
 * floating tool window owned by another top-level window. Placement records are written and read
 * as PropList values; restoring validates the record, then applies it according to the
 * delayed-visibility and maximized states. Platform messages are filtered so caption activation
 * can be shared across every framework window, and enabling of the main window can be passed on to
 * its floating tool windows. A process-wide nesting count keeps forwarded activation from being
 * forwarded again.
 */
#include "moxworkspace/model/native/OS_TopLevelWindow.h"

#include <algorithm>
#include <vector>

#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/ui/NativeRect.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/OS_MonitorInfo.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
namespace platform = moxui::platform;
using moxcore::geom::Point;
using moxcore::geom::Rect;

// One count for all windows: only the outermost caption-activation message forwards to the other
// windows.
moxcore::utility::NestingCount OS_TopLevelWindow::mNCActivateShield;

namespace {

constexpr unsigned long kFloatingStyle = platform::style::kPopup | platform::style::kCaption |
                                         platform::style::kSysMenu | platform::style::kThickFrame;
constexpr unsigned long kFloatingExStyle = platform::exstyle::kToolWindow;
// Debug preference read by HandleEnable; when absent it counts as false and enabling is not passed
// on.
constexpr char kSyncWindowEnablementPref[] = "MOX_syncWindowEnablement";

platform::Platform* GetPlatform() {
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  // Null when no node manager exists; callers then skip their platform work.
  return manager != nullptr ? &manager->GetPlatform() : nullptr;
}

bool IsKnownShowCommand(long showCmd) {
  // Accepts only show commands from kHide through kRestore inclusive; anything else is treated as
  // unknown.
  return showCmd >= platform::showcmd::kHide && showCmd <= platform::showcmd::kRestore;
}

}  // namespace

OS_TopLevelWindow::OS_TopLevelWindow(TopLevelWindowHostInterface* workspace, bool attach)
    : mWorkspace(workspace) {
  UI_SetNodeID("OS_TopLevelWindow");
  // Without attach the window has no native window until ConstructOSWindow is called.
  if (attach) ConstructOSWindow();
}

OS_TopLevelWindow::OS_TopLevelWindow(TopLevelWindowHostInterface* workspace, OS_TopLevelWindow* owner,
                                     Rect const& rect, bool)
    : mWorkspace(workspace) {
  UI_SetNodeID("OS_TopLevelWindow");
  ConstructOSWindow(owner, rect);
}

OS_TopLevelWindow::~OS_TopLevelWindow() {
  ReleaseHostWindow();
}

void OS_TopLevelWindow::ReleaseHostWindow() {
  // Repeated calls do nothing, so the destructor may call it after an explicit release.
  if (!mAttachedToHost) return;
  mAttachedToHost = false;
  UI_DetachOSWindow();
}

void OS_TopLevelWindow::ConstructOSWindow(OS_TopLevelWindow* owner, Rect const& rect) {
  ui::PlatformWindow ownerWindow = owner != nullptr ? owner->GetPlatformWindow() : 0;
  UI_CreateWindow(u"", ownerWindow, rect, kFloatingStyle, kFloatingExStyle);
  // The owner is set after creation, once this window has a native handle of its own.
  if (owner != nullptr) SetOwner(owner);
  UI_UpdateScaleFactor();
}

void OS_TopLevelWindow::ConstructOSWindow() {
  // Records whether attaching succeeded; only then does ReleaseHostWindow detach.
  if (mWorkspace != nullptr) mAttachedToHost = UI_AttachWindow(mWorkspace->GetAppWindow());
  UI_UpdateScaleFactor();
}

void OS_TopLevelWindow::UpdateNow() {
  // While redraws are suspended the window is painted once they are resumed, not at every step.
  if (mRedrawSuspend.IsHeld()) return;
  UI_UpdateNow(1);
}

// ---------------------------------------------------------------------------------------------------------
// Placement record

void OS_TopLevelWindow::SaveWindowStateData(moxcore::proplist::PropList& record) const {
  platform::WindowPlacement placement = UI_GetPlacement();
  // A negative show command is stored as 0 instead of wrapping to a huge unsigned value.
  record.SetValue(kShowCmdKey, static_cast<std::uint32_t>(std::max(0L, placement.showCmd)));
  record.SetValue(kMinPosKey, std::vector<long>{placement.minPosition.x, placement.minPosition.y});
  record.SetValue(kMaxPosKey, std::vector<long>{placement.maxPosition.x, placement.maxPosition.y});
  platform::NativeRect const& normal = placement.normalPosition;
  // Edges are stored left, top, right, bottom; RestoreWindowStateData reads them back in that
  // order.
  record.SetValue(kNormalPosKey, std::vector<long>{normal.left, normal.top, normal.right, normal.bottom});
}

bool OS_TopLevelWindow::RestoreWindowStateData(moxcore::proplist::PropList const& record) {
  // Floating windows carry the tool-window style, so only the main window restores a saved
  // placement.
  if ((UI_GetExStyle() & platform::exstyle::kToolWindow) != 0) return false;

  platform::WindowPlacement placement;
  std::uint32_t showCmd = platform::showcmd::kShowNormal;
  // A missing key leaves kShowNormal in place.
  record.GetValue(kShowCmdKey, showCmd);
  placement.showCmd = IsKnownShowCommand(static_cast<long>(showCmd)) ? static_cast<long>(showCmd)
                                                                     : platform::showcmd::kShowNormal;
  placement.flags = placement.showCmd == platform::showcmd::kShowMaximized
                        ? platform::placementflag::kRestoreToMaximized
                        : 0u;

  std::vector<long> minPos, maxPos, normalPos;
  record.GetValue(kMinPosKey, minPos);
  record.GetValue(kMaxPosKey, maxPos);
  record.GetValue(kNormalPosKey, normalPos);
  // Missing keys leave their vectors empty, so a partial record fails here before anything is
  // applied.
  if (minPos.size() != 2 || maxPos.size() != 2 || normalPos.size() != 4) return false;
  // A normal rectangle without area would leave the window unreachable.
  if (normalPos[2] <= normalPos[0] || normalPos[3] <= normalPos[1]) return false;
  placement.minPosition = Point(minPos[0], minPos[1]);
  placement.maxPosition = Point(maxPos[0], maxPos[1]);
  placement.normalPosition = {normalPos[0], normalPos[1], normalPos[2], normalPos[3]};

  ApplyWindowStateData(&placement);
  return true;
}

void OS_TopLevelWindow::ApplyWindowStateData(platform::WindowPlacement* placement) {
  // With delayed visibility the window is placed hidden and a maximized request is only
  // remembered, for the host to apply when it shows the window.
  if (mDelayWindowVisibility) {
    if (placement->showCmd == platform::showcmd::kShowMaximized) mDelayedShowMaximized = true;
    placement->showCmd = platform::showcmd::kHide;
    UI_SetPlacement(*placement);
    return;
  }
  // A window is never brought back minimized; it reopens as a normal window.
  if (placement->showCmd == platform::showcmd::kShowMinimized ||
      placement->showCmd == platform::showcmd::kMinimize) {
    placement->showCmd = platform::showcmd::kShowNormal;
  }
  if (placement->showCmd == platform::showcmd::kShowMaximized) {
    // The normal rectangle is only taken by a normal window; maximizing afterwards keeps it for restoring.
    placement->showCmd = platform::showcmd::kShowNormal;
    UI_SetPlacement(*placement);
    placement->showCmd = platform::showcmd::kShowMaximized;
    UI_SetPlacement(*placement);
    return;
  }
  // The announce object lives until the function returns, so it spans the placement change on this
  // path only.
  ui::OS_Window::SetGlobalStructureRect announce(*this, ui::WINtoMOX(placement->normalPosition));
  UI_SetPlacement(*placement);
}

void OS_TopLevelWindow::ApplyDefaultWindowState() {
  platform::WindowPlacement placement = UI_GetPlacement();
  placement.showCmd = platform::showcmd::kShowMaximized;
  placement.flags = platform::placementflag::kRestoreToMaximized;
  Rect monitor;
  // Example: a first monitor at (0,0) sized 1920x1080 yields a normal rectangle at (10,10) sized
  // 1900x1060. When the monitor lookup fails, the current normal position is kept.
  if (moxui::utility::OS_MonitorInfo::GetMonitorRect(0, &monitor)) {
    placement.normalPosition =
        ui::MOXtoWIN(Rect(monitor.left + 10, monitor.top + 10, monitor.width - 20, monitor.height - 20));
  }
  UI_SetPlacement(placement);
}

// ---------------------------------------------------------------------------------------------------------
// Platform messages

void OS_TopLevelWindow::UI_HandleOSEvent(ui::OS_Event* event) {
  if (event == nullptr) return;
  // Handling a message may close windows, this one among them. A window nobody holds yet (still being built)
  // must not be taken into a reference that would delete it.
  boost::intrusive_ptr<OS_TopLevelWindow> self;
  if (GetRefCount() > 0) self = this;

  switch (event->message) {
    case ui::msg::kNCActivate:
      // With synced activation all framework windows share one caption state and default handling
      // is skipped.
      if (mWorkspace != nullptr && mWorkspace->SyncsWindowActivation()) {
        HandleNCActivate(event);
        return;
      }
      // Without syncing, only this window's caption state is recorded and default handling still
      // runs.
      mCaptionActive = event->wParam != 0;
      break;
    case ui::msg::kActivateApp:
      // Application activation of the main window is turned into a caption-activation message for
      // itself, so it goes through the same sharing path.
      if (mWorkspace != nullptr && mWorkspace->SyncsWindowActivation() && GetPlatformWindow() != 0 &&
          GetPlatformWindow() == mWorkspace->GetAppWindow()) {
        ui::OS_Event ncActivate;
        ncActivate.window = GetPlatformWindow();
        ncActivate.message = ui::msg::kNCActivate;
        ncActivate.wParam = event->wParam;
        ncActivate.lParam = 0;
        UI_HandleOSEvent(&ncActivate);
      }
      break;
    case ui::msg::kEnable:
      HandleEnable(event);
      break;
    case ui::msg::kClose:
      // A floating window closed by the user leaves through its container, which closes it; the host
      // decides about its own main window.
      if (!mAttachedToHost && UI_GetParentNode() != nullptr) {
        event->handled = true;
        // The container removes and closes the window; default close handling is skipped.
        UI_GetParentNode()->ChildRequestRemove(this);
        return;
      }
      break;
    default:
      break;
  }
  // Every message not handled above still reaches the base window's handling.
  OS_Window::UI_HandleOSEvent(event);
}

void OS_TopLevelWindow::HandleNCActivate(ui::OS_Event* event) {
  platform::Platform* platform = GetPlatform();
  std::vector<ui::PlatformWindow> windows;
  if (platform != nullptr) {
    for (ui::PlatformWindow window : platform->GetZOrder()) {
      // Windows the framework does not know belong to other applications.
      if (ui::OS_Window::FromPlatformWindow(window) != nullptr) windows.push_back(window);
    }
  }
  auto other = static_cast<ui::PlatformWindow>(event->lParam);
  // The caption stays active when activation merely moves to another of our windows. Example:
  // deactivating with lParam naming one of our floating windows still gives active true.
  bool active =
      event->wParam != 0 || (other != 0 && std::find(windows.begin(), windows.end(), other) != windows.end());

  moxcore::utility::NestingScope shield(mNCActivateShield);
  // Forwarded messages re-enter this method in the other windows as nested calls, which only set
  // their own state, so forwarding never bounces back.
  if (shield.IsOutermost()) {
    for (ui::PlatformWindow window : windows) {
      if (window == GetPlatformWindow()) continue;
      ui::OS_Window* target = ui::OS_Window::FromPlatformWindow(window);
      if (target == nullptr) continue;
      ui::OS_Event forwarded;
      forwarded.window = window;
      forwarded.message = ui::msg::kNCActivate;
      forwarded.wParam = active ? 1 : 0;
      forwarded.lParam = event->lParam;
      boost::intrusive_ptr<ui::OS_Window> keep;
      // Keeps the target alive while it handles the message, unless it is still unheld.
      if (target->GetRefCount() > 0) keep = target;
      target->UI_HandleOSEvent(&forwarded);
    }
  }
  mCaptionActive = active;
  // The result tells the platform which caption state to draw.
  event->result = active ? 1 : 0;
  event->handled = true;
}

void OS_TopLevelWindow::HandleEnable(ui::OS_Event* event) {
  // Enabling is passed on only when the debug preference is on and this is the host's main window.
  if (!moxcore::debug::DebugDatabase::Instance().GetBool(kSyncWindowEnablementPref, false)) return;
  if (mWorkspace == nullptr || GetPlatformWindow() == 0 || GetPlatformWindow() != mWorkspace->GetAppWindow())
    return;
  platform::Platform* platform = GetPlatform();
  if (platform == nullptr) return;
  bool enable = event->wParam != 0;
  for (ui::PlatformWindow window : platform->GetZOrder()) {
    // Only windows whose parent is this window and that are neither child windows nor lacking the
    // tool-window style follow its enabled state, which selects its floating tool windows.
    if (window == GetPlatformWindow() || platform->GetParent(window) != GetPlatformWindow()) continue;
    if ((platform->GetStyle(window) & platform::style::kChild) != 0) continue;
    if ((platform->GetExStyle(window) & platform::exstyle::kToolWindow) == 0) continue;
    platform->EnableWindow(window, enable);
  }
}

}  // namespace moxworkspace::workspace
