/*
 * Builds, restores, saves and describes the studio's touch layout. Prepare has to run before the
 * main window exists, so that the workspace makes a touch main window and can create the border
 * and button-strip panels. Build then adds three edge containers and fills the bottom bar with one
 * toggle tile per container. It splits the centre into the monitors and the timeline, and posts a
 * job that re-shows open popups. RestoreSaved and SaveForNextRun carry the whole workspace through
 * a property-list document at SavedPath. Dump reads the same main window back as text lines for
 * the layout dump.
 */
#include "TouchArrangement.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "StudioApp.h"
#include "StudioWorkspace.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/controls/UI_TileList.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/TouchLayoutManager.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"
#include "moxworkspace/model/touch/WorkspaceBorderPanel.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/TimelinePanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
namespace ui = moxui::ui;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::controls::UI_TileList;
using ws::LayoutManager;

namespace {

// Larger hit targets for fingers.
constexpr float kButtonThickness = 48;
// Height of each container's title strip, set in MakeContainer.
constexpr float kTitleThickness = 40;

// The bar along the bottom edge: one large button per container.
class ButtonStripPanel : public ws::WorkspaceBorderPanel {
 public:
  // The strip is made here but not yet added as a child; Finish adds it once the buttons are in.
  ButtonStripPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::WorkspaceBorderPanel(workspace, frame, false, TouchArrangement::kButtonStripType, u"Buttons"),
        mStrip(new UI_TileList(1, 12, 6)) {
    mStrip->SetTileThickness(kButtonThickness);
  }
  UI_TileList& Strip() { return *mStrip; }
  // Shows the strip once its buttons are there; the bar takes the strip's height.
  void Finish() {
    mStrip->RelayoutTileGroups();
    // The parent check lets Finish run more than once without pushing the strip a second time.
    if (mStrip->UI_GetParentNode() != this) ChildPushBack(mStrip);
  }

 private:
  // Held by the panel, so the strip lives before it has a parent and tiles can be added to it.
  boost::intrusive_ptr<UI_TileList> mStrip;
};

// Registered in Prepare so that the workspace can make the bottom bar for kButtonStripType, both
// in Build and when a saved document names that tab type.
class ButtonStripCreator : public ws::TabCreator {
 public:
  ButtonStripCreator() : ws::TabCreator(TouchArrangement::kButtonStripType) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new ButtonStripPanel(workspace, frame);
  }
};

// Null when the main window is not a touch top-level window; Build and Dump then do nothing.
ws::TouchTopLevelWindow* TouchMain(ws::Workspace const& workspace) {
  return dynamic_cast<ws::TouchTopLevelWindow*>(workspace.GetMainTopLevelWindow());
}

// A container holding one of the studio's panels as its content.
ws::TouchTopLevelWindow::ContainerPtr MakeContainer(ws::TouchTopLevelWindow& main, std::u16string const& name,
                                                    LayoutManager::InsertionType edge, bool pinned,
                                                    ws::TabPanel* content, float width, float height) {
  ws::UI_TouchContainerInterface::CreationParams p;
  // Only the Project container is pinned; the others are unpinned and shown as popups.
  p.flags = pinned ? ws::UI_TouchContainerInterface::kPinned : 0;
  p.borderWidth = 3;
  p.title = name;
  p.name = name;
  p.insertionType = edge;
  p.minimumWidth = 160;
  p.minimumHeight = 120;
  auto made = main.CreateTouchContainer(p);
  // The container is kept as a UI_TouchContainer so that its title strip, client container and
  // layout can be reached below.
  ws::TouchTopLevelWindow::ContainerPtr c(dynamic_cast<ws::UI_TouchContainer*>(made.get()));
  c->GetTitleStrip()->SetTileThickness(kTitleThickness);
  // The top content is set up before the panel is pushed into the client container.
  c->InitTopContent();
  // The panel gets its width and height before it is added, and the Relayout below fits the
  // container around it.
  content->UI_SetLocalRectF(RectF(0, 0, width, height));
  content->UI_Show(true);
  c->GetClientContainer()->ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(content));
  c->Relayout();
  return c;
}

// Formats as "left top width height": for example, a rect at 10,20 of 300 by 40 gives "10 20 300
// 40".
std::string RectText(Rect const& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

// The node's own rectangle, mapped from local into global coordinates.
Rect GlobalOf(ui::UI_Node const* node) {
  return node->UI_LocalToGlobal(node->UI_GetLocalRect(false));
}

}  // namespace

// Must run before the main window is made; the creators registered here are needed by Build and by
// any restored document.
void TouchArrangement::Prepare(StudioWorkspace& workspace) {
  workspace.SetTouchMainWindow(true);
  workspace.RegisterTabCreator(new ws::WorkspaceBorderPanel::Creator(ws::UI_TouchContainer::kBorderTabType));
  workspace.RegisterTabCreator(new ButtonStripCreator());
}

