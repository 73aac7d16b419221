#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Rect.h"
#include "moxui/controls/UI_Divider.h"
#include "moxui/controls/UI_InteractiveControlView.h"
#include "moxui/controls/UI_PictureButton.h"
#include "moxui/controls/UI_SearchBox.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/sharedui/ToolPictureButton.h"
#include "moxworkspace/sharedui/ToolTipPopup.h"
#include "moxworkspace/sharedui/ToolsContainer.h"

namespace moxworkspace::sharedui {

// The tools palette: a panel that offers the application's tools as a row of picture buttons, next to
// the workspaces popup with its label, a search box and a service button, with dividers between them and
// room for the active tool's options. In a group wider than tall the controls stand in a row; in a group
// taller than wide the tool buttons stand in a column and the other controls are put away. The palette
// keeps which button is shown down and which tool is active, and keeps both through a workspace save and
// restore. It can also stand as a fixed bar along a window edge.
class ToolsTab : public workspace::TabPanel, public workspace::WorkspaceBorderElement {
 public:
  static constexpr char kTabType[] = "ToolsTab";
  static constexpr char kWorkspaceStatic[] = "$$$/moxworkspace/sharedui/ToolsTab/WorkspaceStatic=Workspace:";

  enum ControlIndexType : int {
    kWorkspacePopup = 0,
    kSearchBox = 1,
    kWorkspaceStaticText = 2,
    kBeaconButton = 3,
    kDivider1 = 4,
    kDivider2 = 5,
    kToolsContainer = 6,
    kToolOptionsContainer = 7,
    kControlCount = 8
  };

  ToolsTab(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
           bool wantsKeyboardFocus = false, std::string const& tabType = kTabType,
           std::u16string const& name = u"Tools", void (*osEventFunc)(moxui::ui::OS_Event*) = nullptr);
  ~ToolsTab() override;

  // ---- Items of the tools row ----
  // Places a control at the next item position (one pixel after the previous item) and moves on by the
  // tool width.
  void AddItem(boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> const& control);
  // A vertical divider three pixels after the next item position, which moves on by 7.
  void AddSeparator();
  // Answers the position before the space and moves on by width.
  float AddSpace(float width);
  void RemoveAllItems();
  float GetNextItemPosition() const { return mNextItemPosition; }
  // The item at an index of the tools container when it is a tool button, else null.
  ToolPictureButton* GetToolPictureButton(long index) const;
  // Every tool button, in item order.
  std::vector<ToolPictureButton*> GetToolPictureButtons() const;

  // ---- Active button and tool ----
  long GetActiveButtonIndex() const { return mActiveButtonIndex; }
  void SetActiveButtonIndex(long index);
  long GetActiveToolID() const { return mActiveToolID; }
  // A different id becomes the active one and the former one the previously active one.
  void SetActiveToolID(long id);
  long GetPreviouslyActiveToolID() const { return mPreviouslyActiveToolID; }
  void SetPreviouslyActiveToolID(long id);
  // The tool with that single-letter shortcut (a press of the letter again steps through tools sharing
  // it) becomes active as if the person chose it; answers whether a tool has the shortcut.
  bool DoToolShortcut(char16_t letter);

  // ---- Sizes and parts ----
  void SetToolWidthHeight(float width, float height);
  float GetToolWidth() const { return mToolWidth; }
  float GetToolHeight() const { return mToolHeight; }
  void SetWorkspacePopupWidth(float width);
  float GetWorkSpacePopupWidth() const { return mWorkspacePopupWidth; }
  // The view showing the active tool's options, and the width it is given in a row.
  void SetToolOptionsView(boost::intrusive_ptr<moxui::ui::UI_SubView> const& view, float width);

