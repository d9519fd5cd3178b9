#pragma once
// Finds files under the content folder. Paths written in content are relative
// to a kind's folder (sprites/, sounds/, scenes/, ...) and may not leave content/.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/app/content_file.h"

namespace kc {

class Assets {
 public:
  explicit Assets(std::string contentDir) : root_(std::move(contentDir)) {}
  Assets(const Assets& o) : root_(o.root_), open_(o.open_) {}
  Assets& operator=(const Assets& o) {
    root_ = o.root_;
    open_ = o.open_;
    std::lock_guard lock(checkedMutex_);
    checked_.clear();
    return *this;
  }
  const std::string& root() const { return root_; }

  // "sprites", "girl0_head.svg" -> "content/sprites/girl0_head.svg".
  // Returns an error text instead when the path is absolute, climbs out with
  // "..", names no file, or leads out of the content folder through a link
  // (the folder itself may be a link, as an installed copy is). With an
  // opener set, a file is there when the opener opens it.
  struct Resolved {
    std::string path;
    std::string error;
    bool missing = false;       // the error is that nothing is there
    std::string notAFile = {};  // what is there instead of a file ("a folder, not a file"), or ""
    bool ok() const { return error.empty(); }
  };
  Resolved resolve(const std::string& folder, const std::string& relative) const;
  static bool isSafeRelative(const std::string& relative);
  // A scene name is the file name of content/scenes/<name>.json: letters,
  // digits, '_' and '-', at most 64 of them.
  static bool isValidSceneName(const std::string& name);
  // A text file of at most kMaxTextBytes (no content file comes near); else
  // nothing, with the reason in `why` when given.
  std::optional<std::string> readText(const std::string& path, std::string* why = nullptr) const;
  static constexpr std::size_t kMaxTextBytes = 16u << 20;
  // Where file bytes come from (tests serve them from memory).
  void setOpener(ContentOpener open) { open_ = std::move(open); }
  const ContentOpener& opener() const { return open_; }

 private:
  // Whether `path` (a regular file, as stat found it) stays inside the folder.
  bool staysInside(const std::string& path, unsigned long long device, unsigned long long inode,
                   std::string& leadsTo) const;

  std::string root_;
  ContentOpener open_;
  // Files found to stay inside, by path, with the file stat found: following
  // the links again is skipped while the same file is there (a browser
  // page's file system takes a tenth of a millisecond a step).
  struct Checked {
    unsigned long long device = 0, inode = 0;
  };
  mutable std::mutex checkedMutex_;
  mutable std::unordered_map<std::string, Checked> checked_;
};

}  // namespace kc