void TouchArrangement::Build(StudioApp& app) {
  StudioWorkspace& workspace = app.Workspace();
  ws::TouchTopLevelWindow* main = TouchMain(workspace);
  if (!main) return;
  // Project is 300 by 520, pinned on the left; Effects, 420 by 360, hangs from the top; History,
  // 380 by 320, hangs from the right.
  auto bins = MakeContainer(*main, u"Project", LayoutManager::InsertionLeft, true,
                            new ProjectPanel(&workspace, nullptr), 300, 520);
  auto effects = MakeContainer(*main, u"Effects", LayoutManager::InsertionTop, false,
                               new EffectsPanel(&workspace, nullptr), 420, 360);
  auto history = MakeContainer(*main, u"History", LayoutManager::InsertionRight, false,
                               new HistoryPanel(&workspace, nullptr), 380, 320);

  // The bar is made through ButtonStripCreator. The cast skips the buttons if another panel type
  // comes back.
  ws::TabPanel* panel = main->SetStaticElement(kButtonStripType, LayoutManager::InsertionBottom, true).get();
  if (auto* buttons = dynamic_cast<ButtonStripPanel*>(panel)) {
    for (auto const& c : {bins, effects, history}) {
      UI_TileList::Tile tile;
      // The tile id is the container's name, which lets Dump find each button's rectangle again
      // with GetTileRect(name).
      tile.id = moxcore::UTF16to8(c->GetName());
      tile.text = c->GetTitle();
      tile.length = 140;
      ws::UI_TouchContainer* container = c.get();
      // Each press flips the container's shown state and records, for example, "Opened Effects" or
      // "Closed Effects" in the workspace history that the History panel lists.
      tile.action = [container, &workspace](UI_TileList& list, UI_TileList::Tile const&) {
        bool const show = !container->IsShown();
        container->DisplayContainer(show, boost::intrusive_ptr<ui::UI_Node>(&list));
        workspace.Record((show ? u"Opened " : u"Closed ") + container->GetTitle());
      };
      buttons->Strip().AddTile("containers", tile);
    }
    // Called after all three tiles are added, so the relayout sees them all before the strip is
    // shown.
    buttons->Finish();
    // A press on the buttons never dismisses a popup by itself: the button toggles its container.
    for (auto const& c : {bins, effects, history})
      c->DisplayContainer(c->IsShown(), boost::intrusive_ptr<ui::UI_Node>(&buttons->Strip()));
  }
  // The centre area is split once the bars around it stand.
  auto source = main->CreateRootFrame(MonitorPanel::kSourceType, true, false);
  // The Program monitor goes to the right of the Source monitor.
  main->AddTabbedFrame(source.get(), MonitorPanel::kProgramType, LayoutManager::InsertionRight);
  // The timeline is inserted along the bottom of the centre area, with no target frame.
  main->AddTabbedFrame(nullptr, TimelinePanel::kType, LayoutManager::InsertionBottom);
  // Laying out now gives every frame its rectangle before the history entry is recorded and before
  // any popup is re-shown.
  main->LayoutNow();
  workspace.Record(u"Opened the touch layout");
  // Popups that a restored arrangement opens before the main window is mapped would stay under it on a
  // display without a window manager: once the event loop runs they are shown again, above it, in stack
  // order.
  boost::intrusive_ptr<ws::TouchTopLevelWindow> keep(main);
  // The job runs 0.3 seconds later; keep holds a reference so the window is still there when it
  // runs.
  ui::UI_NodeManager::Get()->GetPlatform().PostJob(
      [keep] {
        // The loop walks a copy of the stack, so it covers the popups as they stood when the job
        // began, in stack order.
        for (auto const& popup : std::vector<ws::TouchTopLevelWindow::PopupPtr>(keep->GetPopupStack())) {
          if (!popup->IsPoppedUp()) continue;
          // Hiding and then starting each popup again brings it up anew, so each lands above the
          // ones before it.
          popup->UI_Show(false);
          popup->StartPopup();
        }
      },
      0.3);
}

std::u16string TouchArrangement::SavedPath() {
  // PrefDir is read at call time; with --touch, main has already pointed it at the touch
  // subfolder.
  return moxcore::filesupport::Dir::PrefDir().FullPath() + u"/touch-workspace.xml";
}

bool TouchArrangement::RestoreSaved(StudioApp& app) {
  std::string const path = moxcore::UTF16to8(SavedPath());
  std::error_code ec;
  // The error_code overload does not throw; when existence cannot be checked, the file counts as
  // absent and the built arrangement stays.
  if (!std::filesystem::exists(path, ec)) return false;
  try {
    moxcore::proplist::PropList document;
    moxcore::proplist::utils::LoadPropList(SavedPath(), document, true);
    // This replaces what Build already set up in the main window.
    ws::RestoreWorkspace(app.Workspace(), document, false, true, true);
    app.Workspace().Record(u"Restored the touch arrangement of the last run");
    return true;
  } catch (std::exception const& e) {
    // A failed rename only sets ec, and the message then says the file was left in place.
    std::filesystem::rename(path, path + ".damaged", ec);
    std::fprintf(stderr, "mox-studio: the saved touch arrangement %s could not be read (%s); it was %s\n",
                 path.c_str(), e.what(), ec ? "left where it is" : "set aside as .damaged");
  }
  return false;
}