  void ShowWorkspacePopup(bool show);
  void ShowSearchBox(bool show);
  void ShowBeaconButton(bool show);
  void ShowToolContainer(bool show);
  bool IsShowing_WorkspacePopup() const { return mShowWorkspacePopup; }
  bool IsShowing_SearchBox() const { return mShowSearchBox; }
  bool IsShowing_BeaconButton() const { return mShowBeaconButton; }
  bool IsShowing_ToolContainer() const { return mShowToolContainer; }
  // True while the tool buttons stand in a column.
  bool IsVertical() const { return mVertical; }

  moxui::controls::UI_InteractiveControlView* GetWorkspacePopup() const { return mWorkspacePopup.get(); }
  moxui::controls::UI_SearchBox* GetSearchBox() const { return mSearchBox.get(); }
  moxui::controls::UI_PictureButton* GetBeaconButton() const { return mBeaconButton.get(); }
  ToolsContainer* GetToolsContainer() const { return mToolsContainer.get(); }
  moxui::ui::UI_SubView* GetToolsOptionsContainer() const { return mToolOptionsContainer.get(); }
  moxui::ui::UI_Node* GetControl(ControlIndexType index) const;
  // The tooltip window the palette's buttons share.
  ToolTipPopup& GetToolTipPopup();
  ToolTipPopup* FindToolTipPopup() const { return mToolTip.get(); }

  // The images of the palette's buttons, decoded once.
  moxui::utility::DrawbotImageResourceCache const& GetImageCache() const { return *mImageCache; }
  moxui::utility::ResourceManager const& GetResources() const { return *mResources; }

  // ---- Layout ----
  // Places every control inside bounds (the palette's own coordinates).
  virtual void RelayoutControls(moxcore::geom::RectF const& bounds);
  // Where a control goes inside bounds; an empty rectangle for a control that is not shown.
  virtual moxcore::geom::RectF GetControlRect(ControlIndexType index,
                                              moxcore::geom::RectF const& bounds) const;

  // ---- Border element ----
  void ConvertToBorderElement() override;
  void ConvertToRegularTab() override;
  bool IsRippable() const override { return true; }
  std::unique_ptr<workspace::DrawGripperFace> GetGripperFaceDrawer() const override;
  bool IsRegularTab() const { return mRegularTab; }

  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;
  bool UI_DoKeyboardEvent(moxui::ui::UI_Node* target, moxui::ui::KeyboardEvent const& event) override;

 private:
  // The control made for an index when the palette is built.
  boost::intrusive_ptr<moxui::ui::UI_Node> CreateControl(ControlIndexType index);
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;
  float WorkspaceLabelWidth() const;

  float mNextItemPosition = 3.0f;
  float mToolWidth = 24.0f;
  float mToolHeight = 23.0f;
  float mWorkspacePopupWidth = 140.0f;
  float mToolOptionsWidth = 0.0f;
  bool mShowWorkspacePopup = true;
  bool mShowSearchBox = true;
  bool mShowBeaconButton = true;
  bool mShowToolContainer = true;
  bool mVertical = false;
  bool mRegularTab = true;
  long mActiveButtonIndex = -1;
  long mActiveToolID = -1;
  long mPreviouslyActiveToolID = -1;

  std::unique_ptr<moxui::utility::ResourceManager> mOwnResources;
  moxui::utility::ResourceManager const* mResources = nullptr;
  std::unique_ptr<moxui::utility::DrawbotImageResourceCache> mImageCache;
  boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> mWorkspacePopup;
  boost::intrusive_ptr<moxui::controls::UI_SearchBox> mSearchBox;
  boost::intrusive_ptr<moxui::controls::UI_StaticText> mWorkspaceLabel;
  boost::intrusive_ptr<moxui::controls::UI_PictureButton> mBeaconButton;
  boost::intrusive_ptr<moxui::controls::UI_Divider> mDividers[2];
  boost::intrusive_ptr<ToolsContainer> mToolsContainer;
  boost::intrusive_ptr<moxui::ui::UI_SubView> mToolOptionsContainer;
  boost::intrusive_ptr<ToolTipPopup> mToolTip;
};

}  // namespace moxworkspace::sharedui
