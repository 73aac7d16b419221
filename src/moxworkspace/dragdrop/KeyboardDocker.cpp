/*
 * Runs keyboard docking as the workspace's tracker. Start builds a docker for a panel, and the
 * docker collects every place the panel may dock: each group's zones, each window's edges and a
 * new floating window. Up and Down move between places, Left and Right between zones, Return docks
 * and Escape cancels. ShowTarget draws the chosen zone with the same overlay a drag would make.
 * After a successful dock, the docker is released later on the main thread, guarded by a weak
 * pointer to mAlive.
 */
#include "moxworkspace/dragdrop/KeyboardDocker.h"

#include <algorithm>

#include "moxcore/threads/MainThread.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using Point = KeyboardDocker::Point;
using Rect = KeyboardDocker::Rect;

namespace {

// The overlay of a drag is this faint over the window.
constexpr float kOverlayOpacity = 0.15f;
// A new floating window opens this far down and right of where the panel was.
constexpr long kFloatOffset = 30;

// The order in which a group's zones are offered and stepped through with Left and Right.
constexpr DropZone::DropType kGroupZones[] = {DropZone::DropCenter, DropZone::DropTop, DropZone::DropLeft,
                                              DropZone::DropBottom, DropZone::DropRight};
constexpr DropZone::DropType kEdgeZones[] = {DropZone::DropTop, DropZone::DropLeft, DropZone::DropBottom,
                                             DropZone::DropRight};

// Null when the panel is not held by a WorkspaceFrame.
WorkspaceFrame* GroupOf(TabPanel const* panel) {
  return panel != nullptr ? dynamic_cast<WorkspaceFrame*>(panel->GetFrame()) : nullptr;
}

// Points a pointer could be at to be in a group's zone, best first: the middle of the zone, then
// places nearer the group's middle, for a zone that a window edge's zone overlaps.
std::vector<Point> PointsInZone(WorkspaceFrame* group, DropZone::DropType type) {
  std::vector<Point> points;
  TopLevelWindow* window = group->GetTopLevelWindow();
  Rect const frameRect = group->UI_LocalToGlobal(group->GetFrameRect());
  std::vector<long> exclusions;
  window->CalculateDropZoneExclusionsForEdges(frameRect, exclusions);
  for (DropZone const& zone : window->GetLayoutManager()->GetDropZones(group->GetLMFrame(), frameRect, exclusions)) {
    if (zone.GetType() != type) continue;
    std::vector<Point> const area = zone.GetArea();
    // A zone with an empty area yields no candidate points.
    if (area.empty()) break;
    long long x = 0, y = 0;
    for (Point const& p : area) {
      x += p.x;
      y += p.y;
    }
    // Averages the zone's vertices. The area (0,0), (100,0), (100,20), (0,20) gives the middle
    // (50, 10).
    Point const middle(static_cast<long>(x / static_cast<long long>(area.size())),
                       static_cast<long>(y / static_cast<long long>(area.size())));
    Point const centre = frameRect.Center();
    for (int step = 0; step < 4; ++step) {
      // Produces four points at 0, 1/5, 2/5 and 3/5 of the way to the frame's centre. From (50,
      // 10) towards (50, 60), the y values are 10, 20, 30 and 40.
      points.emplace_back(middle.x + (centre.x - middle.x) * step / 5, middle.y + (centre.y - middle.y) * step / 5);
    }
    break;
  }
  return points;
}

}  // namespace

bool KeyboardDocker::Start(Workspace& workspace, TabPanel* panel) {
  // With no panel given, the focused tab panel is used.
  if (panel == nullptr) panel = workspace.GetFocusedTabPanel();
  // Refuses while another tracker is running, or when the panel is not in a group.
  if (panel == nullptr || GroupOf(panel) == nullptr || workspace.GetTracker() != nullptr) return false;
  auto docker = std::make_unique<KeyboardDocker>(workspace, panel);
  // A panel with nowhere to go does not become the tracker at all.
  if (docker->mPlaces.empty()) return false;
  KeyboardDocker* started = docker.get();
  workspace.SetTracker(std::move(docker));
  bool endNow = false;
  started->Begin(Point(), &endNow);
  if (endNow) {
    // If Begin asks to end at once, the tracker is released again and Start reports failure.
    workspace.ReleaseTracker(false);
    return false;
  }
  return true;
}

KeyboardDocker::KeyboardDocker(Workspace& workspace, TabPanel* panel)
    : Tracker(&workspace, kWantsKeyEvents), mWorkspace(workspace), mPanel(panel) {
  CollectPlaces();
}

