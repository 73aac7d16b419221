// Files and folders under hostile or damaged conditions: paths that are not regular files, huge files,
// folder names that are not UTF-8, names longer than a file system takes, temporary files left by a
// killed save, and names that try to lead out of their folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>
#include <string>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "support/core/TempDir.h"

namespace {

using moxcore::PathFromUTF16;
using moxcore::PathToUTF16;
using moxcore::filesupport::Dir;
using moxcore::filesupport::File;
using moxcore::filesupport::FileUtils;
using moxcore::proplist::PropList;
namespace utils = moxcore::proplist::utils;

// The error code of loading path, 0 when it loads.
long LoadError(std::string const& path) {
  PropList list;
  try {
    utils::LoadPropList(path, list, true);
  } catch (moxcore::config::Error const& error) {
    EXPECT_TRUE(list.IsEmpty());
    return error.Code();
  }
  return 0;
}

PropList SmallList() {
  PropList list;
  list.SetValue("Key", std::string("value"));
  return list;
}

// Reading a FIFO used to wait for a writer forever, and /dev/zero to read until memory ran out. Neither is
// a file a document can be read from; both are refused at once, as a folder is.
TEST(FileSafety, LoadingRefusesWhatIsNotARegularFileWithoutWaiting) {
  moxtest::TempDir tmp;
  std::string const fifo = tmp.File("workspace.xml");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::string const& path : {fifo, std::string("/dev/zero"), tmp.Path()}) {
    SCOPED_TRACE(path);
    std::future<long> code = std::async(std::launch::async, [&] { return LoadError(path); });
    if (code.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let a reader stuck on the FIFO go, so that the test can end.
      int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << "loading " << path << " did not return";
    }
    EXPECT_EQ(code.get(), moxcore::config::errors::kCannotReadFileCode);
  }
}

// Files beyond the limit are refused before they are read; the host sets the limit.
TEST(FileSafety, LoadingRefusesFilesBeyondTheLimitTheHostSets) {
  moxtest::TempDir tmp;
  std::string const path = tmp.File("big.xml");
  PropList big;
  big.SetValue("Payload", std::string(5000, 'x'));
  utils::SavePropList(path, big);
  EXPECT_EQ(utils::GetMaxFileSize(), std::size_t{64} << 20);
  EXPECT_EQ(LoadError(path), 0);

  utils::SetMaxFileSize(4096);
  EXPECT_EQ(LoadError(path), moxcore::config::errors::kCannotReadFileCode);
  try {
    PropList list;
    utils::LoadPropList(path, list, true);
  } catch (moxcore::config::Error const& error) {
    EXPECT_NE(moxcore::UTF16to8(error.Message()).find("4096"), std::string::npos)
        << moxcore::UTF16to8(error.Message());
  }
  utils::SetMaxFileSize(utils::kDefaultMaxFileSize);
  EXPECT_EQ(LoadError(path), 0);
}

// Paths are bytes: any byte string goes through wide text and comes back unchanged, so a folder whose
// name is not UTF-8 is the folder written into, not another one.
TEST(FileSafety, FolderNamesThatAreNotUtf8StayTheFolderGiven) {
  std::mt19937 random(12);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 12, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    ASSERT_EQ(PathFromUTF16(PathToUTF16(bytes)), bytes) << round;
  }
  EXPECT_EQ(PathToUTF16("caf\xc3\xa9"), u"caf\u00e9");

  moxtest::TempDir tmp;
  std::string const raw = tmp.Path() + "/DIR\xff";
  Dir dir(PathToUTF16(raw));
  dir.Create();
  struct stat st;
  ASSERT_EQ(::stat(raw.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_NE(::stat((tmp.Path() + "/DIR\xef\xbf\xbd").c_str(), &st), 0) << "a different folder was made";

  File file(dir, u"workspace.xml");
  utils::SavePropList(file.FullPath(), SmallList());
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(moxtest::ReadFileBytes(raw + "/workspace.xml").empty(), false);
  std::vector<std::u16string> inside;
  FileUtils::ContainedFiles(dir, inside);
  ASSERT_EQ(inside.size(), 1u);
  PropList back;
  ASSERT_TRUE(utils::LoadPropList(inside.front(), back, true));
  EXPECT_EQ(back, SmallList());
}

// Names are cut to what a file system takes in bytes, with room left for the atomic save's temporary
// suffix, and never inside a character.
TEST(FileSafety, LongNamesAreCutByBytesAndStillSave) {
  moxtest::TempDir tmp;
  Dir dir(tmp.Path16());
  std::u16string const euros(4000, u'\u20ac');
  std::u16string surrogates;
  for (int i = 0; i < 300; ++i) surrogates += u"\U0001F3AC";
  for (std::u16string const& name : {euros, surrogates, std::u16string(300, u'a') + u"\u00e9"}) {
    std::u16string path;
    FileUtils::BuildPathSpec(dir, name, path);
    std::u16string const unique = FileUtils::UniqueFileName(dir, name, u".xml");
    for (std::u16string const& p : {path, unique}) {
      std::u16string const leaf = p.substr(p.rfind(u'/') + 1);
      std::string const bytes = PathFromUTF16(leaf);
      EXPECT_LE(bytes.size() + 11, 255u);
      EXPECT_EQ(moxcore::UTF16to8(moxcore::UTF8to16(bytes)), bytes) << "cut inside a character";
      EXPECT_NO_THROW(utils::SavePropList(p, SmallList()));
      EXPECT_TRUE(FileUtils::FileExists(p));
    }
  }
}

// A save killed before its rename leaves its temporary file; the next save of the same file removes it,
// but never a temporary file a live writer still holds, nor files that are not ours.
TEST(FileSafety, ASaveRemovesTemporaryFilesOfKilledSaves) {
  moxtest::TempDir tmp;
  std::string const path = tmp.File("workspace.xml");
  moxtest::WriteFileBytes(tmp.File("workspace.xml.tmp-Ab12Cd"), "half");
  moxtest::WriteFileBytes(tmp.File("workspace.xml.tmp-xyzxyz"), "half");
  moxtest::WriteFileBytes(tmp.File("workspace.xml.tmp-kept"), "not ours");
  moxtest::WriteFileBytes(tmp.File("other.xml.tmp-Ab12Cd"), "another file's");
  moxtest::WriteFileBytes(tmp.File("workspace.xml.tmp-Live00"), "being written");
  int live = ::open(tmp.File("workspace.xml.tmp-Live00").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  utils::SavePropList(path, SmallList());
  ::close(live);
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{"other.xml.tmp-Ab12Cd", "workspace.xml",
                                                     "workspace.xml.tmp-Live00", "workspace.xml.tmp-kept"}));
}

// A folder or file made from a name inside another folder stays inside it, whatever the name holds.
TEST(FileSafety, NamedFoldersAndFilesStayInsideTheirFolder) {
  moxtest::TempDir tmp;
  Dir parent(tmp.Path16());
  for (std::u16string const name : {u"../x", u"a/b", u"..", u"", u"/etc"}) {
    for (std::u16string const& path : {Dir(parent, name).FullPath(), File(parent, name).FullPath()}) {
      EXPECT_EQ(path.substr(0, path.rfind(u'/')), tmp.Path16()) << PathFromUTF16(path);
      std::u16string const leaf = path.substr(path.rfind(u'/') + 1);
      EXPECT_NE(leaf, u"..");
      EXPECT_NE(leaf, u"");
    }
  }
}

}  // namespace
