#pragma once
// Where the game's content folder is. The program must start from any working
// folder, from its build tree or installed, so the working folder is never
// looked at: a folder given on the command line wins, then the folders next to
// the program, then the one it was installed to.

#include <string>
#include <vector>

namespace kc {

struct ContentPlaces {
  std::string given;         // --content DIR; empty when not given
  std::string programDir;    // the folder holding the program; empty when unknown
  std::string installedDir;  // where installing put the content; empty when unknown
};

struct ContentFound {
  std::string dir;    // the content folder; empty when none was found
  std::string error;  // why none was: every place looked at
  bool ok() const { return !dir.empty(); }
};

// The places looked at, in order, when no folder is given: the build tree's
// content/ beside the program, an installed tree's ../share/kidcare/content
// (wherever that tree was moved or unpacked), then the installed folder.
std::vector<std::string> contentCandidates(const ContentPlaces& places);
ContentFound locateContent(const ContentPlaces& places);

// A content folder is a folder holding a scenes/ folder.
bool isContentFolder(const std::string& dir);

// The folder of the running program (SDL's base path, without the final
// slash); empty when the system cannot tell.
std::string programFolder();

// Where the licence notices and the privacy notice are installed: beside the
// program's installed tree, else the installed folder. Empty when neither
// holds them (a build tree: they are in the source's licenses/).
std::string locateDocs(const std::string& programDir, const std::string& installedDocDir);

}  // namespace kc
