#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/UI_TileList.h"
#include "moxui/controls/UI_TouchPopupContainer.h"
#include "moxui/ui/UI_SubView.h"
#include "moxworkspace/model/touch/UI_ClientSubview.h"
#include "moxworkspace/model/touch/UI_TouchContainerInterface.h"

namespace moxworkspace::workspace {

class TabPanel;
class TouchTopLevelWindow;

// A named touch container: a title strip across the top and the client view below it, framed by a
// border. Unpinned, it lives in a touch popup hanging from the middle of its edge of the main touch
// window's centre area; pinned, it lives in the panel of a bar along that edge. Its size follows its
// client content (never below the minimum size).
class UI_TouchContainer : public moxui::ui::UI_SubView, public UI_TouchContainerInterface {
 public:
  using PointF = moxcore::geom::PointF;
  using RectF = moxcore::geom::RectF;

  // The tab type of the bars that hold pinned containers.
  static constexpr char kBorderTabType[] = "WindowBorder_Tab";

  explicit UI_TouchContainer(CreationParams const& params);
  ~UI_TouchContainer() override;

  // ---- UI_TouchContainerInterface ----
  bool GetIsPersistent() const override { return mPersistent; }
  void SetIsPersistent(bool persistent) override;
  bool GetIsPinned() const override { return mPinned; }
  void SetIsPinned(bool pinned) override;
  float GetBorderWidth() const override { return mBorderWidth; }
  void SetBorderWidth(float width, bool relayout) override;
  InsertionType GetInsertionType() const override { return mInsertionType; }
  void SetInsertionType(InsertionType, bool) override {}
  bool IsShown() override;
  boost::intrusive_ptr<moxui::ui::UI_SubView> GetClientContainer() const override;
  std::u16string const& GetTitle() const override { return mTitle; }
  void SetTitle(std::u16string const& title) override;
  void SetShowTitle(bool) override {}
  void Relayout() override;
  void UI_InstallVisibiltyChangedNotifyFunction(std::shared_ptr<std::function<void(bool)>> f) override {
    mVisibilityHook = std::move(f);
  }
  void SetGlobalAnchorPosition(PointF const& anchor, bool relayout) override;
  PointF GetGlobalAnchorPosition() const override { return mGlobalAnchor; }
  void SetIgnoreScale(bool ignore) override;
  void UI_SetPosition(PointF const& p) override;
  void RestoreToDefault() override;
  void InstallPropertyChangeFunction(std::string const&, PropertyChangeFunction) override {}
  bool GetProperty(std::string const& name, boost::any& value) const override;
  bool SetProperty(std::string const& name, boost::any const& value) override;
  void DisplayContainer(bool show, boost::intrusive_ptr<moxui::ui::UI_Node> launcher) override;
  void AddInterfaceRef() const override { AddRef(); }
  void ReleaseInterfaceRef() const override { Release(); }

  // ---- Container operations ----
  virtual std::u16string const& GetName() const { return mName; }
  virtual void BeforeRemove();
  virtual void RemoveParent();
  virtual void SetParent();
  virtual void RelayoutParent(bool fit);
  virtual void SetParentVisibilty(bool show);
  virtual void RelayoutChildren(bool placeClient);
  virtual void DrawBorder(moxui::drawbot::DrawContext& dc) const;
  virtual void DrawBackground(moxui::drawbot::DrawContext& dc) const;
  // The container's size from its client view, border, add-ons and title strip, at least the minimum.
  virtual PointF CalculateCurrentSize();
  virtual void OnClientRectChange();
  virtual void SetDefaultGlobalAnchorPoint();
  // Where the popup goes: the container's size hung inward from the anchor on its edge.
  virtual RectF GetPopupGlobalRect();
  virtual void OnClientVisibiltyChange(bool) {}
  virtual PointF GetAddonSize() const { return PointF(0, 0); }
  virtual PointF GetBorderSize() const { return PointF(2 * mBorderWidth, 2 * mBorderWidth); }
  // Keeps a popup rectangle (global) inside the main touch window's centre area along its edge.
  virtual void FitPopupToCentreFrame(RectF& r);
  virtual PointF CalculateClientTopLeft();
  virtual void AdjustTopViewSizeOnClientSizeUpdate() {}
  virtual void OnMouseDownOutsidePopupRect(boost::intrusive_ptr<moxui::ui::UI_Node>) {}

  void Init(bool flag);
  void InitTopContent();
  void OnParentRectChange();
  void OnTouchPopupContainerDismiss();

  float GetMinimumWidth() const { return mMinWidth; }
  float GetMinimumHeight() const { return mMinHeight; }
  moxui::controls::UI_TileList* GetTitleStrip() const { return mTitleStrip.get(); }
  // The popup while unpinned, the bar's panel while pinned; null before placement and after removal.
  moxui::ui::UI_Node* GetParentNode() const { return mParent.get(); }
  moxui::controls::UI_TouchPopupContainer* GetPopup() const;
  TabPanel* GetBarPanel() const;
  bool IsAtDefaultPosition() const { return mAtDefaultPosition; }

  // ---- Framework overrides ----
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  void UI_Show(bool show) override;
  bool UI_DoCursor(moxui::ui::UI_Node* target, PointF const& local, unsigned modKeys) override;

 private:
  static TouchTopLevelWindow* MainTouchWindow();
  float TitleStripHeight() const;

  boost::intrusive_ptr<UI_ClientSubview> mClient;
  bool mPersistent;
  float mBorderWidth;
  bool mPinned;
  std::u16string mName;
  std::u16string mTitle;
  InsertionType mInsertionType;
  PointF mGlobalAnchor;
  boost::intrusive_ptr<moxui::ui::UI_Node> mParent;
  boost::intrusive_ptr<moxui::controls::UI_TileList> mTitleStrip;
  bool mAtDefaultPosition = true;
  float mMinWidth;
  float mMinHeight;
  std::shared_ptr<std::function<void(RectF const&)>> mParentSizeHook;
  std::shared_ptr<std::function<void(RectF const&)>> mClientSizeHook;
  std::shared_ptr<std::function<void(bool)>> mVisibilityHook;
  bool mUseDefaultAnchor = true;
  // The launcher last given to DisplayContainer, handed on to the popups made after it.
  boost::intrusive_ptr<moxui::ui::UI_Node> mLauncher;
};

// A container is counted through both of its bases; these pick one for intrusive_ptr.
inline void intrusive_ptr_add_ref(UI_TouchContainer const* p) {
  p->AddRef();
}
inline void intrusive_ptr_release(UI_TouchContainer const* p) {
  p->Release();
}

}  // namespace moxworkspace::workspace
