#pragma once

#include "moxui/ui/UI_SubView.h"

namespace moxui::ui {

// A view that is a window of its own: it has an owner window it stays above, and it remembers the
// node inside it that had keyboard focus, given back when the window is activated again.
class UI_Window : public UI_SubView {
 public:
  UI_Window();
  ~UI_Window() override;

  // The owning window (null: none). A window stays above its owner and goes away with it hidden.
  virtual void SetOwner(UI_Window* owner);
  UI_Window* GetOwner() const { return mOwner.get(); }

  // The node of this window that has or last had keyboard focus.
  UI_Node* GetWindowFocusLeaf() const { return mFocusLeaf; }

 private:
  friend class UI_NodeManager;
  boost::intrusive_ptr<UI_Window> mOwner;
  UI_Node* mFocusLeaf = nullptr;  // not owned; cleared when that node leaves the window
};

}  // namespace moxui::ui
