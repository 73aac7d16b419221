#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/any.hpp>
#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/layout/LayoutManager.h"

namespace moxworkspace::workspace {

// What a host sees of a touch container: content a touch user calls up, either pinned as a bar along
// a window edge or floating in a popup that hangs from the middle of that edge. Held by reference.
class UI_TouchContainerInterface {
 public:
  using InsertionType = LayoutManager::InsertionType;
  using PropertyChangeFunction = std::shared_ptr<std::function<void(moxui::ui::UI_Node*)>>;

  // Flag bits of CreationParams::flags.
  static constexpr signed char kPersistentWhenUnpinned = 2;
  static constexpr signed char kPinned = 4;

  // The description a container is made from.
  struct CreationParams {
    // kPersistentWhenUnpinned: the unpinned popup stays open on outside presses and is never put on the
    // window's popup stack. kPinned: the container starts as a bar.
    signed char flags = 0;
    // Width of the frame drawn around the container, in view units.
    float borderWidth = 1.0f;
    std::u16string title;
    // The key under which the touch window keeps the container.
    std::u16string name;
    // The window edge the container belongs to (0 top, 1 left, 2 bottom, 3 right).
    InsertionType insertionType = LayoutManager::InsertionLeft;
    // Handed to the container's initialisation, which does not use it.
    bool flag = false;
    float minimumWidth = 0;
    float minimumHeight = 0;
  };

  virtual ~UI_TouchContainerInterface() = default;
  virtual bool GetIsPersistent() const = 0;
  virtual void SetIsPersistent(bool persistent) = 0;
  virtual bool GetIsPinned() const = 0;
  virtual void SetIsPinned(bool pinned) = 0;
  virtual float GetBorderWidth() const = 0;
  virtual void SetBorderWidth(float width, bool relayout) = 0;
  virtual InsertionType GetInsertionType() const = 0;
  virtual void SetInsertionType(InsertionType type, bool relayout) = 0;
  virtual bool IsShown() = 0;
  virtual boost::intrusive_ptr<moxui::ui::UI_SubView> GetClientContainer() const = 0;
  virtual std::u16string const& GetTitle() const = 0;
  virtual void SetTitle(std::u16string const& title) = 0;
  virtual void SetShowTitle(bool show) = 0;
  virtual void Relayout() = 0;
  virtual void UI_InstallVisibiltyChangedNotifyFunction(std::shared_ptr<std::function<void(bool)>> f) = 0;
  virtual void SetGlobalAnchorPosition(moxcore::geom::PointF const& anchor, bool relayout) = 0;
  virtual moxcore::geom::PointF GetGlobalAnchorPosition() const = 0;
  virtual void SetIgnoreScale(bool ignore) = 0;
  virtual void UI_SetPosition(moxcore::geom::PointF const& p) = 0;
  virtual void RestoreToDefault() = 0;
  virtual void InstallPropertyChangeFunction(std::string const& name, PropertyChangeFunction f) = 0;
  virtual bool GetProperty(std::string const& name, boost::any& value) const = 0;
  virtual bool SetProperty(std::string const& name, boost::any const& value) = 0;
  // Shows or hides the client content (opening or closing the popup or the bar); launcher is the node
  // whose press asked for it.
  virtual void DisplayContainer(bool show, boost::intrusive_ptr<moxui::ui::UI_Node> launcher) = 0;

  // The reference count is the implementing view's.
  virtual void AddInterfaceRef() const = 0;
  virtual void ReleaseInterfaceRef() const = 0;
};

inline void intrusive_ptr_add_ref(UI_TouchContainerInterface const* p) {
  p->AddInterfaceRef();
}
inline void intrusive_ptr_release(UI_TouchContainerInterface const* p) {
  p->ReleaseInterfaceRef();
}

}  // namespace moxworkspace::workspace
