#pragma once

#include <string>

#include "moxcore/geom/Rect.h"
#include "moxcore/proplist/PropList.h"

namespace moxworkspace::workspace {

class Workspace;

// The workspace document: a whole arrangement (windows, layout trees, groups, panels and their states,
// fixed bars, the maximized group and the closed-window records) written into a property list and read
// back into a live workspace.

// Writes the document into document; keys of the same names are overwritten. "UserName" is written only
// for a name that is not empty.
void SaveWorkspace(Workspace const& workspace, moxcore::proplist::PropList& document,
                   std::u16string const& userName);

// Rebuilds the workspace from the document, reusing existing panels by tab type and orphaning those the
// document does not name. Raises InvalidWorkspace (102, 22) for a document that is not a workspace
// document and UnableToLoadWorkspace (102, 23) for another version; the workspace is then unchanged.
bool RestoreWorkspace(Workspace& workspace, moxcore::proplist::PropList const& document,
                      bool restoreMainWindowBounds, bool restoreMaximizedFrames, bool forceRelayout);

// True exactly when the document's version is "1.2".
bool IsCompatibleVersion(moxcore::proplist::PropList const& document);

// The document's display name; empty when it has none.
std::u16string GetWorkspaceUserName(moxcore::proplist::PropList const& document);

// Replaces the main window's stored rectangle (unscaled) and drops its stored placement, so that the next
// restore places the main window there. Raises InvalidWorkspace for a document without a main window
// record.
void SetMainWindowGlobalRect(moxcore::proplist::PropList& document, moxcore::geom::RectT<long> const& rect);

}  // namespace moxworkspace::workspace
