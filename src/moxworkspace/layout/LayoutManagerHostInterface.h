#pragma once

namespace moxworkspace::workspace {

// What the layout tree needs of the window that owns it.
class LayoutManagerHostInterface {
 public:
  virtual ~LayoutManagerHostInterface() = default;
  virtual void SuspendRedraws(bool suspend) = 0;
  // Repaint now; called after a splitter's children have been laid out.
  virtual void UpdateNow() = 0;
  virtual bool GetSplitterSnappingEnabled() = 0;
  // While false every layout operation returns at once and leaves all rectangles as they are.
  virtual bool GetLayoutEnabled() = 0;
  virtual long GetTabMinHeight() = 0;
  virtual long GetTabMinWidth() = 0;
  // Told after every layout of the tree, so that the window can keep its smallest size with it.
  virtual void TreeLaidOut() {}
};

}  // namespace moxworkspace::workspace
