#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Point.h"
#include "moxui/controls/UI_TouchPopupContainer.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/touch/UI_TouchContainer.h"

namespace moxcore::proplist {
class PropList;
}

namespace moxworkspace::workspace {

class TouchLayoutManager;

// The touch flavour of a window: any number of bars along each edge around a centre area, laid out by a
// TouchLayoutManager. It keeps its touch containers by name (pinned ones stand as bars, unpinned ones
// open in popups hanging from the middle of their edge of the centre area) and the stack of the
// containers' popups that are open, top last.
class TouchTopLevelWindow : public TopLevelWindow {
 public:
  using ContainerPtr = boost::intrusive_ptr<UI_TouchContainer>;
  using PopupPtr = boost::intrusive_ptr<moxui::controls::UI_TouchPopupContainer>;
  using InterfacePtr = boost::intrusive_ptr<UI_TouchContainerInterface>;

  // The key of the touch containers' record in a window record of the workspace document.
  static constexpr char kTouchStateKey[] = "TouchContainers";

  // The main window, and a floating or interim one, as TopLevelWindow makes them.
  TouchTopLevelWindow(Workspace* workspace, void (*osEventFunc)(moxui::ui::OS_Event*), bool applyScaling);
  TouchTopLevelWindow(Workspace* workspace, bool interim, Rect const* rect,
                      void (*osEventFunc)(moxui::ui::OS_Event*), bool applyScaling);
  ~TouchTopLevelWindow() override;

  // ---- Containers ----
  // A new container, kept under the parameters' name (a container of that name already kept stays in
  // the list but no longer in the map).
  InterfacePtr CreateTouchContainer(UI_TouchContainerInterface::CreationParams const& params);
  void AddTouchContainer(ContainerPtr container);
  // Null for an unknown name.
  InterfacePtr GetTouchContainer(std::u16string const& name) const;
  // Takes the container's popup or bar away and forgets it; a container not kept here changes nothing.
  void RemoveTouchContainer(ContainerPtr container);
  std::vector<ContainerPtr> const& GetTouchContainers() const { return mContainers; }
  // Shows or hides the client content of every container (only the pinned ones with pinnedOnly).
  void ShowAllTouchContainers(bool show, bool relayout, bool pinnedOnly);

  // ---- Popup stack ----
  void AddTouchPopupContainer(PopupPtr popup);
  // Erases the topmost entry equal to the popup; nothing when it is not on the stack.
  void RemoveTouchPopupContainer(PopupPtr popup);
  // Null when no popup is open.
  PopupPtr GetTopPopupContainer() const;
  std::vector<PopupPtr> const& GetPopupStack() const { return mPopupStack; }

  // ---- Bars and centre area ----
  // The middle of an edge (0 to 3) of the centre area at the last layout, in global coordinates; (0, 0)
  // for any other type.
  moxcore::geom::PointF GetBorderPoint(InsertionType const& type);
  // A new bar on an edge holding a new panel of the tab type; bars on one edge stack inward. Null when no
  // panel of that type can be made.
  TabPtr SetStaticElement(std::string const& tabType, InsertionType const& type, bool layoutNow);
  // Takes away the bar that holds the panel; a panel that is not a bar's changes nothing.
  void RemoveStaticElement(TabPtr panel);
  TouchLayoutManager* GetTouchLayoutManager() const;
  // The centre area of the last layout in global coordinates.
  Rect GetCentreFrameGlobalRect() const;
  // Lays the window out now in its local rectangle.
  void LayoutNow();
  // Lays the window out again when its size changed since the last time, and the unpinned containers.
  void Relayout();

  // ---- Persistence ----
  // Writes, per container in list order, its name, edge, pinned and open state and minimum size.
  void SaveTouchState(moxcore::proplist::PropList& record) const;
  // Applies a saved record to the containers of the same names (others are left as they are); records
  // of unknown containers and malformed entries are skipped.
  void RestoreTouchState(moxcore::proplist::PropList const& record);

  // ---- Framework overrides ----
  boost::intrusive_ptr<TablessWorkspaceFrame> CreateTablessFrame(Rect const& rect,
                                                                 DPISelectionType dpiType) override;
  void UI_HandleOSEvent(moxui::ui::OS_Event* event) override;
  void UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) override;
  void UI_DuringClose() override;
  // Activated, the window keeps its open popups above it, in stack order.
  void UI_ActivationChanged(moxui::ui::WindowActivation activation) override;
  void Activate(bool focusPanel) override;

  // Called by a bar's group when its panel was taken out of it (a tear-off): the emptied bar goes.
  void BarPanelDetached(TablessWorkspaceFrame* bar);

 private:
  void ReleaseContainers();
  void RaiseOpenPopups();

  std::vector<ContainerPtr> mContainers;
  Rect mLastLocalRect;
  std::vector<PopupPtr> mPopupStack;
  std::map<std::u16string, ContainerPtr> mContainersByName;
};

}  // namespace moxworkspace::workspace
