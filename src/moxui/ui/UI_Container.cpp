/*
 * An ordered list of referenced children, whose parent pointers, manager notifications,
 * invalidations and derived-class hooks are kept in step on every insert, remove and move. Adding
 * calls UI_ParentChanged then ChildAdded; removal detaches from the node manager, clears the
 * parent, then calls UI_ParentChanged and ChildRemoved.
 */
#include "moxui/ui/UI_Container.h"

#include <algorithm>

#include "moxui/ui/UI_NodeManager.h"

namespace moxui::ui {

UI_Container::UI_Container() {
  UI_SetNodeID("UI_Container");
}

UI_Container::~UI_Container() {
  // Children that outlive their parent must not point back at it.
  for (auto const& child : mChildren) {
    // The node manager may already be gone during shutdown; the children are still unlinked.
    if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->NodeDetached(child.get(), false);
    child->mParent = nullptr;
  }
}

void UI_Container::ChildPushBack(boost::intrusive_ptr<UI_Node> const& child) {
  ChildInsert(child, ChildSize());
}

void UI_Container::ChildInsert(boost::intrusive_ptr<UI_Node> const& child, long index) {
  // Null, the container itself, or a node this container descends from are refused by throwing.
  if (!child || child.get() == this || UI_IsDescendantOf(child.get())) ThrowInvalidTypeConversion();
  // Holds the child while a former parent drops its own reference.
  boost::intrusive_ptr<UI_Node> keep(child);
  UI_Container* old = child->mParent;
  if (old == this) {
    // Already a child here: only its position changes, with no parent notifications.
    ChildMove(child.get(), index);
    return;
  }
  if (old) old->ChildRemove(child.get());
  // Clamped after the removal from the old parent, so the index counts this container's children
  // only.
  index = std::clamp(index, 0L, ChildSize());
  mChildren.insert(mChildren.begin() + index, child);
  child->mParent = this;
  child->UI_ParentChanged(old);
  ChildAdded(child.get());
  // Invalidated once it is in the tree, so its new area is repainted.
  child->UI_Invalidate();
}

bool UI_Container::ChildRemove(UI_Node* child) {
  long index = ChildFind(child);
  if (index < 0) return false;
  ChildRemoveAt(index);
  return true;
}

void UI_Container::ChildRemoveAt(long index) {
  if (index < 0 || index >= ChildSize()) ThrowInvalidTypeConversion();
  boost::intrusive_ptr<UI_Node> child = mChildren[static_cast<size_t>(index)];
  // Invalidated before unlinking, while the child still has a parent and its old area can be
  // found.
  child->UI_Invalidate();
  if (UI_NodeManager* nm = UI_NodeManager::Get(false)) nm->NodeDetached(child.get());
  mChildren.erase(mChildren.begin() + index);
  // The local reference keeps the child alive through the notifications after the vector drops it.
  child->mParent = nullptr;
  child->UI_ParentChanged(this);
  ChildRemoved(child.get());
}

bool UI_Container::ChildMove(UI_Node* child, long newIndex) {
  long index = ChildFind(child);
  if (index < 0) return false;
  // With three children, moving index 0 to 10 clamps to 2: erasing then inserting at 2 makes it
  // last.
  newIndex = std::clamp(newIndex, 0L, ChildSize() - 1);
  if (newIndex == index) return true;
  UI_NodePtr keep = mChildren[static_cast<size_t>(index)];
  mChildren.erase(mChildren.begin() + index);
  mChildren.insert(mChildren.begin() + newIndex, keep);
  ChildOrderChanged();
  keep->UI_Invalidate();
  return true;
}

long UI_Container::ChildFind(UI_Node const* child) const {
  for (size_t i = 0; i < mChildren.size(); ++i)
    if (mChildren[i].get() == child) return static_cast<long>(i);
  return -1;
}

UI_Node* UI_Container::ChildGet(long index) const {
  if (index < 0 || index >= ChildSize()) ThrowInvalidTypeConversion();
  return mChildren[static_cast<size_t>(index)].get();
}

void UI_Container::DeleteChildren() {
  while (!mChildren.empty()) ChildRemoveAt(ChildSize() - 1);
}

void UI_Container::ChildAdded(UI_Node*) {}
void UI_Container::ChildRemoved(UI_Node*) {}
void UI_Container::ChildOrderChanged() {}
void UI_Container::ChildRequestRemove(UI_Node* child) {
  ChildRemove(child);
}

}  // namespace moxui::ui
