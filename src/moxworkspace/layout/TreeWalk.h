#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "moxworkspace/layout/LayoutManagerElement.h"
#include "moxworkspace/layout/Splitter.h"

namespace moxworkspace::workspace {

// Visits the nodes of a layout subtree in pre-order: a node, then what lies under one side of it, then
// what lies under the other. The visit is called with every node reached (splitters, frames and
// placeholders, const or not as the start node is) and answers how the walk goes on: into the node's
// children, past them, or no further at all; a visit that answers nothing goes on into the children.
// By default every present child is walked, the first side first; the options narrow or turn that.
class TreeWalk {
 public:
  enum class Next { kChildren, kSkipChildren, kStop };

  // Walks only the sides a splitter shows (marked visible and present): hidden sides hold stale places.
  TreeWalk& ShownSidesOnly() {
    mShownSidesOnly = true;
    return *this;
  }
  // Walks the second side (right or bottom) before the first.
  TreeWalk& SecondSideFirst() {
    mSecondSideFirst = true;
    return *this;
  }

  // Walks node and everything under it; null walks nothing. False when a visit stopped the walk.
  template <class Node, class Visit>
  bool Run(Node* node, Visit&& visit) const {
    return Enter<ElementOf<Node>>(node, visit);
  }

  // The element type a walk from a node of type Node visits: const when Node is.
  template <class Node>
  using ElementOf =
      std::conditional_t<std::is_const_v<Node>, LayoutManagerElement const, LayoutManagerElement>;

 private:
  template <class Element, class Visit>
  bool Enter(Element* node, Visit& visit) const {
    if (node == nullptr) return true;
    Next const next = Ask(node, visit);
    if (next == Next::kStop) return false;
    if (next == Next::kSkipChildren) return true;
    auto* splitter = node->AsSplitter();
    return splitter == nullptr || Descend<Element>(splitter, visit);
  }

  template <class Element, class Visit>
  static Next Ask(Element* node, Visit& visit) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Element*>>) {
      visit(node);
      return Next::kChildren;
    } else {
      return visit(node);
    }
  }

  template <class Element, class SplitterType, class Visit>
  bool Descend(SplitterType* splitter, Visit& visit) const {
    bool const firstSide = !mSecondSideFirst;
    return EnterSide<Element>(splitter, firstSide, visit) && EnterSide<Element>(splitter, !firstSide, visit);
  }

  template <class Element, class SplitterType, class Visit>
  bool EnterSide(SplitterType* splitter, bool firstSide, Visit& visit) const {
    if (mShownSidesOnly &&
        !(firstSide ? splitter->IsLeftOrTopSubtreeVisible() : splitter->IsRightOrBottomSubtreeVisible())) {
      return true;
    }
    Element* child = firstSide ? splitter->GetLeftOrTop() : splitter->GetRightOrBottom();
    return Enter(child, visit);
  }

  bool mShownSidesOnly = false;
  bool mSecondSideFirst = false;
};

// Every node of type T (Frame, Splitter, FrameDataProxy, const or not) under node, in pre-order.
template <class T, class Node>
std::vector<T*> CollectUnder(Node* node) {
  std::vector<T*> found;
  TreeWalk().Run(node, [&found](TreeWalk::ElementOf<Node>* each) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Frame>) {
      if (T* frame = each->AsFrame()) found.push_back(frame);
    } else if constexpr (std::is_same_v<std::remove_const_t<T>, Splitter>) {
      if (T* splitter = each->AsSplitter()) found.push_back(splitter);
    } else {
      if (T* proxy = each->AsFrameDataProxy()) found.push_back(proxy);
    }
  });
  return found;
}

}  // namespace moxworkspace::workspace
