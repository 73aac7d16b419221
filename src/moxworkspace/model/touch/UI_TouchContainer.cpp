/*
 * Holds a touch container: a title strip with a pin tile above a client view, drawn with a border
 * and panel background, whose parent is either a bar panel on its window edge (pinned) or a popup
 * hanging from that edge of the centre area (unpinned). SetParent and RemoveParent build and tear
 * down that parent and install the parent size hook; SetIsPinned runs them in that order. Size
 * flows two ways: the client's size hook grows the container through CalculateCurrentSize, and the
 * parent's size hook fits the container to a bar. Showing goes through SetParentVisibilty, which
 * keeps the main touch window's popup stack in order.
 */
#include "moxworkspace/model/touch/UI_TouchContainer.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Pen.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/ui/OS_ScaledView.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/WorkspaceFrameBase.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"
#include "moxworkspace/model/touch/TouchWorkspacePropertyNames.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::controls::UI_TileList;
using moxui::controls::UI_TouchPopupContainer;

namespace {
constexpr char kTitleTile[] = "title";
constexpr char kPinTile[] = "pin";
std::u16string PinText(bool pinned) {
  // The pin tile names the action a tap would take, not the current state.
  return pinned ? u"Unpin" : u"Pin";
}
}  // namespace

UI_TouchContainer::UI_TouchContainer(CreationParams const& p)
    : mClient(new UI_ClientSubview()),
      mPersistent((p.flags & kPersistentWhenUnpinned) != 0),
      mBorderWidth(p.borderWidth),
      mPinned((p.flags & kPinned) != 0),
      mName(p.name),
      mTitle(p.title),
      mInsertionType(p.insertionType),
      mTitleStrip(new UI_TileList(1, 0, 1)),
      mMinWidth(p.minimumWidth),
      mMinHeight(p.minimumHeight) {
  UI_SetNodeID("UI_TouchContainer");
  TouchTopLevelWindow* main = MainTouchWindow();
  // The anchor is read from the main window's current centre area; without a touch main window it
  // is (0, 0).
  mGlobalAnchor = main ? main->GetBorderPoint(mInsertionType) : PointF(0, 0);
  Init(p.flag);
}

UI_TouchContainer::~UI_TouchContainer() = default;

TouchTopLevelWindow* UI_TouchContainer::MainTouchWindow() {
  return dynamic_cast<TouchTopLevelWindow*>(WorkspaceUtils::FindMainTopLevelWindow());
}

// ---------------------------------------------------------------------------------------------------------
// Creation and placement

void UI_TouchContainer::Init(bool) {
  // Client first and title strip second, so the strip is later in the child order.
  ChildPushBack(mClient);
  ChildPushBack(mTitleStrip);
  UI_TileList::Tile title;
  title.id = kTitleTile;
  title.text = mTitle;
  mTitleStrip->AddTile("title", title);
  UI_TileList::Tile pin;
  pin.id = kPinTile;
  pin.text = PinText(mPinned);
  pin.length = 64;
  // A tap on the pin tile toggles between bar and popup through SetIsPinned.
  pin.action = [this](UI_TileList&, UI_TileList::Tile const&) { SetIsPinned(!mPinned); };
  mTitleStrip->AddTile("pin", pin);
  InitTopContent();
  mClientSizeHook =
      std::make_shared<std::function<void(RectF const&)>>([this](RectF const&) { OnClientRectChange(); });
  // The hook is kept in a member so the client's notification stays installed as long as this
  // container holds it.
  mClient->UI_InstallSizeChangedNotifyFunction(mClientSizeHook);
  // Starts at just the border and the title strip: a border of 2 and a 24 high strip give 4 by 28.
  UI_SubView::UI_SetLocalRectF(RectF(0, 0, 2 * mBorderWidth, TitleStripHeight() + 2 * mBorderWidth));
  // An unpinned container stays closed until its content is displayed.
  if (!mPinned) mClient->ui::UI_Node::UI_Show(false);
  // Runs after the client is hidden, so an unpinned container's popup is built without being
  // opened.
  SetParent();
}

void UI_TouchContainer::InitTopContent() {
  mTitleStrip->UI_Show(true);
  mTitleStrip->RelayoutTileGroups();
}

float UI_TouchContainer::TitleStripHeight() const {
  return mTitleStrip->UI_GetLocalRectF().height;
}

UI_TouchPopupContainer* UI_TouchContainer::GetPopup() const {
  return dynamic_cast<UI_TouchPopupContainer*>(mParent.get());
}

