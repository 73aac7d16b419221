#include "support/model/PersistenceFixture.h"

#include <sstream>

#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {

namespace {

std::string Types(ws::TabDataList const& pairs) {
  std::string out;
  for (auto const& pair : pairs) out += (out.empty() ? "" : ",") + pair.first;
  return out;
}

void OutlineNode(ws::LayoutManagerElement const* node, std::ostream& out) {
  if (node == nullptr) {
    out << "-";
  } else if (auto const* splitter = node->AsSplitter()) {
    out << (splitter->IsVertical() ? "V(" : "H(");
    if (!splitter->IsLeftOrTopMarkedVisible()) out << "~";
    OutlineNode(splitter->GetLeftOrTop(), out);
    out << " ";
    if (!splitter->IsRightOrBottomMarkedVisible()) out << "~";
    OutlineNode(splitter->GetRightOrBottom(), out);
    out << ")";
  } else if (auto const* proxy = node->AsFrameDataProxy()) {
    out << "P[" << Types(proxy->GetTabData()) << (proxy->IsBound() ? "|bound" : "") << "]";
  } else if (auto const* frame = node->AsFrame()) {
    auto const* group = dynamic_cast<ws::WorkspaceFrame const*>(frame->GetHostInterface());
    out << "G[";
    if (group != nullptr) {
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
        out << (i ? "," : "") << group->GetTabPanel(i)->GetTabType()
            << (i == group->GetFrontTabIndex() ? "*" : "");
      }
      if (group->HasHiddenTabs()) out << "|hidden:" << group->GetHiddenTabs().size();
      if (group->HasRemovedTabProxy()) out << "|removed:" << group->GetRemovedTabs().size();
    }
    out << "]";
  }
}

}  // namespace

void PersistenceWorkspace::NotifyPreOrphaning(ws::TabPanel* tab) {
  events.push_back("PreOrphaning " + (tab ? tab->GetTabType() : std::string("null")));
}

void PersistenceWorkspace::NotifyOrphaning(ws::TabPanel* tab) {
  events.push_back("Orphaning " + (tab ? tab->GetTabType() : std::string("null")));
}

moxcore::proplist::PropList PersistenceFixture::Save(std::u16string const& name) {
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(*mWorkspace, document, name);
  return document;
}

std::vector<ws::TabPanel*> PersistenceFixture::OpenPanels() const {
  std::vector<ws::TabPanel*> out;
  for (ws::TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
    for (ws::WorkspaceFrame* frame : window->GetFrames()) {
      for (unsigned long i = 0; i < frame->GetTabCount(); ++i) out.push_back(frame->GetTabPanel(i));
    }
  }
  return out;
}

std::string PersistenceFixture::Outline() const {
  std::ostringstream out;
  for (ws::TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
    out << (window->IsMain() ? "main " : "floating ");
    if (ws::LayoutManager* layout = window->GetLayoutManager()) OutlineNode(layout->GetRootSplitter(), out);
    for (auto const& hidden : window->GetHiddenFrames())
      out << " hidden[" << hidden->GetHiddenTabs().size() << "]";
    out << "\n";
  }
  return out.str();
}

}  // namespace moxworkspace::test
