/*
 * Lays out folders in a scratch tree and checks which of them the game would take its content and
 * its documents from. A table drives the content search: each case names the folders to make, the
 * three places handed to the search and either the folder found or the places the error must name.
 * Two further tests cover the working folder and the search for documents. Paths are written
 * relative to the tree and turned into full ones just before use.
 */
#include "app/content_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kc::test {
namespace {

namespace fs = std::filesystem;

// A scratch tree in which each case lays out the folders it needs, written as
// paths under the tree: "build/content" becomes a content folder there.
class Tree {
 public:
  // mkdtemp writes the final name over the X characters in place, so on success the pattern itself
  // is the folder's path. On failure the root stays empty, and each test asserts that it is not
  // before making folders.
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "kidcare-places-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string{};
  }
  ~Tree() {
    std::error_code ec;
    // Nothing is removed when no folder was made, and the error code keeps the destructor from
    // throwing.
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  // An empty path stays empty instead of becoming the root, so that a place a case leaves out
  // reaches the search as not given.
  std::string path(const std::string& rel) const { return rel.empty() ? "" : root_ + "/" + rel; }
  // The scenes folder inside is what marks a folder as content; the search passes over or refuses
  // one without it.
  void content(const std::string& rel) const { fs::create_directories(path(rel) + "/scenes"); }
  void folder(const std::string& rel) const { fs::create_directories(path(rel)); }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

struct Case {
  const char* what;
  std::vector<std::string> contentFolders;  // made with scenes/ inside
  std::vector<std::string> plainFolders;    // made empty
  std::string given, programDir, installedDir;
  std::string found;                 // empty: nothing found
  std::vector<std::string> inError;  // relative paths named by the error
};

// GoogleTest finds this by argument lookup and prints the case's description in place of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ContentLocation : public ::testing::TestWithParam<Case> {};

TEST_P(ContentLocation, FindsTheFirstPlaceThatHoldsContent) {
  const Case& c = GetParam();
  Tree tree;
  ASSERT_FALSE(tree.root().empty());
  for (const std::string& f : c.contentFolders) tree.content(f);
  for (const std::string& f : c.plainFolders) tree.folder(f);
  // The same conversion is used for the folders made, the places given and the results expected,
  // so they can be compared as plain text.
  ContentFound got =
      locateContent({tree.path(c.given), tree.path(c.programDir), tree.path(c.installedDir)});
  if (c.found.empty()) {
    EXPECT_FALSE(got.ok()) << got.dir;
    for (const std::string& named : c.inError)
      EXPECT_NE(got.error.find(tree.path(named)), std::string::npos)
          << "the error does not name " << named << ":\n"
          << got.error;
  } else {
    EXPECT_EQ(got.dir, tree.path(c.found)) << got.error;
    EXPECT_TRUE(got.error.empty()) << got.error;
  }
}

// Cases are filled in the order of the fields. With the program in root/usr/games, the content is
// expected in root/usr/share/kidcare/content, one level up from the program and then down through
// share. A folder given outright behaves differently from the others: if it holds no content the
// search stops with an error, even though build/content would do.
INSTANTIATE_TEST_SUITE_P(
    Places, ContentLocation,
    ::testing::Values(Case{"a given folder wins over every other",
                           {"mine", "build/content", "usr/share/kidcare/content", "installed"},
                           {},
                           "mine",
                           "build",
                           "installed",
                           "mine",
                           {}},
                      Case{"a given folder that is missing is not passed over",
                           {"build/content"},
                           {},
                           "nowhere",
                           "build",
                           "",
                           "",
                           {"nowhere"}},
                      Case{"a given folder without scenes is not passed over",
                           {"build/content"},
                           {"empty"},
                           "empty",
                           "build",
                           "",
                           "",
                           {"empty"}},
                      Case{"a build tree: content beside the program",
                           {"build/content", "installed"},
                           {},
                           "",
                           "build",
                           "installed",
                           "build/content",
                           {}},
                      Case{"an installed tree, wherever it was unpacked",
                           {"root/usr/share/kidcare/content", "installed"},
                           {"root/usr/games"},
                           "",
                           "root/usr/games",
                           "installed",
                           "root/usr/share/kidcare/content",
                           {}},
                      Case{"the folder the game was installed to",
                           {"installed"},
                           {"elsewhere/bin"},
                           "",
                           "elsewhere/bin",
                           "installed",
                           "installed",
                           {}},
                      Case{"a content/ beside the program without scenes is passed over",
                           {"usr/share/kidcare/content"},
                           {"usr/bin/content"},
                           "",
                           "usr/bin",
                           "",
                           "usr/share/kidcare/content",
                           {}},
                      Case{
                          "nowhere: the error names every place looked at",
                          {},
                          {"usr/bin"},
                          "",
                          "usr/bin",
                          "opt/kidcare/content",
                          "",
                          {"usr/bin/content", "usr/share/kidcare/content", "opt/kidcare/content"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Test names may hold only letters, digits and underscores, so "a build tree: content"
      // becomes "a_build_tree__content". Names must also be unique, so two descriptions may not
      // differ in punctuation alone. The cast is needed because isalnum is undefined for negative
      // characters.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// The game used to read "content" from the working folder; it must start the
// same from anywhere, so a content/ there is never taken.
TEST(ContentLocationWorkingFolder, IsNeverLookedAt) {
  Tree tree;
  ASSERT_FALSE(tree.root().empty());
  tree.content("cwd/content");
  tree.folder("bin");
  // The working folder belongs to the whole process, so it is put back right after the search,
  // before any check and before the tree is removed.
  fs::path before = fs::current_path();
  fs::current_path(tree.path("cwd"));
  ContentFound got = locateContent({"", tree.path("bin"), ""});
  fs::current_path(before);
  EXPECT_FALSE(got.ok()) << got.dir;
  // The error must also tell the user which option names the folder by hand.
  EXPECT_NE(got.error.find("--content DIR"), std::string::npos) << got.error;
}

TEST(ContentLocationDocs, AreFoundBesideTheProgramBeforeTheInstalledFolder) {
  Tree tree;
  ASSERT_FALSE(tree.root().empty());
  tree.folder("root/usr/games");
  tree.folder("root/usr/share/doc/kidcare");
  tree.folder("installed");
  // Both document folders exist but hold no NOTICE.txt yet, so nothing is found: the file counts,
  // not the folder.
  EXPECT_EQ(locateDocs(tree.path("root/usr/games"), tree.path("installed")), "");
  std::FILE* f = std::fopen((tree.path("installed") + "/NOTICE.txt").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  EXPECT_EQ(locateDocs(tree.path("root/usr/games"), tree.path("installed")),
            tree.path("installed"));
  // Now both places hold the file, and the one reached from the program's folder wins over the
  // installed one. An empty file is enough.
  f = std::fopen((tree.path("root/usr/share/doc/kidcare") + "/NOTICE.txt").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  EXPECT_EQ(locateDocs(tree.path("root/usr/games"), tree.path("installed")),
            tree.path("root/usr/share/doc/kidcare"));
}

}  // namespace
}  // namespace kc::test