TabPanel* UI_TouchContainer::GetBarPanel() const {
  return dynamic_cast<TabPanel*>(mParent.get());
}

void UI_TouchContainer::SetParent() {
  // A container that already has a parent keeps it; RemoveParent must run first to rebuild it.
  if (mParent) return;
  if (mPinned) {
    TouchTopLevelWindow* main = MainTouchWindow();
    // Without a touch main window or a bar panel, mParent stays null and no parent size hook is
    // installed.
    if (!main) return;
    boost::intrusive_ptr<TabPanel> panel = main->SetStaticElement(kBorderTabType, mInsertionType, true);
    if (!panel) return;
    mParent = panel;
    // The panel's children keep a reference to this container.
    panel->ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(this));
  } else {
    // The popup is made where it will open, so that it never shows at a stale place first.
    if (mUseDefaultAnchor) SetDefaultGlobalAnchorPoint();
    RectF r = GetPopupGlobalRect();
    if (mAtDefaultPosition) FitPopupToCentreFrame(r);
    boost::intrusive_ptr<UI_TouchPopupContainer> popup(new UI_TouchPopupContainer(
        moxui::drawbot::GetDefaultDrawSupplier(), WorkspaceUtils::GetModalDialogParentNode(), mPersistent, 0,
        true, true, r));
    popup->GetContainer()->ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(this));
    // The launcher stored by the last DisplayContainer passes to the new popup.
    popup->SetPopupLauncherNode(mLauncher);
    popup->InstallNotifyOnCommit([this] { OnTouchPopupContainerDismiss(); });
    popup->InstallOnMouseDownOutsideRect([this](ui::UI_NodePtr node) { OnMouseDownOutsidePopupRect(node); });
    mParent = popup;
  }
  mParentSizeHook =
      std::make_shared<std::function<void(RectF const&)>>([this](RectF const&) { OnParentRectChange(); });
  // The hook is kept in a member so the parent keeps calling OnParentRectChange until RemoveParent
  // resets it.
  mParent->UI_InstallSizeChangedNotifyFunction(mParentSizeHook);
  // The bar was placed while the container was being appended, before the hook was there to hear it.
  if (mPinned) OnParentRectChange();
}

void UI_TouchContainer::RemoveParent() {
  if (!mParent) return;
  // The container may lose its last outside reference when taken out of its parent below.
  auto keep = ui::KeepAlive(this);
  if (UI_TouchPopupContainer* popup = GetPopup()) {
    boost::intrusive_ptr<UI_TouchPopupContainer> keepPopup(popup);
    // The popup goes with the container: an open one is closed and leaves the window's stack, so that no
    // empty popup stays on screen or on the stack.
    popup->InstallNotifyOnCommit(nullptr);
    popup->InstallOnMouseDownOutsideRect(nullptr);
    popup->CommitPopup();
    if (TouchTopLevelWindow* main = MainTouchWindow()) main->RemoveTouchPopupContainer(keepPopup);
    popup->GetContainer()->ChildRemove(this);
  } else if (TabPanel* panel = GetBarPanel()) {
    boost::intrusive_ptr<TabPanel> keepPanel(panel);
    // The container leaves the panel before the bar itself goes.
    panel->ChildRemove(this);
    // The bar belongs to the window that holds its group; the main window stands in when it has none.
    WorkspaceFrameBase* group = panel->GetFrame();
    auto* window = dynamic_cast<TouchTopLevelWindow*>(group ? group->GetTopLevelWindow() : nullptr);
    if (!window) window = MainTouchWindow();
    if (window) window->RemoveStaticElement(keepPanel);
  }
  // The hook is released before the parent reference, so the old parent no longer reaches this
  // container.
  mParentSizeHook.reset();
  mParent.reset();
}

void UI_TouchContainer::BeforeRemove() {
  RemoveParent();
}

// ---------------------------------------------------------------------------------------------------------
// Settings

void UI_TouchContainer::SetIsPinned(bool pinned) {
  // Setting the current state again does nothing, so no parent is torn down and rebuilt.
  if (pinned == mPinned) return;
  auto keep = ui::KeepAlive(this);
  RemoveParent();
  mPinned = pinned;
  // A bar stretches its content along the whole edge; in its new place the content takes its own size
  // again.
  RectF const content = WorkspaceUtils::CalculateChildRect(mClient.get());
  // The client is set at the origin; UI_ClientSubview moves it to the client top-left and clamps
  // it to the minimum size.
  mClient->UI_SetLocalRectF(RectF(0, 0, content.Right(), content.Bottom()));
  SetParent();
  mTitleStrip->SetTileText(kPinTile, PinText(mPinned));
  // The content stays as visible as it was: a shown bar becomes an open popup and back.
  SetParentVisibilty(mClient->UI_IsShown());
}

