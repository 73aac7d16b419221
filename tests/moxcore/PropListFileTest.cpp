/*
 * Tests saving and loading property lists as files. It covers a round trip, a write that goes
 * through a temporary file and a rename, keeping the file mode, and the errors for missing
 * folders, missing files and truncated text. FailBeforeRename installs a hook in a global of the
 * writer for the length of one scope, and its destructor removes the hook again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/proplist/PropList.h"
#include "support/core/TempDir.h"

using moxcore::config::Error;
using moxcore::proplist::PropList;
using namespace moxcore::proplist::utils;
namespace detail = moxcore::filesupport::detail;

namespace {

// Gives a list with a string plus a nested sublist, so that a round trip shows both levels
// survive.
PropList Sample(std::u16string const& name) {
  PropList list;
  list.SetValue("Name", name);
  list.NewSubList("Window")->SetValue("Rect", std::vector<long>{10, 20, 640, 480});
  return list;
}

// Puts the failure hook in place for one test and takes it away again.
struct FailBeforeRename {
  // Records the temporary path the writer used, so the test can confirm that a temporary file was
  // really made.
  static inline std::string sTemp;
  FailBeforeRename() {
    // The hook receives the temporary path and the target. Returning true makes the save fail
    // before the rename, and the test then expects an error.
    detail::gAtomicWriteFailpoint = [](std::string const& temp, std::string const&) {
      sTemp = temp;
      struct stat st;
      return ::stat(temp.c_str(), &st) == 0;  // fail only once the new bytes are really on disk
    };
  }
  // Clearing the global when the scope ends keeps the hook out of every later save.
  ~FailBeforeRename() { detail::gAtomicWriteFailpoint = nullptr; }
};

TEST(PropListFile, SaveAndLoadRoundTrip) {
  moxtest::TempDir dir;
  PropList list = Sample(u"Editing");
  SavePropList(dir.File("ws.xml"), list);
  PropList back;
  EXPECT_TRUE(LoadPropList(dir.Path16() + u"/ws.xml", back));
  EXPECT_EQ(back, list);
  // Only the target remains, so the temporary file was renamed onto it.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ws.xml"}) << "no temporary file is left";
  std::string text = moxtest::ReadFileBytes(dir.File("ws.xml"));
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  // The file form is indented: each entry sits on its own line, two spaces deep.
  EXPECT_NE(text.find("\n  <wstr k=\"Name\" v=\"Editing\"/>\n"), std::string::npos) << text;
}

TEST(PropListFile, FailureBeforeRenameKeepsTheOldFile) {
  moxtest::TempDir dir;
  std::string path = dir.File("ws.xml");
  SavePropList(path, Sample(u"Old"));
  std::string before = moxtest::ReadFileBytes(path);
  {
    FailBeforeRename hook;
    try {
      SavePropList(path, Sample(u"New"));
      FAIL() << "the injected failure was not reported";
    } catch (Error const& e) {
      EXPECT_EQ(e.Domain(), 101);
      EXPECT_EQ(e.Code(), 41);
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(FailBeforeRename::sTemp.empty());
  }
  // The failed save must leave the old bytes untouched, remove its temporary file, and still load
  // as the old list.
  EXPECT_EQ(moxtest::ReadFileBytes(path), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ws.xml"}) << "the temporary file is removed";
  PropList back;
  LoadPropList(path, back);
  EXPECT_EQ(back, Sample(u"Old"));
}

TEST(PropListFile, SaveIntoMissingFolderRaises) {
  moxtest::TempDir dir;
  try {
    // No missing folder is created along the way; the save raises code 41, the same code as the
    // injected failure.
    SavePropList(dir.File("no/such/folder.xml"), Sample(u"x"));
    FAIL();
  } catch (Error const& e) {
    EXPECT_EQ(e.Code(), 41);
  }
}

TEST(PropListFile, SavingKeepsTheFilePermissions) {
  moxtest::TempDir dir;
  std::string path = dir.File("ws.xml");
  SavePropList(path, Sample(u"a"));
  ::chmod(path.c_str(), 0640);
  SavePropList(path, Sample(u"b"));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(PropListFile, MissingFiles) {
  moxtest::TempDir dir;
  PropList list;
  list.SetValue("stale", true);
  // With the flag false, a missing file returns false and still empties the list; with the flag
  // true it raises code 40.
  EXPECT_FALSE(LoadPropList(dir.File("missing.xml"), list, false));
  EXPECT_TRUE(list.IsEmpty());
  try {
    LoadPropList(dir.File("missing.xml"), list, true);
    FAIL();
  } catch (Error const& e) {
    EXPECT_EQ(e.Code(), 40);
  }
  try {
    // A folder at the path raises even though missing files are allowed.
    LoadPropList(dir.Path(), list, false);  // a folder is not a missing file
    FAIL();
  } catch (Error const& e) {
    EXPECT_EQ(e.Code(), 40);
  }
}

TEST(PropListFile, TruncatedFilesRaiseWithTheirPathAndLeaveTheListEmpty) {
  moxtest::TempDir dir;
  std::string path = dir.File("ws.xml");
  SavePropList(path, Sample(u"Whole"));
  std::string whole = moxtest::ReadFileBytes(path);
  // Every cut that loses the closing tag must be refused.
  size_t closing = whole.rfind("</plist>");
  // Cuts in steps of 7 from an empty file up to at most closing + 6 bytes. Every cut therefore
  // ends before the final "t>" of the closing tag.
  for (size_t cut = 0; cut < closing + 7; cut += 7) {
    moxtest::WriteFileBytes(path, whole.substr(0, cut));
    PropList list;
    list.SetValue("stale", true);
    try {
      LoadPropList(path, list, false);
      ADD_FAILURE() << "cut at " << cut << " was read";
    } catch (Error const& e) {
      EXPECT_EQ(e.Domain(), 101);
      EXPECT_NE(std::string(e.what()).find("ws.xml"), std::string::npos) << e.what();
    }
    // Even a failed load must leave the list empty instead of holding the stale entry.
    EXPECT_TRUE(list.IsEmpty()) << cut;
  }
}

}  // namespace