bool TouchArrangement::SaveForNextRun(StudioApp& app) {
  try {
    moxcore::filesupport::Dir folder = moxcore::filesupport::Dir::PrefDir();
    // The configuration folder may not exist yet on a first run, so it is created before writing.
    if (!folder.Exists()) folder.Create();
    moxcore::proplist::PropList document;
    // The arrangement is saved under the name "Touch".
    ws::SaveWorkspace(app.Workspace(), document, u"Touch");
    moxcore::proplist::utils::SavePropList(SavedPath(), document);
    return true;
  } catch (std::exception const& e) {
    std::fprintf(stderr, "mox-studio: the touch arrangement could not be saved for the next run: %s\n",
                 e.what());
  }
  return false;
}

std::string TouchArrangement::Dump(ws::Workspace const& workspace) {
  ws::TouchTopLevelWindow* main = TouchMain(workspace);
  // An empty string tells the caller there is nothing to dump.
  if (!main) return {};
  std::string out = "touchcentre rect " + RectText(main->GetCentreFrameGlobalRect()) + "\n";
  for (auto const& c : main->GetTouchContainers()) {
    std::string name = moxcore::UTF16to8(c->GetName());
    // A pinned container counts as open when shown; an unpinned one only when its popup is also
    // up.
    bool open = c->IsShown() && (c->GetIsPinned() || (c->GetPopup() && c->GetPopup()->IsPoppedUp()));
    out += "touchcontainer " + name + " pinned " + std::to_string(c->GetIsPinned()) + " open " +
           std::to_string(open) + " rect " + RectText(GlobalOf(c.get())) + "\n";
    if (c->GetPopup())
      out += "touchpopup " + name + " window " + RectText(c->GetPopup()->UI_GetGlobalStructureRect()) + "\n";
    UI_TileList* strip = c->GetTitleStrip();
    // The pin tile's rect is snapped outward after mapping it to global coordinates.
    out += "touchtile " + name + " pin rect " +
           RectText(moxcore::geom::SnapOutward(strip->UI_LocalToGlobal(strip->GetTileRect("pin")))) + "\n";
  }
  std::string stack;
  // Popups are listed in stack order by their container's name; a popup that belongs to no
  // container adds nothing.
  for (auto const& popup : main->GetPopupStack())
    for (auto const& c : main->GetTouchContainers())
      if (c->GetPopup() == popup.get()) stack += " " + moxcore::UTF16to8(c->GetName());
  out += "touchpopups" + stack + "\n";
  if (auto* layout = main->GetTouchLayoutManager()) {
    // The four edges are walked as InsertionType values 0 to 3.
    for (int edge = 0; edge < 4; ++edge) {
      for (ws::Frame* frame :
           layout->GetStaticBorderFrames(static_cast<LayoutManager::InsertionType>(edge))) {
        // Only bars hosted in a tabless frame and holding a tab are reported.
        auto* bar = frame ? dynamic_cast<ws::TablessWorkspaceFrame*>(frame->GetHostInterface()) : nullptr;
        if (!bar || !bar->GetTab()) continue;
        out += "touchbar " + std::to_string(edge) + " " + bar->GetTab()->GetTabType() + " rect " +
               RectText(GlobalOf(bar)) + "\n";
        if (auto* buttons = dynamic_cast<ButtonStripPanel*>(bar->GetTab().get())) {
          UI_TileList& strip = buttons->Strip();
          // One line per container, found by its name as the tile id, so a container without a
          // tile still gets a line.
          for (auto const& c : main->GetTouchContainers()) {
            std::string id = moxcore::UTF16to8(c->GetName());
            out += "touchbutton " + id + " rect " +
                   RectText(moxcore::geom::SnapOutward(strip.UI_LocalToGlobal(strip.GetTileRect(id)))) + "\n";
          }
        }
      }
    }
  }
  for (auto [what, key] :
       {std::pair{"border", ui::theme::kTouchContainerBorder}, std::pair{"tile", ui::theme::kButtonFace}}) {
    moxui::drawbot::Color const c = ui::GetColor(key);
    char colour[64];
    // Channels are scaled from 0..1 to 0..255 and rounded: 0.5 gives 0.5*255+0.5 = 128.
    std::snprintf(colour, sizeof colour, "touchcolor %s %d %d %d\n", what, static_cast<int>(c.r * 255 + 0.5),
                  static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5));
    out += colour;
  }
  return out;
}

}  // namespace studio
