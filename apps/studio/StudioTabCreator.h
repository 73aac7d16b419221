/*
 * Adapts one PanelType to the library's TabCreator: it passes the type's type field to the base,
 * builds panels with the type's make function, and derives the closing answers from the type's
 * CloseBehaviour.
 */
#pragma once

#include "PanelCatalog.h"
#include "moxworkspace/model/TabCreator.h"

namespace studio {

// The tab creator of one studio panel type; its answers follow the type's closing behaviour.
class StudioTabCreator : public moxworkspace::workspace::TabCreator {
 public:
  explicit StudioTabCreator(PanelType const& type) : TabCreator(type.type), mType(type) {}

  moxworkspace::workspace::TabPanel* CreateTabPanel(moxworkspace::workspace::Workspace* workspace,
                                                    moxworkspace::workspace::WorkspaceFrameBase* frame) const override {
    return mType.make(workspace, frame);
  }
  bool HidesWhenClosed() const override { return mType.close == CloseBehaviour::kHide; }
  // kDiscard and kDiscardKeepState both obliterate on close; only kDiscardKeepState also keeps
  // state.
  bool ObliteratesWhenClosed() const override {
    return mType.close == CloseBehaviour::kDiscard || mType.close == CloseBehaviour::kDiscardKeepState;
  }
  bool SavesStateWhenObliterated() const override { return mType.close == CloseBehaviour::kDiscardKeepState; }

 private:
  // Held by reference, so the PanelType must outlive this creator.
  PanelType const& mType;
};

}  // namespace studio
