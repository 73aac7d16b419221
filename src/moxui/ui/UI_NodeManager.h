#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/Platform.h"
#include "moxui/ui/OS_Window.h"
#include "moxui/ui/PointerCapture.h"
#include "moxui/ui/UI_Node.h"

namespace moxui::drawbot {
class SupplierInterface;
}

namespace moxui::ui {

// The framework's centre: it owns the platform, routes the platform's messages to windows and
// views, keeps keyboard focus, mouse-over and input capture, timers and the modal-window state.
// One per process, on the UI thread.
class UI_NodeManager {
 public:
  // Starts the framework on a platform (replacing a running one).
  static UI_NodeManager* Initialize(std::shared_ptr<platform::Platform> platform);
  // Ends it: windows must be gone; timers and captures are dropped.
  static void Terminate();
  // The running node manager. With create true one is started on a default headless desktop
  // (one 1920 x 1080 monitor) when none runs; with false null answers that none runs.
  static UI_NodeManager* Get(bool create = true);

  platform::Platform& GetPlatform() const { return *mPlatform; }
  // The draw supplier of native windows.
  drawbot::SupplierInterface* GetOSDrawSupplier() const;

  // Modal window: while set, input to other windows is refused with a beep.
  void SetModalWindow(OS_Window* window);
  bool HasModalWindow() const { return mModalWindow != nullptr; }
  OS_Window* GetModalWindow() const { return mModalWindow; }

  // Unique for the whole process, so that a timer of one framework run never names one of the next.
  unsigned long GetUniqueTimerID();
  bool IsApplicationFrontmost() const { return mPlatform->IsApplicationFrontmost(); }
  double CurrentTime() const { return mPlatform->CurrentTime(); }

  // Input capture.
  void BeginInputCapture(PointerCapture* capture, OS_Window* window = nullptr);
  void EndInputCapture(PointerCapture* capture);
  PointerCapture* GetInputCapture() const { return mCapture; }

  // Mouse-over highlighting is suspended while a scope exists.
  class SuspendMouseOverUpdates {
   public:
    SuspendMouseOverUpdates();
    ~SuspendMouseOverUpdates();
    SuspendMouseOverUpdates(SuspendMouseOverUpdates const&) = delete;
    SuspendMouseOverUpdates& operator=(SuspendMouseOverUpdates const&) = delete;
  };
  bool AreMouseOverUpdatesSuspended() const { return mMouseOverSuspended > 0; }
  UI_Node* GetMouseOverNode() const { return mMouseOver; }

  // User resizing: the installed functions hear (true, node, flag) when it begins and
  // (false, node, flag) when it ends. Removing is by the id answered.
  using UserResizeFunction = std::function<void(bool begin, UI_Node* node, bool flag)>;
  long InstallUserResizeFunction(UserResizeFunction f);
  void RemoveUserResizeFunction(long id);
  class NotifyUserResizing {
   public:
    explicit NotifyUserResizing(UI_Node* node, bool flag = false);
    ~NotifyUserResizing();
    NotifyUserResizing(NotifyUserResizing const&) = delete;
    NotifyUserResizing& operator=(NotifyUserResizing const&) = delete;

   private:
    UI_NodePtr mNode;
    bool mFlag;
  };
  bool IsUserResizing() const { return mUserResizing > 0; }

  // Holds every view's invalidation back while the scope lives (a whole arrangement being rebuilt, where
  // each step would invalidate what the next one moves again); when the outermost scope ends, every
  // visible top-level window is invalidated once, whole.
  class HoldRepaints {
   public:
    explicit HoldRepaints(UI_NodeManager* manager = nullptr);
    ~HoldRepaints();
    HoldRepaints(HoldRepaints const&) = delete;
    HoldRepaints& operator=(HoldRepaints const&) = delete;

   private:
    UI_NodeManager* mManager;
  };
  bool AreRepaintsHeld() const { return mRepaintsHeld > 0; }

  // Focus changes made while a scope exists are told once, when the outermost scope closes, from
  // the focus before to the focus after. The flag is kept for callers; every scope groups.
  class GroupingFocusChanges {
   public:
    explicit GroupingFocusChanges(UI_NodeManager* manager = nullptr, bool flag = true);
    ~GroupingFocusChanges();
    GroupingFocusChanges(GroupingFocusChanges const&) = delete;
    GroupingFocusChanges& operator=(GroupingFocusChanges const&) = delete;

   private:
    UI_NodeManager* mManager;
  };
  // True while the framework itself moves focus or delivers focus notifications.
  bool IsUpdatingFocus() const { return mUpdatingFocus > 0; }

