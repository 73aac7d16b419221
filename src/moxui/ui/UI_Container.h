#pragma once

#include <vector>

#include "moxui/ui/UI_Node.h"

namespace moxui::ui {

// A node with ordered children, held by reference. Later children are drawn above earlier ones and
// are hit first.
class UI_Container : public UI_Node {
 public:
  UI_Container();
  ~UI_Container() override;

  UI_Container* AsContainer() override { return this; }

  void ChildPushBack(boost::intrusive_ptr<UI_Node> const& child);
  // Inserts at index (clamped to the end). A child already under another parent is moved here.
  void ChildInsert(boost::intrusive_ptr<UI_Node> const& child, long index);
  // Answers whether the node was a child.
  bool ChildRemove(UI_Node* child);
  void ChildRemoveAt(long index);
  // Moves a child to a new index (clamped); answers whether it was a child.
  bool ChildMove(UI_Node* child, long newIndex);
  // Index of a child, -1 when it is not one.
  long ChildFind(UI_Node const* child) const;
  // Raises InvalidTypeConversion for an index out of range.
  UI_Node* ChildGet(long index) const;
  template <typename T>
  T* ChildGetAs(long index) const {
    return UI_CheckedCast<T>(ChildGet(index));
  }
  long ChildSize() const { return static_cast<long>(mChildren.size()); }
  std::vector<UI_NodePtr> const& Children() const { return mChildren; }
  // Removes every child, last first.
  void DeleteChildren();

  // Notifications.
  virtual void ChildAdded(UI_Node* child);
  virtual void ChildRemoved(UI_Node* child);
  virtual void ChildOrderChanged();
  // A child asks to be taken away (a view closing itself); by default it is removed.
  virtual void ChildRequestRemove(UI_Node* child);

 private:
  std::vector<UI_NodePtr> mChildren;
};

}  // namespace moxui::ui
