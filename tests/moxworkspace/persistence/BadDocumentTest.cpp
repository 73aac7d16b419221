/*
 * Feeds each damaged document from the test data folder to RestoreWorkspace over a workspace
 * holding a main window and one floating window, then checks the outcome against the error code in
 * the table. A refused document must throw the library's Error with the expected code and leave
 * the outline and the open panel objects untouched. A restored one must give a sound workspace
 * whose windows have positive size and overlap the 1920x1080 area at the origin, and it must save
 * and restore again to the same outline. A second test keeps the table and the data folder in
 * step.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moxcore/config/Error.h"
#include "moxcore/proplist/PropList.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/PersistenceFixture.h"
#include "support/model/WorkspaceChecks.h"

namespace moxworkspace::test {
namespace {

using moxcore::geom::Rect;
using moxcore::proplist::PropList;

// Documents that once broke a restore or could have: each must either be refused with the library's
// error, leaving the workspace as it was, or give a sound workspace that saves and restores again.
struct BadDocument {
  // File name under MOX_TEST_DATA_DIR; the text before its first dot also names the test case.
  char const* file;
  long error;  // 0: the document is restored
};

// File names must differ before their first dot, since only that part names the test; two names
// alike there, once non-alphanumeric characters become underscores, would give clashing test
// names.
constexpr BadDocument kBadDocuments[] = {
    {"no-version.xml", 22},
    {"old-version.xml", 23},
    {"sizepos-three-numbers.xml", 22},
    {"sizepos-missing.xml", 22},
    {"splitter-without-orient.xml", 22},
    {"window-without-splitter.xml", 22},
    {"inner-splitter-without-vis.xml", 22},
    {"huge-window-count.xml", 0},
    {"record-far-away.xml", 0},
    {"record-key-with-leading-zero.xml", 0},
    {"malformed-state.xml", 0},
    {"huge-sizes.xml", 0},
    {"current-tab-beyond-range.xml", 0},
    {"placement-not-a-number.xml", 0},
    {"reanimation-count-huge.xml", 0},
    {"values-of-the-wrong-form.xml", 0},
    {"max-frame-path-garbage.xml", 0},
    {"reanimatable-tabs-without-states.xml", 0},
    {"placement-record-damaged.xml", 0},
    {"proxy-with-unknown-and-missing-states.xml", 0},
    {"inner-splitter-without-second-child.xml", 22},
    {"root-splitter-with-second-child.xml", 22},
    {"group-of-an-unknown-type-only.xml", 0},
    {"empty-element-record.xml", 0},
    {"group-without-tabs.xml", 0},
    {"closed-window-record-takes-the-last-panel-of-a-window-without-record.xml", 0},
};

class BadDocumentTest : public PersistenceFixture, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocumentTest, IsRefusedOrRestoredSoundly) {
  BadDocument const& bad = GetParam();
  PropList document;
  moxcore::proplist::utils::LoadPropList(std::string(MOX_TEST_DATA_DIR) + "/" + bad.file, document);

  // The state before the restore: its outline and its open panel objects are what a refused
  // document must leave unchanged.
  MainRoot({kPlainPanel});
  AddFloatingWindow({kHidingPanel});
  std::string const outline = Outline();
  std::vector<ws::TabPanel*> const panels = OpenPanels();

  // Stays 0 when RestoreWorkspace returns without throwing, which matches the table's 0 for
  // documents that are restored.
  long code = 0;
  try {
    ws::RestoreWorkspace(Ws(), document, true, true, false);
  } catch (moxcore::config::Error const& error) {
    // All refusals must come from the same error domain; only the code differs from file to file.
    EXPECT_EQ(error.Domain(), 102);
    code = error.Code();
  }
  // A wrong code stops the case here, so the soundness checks never run on a workspace in an
  // unexpected state.
  ASSERT_EQ(code, bad.error);
  if (code != 0) {
    EXPECT_EQ(Outline(), outline);
    EXPECT_EQ(OpenPanels(), panels);
    return;
  }

  // An empty string means the check found nothing wrong.
  EXPECT_EQ(CheckWorkspaceSoundness(Ws()), "");
  ASSERT_NE(Main(), nullptr);
  for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
    Rect const rect = window->UI_GetGlobalStructureRect();
    EXPECT_GT(rect.width, 0);
    EXPECT_GT(rect.height, 0);
    // On failure the top-left corner of the offending window is printed.
    EXPECT_TRUE(Rect(0, 0, 1920, 1080).Intersects(rect)) << rect.left << "," << rect.top;
  }
  // What came out of it is a workspace like any other.
  PropList again = Save();
  // Taken before the second restore, so the outline is compared with the state this document
  // produced.
  std::string const restored = Outline();
  ASSERT_TRUE(ws::RestoreWorkspace(Ws(), again, true, true, false));
  EXPECT_EQ(Outline(), restored);
  EXPECT_EQ(CheckWorkspaceSoundness(Ws()), "");
}

INSTANTIATE_TEST_SUITE_P(Files, BadDocumentTest, ::testing::ValuesIn(kBadDocuments),
                         [](::testing::TestParamInfo<BadDocument> const& info) {
                           std::string name;
                           // Copies characters up to the first dot, turning each non-alphanumeric
                           // one into an underscore; e.g. "no-version.xml" gives no_version.
                           for (char const* c = info.param.file; *c != '.'; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

// Every file of the data folder is in the table, so a new regression file is never silently left out.
TEST(BadDocumentTable, NamesEveryDataFile) {
  std::vector<std::string> listed;
  for (BadDocument const& bad : kBadDocuments) listed.emplace_back(bad.file);
  std::vector<std::string> found;
  // Only direct entries are listed, so files in subfolders are never required in the table.
  for (auto const& entry : std::filesystem::directory_iterator(MOX_TEST_DATA_DIR)) {
    found.push_back(entry.path().filename().string());
  }
  // Both lists are sorted, so neither table order nor directory order matters; a file listed twice
  // in the table makes the lists differ.
  std::sort(listed.begin(), listed.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, listed);
}

}  // namespace
}  // namespace moxworkspace::test