  // Keyboard focus.
  UI_Node* GetFocusLeaf() const { return mFocus; }
  UI_Node* GetPreviousFocus() const { return mPreviousFocus; }
  void ClearPreviousFocus() { mPreviousFocus = nullptr; }
  bool SetFocus(UI_Node* node, FocusChangeReason reason);
  // Moves focus to the next (or previous) view of the window that wants it; answers whether it moved.
  bool AdvanceFocus(bool forward);

  // Timers (seconds).
  void InstallTimer(UI_Node* node, unsigned long id, double seconds, bool repeat);
  void RemoveTimer(unsigned long id);

  // Window bookkeeping, used by OS_Window.
  void RegisterWindow(OS_Window* window);
  void UnregisterWindow(OS_Window* window);
  void AttachPlatformWindow(PlatformWindow handle, OS_Window* window);
  void DetachPlatformWindow(PlatformWindow handle);
  OS_Window* FindWindow(PlatformWindow handle) const;
  std::vector<OS_Window*> const& AllWindows() const { return mWindows; }
  // A node is leaving the tree: forget focus, hover and timers that point into it.
  void NodeDetached(UI_Node* node, bool notify = true);
  void NodeDestroyed(UI_Node* node);

  // Input from OS_Window::UI_HandleOSEvent. Positions are global.
  void DispatchMouse(OS_Window* window, MouseAction action, MouseButton button, moxcore::geom::Point global,
                     int clickCount, unsigned modKeys, int wheelDelta);
  void DispatchKey(OS_Window* window, KeyboardEvent const& event);
  void WindowActivated(OS_Window* window, bool active, bool byClick);
  void PlatformCaptureLost(OS_Window* window);

  // Finds the deepest visible node of a window under a point of the window's client area.
  static UI_Node* HitTest(OS_Window* window, moxcore::geom::PointF const& client);

  ~UI_NodeManager();

 private:
  explicit UI_NodeManager(std::shared_ptr<platform::Platform> platform);
  void Deliver(OS_Event& event);
  void UpdateMouseOver(UI_Node* node, moxcore::geom::Point global, unsigned modKeys);
  void DoCursorAt(UI_Node* node, moxcore::geom::Point global, unsigned modKeys);
  void NotifyFocusChange(UI_Node* oldLeaf, UI_Node* newLeaf, FocusChangeReason reason);
  void EndGrouping();
  bool InputAllowed(OS_Window* window);
  void ClosePopupsOutside(OS_Window* window);
  void FireTimer(unsigned long id);
  bool mImplicitCapture = false;
  OS_Window* mClickActivated = nullptr;  // activated by the press being delivered

  std::shared_ptr<platform::Platform> mPlatform;
  OS_Window* mModalWindow = nullptr;
  PointerCapture* mCapture = nullptr;
  PlatformWindow mCaptureWindow = 0;
  bool mReleasingCapture = false;
  int mMouseOverSuspended = 0;
  // Raw pointers: cleared when the node leaves its tree or dies, so that the framework never keeps
  // a view alive behind its owner's back.
  UI_Node* mMouseOver = nullptr;
  std::map<long, UserResizeFunction> mResizeFuncs;
  long mLastResizeFuncID = 0;
  int mUserResizing = 0;
  int mRepaintsHeld = 0;
  int mGrouping = 0;
  UI_Node* mGroupingStartFocus = nullptr;
  FocusChangeReason mGroupingReason = FocusChangeReason::kUnknown;
  int mUpdatingFocus = 0;
  UI_Node* mFocus = nullptr;
  UI_Node* mPreviousFocus = nullptr;
  struct Timer {
    UI_Node* node;
    double interval;
    bool repeat;
  };
  std::map<unsigned long, Timer> mTimers;
  std::vector<OS_Window*> mWindows;
  // The windows whose focus leaf is set: few at any time, so that a view leaving the tree (a panel
  // hidden, a group closed) checks those alone instead of every window.
  std::vector<OS_Window*> mLeafWindows;
  void SetFocusLeaf(OS_Window* window, UI_Node* leaf);
  std::map<PlatformWindow, OS_Window*> mByHandle;
  // Press in progress: where mouse-up and drags go when no capture runs.
  UI_Node* mPressedNode = nullptr;
  OS_Window* mPressedWindow = nullptr;
  friend class SuspendMouseOverUpdates;
  friend class GroupingFocusChanges;
  friend class HoldRepaints;
  friend class NotifyUserResizing;
};

// The pointer position and modifier keys now, and the platform clock in seconds.
moxcore::geom::Point GetGlobalMousePosition();
unsigned GetCurrentModKeys();
double CurrentTime();

}  // namespace moxui::ui
