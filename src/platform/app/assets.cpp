#include "platform/app/assets.h"

#include <SDL_rwops.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kc {

bool Assets::isSafeRelative(const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || rel[0] == '\\') return false;
  if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, and
  // finds an empty part.
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(start, end - start);
    if (part == ".." || part == "." || part.empty()) return false;
    start = end + 1;
  }
  return true;
}

namespace {
std::string notAFile(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  return "not a plain file";
}
}  // namespace

Assets::Resolved Assets::resolve(const std::string& folder, const std::string& rel) const {
  std::string inside = "content/" + (folder == "." ? std::string{} : folder);
  if (!isSafeRelative(rel)) return {{}, "path \"" + rel + "\" must stay inside " + inside};
  std::string path = root_ + "/" + folder + "/" + rel;
  if (open_) {
    // Packed content has no folders to look in and no links: a file is
    // there when the package opens it.
    SDL_RWops* rw = open_(path);
    if (!rw) return {{}, "no file " + path, true};
    SDL_RWclose(rw);
    return {path, {}};
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {{}, "no file " + path, true};
  // Something is there, but nothing to read as a file (and a pipe would hang
  // the reader): said as what it is, not as missing.
  if (!S_ISREG(st.st_mode)) {
    const std::string what = notAFile(st.st_mode);
    return {{}, path + ": " + what, false, what};
  }
  std::string leadsTo;
  if (!staysInside(path, static_cast<unsigned long long>(st.st_dev),
                   static_cast<unsigned long long>(st.st_ino), leadsTo))
    return {{},
            "path \"" + rel + "\" must stay inside " + inside + ", but " + path + " links to " +
                leadsTo};
  return {path, {}};
}

bool Assets::staysInside(const std::string& path, unsigned long long device,
                         unsigned long long inode, std::string& leadsTo) const {
  const Checked now{device, inode};
  {
    // Held only for the lookup, so other threads need not wait while the links are followed.
    std::lock_guard lock(checkedMutex_);
    auto it = checked_.find(path);
    if (it != checked_.end() && it->second.device == now.device && it->second.inode == now.inode)
      return true;
  }
  // Where the links lead, compared whole: a link inside content/ may not
  // take a read to some other file of the system.
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(path, ec);
  std::filesystem::path realRoot =
      ec ? std::filesystem::path{} : std::filesystem::canonical(root_, ec);
  // Compares whole path components, not characters: /data/content2/a.svg does not count as inside
  // /data/content.
  auto [end, at] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  // ec must be tested as well: if the root could not be resolved, realRoot would be empty and
  // every path would seem to begin with it.
  if (ec || end != realRoot.end() || at == real.end()) {
    leadsTo = ec ? std::string("nowhere") : real.string();
    return false;
  }
  std::lock_guard lock(checkedMutex_);
  // Only good answers are kept; a refused path is followed again next time.
  checked_[path] = now;
  return true;
}

std::optional<std::string> Assets::readText(const std::string& path, std::string* why) const {
  return readContentFile(open_, path, kMaxTextBytes, why);
}

bool Assets::isValidSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace kc
