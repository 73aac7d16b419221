#pragma once

#include "moxcore/geom/Rect.h"
#include "moxcore/utility/NestingCount.h"
#include "moxui/platform/Platform.h"
#include "moxui/ui/OS_Window.h"
#include "moxworkspace/layout/LayoutManagerHostInterface.h"
#include "moxworkspace/model/native/TopLevelWindowHostInterface.h"

namespace moxcore::proplist {
class PropList;
}

namespace moxworkspace::workspace {

// The native half of a top-level window: the main window wraps the host's own window, a floating window
// is a tool window owned by the main window. It keeps the window's placement record, shares caption
// activation and enabling across the application's windows. It sees its workspace only as its host.
class OS_TopLevelWindow : public LayoutManagerHostInterface, public moxui::ui::OS_Window {
 public:
  // Keys of the placement record.
  static constexpr char kShowCmdKey[] = "ShowCmd";
  static constexpr char kMinPosKey[] = "MinPos";
  static constexpr char kMaxPosKey[] = "MaxPos";
  static constexpr char kNormalPosKey[] = "NormalPos";

  // The main window; with attach, the host's window becomes this window's native window.
  OS_TopLevelWindow(TopLevelWindowHostInterface* workspace, bool attach);
  // A floating window owned by owner's native window.
  OS_TopLevelWindow(TopLevelWindowHostInterface* workspace, OS_TopLevelWindow* owner,
                    moxcore::geom::RectT<long> const& rect, bool flag);
  ~OS_TopLevelWindow() override;

  void ConstructOSWindow(OS_TopLevelWindow* owner, moxcore::geom::RectT<long> const& rect);
  void ConstructOSWindow();

  // Calls nest; a resuming call without its suspending call changes nothing.
  void SuspendRedraws(bool suspend) override {
    if (suspend) {
      mRedrawSuspend.Begin();
    } else {
      mRedrawSuspend.End();
    }
  }
  long GetRedrawSuspendCount() const { return mRedrawSuspend.GetDepth(); }
  void UpdateNow() override;

  // While set, a restored placement leaves the window hidden; the host shows it later itself.
  void SetDelayWindowVisibility(bool delay) { mDelayWindowVisibility = delay; }
  bool GetDelayWindowVisibility() const { return mDelayWindowVisibility; }
  void SetDelayedShowMaximized(bool maximized) { mDelayedShowMaximized = maximized; }
  bool GetDelayedShowMaximized() const { return mDelayedShowMaximized; }

  void SaveWindowStateData(moxcore::proplist::PropList& record) const;
  // False, changing nothing, for tool windows and malformed records.
  bool RestoreWindowStateData(moxcore::proplist::PropList const& record);
  // Maximized, with a normal rectangle 10 pixels inside the first monitor.
  void ApplyDefaultWindowState();

  TopLevelWindowHostInterface* GetWindowHost() const { return mWorkspace; }
  // Whether the native window is the host's own main window, which the library never destroys.
  bool IsAttachedToHostWindow() const { return mAttachedToHost; }
  // Gives the host's window back (it stays as it is); the window then has no native window.
  void ReleaseHostWindow();
  // Whether the caption was last drawn active (after caption-activation messages).
  bool IsCaptionActive() const { return mCaptionActive; }
  static int GetNCActivateShield() { return static_cast<int>(mNCActivateShield.GetDepth()); }

  void UI_HandleOSEvent(moxui::ui::OS_Event* event) override;

 private:
  void ApplyWindowStateData(moxui::platform::WindowPlacement* placement);
  void HandleNCActivate(moxui::ui::OS_Event* event);
  void HandleEnable(moxui::ui::OS_Event* event);

  moxcore::utility::NestingCount mRedrawSuspend;
  TopLevelWindowHostInterface* mWorkspace;
  bool mDelayWindowVisibility = false;
  bool mDelayedShowMaximized = false;
  bool mCaptionActive = false;
  bool mAttachedToHost = false;

  static moxcore::utility::NestingCount mNCActivateShield;
};

}  // namespace moxworkspace::workspace
