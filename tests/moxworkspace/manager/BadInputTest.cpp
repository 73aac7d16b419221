/*
 * Runs a manager over each damaged workspace or settings file of the test data folder and checks
 * that it lists exactly the names the table gives. A "ws-" file is copied unchanged into the user
 * folder. Any other file becomes the settings file, after its @…@ placeholders are replaced with
 * the paths and modification times of a good workspace and of a workspace outside the manager's
 * folders, and with the user and archive folders. Each listed workspace is then switched to, the
 * settings are flushed and read by a fresh manager, and the outside file and the user folder are
 * compared with their earlier state.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "moxcore/utility/TextConversion.h"

namespace moxworkspace::test {
namespace {

namespace fs = std::filesystem;
using moxcore::UTF16to8;
using moxcore::UTF8to16;

// Damaged or hostile workspace files ("ws-…", placed in the user folder) and settings files ("settings-…",
// placed as the settings): each is ignored, the rest of the list staying intact, and no file outside the
// manager's folders is ever read as a workspace, written or removed.
struct BadInput {
  // File name inside MOX_TEST_DATA_DIR; the text up to its first dot also names the test case.
  char const* file;
  // The names the manager must list, in the order Names returns them.
  std::vector<char const*> listed;
};

BadInput const kBadInputs[] = {
    {"ws-not-xml.xml", {"Good"}},
    {"ws-truncated.xml", {"Good"}},
    {"ws-empty.xml", {"Good"}},
    {"ws-other-root.xml", {"Good"}},
    {"ws-other-version.xml", {"Good"}},
    {"ws-no-username.xml", {"Good"}},
    {"ws-name-empty.xml", {"Good"}},
    {"ws-name-only-spaces.xml", {"Good"}},
    {"ws-name-10000-chars.xml", {"Good"}},
    {"ws-name-with-nul.xml", {"Good"}},
    {"ws-name-of-wrong-form.xml", {"Good"}},
    {"ws-name-key-without-translation.xml", {"Good"}},
    {"ws-name-key-with-default.xml", {"Good", "Shown"}},
    {"ws-name-with-separators.xml", {"../up/and\\over", "Good"}},
    {"ws-damaged-layout.xml", {"Broken", "Good"}},
    {"ws-absurd-window-count.xml", {"Absurd", "Good"}},
    {"settings-damaged.xml", {"Good"}},
    {"settings-unequal-lists.xml", {"Good"}},
    {"settings-other-version.xml", {"Good"}},
    {"settings-no-version.xml", {"Good"}},
    {"settings-lists-of-wrong-form.xml", {"Good"}},
    {"settings-types-out-of-range.xml", {"Good"}},
    {"settings-paths-outside.xml", {"Good"}},
    {"settings-bad-names.xml", {"Good"}},
    {"settings-stale-time.xml", {"Good"}},
    {"settings-builtins-garbage.xml", {"Good", "plain"}},
    {"settings-main-window-garbage.xml", {"Good"}},
};

// Lets gtest print a parameter as its file name rather than as raw bytes.
void PrintTo(BadInput const& bad, std::ostream* out) {
  *out << bad.file;
}

class BadInputTest : public ManagerFixture, public ::testing::WithParamInterface<BadInput> {
 protected:
  // Replaces every occurrence. Each new search starts after the inserted text, so a replacement
  // that itself contains the placeholder is not expanded again.
  static void Replace(std::string& text, std::string const& what, std::string const& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
      text.replace(at, what.size(), with);
  }
};

TEST_P(BadInputTest, IsIgnoredAndLeavesTheRestIntact) {
  BadInput const& bad = GetParam();
  std::string const name = bad.file;
  std::u16string const good = WriteDocument(mUser, "good.xml", Document(u"Good", {kPlainPanel}));
  fs::create_directories(mRoot + "/outside");
  std::u16string const victim =
      WriteDocument(UTF8to16(mRoot + "/outside"), "victim.xml", Document(u"Victim", {kPlainPanel}));
  // Kept so the end of the test can show the outside file was not rewritten.
  std::string const victimBytes = Bytes(victim);

  std::string bytes = Bytes(UTF8to16(std::string(MOX_TEST_DATA_DIR) + "/" + name));
  if (name.rfind("ws-", 0) == 0) {
    WriteBytes(mUser + u"/" + UTF8to16(name), bytes);
  } else {
    Replace(bytes, "@GOOD@", UTF16to8(good));
    Replace(bytes, "@MTIME@", IsoTime(good));
    Replace(bytes, "@OUTSIDE@", UTF16to8(victim));
    Replace(bytes, "@VMTIME@", IsoTime(victim));
    Replace(bytes, "@USER@", UTF16to8(mUser));
    Replace(bytes, "@ARCHIVE@", UTF16to8(mArchive));
    WriteBytes(mSettingsFile, bytes);
  }
  // Taken after the input is placed and before any manager runs, so the final comparison shows the
  // set of file names did not change.
  std::vector<std::string> const userFiles = FilesIn(mUser);

  TestManager& manager = NewManager(true);
  std::vector<std::string> const expected(bad.listed.begin(), bad.listed.end());
  ASSERT_EQ(Names(manager), expected);
  manager.ApplyDefaultMainWindowSize();
  for (std::string const& listed : expected) {
    // A switch may succeed or raise code 22 or 23. In every case the live workspace must still
    // pass CheckWorkspace.
    long const code = WorkspaceErrorOf([&] { manager.SetCurrentWorkspace(UTF8to16(listed)); });
    EXPECT_TRUE(code == 0 || code == 22 || code == 23) << listed << ": " << code;
    EXPECT_EQ(CheckWorkspace(), "");
  }
  // The good workspace must still become current, and the settings written afterwards must give a
  // fresh manager the same list.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Good"));
  manager.FlushManagerSettings();
  EXPECT_EQ(Names(NewManager(true)), expected);

  EXPECT_EQ(Bytes(victim), victimBytes);
  EXPECT_EQ(FilesIn(UTF8to16(mRoot + "/outside")), std::vector<std::string>{"victim.xml"});
  EXPECT_EQ(FilesIn(mUser), userFiles);  // nothing removed, nothing set aside
  EXPECT_TRUE(manager.setAside.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](::testing::TestParamInfo<BadInput> const& info) {
                           std::string name;
                           for (char const* c = info.param.file; *c != '.'; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Every file of the data folder is in the table, so a new regression file is never silently left out.
TEST(BadInputTable, NamesEveryDataFile) {
  std::vector<std::string> listed;
  for (BadInput const& bad : kBadInputs) listed.emplace_back(bad.file);
  std::vector<std::string> found;
  for (auto const& entry : fs::directory_iterator(MOX_TEST_DATA_DIR))
    found.push_back(entry.path().filename().string());
  // Both lists are sorted, so neither the table's order nor the directory's listing order matters.
  std::sort(listed.begin(), listed.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, listed);
}

}  // namespace
}  // namespace moxworkspace::test
