#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "moxcore/geom/Matrix.h"
#include "moxcore/geom/Rect.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/MouseEvent.h"
#include "moxui/ui/RefCountedObject.h"

namespace moxui::drawbot {
class DrawContext;
class SupplierInterface;
}  // namespace moxui::drawbot

namespace moxui::ui {

class UI_Container;
class OS_Window;

// Why keyboard focus moved. Views that hand focus on to an inner view skip reasons 4 and 5, where
// the framework itself gives back a focus it remembered.
enum class FocusChangeReason {
  kUnknown = 0,
  kMouse = 1,
  kTabForward = 2,
  kTabBackward = 3,
  kWindowActivation = 4,
  kRestore = 5,
  kProgrammatic = 6,
  kNodeRemoved = 7,
};

// Node changes passed down a tree by UI_DispatchNodeChange; values from kFirstUserNodeChange on are
// free for the application, those below it are the framework's own.
namespace nodechange {
inline constexpr long kAttachedToWindow = 1;
inline constexpr long kLayoutChanged = 2;
inline constexpr long kShownChanged = 3;
inline constexpr long kFirstUserNodeChange = 4;
}  // namespace nodechange

// Raises the framework's "Invalid type conversion." error (domain 105, code 21).
[[noreturn]] void ThrowInvalidTypeConversion();

// The base of everything on screen: a node of the view tree with a rectangle in its parent's
// coordinates, visibility, keyboard focus, timers and the overridable reactions to input.
class UI_Node : public RefCountedObject {
 public:
  UI_Node();
  ~UI_Node() override;

  // Identity: a string naming the node's class; derived classes set their own.
  std::string const& UI_GetNodeID() const { return mNodeID; }
  void UI_SetNodeID(std::string id) { mNodeID = std::move(id); }

  // Tree.
  UI_Container* UI_GetParentNode() const { return mParent; }
  // Index in the parent's children; -1 without a parent.
  long UI_GetIndex() const;
  // The parents, nearest first.
  std::vector<UI_Node*> UI_GetNodeParents() const;
  bool UI_IsDescendantOf(UI_Node const* ancestor) const;
  // Moves the node under another container (null: detaches it).
  virtual void UI_SetParent(UI_Container* parent);
  // The nearest native-backed window at or above this node, and the top-level one.
  OS_Window* UI_GetOSWindow() const;
  OS_Window* UI_GetTopLevelWindow() const;
  virtual UI_Container* AsContainer() { return nullptr; }
  virtual OS_Window* AsOSWindow() { return nullptr; }

  // Casts raising InvalidTypeConversion instead of answering null.
  template <typename T>
  static T* UI_CheckedCast(UI_Node* node) {
    T* t = dynamic_cast<T*>(node);
    if (!t) ThrowInvalidTypeConversion();
    return t;
  }

  // Geometry. The local rectangle is the node's frame in its parent's content coordinates; with
  // false, the same size at the origin (the node's own bounds).
  moxcore::geom::RectF UI_GetLocalRectF(bool inParent = true) const;
  moxcore::geom::Rect UI_GetLocalRect(bool inParent = true) const;
  virtual void UI_SetLocalRectF(moxcore::geom::RectF const& r);
  void UI_SetLocalRect(moxcore::geom::Rect const& r);
  virtual void UI_SetPosition(moxcore::geom::PointF const& p);
  // Scale applied between this node and its children (identity except for scaled views).
  virtual moxcore::geom::Matrix UI_GetScaleMatrix() const { return {}; }
  moxcore::geom::Matrix UI_GetInverseScaleMatrix() const { return UI_GetScaleMatrix().Inverse(); }
  // This node's coordinates to its parent's.
  virtual moxcore::geom::Matrix UI_GetMatrix() const;
  // This node's coordinates to those of an ancestor (null: to its top-level window's client area).
  moxcore::geom::Matrix UI_GetMatrixToAncestor(UI_Node const* ancestor) const;
  // This node's coordinates to another node's of the same window (sibling, frame, any).
  moxcore::geom::Matrix UI_GetMatrixToNode(UI_Node const* other) const;
  // This node's coordinates to global (screen) coordinates.
  moxcore::geom::Matrix UI_GetGlobalMatrix() const;
  moxcore::geom::PointF UI_LocalToGlobal(moxcore::geom::PointF const& p) const;
  moxcore::geom::RectF UI_LocalToGlobal(moxcore::geom::RectF const& r) const;
  moxcore::geom::Rect UI_LocalToGlobal(moxcore::geom::Rect const& r) const;
  moxcore::geom::PointF UI_GlobalToLocal(moxcore::geom::PointF const& p) const;
  moxcore::geom::RectF UI_GlobalToLocal(moxcore::geom::RectF const& r) const;
  moxcore::geom::Rect UI_GlobalToLocal(moxcore::geom::Rect const& r) const;
  // Device pixels per unit of this node's coordinates.
  float GetViewScaleFactor() const;
  // The scale factor of the monitor the node's window is on.
  float GetRecommendedScaleFactor() const;

