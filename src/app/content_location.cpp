/*
 * Finds the folders the game reads from by trying a short ordered list and taking the first place
 * that holds a marker: a scenes folder for the content, NOTICE.txt for the documents. A content
 * folder given by the user is the only one tried, so a mistyped name ends in an error and not in a
 * quiet fallback. Both searches work out the install prefix from the program's folder with the
 * same helper.
 */
#include "app/content_location.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace kc {

namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& p) {
  // With an error code the call returns false for a path that cannot be examined, where the other
  // overload would throw.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The folder above the program's: "/usr/bin" -> "/usr". A program at the
// root of the file system has nothing above it.
fs::path above(const std::string& programDir) {
  // Normalising keeps a final slash, and the parent of "/usr/bin/" is "/usr/bin". Dropping the
  // slash first makes the result "/usr".
  fs::path p = fs::path(programDir).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return p.has_relative_path() ? p.parent_path() : fs::path{};
}

}  // namespace

bool isContentFolder(const std::string& dir) {
  return !dir.empty() && isFolder(fs::path(dir) / "scenes");
}

std::vector<std::string> contentCandidates(const ContentPlaces& places) {
  std::vector<std::string> out;
  auto add = [&](const fs::path& p) {
    // Normalised before comparing, so one folder spelled two ways is tried and reported once, at
    // its earlier place.
    std::string s = p.lexically_normal().string();
    if (s.empty()) return;
    for (const std::string& seen : out)
      if (seen == s) return;
    out.push_back(s);
  };
  if (!places.programDir.empty()) {
    add(fs::path(places.programDir) / "content");
    fs::path prefix = above(places.programDir);
    if (!prefix.empty()) add(prefix / "share/kidcare/content");
  }
  if (!places.installedDir.empty()) add(places.installedDir);
  return out;
}

ContentFound locateContent(const ContentPlaces& places) {
  if (!places.given.empty()) {
    if (isContentFolder(places.given)) return {places.given, {}};
    // Tells a wrong path from a folder of the wrong kind, so the message says which to correct.
    if (!isFolder(places.given)) return {{}, "--content " + places.given + ": no such folder"};
    return {{}, "--content " + places.given + ": not a content folder (it has no scenes/ folder)"};
  }
  std::vector<std::string> candidates = contentCandidates(places);
  for (const std::string& dir : candidates)
    if (isContentFolder(dir)) return {dir, {}};
  std::string error = "no content folder found (a folder with scenes/ in it); looked in:";
  for (const std::string& dir : candidates) error += "\n  " + dir;
  if (candidates.empty()) error += "\n  (nowhere: the program's own folder is unknown)";
  error += "\ngive one with --content DIR";
  return {{}, error};
}

std::string programFolder() {
  char* base = SDL_GetBasePath();
  // SDL hands over memory that the caller must free, so the text is copied before SDL_free.
  if (!base) return {};
  std::string s(base);
  SDL_free(base);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string locateDocs(const std::string& programDir, const std::string& installedDocDir) {
  std::vector<fs::path> places;
  if (!programDir.empty()) {
    fs::path prefix = above(programDir);
    if (!prefix.empty()) places.push_back(prefix / "share/doc/kidcare");
  }
  if (!installedDocDir.empty()) places.push_back(installedDocDir);
  for (const fs::path& p : places)
    if (isFile(p / "NOTICE.txt")) return p.lexically_normal().string();
  return {};
}

}  // namespace kc