KeyboardDocker::~KeyboardDocker() {
  *mAlive = false;
  End();
}

void KeyboardDocker::CollectPlaces() {
  WorkspaceFrame* own = GroupOf(mPanel.get());
  DockRequest const what = DockRequest::Panel(mPanel.get());
  // A zone is offered only when CheckDock finds no refusal for it.
  auto offered = [this](DockRequest const& request) { return mWorkspace.CheckDock(request) == DockRefusal::kNone; };
  std::size_t ownPlace = 0;
  for (TopLevelWindow* window : mWorkspace.GetTopLevelWindows()) {
    // Interim windows, windows that take no tabs, and windows without a layout manager offer
    // nothing.
    if (window->IsInterim() || !window->AcceptsTabs() || window->GetLayoutManager() == nullptr) continue;
    for (WorkspaceFrame* group : window->GetFrames()) {
      if (!group->UI_IsVisible() || group->GetFrameRect().IsEmpty()) continue;
      Place place{window, group, {}};
      for (DropZone::DropType zone : kGroupZones) {
        if (offered(DockRequest(what).ToGroup(group, zone))) place.zones.push_back(zone);
      }
      // Recorded before the push. If the panel's own group turns out to offer no zones, this index
      // points at the next place pushed instead.
      if (group == own) ownPlace = mPlaces.size();
      if (!place.zones.empty()) mPlaces.push_back(place);
    }
    Place edges{window, nullptr, {}};
    for (DropZone::DropType zone : kEdgeZones) {
      Rect hit;
      // An edge is offered only where the window reports a non-empty hit rectangle for it.
      window->GetEdgeDropZoneRect(zone, hit, true);
      if (!hit.IsEmpty() && offered(DockRequest(what).ToWindowEdge(window, zone))) edges.zones.push_back(zone);
    }
    if (!edges.zones.empty()) mPlaces.push_back(edges);
  }
  // A panel that already is all of a floating window gains nothing from another one.
  TopLevelWindow const* ownWindow = own != nullptr ? own->GetTopLevelWindow() : nullptr;
  bool const alone = ownWindow != nullptr && !ownWindow->IsMain() && ownWindow->GetFrameCount() == 1 &&
                     own->GetTabCount() == 1;
  if (!alone && offered(DockRequest(what).ToNewWindow(FloatArea()))) {
    // The floating place has no window and no group, and exactly one zone, DropNone.
    mPlaces.push_back(Place{nullptr, nullptr, {DropZone::DropNone}});
  }
  // Starts on the panel's own group. The clamp keeps the index in range; with no places, GetPlace
  // returns null.
  mPlace = std::min(ownPlace, mPlaces.empty() ? 0 : mPlaces.size() - 1);
  mZone = 0;
}

KeyboardDocker::Rect KeyboardDocker::FloatArea() const {
  Rect area = mPanel->UI_LocalToGlobal(mPanel->UI_GetLocalRect(false));
  // A panel at global (200, 100) floats at (230, 130), keeping its size.
  return area.Offset(kFloatOffset, kFloatOffset);
}

KeyboardDocker::Place const* KeyboardDocker::GetPlace() const {
  return mPlace < mPlaces.size() ? &mPlaces[mPlace] : nullptr;
}

DropZone::DropType KeyboardDocker::GetZone() const {
  Place const* place = GetPlace();
  return place != nullptr && mZone < place->zones.size() ? place->zones[mZone] : DropZone::DropNone;
}

DockRequest KeyboardDocker::GetRequest() const {
  DockRequest request = DockRequest::Panel(mPanel.get());
  Place const* place = GetPlace();
  if (place == nullptr) return request;
  if (place->IsFloat()) return request.ToNewWindow(FloatArea());
  if (place->group) return request.ToGroup(place->group.get(), GetZone());
  return request.ToWindowEdge(place->window.get(), GetZone());
}

void KeyboardDocker::Begin(Point const& point, bool* endNow) {
  Tracker::Begin(point, endNow);
  // No places means the mode ends at once.
  if (mPlaces.empty() && endNow != nullptr) *endNow = true;
  ShowTarget();
}

void KeyboardDocker::End() {
  if (mEnded) return;
  mEnded = true;
  Tracker::End();
  HideTarget();
}

void KeyboardDocker::DoKeyEvent(ui::KeyboardEvent const& event) {
  // Only key-down events count, and nothing is done after docking or once the mode has ended.
  if (!event.IsDown() || mDocked || mEnded) return;
  switch (event.GetKey()) {
    case ui::Keys::kEscape: Cancel(); break;
    case ui::Keys::kUp: Step(-1, 0); break;
    case ui::Keys::kDown: Step(1, 0); break;
    case ui::Keys::kLeft: Step(0, -1); break;
    case ui::Keys::kRight: Step(0, 1); break;
    case ui::Keys::kReturn: DockHere(); break;
    default: break;
  }
}

