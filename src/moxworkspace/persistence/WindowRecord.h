#pragma once

#include <list>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/FrameHostInterface.h"

namespace moxworkspace::workspace {

class Frame;
class Splitter;
class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

// The window record of the workspace document: one top-level window with its bounds, its layout tree of
// splitters, groups and placeholders, its maximized group and its fixed bars. Written for every window of
// a saved workspace and, with groups written as placeholders, for every closed window kept for
// reanimation.
namespace windowrecord {

using moxcore::proplist::PropList;
using PanelList = std::list<boost::intrusive_ptr<TabPanel>>;

void WriteWindowRecord(TopLevelWindow const& window, PropList& record, bool groupsAsProxies);

// Rebuilds the window from a record that CheckWindowRecord accepted; panels come from the pool first.
// With groupsAsPlaceholders (a closed window brought back) every group of the record becomes a
// placeholder, whatever the record holds, so that its panels come back one by one into one tree.
void ReadWindowRecord(TopLevelWindow& window, PropList const& record, PanelList& pool, bool restoreBounds,
                      bool restoreMaximizedFrame, bool forceRelayout, bool groupsAsPlaceholders = false);

// The scale a window record's width and height are stored in: that of the monitor holding the window's
// top-left corner, else of the nearest monitor (1 without monitors). Saving and restoring both use it, so
// a size comes back exactly whichever monitor a new window stands on before it is moved.
double StoredSizeScale(Workspace const& workspace, long left, long top);

// Raises InvalidWorkspace when the record lacks what every writer puts in it: four numbers under "SzPos",
// a "Splitter" whose every splitter record holds its "Orient", "Sub1Vis" and "Sub2Vis" flags, and no
// nesting deeper than a property list can hold.
void CheckWindowRecord(PropList const& record);

// "0" and "1" for each step from the window's root splitter down to the frame; empty for a frame that is
// not in a tree.
std::string MakeFramePath(Frame const* frame);
// The frame the path leads to from a root splitter (one without a parent); null when it leads nowhere.
Frame* FindFrameByPath(Splitter* root, std::string const& path);

// Keeps the place of a group without open tabs: hiding panels go into a new hidden group of the window,
// the other pairs stay as removed-tab records; an invisible placeholder takes the given side.
void BuildPlaceholder(TabDataList const& pairs, Workspace& workspace, Splitter* parentSplitter,
                      TopLevelWindow& window, bool first, PanelList& pool);

// A panel state text turned back into a property list. A text that does not parse gives an empty list,
// so one damaged panel state does not stop a whole workspace from loading.
PropList ReadStateText(std::string const& text);

// Deletes the splitters and placeholders of a tree that was never installed; frames are only unlinked.
void DeleteDetachedTree(Splitter* root);

}  // namespace windowrecord
}  // namespace moxworkspace::workspace
