#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moxui/platform/Platform.h"
#include "moxui/ui/OS_Event.h"
#include "moxui/ui/UI_Window.h"

namespace moxui::ui {

class UserResizeScope;

// Activation values given to UI_ActivationChanged.
enum class WindowActivation { kActivated = 0, kActivatedByClick = 1, kDeactivated = 2 };

// How a window chooses its scale: from its monitor, always unscaled, or from its parent window.
enum class DPISelectionType { kPerMonitor = 0, kUnscaled = 1, kFromParent = 2 };

// A view backed by a native window. A top-level one is a window on the desktop: its global
// structure rectangle includes the decoration, its local rectangle is its client area at (0, 0).
// One with a native child window, or none at all, inside a tree acts as a view of its top-level
// window (its native child window only lends it a handle).
class OS_Window : public UI_Window {
 public:
  using ClientOSEventFunc = void (*)(OS_Event*);

  OS_Window();
  ~OS_Window() override;

  // Starts the framework: on the given platform, or when none is given and none runs yet on the
  // default headless desktop. A running framework is kept when no platform is given.
  static void UI_Initialize(std::shared_ptr<platform::Platform> platform = nullptr);

  OS_Window* AsOSWindow() override { return this; }

  // Creates the native window: a top-level one owned by parent, or with style::kChild a child
  // window of parent. rect is the global structure rectangle (child: relative to the parent).
  void UI_CreateWindow(std::u16string const& title, PlatformWindow parent, moxcore::geom::Rect const& rect,
                       unsigned long style, unsigned long exStyle);
  // Takes an existing native window (the host's main window); answers false when there is none.
  bool UI_AttachOSWindow(PlatformWindow window);
  bool UI_AttachWindow(PlatformWindow window) { return UI_AttachOSWindow(window); }
  // Gives the native window up without destroying it; answers it.
  PlatformWindow UI_DetachOSWindow();
  PlatformWindow GetPlatformWindow(bool = false) const { return mPlatformWindow; }
  // The framework window attached to a native window, null when none.
  static OS_Window* FromPlatformWindow(PlatformWindow window);
  // Every framework window that exists, in creation order.
  static std::vector<OS_Window*> UI_EnumerateAllWindows();
  // A top-level window: its own native window and not a child window of another.
  bool IsTopLevel() const;

  void UI_Show(bool show) override;
  void UI_SetLocalRectF(moxcore::geom::RectF const& r) override;
  void UI_Invalidate(moxcore::geom::RectF const* r = nullptr) override;
  void SetOwner(UI_Window* owner) override;

  // Native state.
  void UI_Activate();
  bool UI_IsActive() const;
  void UI_SetOpacity(float opacity);
  float UI_GetOpacity() const;
  void UI_Minimize(bool minimize);
  void UI_Maximize(bool maximize);
  bool UI_IsMinimized() const;
  bool UI_IsMaximized() const;
  bool UI_IsZoomed() const { return UI_IsMaximized(); }
  platform::WindowPlacement UI_GetPlacement() const;
  void UI_SetPlacement(platform::WindowPlacement const& placement);
  void UI_EnableWindow(bool enable);
  bool UI_IsWindowEnabled() const;
  void UI_BringToTop();
  void UI_SetTitle(std::u16string const& title);
  std::u16string UI_GetTitle() const;
  unsigned long UI_GetStyle() const;
  unsigned long UI_GetExStyle() const;

  // Global rectangles of a top-level window: the structure (with decoration) and the client area.
  moxcore::geom::Rect UI_GetGlobalStructureRect() const;
  void UI_SetGlobalStructureRect(moxcore::geom::Rect const& r);
  moxcore::geom::Rect UI_GetGlobalClientRect() const;
  // Width and height the decoration adds to the client area.
  moxcore::geom::Point UI_GetWindowChromeSize() const;
  platform::ChromeInsets UI_GetChromeInsets() const;
  // Moves the window's structure rectangle to a global top-left corner.
  void UI_Move(moxcore::geom::Point const& globalTopLeft);
  // Paints what is invalid now.
  void UI_UpdateNow(unsigned long flags = 0);

  // Closing: UI_Close asks UI_DuringClose, hides the window and destroys its native window.
  void UI_Close();
  virtual void UI_DuringClose() {}
  bool UI_IsClosing() const { return mClosing; }

  // Scale: the recommended scale of the window's monitor, taken by UI_UpdateScaleFactor.
  float UI_GetWindowScaleFactor() const { return mScaleFactor; }
  void UI_UpdateScaleFactor();
  void UI_SetDPISelectionType(DPISelectionType type);
  DPISelectionType UI_GetDPISelectionType() const { return mDPISelection; }

  // Raw platform messages: UI_HandleOSEvent sees each first (derived classes override it and call
  // this class's version); here the client function sees it next, then the framework turns it into
  // mouse, key, focus, size and activation events unless a handler marked it handled.
  virtual void UI_HandleOSEvent(OS_Event* event);
  void UI_SetClientOSEventFunc(ClientOSEventFunc f) { mClientFunc = f; }
  ClientOSEventFunc UI_GetClientOSEventFunc() const { return mClientFunc; }
  virtual void UI_ActivationChanged(WindowActivation activation);
  virtual bool UI_IsRootViewOpaque() const { return true; }

  // True while the views inside this top-level window are being laid out into a new client size: their
  // own invalidations are then left out, since the window is invalidated whole once they are placed.
  bool AreInvalidationsHeld() const { return mInvalidationsHeld > 0; }

  // While it exists the framework takes the given rectangle as the window's global structure
  // rectangle (a placement being applied announces its normal rectangle this way).
  class SetGlobalStructureRect {
   public:
    SetGlobalStructureRect(OS_Window& window, moxcore::geom::Rect const& r);
    ~SetGlobalStructureRect();
    SetGlobalStructureRect(SetGlobalStructureRect const&) = delete;
    SetGlobalStructureRect& operator=(SetGlobalStructureRect const&) = delete;

   private:
    OS_Window& mWindow;
    bool mHad;
    moxcore::geom::Rect mPrevious;
  };

 protected:
  // Reads the client size from the native window and reports a change.
  void SyncFromPlatform();

 private:
  void Attach(PlatformWindow window);
  void DestroyPlatformWindow();

  PlatformWindow mPlatformWindow = 0;
  ClientOSEventFunc mClientFunc = nullptr;
  float mScaleFactor = 1.0f;
  bool mClosing = false;
  DPISelectionType mDPISelection = DPISelectionType::kPerMonitor;
  // Open while the user drags the window's frame.
  std::unique_ptr<UserResizeScope> mUserResize;
  bool mHasAnnouncedRect = false;
  moxcore::geom::Rect mAnnouncedRect;
  int mInvalidationsHeld = 0;
};

using OS_WindowPtr = boost::intrusive_ptr<OS_Window>;

}  // namespace moxui::ui