void UI_TouchContainer::SetIsPersistent(bool persistent) {
  if (persistent == mPersistent) return;
  mPersistent = persistent;
  // A pinned container's new flag takes effect only when its next popup is made in SetParent.
  if (!mPinned)
    if (UI_TouchPopupContainer* popup = GetPopup()) popup->SetPersistent(persistent);
}

void UI_TouchContainer::SetBorderWidth(float width, bool relayout) {
  mBorderWidth = width;
  // Without relayout the new width only shows at the next layout of the children.
  if (relayout) RelayoutChildren(true);
}

void UI_TouchContainer::SetTitle(std::u16string const& title) {
  mTitle = title;
  mTitleStrip->SetTileText(kTitleTile, title);
}

bool UI_TouchContainer::IsShown() {
  return mClient->UI_IsShown();
}

boost::intrusive_ptr<ui::UI_SubView> UI_TouchContainer::GetClientContainer() const {
  return mClient;
}

void UI_TouchContainer::Relayout() {
  // A popup hanging from its edge's default point follows that edge when the window changes.
  if (!mPinned && mUseDefaultAnchor) SetDefaultGlobalAnchorPoint();
  RelayoutChildren(true);
  RelayoutParent(true);
}

void UI_TouchContainer::RestoreToDefault() {
  mAtDefaultPosition = true;
  RelayoutParent(true);
}

void UI_TouchContainer::SetGlobalAnchorPosition(PointF const& anchor, bool relayout) {
  mGlobalAnchor = anchor;
  mUseDefaultAnchor = false;
  if (relayout) RelayoutParent(true);
}

void UI_TouchContainer::SetDefaultGlobalAnchorPoint() {
  TouchTopLevelWindow* main = MainTouchWindow();
  mGlobalAnchor = main ? main->GetBorderPoint(mInsertionType) : PointF(0, 0);
}

void UI_TouchContainer::UI_SetPosition(PointF const& p) {
  UI_TouchPopupContainer* popup = mPinned ? nullptr : GetPopup();
  if (!popup) return;
  mAtDefaultPosition = false;
  popup->UI_ShowDropShadow(false);
  RectF r = GetPopupGlobalRect();
  popup->SetContentSize(RectF(p.x, p.y, r.width, r.height));
}

void UI_TouchContainer::SetIgnoreScale(bool ignore) {
  if (!mPinned || !MainTouchWindow()) return;
  if (auto* scaled = dynamic_cast<ui::OS_ScaledView*>(mParent.get())) scaled->SetIgnoreScale(ignore);
}

bool UI_TouchContainer::GetProperty(std::string const& name, boost::any& value) const {
  // The caller must pass a boost::any already holding a float; any other type makes both getter
  // and setter return false.
  float* out = boost::any_cast<float>(&value);
  if (!out) return false;
  if (name == TouchWorkspacePropertyNames::kMinWidthPropertyName) {
    *out = mMinWidth;
    return true;
  }
  if (name == TouchWorkspacePropertyNames::kMinHeightPropertyName) {
    *out = mMinHeight;
    return true;
  }
  return false;
}

bool UI_TouchContainer::SetProperty(std::string const& name, boost::any const& value) {
  float const* in = boost::any_cast<float>(&value);
  if (!in) return false;
  if (name == TouchWorkspacePropertyNames::kMinWidthPropertyName) {
    // Only the stored minimum changes; a caller relayouts afterwards, as restore does.
    mMinWidth = *in;
    return true;
  }
  if (name == TouchWorkspacePropertyNames::kMinHeightPropertyName) {
    mMinHeight = *in;
    return true;
  }
  return false;
}

void UI_TouchContainer::DisplayContainer(bool show, boost::intrusive_ptr<ui::UI_Node> launcher) {
  auto keep = ui::KeepAlive(this);
  // Kept for popups made later by SetParent as well as passed to the current popup.
  mLauncher = launcher;
  if (UI_TouchPopupContainer* popup = GetPopup()) popup->SetPopupLauncherNode(launcher);
  // Goes through UI_ClientSubview::UI_Show, which shows or hides this container and so its bar or
  // popup.
  mClient->UI_Show(show);
}