void KeyboardDocker::Step(int places, int zones) {
  if (mPlaces.empty()) return;
  auto wrap = [](std::size_t at, int by, std::size_t count) {
    long const n = static_cast<long>(count);
    // C++ % keeps the sign of a negative operand, so n is added back. Stepping back from 0 among 5
    // gives (-1 % 5 + 5) % 5 = 4.
    return static_cast<std::size_t>(((static_cast<long>(at) + by) % n + n) % n);
  };
  if (places != 0) {
    // The same kind of zone in the next place, when it has one.
    DropZone::DropType const zone = GetZone();
    mPlace = wrap(mPlace, places, mPlaces.size());
    auto const& offered = mPlaces[mPlace].zones;
    auto const same = std::find(offered.begin(), offered.end(), zone);
    // A place offering the same kind of zone, such as DropLeft, keeps it; otherwise its first zone
    // is chosen.
    mZone = same != offered.end() ? static_cast<std::size_t>(same - offered.begin()) : 0;
  }
  // Every stored place has at least one zone, so the count here is never 0.
  if (zones != 0) mZone = wrap(mZone, zones, mPlaces[mPlace].zones.size());
  ShowTarget();
}

void KeyboardDocker::ShowTarget() {
  Place const* place = GetPlace();
  // The floating place has no overlay to show.
  if (place == nullptr || place->IsFloat()) {
    HideTarget();
    return;
  }
  // Moving to another window removes the overlay from the window shown before.
  if (mOverlayWindow && mOverlayWindow != place->window) HideTarget();
  mOverlayWindow = place->window;
  DropZone::DropType const zone = GetZone();
  // The overlay is made as a drag makes it for a pointer in that zone, so that it looks the same.
  std::vector<Point> candidates;
  if (place->group) {
    candidates = PointsInZone(place->group.get(), zone);
  } else {
    Rect hit;
    place->window->GetEdgeDropZoneRect(zone, hit, true);
    // A window edge is tried at the centre of its hit rectangle.
    candidates.push_back(hit.Center());
  }
  for (Point const& point : candidates) {
    Rect edgeRect;
    std::vector<Point> polygon;
    bool const inEdge = place->window->GetEdgeDropZone(point, edgeRect, polygon) != DropZone::DropNone;
    // Without a dragger the window offers its edge overlay first. A group candidate lying inside
    // an edge zone would therefore show the edge, not the group's zone, and is skipped.
    if (place->group && inEdge) continue;
    DropZoneOverlayWindow* overlay = place->window->CreateDropZoneOverlay(nullptr, point, place->group.get());
    // An overlay whose active zone differs from the chosen zone stays hidden. The next candidate's
    // overlay replaces it.
    if (overlay == nullptr || overlay->GetActiveDropZone() != zone) continue;
    overlay->UI_SetOpacity(kOverlayOpacity);
    overlay->UI_Show(true);
    return;
  }
  // No candidate worked, so whatever overlay the last attempt left is removed.
  place->window->DestroyDropZoneOverlay();
}

void KeyboardDocker::HideTarget() {
  if (mOverlayWindow) mOverlayWindow->DestroyDropZoneOverlay();
  mOverlayWindow.reset();
}

void KeyboardDocker::DockHere() {
  // The overlay goes before the layout changes under it.
  HideTarget();
  DockResult const result = mWorkspace.Dock(GetRequest());
  if (!result) {
    // The workspace changed under the docking mode; it ends as a cancelled drag does.
    Cancel();
    return;
  }
  mDocked = true;
  // Focus moves to the panel only while it sits in a group after the dock.
  if (GroupOf(mPanel.get()) != nullptr) mWorkspace.SetFocusedTabPanel(mPanel.get());
  // The key is still being delivered to this docker: it lets itself go once that is over.
  std::weak_ptr<bool> alive = mAlive;
  Workspace* workspace = &mWorkspace;
  // Runs on a later main-thread turn. It does nothing if this docker has been destroyed, or if
  // another tracker has replaced it; this is only compared, never used, when alive has expired.
  moxcore::threads::AsyncCallFromMainThread([alive, workspace, this] {
    if (alive.expired() || workspace->GetTracker() != this) return;
    workspace->ReleaseTracker(false);
  });
}

}  // namespace moxworkspace::workspace
