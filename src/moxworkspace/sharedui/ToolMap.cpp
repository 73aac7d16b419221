/*
 * Keeps two identifier-keyed maps, one for tools and one for buttons. Each entry holds the button
 * and palette that show the item. Entries are filled when a button is added to a palette and
 * purged palette by palette. Every Get accessor goes through FindTool or FindButton, which raise
 * the map's error for an unknown identifier, so each one either answers or throws.
 */
#include "moxworkspace/sharedui/ToolMap.h"

#include "moxcore/config/Error.h"
#include "moxworkspace/sharedui/ToolsTab.h"

namespace moxworkspace::sharedui {

namespace {
// Marked noreturn so the Find helpers can go on to dereference the iterator with no separate
// failure path.
[[noreturn]] void ThrowInvalidAccess() {
  moxcore::config::ThrowError(1, ToolMap::kInvalidToolMapAccessKey, ToolMap::kErrorDomain,
                              ToolMap::kInvalidToolMapAccess, true, {});
}
}  // namespace

void ToolMap::AddButtonToToolTab(ToolsTab* tab, ToolPictureButtonPtr const& button) {
  // A null palette or button raises the same error as an unknown identifier.
  if (!tab || !button) ThrowInvalidAccess();
  tab->AddItem(button);
  // A later button or tool with an identifier already present replaces the earlier entry.
  mButtons[button->GetID()] = ButtonPlace{button, tab};
  // Each tool's position in the stack is recorded so GetToolFromToolID can fetch it through the
  // button later.
  for (long i = 0; i < button->GetSubToolSize(); ++i)
    mTools[button->GetTool(i)->GetID()] = ToolPlace{i, button, tab};
}

void ToolMap::RemoveAllButtonsFromToolTab(ToolsTab* tab) {
  // Unlike AddButtonToToolTab, a null palette is quietly ignored here.
  if (!tab) return;
  // Entries are matched by palette pointer. Tools go first, then buttons, then the palette's own
  // items.
  std::erase_if(mTools, [tab](auto const& entry) { return entry.second.tab == tab; });
  std::erase_if(mButtons, [tab](auto const& entry) { return entry.second.tab == tab; });
  tab->RemoveAllItems();
}

ToolMap::ToolPlace const& ToolMap::FindTool(long toolID) const {
  auto it = mTools.find(toolID);
  if (it == mTools.end()) ThrowInvalidAccess();
  return it->second;
}

ToolMap::ButtonPlace const& ToolMap::FindButton(long buttonID) const {
  auto it = mButtons.find(buttonID);
  if (it == mButtons.end()) ThrowInvalidAccess();
  return it->second;
}

ToolPtr ToolMap::GetToolFromToolID(long toolID) const {
  ToolPlace const& place = FindTool(toolID);
  // Wraps the button's raw tool pointer in a new ToolPtr reference.
  return ToolPtr(place.button->GetTool(place.index));
}

long ToolMap::GetToolIndexFromToolID(long toolID) const {
  return FindTool(toolID).index;
}

ToolPictureButtonPtr ToolMap::GetToolButtonFromToolID(long toolID) const {
  return FindTool(toolID).button;
}

long ToolMap::GetToolButtonIDFromToolID(long toolID) const {
  return FindTool(toolID).button->GetID();
}

ToolPictureButtonPtr ToolMap::GetToolButtonFromToolButtonID(long buttonID) const {
  return FindButton(buttonID).button;
}

ToolsTab* ToolMap::GetToolsTabFromToolID(long toolID) const {
  return FindTool(toolID).tab;
}

ToolsTab* ToolMap::GetToolsTabFromToolButtonID(long buttonID) const {
  return FindButton(buttonID).tab;
}

bool ToolMap::IsToolButtonFromToolID(long toolID) const {
  return mTools.count(toolID) > 0;
}

}  // namespace moxworkspace::sharedui
