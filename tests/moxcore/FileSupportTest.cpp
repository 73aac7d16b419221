/*
 * Tests the file-support layer against real temporary folders. It checks where the preference
 * folder resolves from the environment, and how Dir and File create folders, name files and report
 * their modification times. It checks how FileUtils lists, copies, unmarks and removes files. It
 * also checks that names turned into paths never leave the given folder. PrefDir depends on
 * process-wide state (environment variables plus a set or reset override), so the first test
 * resets that state before it starts and restores it at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/utility/TextConversion.h"
#include "support/core/TempDir.h"

using namespace moxcore::filesupport;
using moxcore::UTF16to8;

namespace {

// Gives the text before the last '/': u"/t/a.xml" gives u"/t". With no '/', rfind returns npos and
// substr keeps the whole string.
std::u16string ParentOf(std::u16string const& path) {
  return path.substr(0, path.rfind(u'/'));
}
// Gives the text after the last '/': u"/t/a.xml" gives u"a.xml". With no '/', npos + 1 wraps to 0
// and the whole string is kept.
std::u16string NameOf(std::u16string const& path) {
  return path.substr(path.rfind(u'/') + 1);
}

TEST(FileSupport, PrefDirFollowsXdgAndCanBeOverridden) {
  // The preference folder is shared by the whole process, so any override left by another test is
  // dropped first.
  Dir::ResetPrefDir();
  std::string oldXdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  Dir::SetApplicationFolderName(u"MyApp");
  EXPECT_EQ(Dir::PrefDir().FullPath(), u"/xdg/config/MyApp");
  ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  ::setenv("HOME", "/home/someone", 1);
  // A relative XDG_CONFIG_HOME is not used, and the folder falls back to HOME plus ".config" and
  // the application folder name.
  EXPECT_EQ(Dir::PrefDir().FullPath(), u"/home/someone/.config/MyApp");
  // An explicit folder takes precedence over both environment variables until ResetPrefDir is
  // called.
  Dir::SetPrefDir(u"/tmp/override");
  EXPECT_EQ(Dir::PrefDir().FullPath(), u"/tmp/override");
  EXPECT_EQ(Dir(Dir::PrefDir(), u"SavedWorkspaces").FullPath(), u"/tmp/override/SavedWorkspaces");
  // Puts back the override, the application folder name and XDG_CONFIG_HOME so that later tests
  // see them as before.
  Dir::ResetPrefDir();
  Dir::SetApplicationFolderName(u"moxworkspace");
  if (oldXdg.empty())
    ::unsetenv("XDG_CONFIG_HOME");
  else
    ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}

TEST(FileSupport, DirsAndFiles) {
  moxtest::TempDir tmp;
  // None of the three levels exists yet, and a single Create must make all of them.
  Dir nested(tmp.Path16() + u"/a/b/c");
  EXPECT_FALSE(nested.Exists());
  nested.Create();
  EXPECT_TRUE(nested.Exists());
  EXPECT_NO_THROW(nested.Create()) << "creating an existing folder is fine";
  File file(nested, u"Work.space.xml");
  EXPECT_EQ(file.GetName(), u"Work.space.xml");
  EXPECT_EQ(file.GetExtension(true), u".xml");
  EXPECT_EQ(file.GetExtension(false), u"xml");
  // A lone leading dot is not an extension, and a dot in a parent folder's name does not count as
  // one.
  EXPECT_EQ(File(u"/x/.hidden").GetExtension(true), u"");
  EXPECT_EQ(File(u"/x.d/noext").GetExtension(true), u"");
  EXPECT_FALSE(file.Exists());
  // A file that does not exist yields a not-a-date-time value instead of an error.
  EXPECT_TRUE(file.Modified().is_not_a_date_time());
  EXPECT_TRUE(FileUtils::CreateNewFile(file.FullPath()));
  EXPECT_TRUE(file.Exists());
  EXPECT_TRUE(FileUtils::FileExists(file.FullPath()));
  EXPECT_FALSE(FileUtils::DirectoryExists(file.FullPath()));
  EXPECT_TRUE(FileUtils::DirectoryExists(nested.FullPath()));
  auto now = boost::posix_time::second_clock::universal_time();
  auto modified = file.Modified();
  // The time is compared with UTC within one minute, so the test expects Modified to report UTC.
  EXPECT_LT(std::abs((modified - now).total_seconds()), 60) << boost::posix_time::to_iso_string(modified);

  // A plain file named "file" makes ".../file/sub" impossible to create, and the attempt must
  // raise the core error with code 42.
  moxtest::WriteFileBytes(tmp.File("file"), "x");
  try {
    Dir(tmp.Path16() + u"/file/sub").Create();
    FAIL();
  } catch (moxcore::config::Error const& e) {
    EXPECT_EQ(e.Code(), 42);
  }
}

TEST(FileSupport, ContainedFilesCopyRemoveAndReadOnly) {
  moxtest::TempDir tmp;
  moxtest::WriteFileBytes(tmp.File("b.xml"), "bee");
  moxtest::WriteFileBytes(tmp.File("a.txt"), "a");
  ::mkdir(tmp.File("folder").c_str(), 0755);
  // The stale entry shows that ContainedFiles replaces the vector's contents instead of appending
  // to them.
  std::vector<std::u16string> files{u"stale"};
  FileUtils::ContainedFiles(Dir(tmp.Path16()), files);
  // Only plain files are listed, as full paths in name order; the subfolder "folder" is left out.
  EXPECT_EQ(files, (std::vector<std::u16string>{tmp.Path16() + u"/a.txt", tmp.Path16() + u"/b.xml"}));
  // A folder that does not exist gives an empty list, not an error.
  FileUtils::ContainedFiles(tmp.Path16() + u"/missing", files);
  EXPECT_TRUE(files.empty());

  FileUtils::Copy(tmp.Path16() + u"/b.xml", tmp.Path16() + u"/c.xml");
  EXPECT_EQ(moxtest::ReadFileBytes(tmp.File("c.xml")), "bee");
  // A copy whose source is missing raises, and it must leave no partial destination behind.
  EXPECT_THROW(FileUtils::Copy(tmp.Path16() + u"/missing", tmp.Path16() + u"/d.xml"), moxcore::config::Error);
  EXPECT_FALSE(FileUtils::FileExists(tmp.Path16() + u"/d.xml"));

  ::chmod(tmp.File("c.xml").c_str(), 0444);
  // Mode 0444 made the copy read-only, and RemoveReadOnlyAttribute must turn the owner's write bit
  // back on.
  EXPECT_TRUE(FileUtils::RemoveReadOnlyAttribute(tmp.Path16() + u"/c.xml"));
  struct stat st;
  ::stat(tmp.File("c.xml").c_str(), &st);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_TRUE(FileUtils::RemoveFile(tmp.Path16() + u"/c.xml"));
  // Removing a file that is already gone returns false instead of raising.
  EXPECT_FALSE(FileUtils::RemoveFile(tmp.Path16() + u"/c.xml"));
}

TEST(FileSupport, UniqueFileNameCountsUpPastExistingFiles) {
  moxtest::TempDir tmp;
  Dir dir(tmp.Path16());
  // With nothing present, the result is the bare name plus the extension. Once that file exists,
  // the counter starts at 2 and is joined with a space: "UserWorkspace 2.xml", then "UserWorkspace
  // 3.xml".
  std::u16string first = FileUtils::UniqueFileName(dir, u"UserWorkspace", u".xml");
  EXPECT_EQ(first, tmp.Path16() + u"/UserWorkspace.xml");
  ASSERT_TRUE(FileUtils::CreateNewFile(first));
  std::u16string second = FileUtils::UniqueFileName(dir, u"UserWorkspace", u".xml");
  EXPECT_EQ(second, tmp.Path16() + u"/UserWorkspace 2.xml");
  ASSERT_TRUE(FileUtils::CreateNewFile(second));
  EXPECT_EQ(FileUtils::UniqueFileName(dir, u"UserWorkspace", u".xml"),
            tmp.Path16() + u"/UserWorkspace 3.xml");
}

// Whatever name arrives (from a workspace name typed by a user, or a file), the path stays in the folder.
TEST(FileSupport, NamesNeverLeaveTheFolder) {
  moxtest::TempDir tmp;
  Dir dir(tmp.Path16());
  // These names try to climb out, name the root, contain separators, NULs, line breaks or a lone
  // surrogate, or are far too long. Each must still become a single plain entry directly inside
  // the folder.
  std::u16string names[] = {u"..",
                            u".",
                            u"",
                            u"...",
                            u"../escape",
                            u"../../etc/passwd",
                            u"/etc/passwd",
                            u"a/b/c",
                            u"a\\..\\b",
                            std::u16string(u"nul\0inside", 10),
                            u"line\nbreak",
                            std::u16string(u"\xD800 lone"),
                            std::u16string(400, u'x'),
                            std::u16string(300, u'/'),
                            u"Editing \u2014 Colour"};
  int made = 0;
  for (auto const& name : names) {
    SCOPED_TRACE(UTF16to8(name));
    std::u16string pathSpec;
    FileUtils::BuildPathSpec(dir, name, pathSpec);
    // The extension itself contains "../", so it must be cleaned as well.
    std::u16string unique = FileUtils::UniqueFileName(dir, name, u"../.xml");
    for (auto const& path : {pathSpec, unique}) {
      EXPECT_EQ(ParentOf(path), tmp.Path16());
      std::u16string leaf = NameOf(path);
      EXPECT_FALSE(leaf.empty());
      EXPECT_NE(leaf, u".");
      EXPECT_NE(leaf, u"..");
      EXPECT_EQ(leaf.find(u'\0'), std::u16string::npos);
      // The leaf is measured as UTF-8 bytes and must stay under 255 so that the file system
      // accepts it.
      EXPECT_LT(UTF16to8(leaf).size(), 255u);
      // Creating each path proves that the cleaned name is one the file system really takes.
      EXPECT_TRUE(FileUtils::CreateNewFile(path));
      ++made;
    }
  }
  // Every file landed directly inside the folder, as a plain file.
  std::vector<std::u16string> inside;
  FileUtils::ContainedFiles(dir, inside);
  EXPECT_GE(inside.size(), 2u);
  // Several names may clean to the same file name, so made can exceed the count. Equal entry
  // counts show that no subfolder appeared from a name containing '/'.
  EXPECT_EQ(tmp.Entries().size(), inside.size());
  EXPECT_GT(made, 0);
}

}  // namespace