  // Visibility and enabling.
  virtual void UI_Show(bool show);
  bool UI_IsShown() const { return mShown; }
  bool UI_AreAllParentsVisible() const;
  // Shown itself and all parents visible.
  bool UI_IsVisible() const { return mShown && UI_AreAllParentsVisible(); }
  virtual void UI_Enable(bool enable);
  bool UI_IsEnabled() const { return mEnabled; }

  // Drawing.
  virtual void UI_Draw(drawbot::DrawContext& dc);
  virtual bool UI_SupportsDrawbot() const { return true; }
  // What the node draws through: its parent's by default, the framework's default at the root.
  virtual drawbot::SupplierInterface* UI_GetDrawSupplier() const;
  // The parts of the node (own coordinates) that its own drawing covers; none by default.
  virtual void UI_GetDrawSegments(std::vector<moxcore::geom::Rect>& segments);
  // Marks part of the node (its own coordinates; null for all of it) for repainting.
  virtual void UI_Invalidate(moxcore::geom::RectF const* r = nullptr);

  // Reactions. The mouse, keyboard and cursor ones answer whether they handled the event; an
  // unhandled event goes on to the parent. The first argument is the node the event started at.
  virtual void UI_SizeChanged(moxcore::geom::RectF const& oldRect);
  virtual void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect);
  virtual bool UI_DoMouseEvent(UI_Node* target, MouseEvent const& event);
  virtual bool UI_DoKeyboardEvent(UI_Node* target, KeyboardEvent const& event);
  virtual bool UI_DoCursor(UI_Node* target, moxcore::geom::PointF const& local, unsigned modKeys);
  // A press on the node of an inactive window: true lets the click activate the window.
  virtual bool UI_DoMouseActivate() { return true; }
  virtual void UI_DoTimerNotify(unsigned long timerID);
  // Whether a point in the node's own coordinates belongs to it for hit testing.
  virtual bool UI_HitTest(moxcore::geom::PointF const& local) const;
  // Whether hit testing may go into the children.
  virtual bool UI_HitTestChildren() const { return true; }
  // Sends a change to this node and every node below it (UI_NodeChanged on each).
  void UI_DispatchNodeChange(long change);
  virtual void UI_NodeChanged(long change);

  // Keyboard focus.
  virtual bool UI_WantsKeyboardFocus() const { return false; }
  // Whether Tab may move focus out of a node below this one.
  virtual bool AllowFocusToAdvanceFromChildren() const { return true; }
  virtual void UI_FocusChanged(FocusChangeReason reason);
  bool UI_GainKeyboardFocus(FocusChangeReason reason = FocusChangeReason::kProgrammatic);
  void UI_LoseKeyboardFocus(FocusChangeReason reason = FocusChangeReason::kProgrammatic);
  // leafOnly: the node is the focus leaf itself; otherwise the leaf is this node or below it.
  bool UI_HasKeyboardFocus(bool leafOnly = true) const;
  // The focus leaf of the application (null when nothing has focus).
  static UI_Node* UI_GetKeyboardFocusLeafNode();
  static void UI_ClearPreviousKeyboardFocus();

  // Timers: fire UI_DoTimerNotify every interval (or once) until removed or the node dies.
  unsigned long UI_InstallTimer(double seconds, bool repeat = true);
  void UI_RemoveTimer(unsigned long timerID);

  // Functions called after size and visibility changes, kept while the caller holds them.
  void UI_InstallSizeChangedNotifyFunction(
      std::shared_ptr<std::function<void(moxcore::geom::RectF const&)>> f);
  void UI_InstallVisibiltyChangedNotifyFunction(std::shared_ptr<std::function<void(bool)>> f);

 protected:
  friend class UI_Container;
  // Called after the node came under a new parent or was detached.
  virtual void UI_ParentChanged(UI_Container* oldParent);
  void NotifySizeChanged(moxcore::geom::RectF const& oldRect);

  moxcore::geom::RectF mRect;

 private:
  std::string mNodeID = "UI_Node";
  UI_Container* mParent = nullptr;
  bool mShown = true;
  bool mEnabled = true;
  std::vector<unsigned long> mTimers;
  std::vector<std::weak_ptr<std::function<void(moxcore::geom::RectF const&)>>> mSizeFuncs;
  std::vector<std::weak_ptr<std::function<void(bool)>>> mVisibilityFuncs;
};

using UI_NodePtr = boost::intrusive_ptr<UI_Node>;

}  // namespace moxui::ui
