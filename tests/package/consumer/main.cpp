// A host in one file: its panel type on the kit's headless desktop, a drag by name, a save and a restore.
#include <cstdio>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/host/Version.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Input.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace ws = moxworkspace::workspace;
namespace kit = moxworkspace::testkit;

namespace {
// The title is the type itself converted to UTF-16, so the "notes" panel is titled "notes".
class NotesCreator : public ws::TabCreator {
 public:
  explicit NotesCreator(std::string type) : ws::TabCreator(std::move(type)) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new ws::TabPanel(w, f, true, GetTabType(), moxcore::UTF8to16(GetTabType()));
  }
};

// Writes both lines to stderr and returns 1 so that the caller can use it as the exit status.
int Fail(char const* what, std::string const& detail) {
  std::fprintf(stderr, "consumer: %s\n%s\n", what, detail.c_str());
  return 1;
}
}  // namespace

// The desktop, workspace and input live in an inner block, so they are destroyed before the
// version line is printed. An early return on a failed drag skips that line.
int main() {
  int rc = 0;
  {
    kit::HeadlessDesktop desk;
    boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace);
    workspace->RegisterTabCreator(new NotesCreator("notes"));
    workspace->RegisterTabCreator(new NotesCreator("clips"));
    desk.AttachWorkspace(*workspace);
    auto root = workspace->GetMainTopLevelWindow()->CreateRootFrame("notes", true, false);
    root->AddTab("clips", false);

    kit::Input input(desk.platform(), *workspace);
    // Dropping clips on the right edge of notes splits the single group into two side by side;
    // `arranged` keeps that outline.
    if (std::string outcome = input.DragTab("clips", "notes", kit::Edge::Right); !outcome.empty())
      return Fail("the drag did not happen", outcome);
    std::string const arranged = kit::Outline(*workspace);

    moxcore::proplist::PropList document;
    // The document is restored into the same workspace, and the outline must come back unchanged.
    ws::SaveWorkspace(*workspace, document, u"Consumer");
    ws::RestoreWorkspace(*workspace, document, true, true, false);
    if (kit::Outline(*workspace) != arranged)
      rc = Fail("the restore changed the layout", kit::Outline(*workspace));
    // Both checks can fail. Each prints its message, and rc keeps 1.
    if (std::string faults = kit::CheckWorkspace(*workspace); !faults.empty())
      rc = Fail("unsound workspace", faults);
  }
  std::printf("moxworkspace %s\n", moxcore::UTF16to8(moxworkspace::config::GetVersionString()).c_str());
  return rc;
}
