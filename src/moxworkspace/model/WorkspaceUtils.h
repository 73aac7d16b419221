#pragma once

#include <list>
#include <string>

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_Event.h"

namespace moxui::ui {
class OS_Window;
class UI_Node;
}  // namespace moxui::ui

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

// Finding, showing, toggling, closing and bringing back panels, moving the keyboard focus between them
// and maximizing panel groups. Every walk visits the windows in child order, their tabbed groups in child
// order and each group's tabs in tab order; all walks share one process-wide recursive lock.
class WorkspaceUtils {
 public:
  WorkspaceUtils() = delete;

  // Walks every panel; Visit answers false to stop.
  class TabVisitor : private boost::noncopyable {
   public:
    virtual ~TabVisitor() = default;
    virtual bool Visit(TabPanel* tab) = 0;
  };
  class ConstTabVisitor : private boost::noncopyable {
   public:
    virtual ~ConstTabVisitor() = default;
    virtual bool Visit(TabPanel const* tab) = 0;
  };

  // Answers the last visit's answer (true when every panel was visited or there are none).
  static bool VisitEachTab(Workspace const& workspace, TabVisitor& visitor);
  static bool VisitEachTab(Workspace const& workspace, ConstTabVisitor& visitor);

  static void FindAllTabsOfType(Workspace const& workspace, std::string const& type,
                                std::list<TabPanel*>& out, std::list<long>* indices);
  static TabPanel* FindFirstTabOfType(Workspace const& workspace, std::string const& type, long* index);
  // By the panel's node identifier; null for an empty identifier.
  static TabPanel* FindTabFromID(Workspace const& workspace, std::string const& id);
  static TabPanel* FindTabFromID(TopLevelWindow const& window, std::string const& id);
  static TabPanel* FindTabFromTabPanelID(Workspace const& workspace, unsigned long id);
  static TopLevelWindow* FindTopLevelWindowFromID(Workspace const& workspace, std::string const& id);
  // The main window of the first workspace found among all windows of the application.
  static TopLevelWindow* FindMainTopLevelWindow();
  // The modal window when there is one, else the main window.
  static moxui::ui::OS_Window* GetModalDialogParentNode();
  static moxui::ui::PlatformWindow GetModalDialogParent();

  static bool TabIsShownInTLW(TopLevelWindow const& window, TabPanel const& tab, bool& isFront,
                              bool respectMaximized);
  static bool TabIsShown(Workspace const& workspace, std::string const& type, bool& isFront);
  static bool TabIsShown(Workspace const& workspace, boost::intrusive_ptr<TabPanel> const& tab,
                         bool& isFront);

  static void ToggleTabState(Workspace& workspace, std::string const& type, bool focusFirst);
  static void ToggleTabState(Workspace& workspace, boost::intrusive_ptr<TabPanel> tab, bool focusFirst);
  static void ToggleToolbarTabState(Workspace& workspace, std::string const& type);
  static void ToggleStatusbarTabState(Workspace& workspace, std::string const& type);

  // Brings a closed panel of the type back where it was, else makes one in a new floating window.
  static TabPanel* CreateOrReanimateTab(Workspace& workspace, std::string const& type);
  static void CloseTab(Workspace& workspace, boost::intrusive_ptr<TabPanel> tab);
  static bool ChangeFocusTabPanel(Workspace& workspace, bool forward);

  static bool CanHaveMaximizedFrame(TopLevelWindow* window);
  static bool ToggleThisFrameMaximizationState(Workspace& workspace, WorkspaceFrame* frame);
  // The group under the mouse pointer.
  static bool ToggleFrameMaximizationState(Workspace& workspace);

  // The bounding rectangle of a node's first child and its shown children.
  static moxcore::geom::RectF CalculateChildRect(moxui::ui::UI_Node* node);
};

}  // namespace moxworkspace::workspace