// ---------------------------------------------------------------------------------------------------------
// Showing and dismissal

void UI_TouchContainer::UI_Show(bool show) {
  auto keep = ui::KeepAlive(this);
  UI_SubView::UI_Show(show);
  // The visibility hook hears only openings here; closings reach it from
  // OnTouchPopupContainerDismiss.
  if (show && mVisibilityHook) (*mVisibilityHook)(true);
  SetParentVisibilty(show);
}

void UI_TouchContainer::SetParentVisibilty(bool show) {
  if (!mParent) return;
  // A bar is simply shown or hidden with its panel.
  if (mPinned) {
    if (TabPanel* panel = GetBarPanel()) panel->UI_Show(show);
    return;
  }
  boost::intrusive_ptr<UI_TouchPopupContainer> popup(GetPopup());
  if (!popup) return;
  if (!show) {
    // Hiding a popup closes it; the dismiss handler then clears the client and the stack entry.
    popup->CommitPopup();
    return;
  }
  // Owner, stack place and position are set only when the popup opens, not for one already open.
  if (!popup->IsPoppedUp()) {
    TouchTopLevelWindow* main = MainTouchWindow();
    // Persistent popups stay off the stack and keep their owner.
    if (main && !mPersistent) {
      // A popup opened while another is open belongs to it, so that it goes first when they close.
      auto top = main->GetTopPopupContainer();
      if (top && top != popup)
        popup->SetOwner(top.get());
      else
        popup->SetOwner(WorkspaceUtils::GetModalDialogParentNode());
      // Removed then added, so the popup sits once on the stack and at its top.
      main->RemoveTouchPopupContainer(popup);
      main->AddTouchPopupContainer(popup);
    }
    if (mUseDefaultAnchor) SetDefaultGlobalAnchorPoint();
    RelayoutParent(true);
  }
  // Called even for a popup that is already open.
  popup->StartPopup();
}

void UI_TouchContainer::OnTouchPopupContainerDismiss() {
  auto keep = ui::KeepAlive(this);
  // The content is no longer displayed; the client view's own flag is cleared without reopening anything.
  mClient->ui::UI_Node::UI_Show(false);
  TouchTopLevelWindow* main = MainTouchWindow();
  // Persistent popups never joined the stack, so only the client flag changes for them.
  if (!main || mPersistent) return;
  if (UI_TouchPopupContainer* popup = GetPopup())
    main->RemoveTouchPopupContainer(boost::intrusive_ptr<UI_TouchPopupContainer>(popup));
  if (mVisibilityHook) (*mVisibilityHook)(false);
}

// ---------------------------------------------------------------------------------------------------------
// Geometry

PointF UI_TouchContainer::CalculateClientTopLeft() {
  // With a border of 2 and a 24 high title strip the client starts at (2, 26).
  return PointF(mBorderWidth, TitleStripHeight() + mBorderWidth);
}

PointF UI_TouchContainer::CalculateCurrentSize() {
  RectF const c = mClient->UI_GetLocalRectF();
  PointF const a = GetAddonSize();
  PointF const b = GetBorderSize();
  float const w = c.width + b.x + a.x;
  float const h = c.height + b.y + a.y + TitleStripHeight();
  // A client of 200 by 100 with a border size of (4, 4), no add-on and a 24 high strip gives 204
  // by 128; a minimum width of 250 makes it 250 by 128.
  return PointF(std::max(w, mMinWidth), std::max(h, mMinHeight));
}

void UI_TouchContainer::OnClientRectChange() {
  PointF const size = CalculateCurrentSize();
  UI_SubView::UI_SetLocalRectF(RectF(0, 0, size.x, size.y));
  // Only the title strip is placed; placing the client here would set its size again from within
  // its own size hook.
  RelayoutChildren(false);
}

void UI_TouchContainer::OnParentRectChange() {
  if (!mParent) return;
  RectF const p = mParent->UI_GetLocalRectF(false);
  // The parent's size is mapped through the inverse of this container's matrix: under a scale of 2
  // a 400 wide bar gives a local width of 200.
  RectF const mine = UI_GetMatrix().Inverse().Apply(RectF(0, 0, p.width, p.height));
  UI_SubView::UI_SetLocalRectF(RectF(0, 0, mine.width, mine.height));
  RelayoutChildren(true);
}

