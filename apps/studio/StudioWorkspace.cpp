/*
 * Implements the studio workspace's hooks: drag, close, focus and splitter notifications become
 * history entries through Record, new windows get the studio's event function, and restore begin
 * and end go to an optional observer.
 */
#include "StudioWorkspace.h"

#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"

namespace studio {

namespace ws = moxworkspace::workspace;

StudioWorkspace::StudioWorkspace(OSEventFunc windowEvents) : mWindowEvents(windowEvents) {}

// Repeating the latest entry adds nothing and leaves the stamp unchanged, so focusing the same
// panel twice in a row records "Focus: …" once; the 501st entry erases the oldest, keeping 500.
void StudioWorkspace::Record(std::u16string const& what) {
  // The newest entry goes last; a long session keeps the most recent few hundred.
  if (!mHistory.empty() && mHistory.back() == what) return;
  mHistory.push_back(what);
  if (mHistory.size() > 500) mHistory.erase(mHistory.begin());
  // Rises only when an entry was added, so views comparing stamps redraw only on real change.
  ++mStamp;
}

boost::intrusive_ptr<ws::TopLevelWindow> StudioWorkspace::CreateTopLevelWindow(bool interim,
                                                                              moxcore::geom::RectT<long> const* rect) {
  // Each window made here receives mWindowEvents, whatever the caller would otherwise supply.
  return boost::intrusive_ptr<ws::TopLevelWindow>(new ws::TopLevelWindow(this, interim, rect, mWindowEvents, true));
}

void StudioWorkspace::CreateMainTopLevelWindow(OSEventFunc osEventFunc) {
  // Without mTouchMain the base class builds the ordinary main window; with it a
  // TouchTopLevelWindow using the given event function is appended as a child.
  if (!mTouchMain) {
    Workspace::CreateMainTopLevelWindow(osEventFunc);
    return;
  }
  ChildPushBack(boost::intrusive_ptr<ws::TopLevelWindow>(new ws::TouchTopLevelWindow(this, osEventFunc, true)));
}

void StudioWorkspace::NotifyObliterating(ws::TabPanel* tab) {
  // A null tab records nothing.
  if (tab) Record(u"Closed " + tab->GetDisplayName());
}
void StudioWorkspace::NotifyTabDragBegin(ws::TabPanel* tab) {
  if (tab) Record(u"Dragging " + tab->GetDisplayName());
}
void StudioWorkspace::NotifyTabDragEnd(ws::TabPanel* tab) {
  if (tab) Record(u"Dropped " + tab->GetDisplayName());
}
void StudioWorkspace::NotifySplitterDragBegin(ws::TopLevelWindow*) { Record(u"Resizing panel groups"); }
void StudioWorkspace::NotifySplitterDragEnd(ws::TopLevelWindow*) { Record(u"Resized panel groups"); }
void StudioWorkspace::OnTabPanelGainedFocus(ws::TabPanel* tab) {
  if (tab) Record(u"Focus: " + tab->GetDisplayName());
}

void StudioWorkspace::NotifyRestoreWorkspaceBegin() {
  // Forwards only when an observer was set.
  if (mRestoreObserver) mRestoreObserver(true);
}
void StudioWorkspace::NotifyRestoreWorkspaceEnd() {
  if (mRestoreObserver) mRestoreObserver(false);
}

}  // namespace studio