void UI_TouchContainer::RelayoutChildren(bool placeClient) {
  RectF const r = UI_GetLocalRectF(false);
  float const bw = mBorderWidth;
  float const t = TitleStripHeight();
  RectF const strip = mTitleStrip->UI_GetLocalRectF();
  // The strip keeps its own size and sits inside the border at the top left.
  mTitleStrip->UI_SetLocalRectF(RectF(r.left + bw, r.top + bw, strip.width, strip.height));
  if (!placeClient) return;
  PointF const topLeft = CalculateClientTopLeft();
  // The title strip's height is taken off on every edge; otherwise the client would grow by it each time.
  mClient->UI_SetLocalRectF(
      RectF(topLeft.x, topLeft.y, std::max(0.0f, r.width - 2 * bw), std::max(0.0f, r.height - 2 * bw - t)));
}

RectF UI_TouchContainer::GetPopupGlobalRect() {
  RectF const local = UI_GetLocalRectF(false);
  moxcore::geom::Matrix const m = UI_GetMatrix();
  // Only the matrix scales are applied, turning the local size into the global size of the popup.
  float const w = local.width * m.a;
  float const h = local.height * m.d;
  return UI_TouchPopupContainer::HangFromAnchor(mGlobalAnchor, mInsertionType, w, h);
}

void UI_TouchContainer::FitPopupToCentreFrame(RectF& r) {
  TouchTopLevelWindow* main = MainTouchWindow();
  if (!main) return;
  RectF const c = moxcore::geom::ToFloat(main->GetCentreFrameGlobalRect());
  if (mInsertionType == LayoutManager::InsertionTop || mInsertionType == LayoutManager::InsertionBottom) {
    // A popup running past the right edge is shifted left: with the centre area from 0 to 800 and
    // a popup at 700 that is 200 wide, it moves to 600.
    if (r.left + r.width > c.left + c.width) r.left -= (r.left + r.width) - (c.left + c.width);
    // Checked second, so a popup wider than the centre area lines up with its left edge and
    // overhangs on the right.
    if (r.left < c.left) r.left = c.left;
  } else if (mInsertionType == LayoutManager::InsertionLeft ||
             mInsertionType == LayoutManager::InsertionRight) {
    // Popups on the left and right edges are shifted vertically the same way; other insertion
    // types are not fitted.
    if (r.top + r.height > c.top + c.height) r.top -= (r.top + r.height) - (c.top + c.height);
    if (r.top < c.top) r.top = c.top;
  }
}

void UI_TouchContainer::RelayoutParent(bool fit) {
  if (!mParent) return;
  if (UI_TouchPopupContainer* popup = GetPopup()) {
    popup->UI_ShowDropShadow(false);
    RectF r = GetPopupGlobalRect();
    // A popup the user moved keeps its place and is not pushed back inside the centre area.
    if (fit && mAtDefaultPosition) FitPopupToCentreFrame(r);
    popup->SetContentSize(r);
    return;
  }
  // A bar's size is set by the window's layout, so the main window is laid out instead.
  if (TouchTopLevelWindow* main = MainTouchWindow()) main->LayoutNow();
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void UI_TouchContainer::DrawBackground(moxui::drawbot::DrawContext& dc) const {
  // The local rectangle is snapped outward to whole pixels before filling.
  RectF const r = moxcore::geom::ToFloat(moxcore::geom::SnapOutward(UI_GetLocalRectF(false)));
  dc.FillRect(r, ui::GetColor(ui::theme::kPanelBackground));
}

void UI_TouchContainer::DrawBorder(moxui::drawbot::DrawContext& dc) const {
  // A zero or negative border width draws no border.
  if (mBorderWidth <= 0) return;
  // The stroke is laid half the pen width inside the rectangle, so that it lies wholly inside.
  RectF const r = moxcore::geom::ToFloat(moxcore::geom::SnapOutward(UI_GetLocalRectF(false)));
  dc.StrokeRect(r, moxui::drawbot::Pen(ui::GetColor(ui::theme::kTouchContainerBorder), mBorderWidth));
}

void UI_TouchContainer::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // The children lie inside the border, so the frame is drawn with the ground, before them.
  DrawBackground(dc);
  DrawBorder(dc);
}

bool UI_TouchContainer::UI_DoCursor(ui::UI_Node*, PointF const&, unsigned) {
  // The arrow is set for any child and point, and true is returned even without a node manager.
  if (ui::UI_NodeManager* nm = ui::UI_NodeManager::Get(false))
    nm->GetPlatform().SetCursor(moxui::platform::cursor::kArrow);
  return true;
}

}  // namespace moxworkspace::workspace
