#pragma once
// The player's settings: integers by text key, kept in one small JSON file in
// the user's data folder. Every write replaces the file atomically (see
// data_file.h), so a crash leaves the old or the new file.
//
// An entry the store cannot use (not a whole number, out of range, or a key a
// newer version of the game wrote) does not cost the others: it is left out of
// the settings, named in one warning, and written back as it was on every
// write until the game sets that key itself. A file that cannot be used at all
// (unreadable, not JSON, not an object, too large) is set aside next to the
// original name, reported in the log, and read as empty.
//
// Something other than a regular file at the settings path (a link, a
// directory, a pipe, a device) is neither read nor replaced nor written
// through: the game starts with empty settings, says so once in the log, and
// keeps what it sets in memory for this run only. Such a thing appearing
// while the game runs ends the writing at the first write that meets it, and
// a file that cannot be used but cannot be set aside either is not written
// over (that would lose it): the settings are kept in memory then, too.

#include <cstddef>
#include <map>
#include <string>

#include "platform/app/json_limits.h"
#include "platform/app/log.h"

namespace kc {

class SettingsStore {
 public:
  // A settings file larger than this is not read; nothing the game writes comes near it.
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024;
  // Deeper values of unknown entries are dropped rather than kept: writing
  // them back must not recurse without bound.
  static constexpr int kMaxDepth = kMostJsonDepth;

  // What one settings file holds.
  struct Contents {
    // The settings.
    std::map<std::string, int> values;
    // The other entries as JSON text, written back as they are.
    std::map<std::string, std::string> kept;
    // The entries not used and why, for the log; empty when all are used.
    std::string skipped;
    // Some entry is neither used nor kept: only the file still has it.
    bool dropped = false;
  };

  // `file` empty: kept in memory only (tests that do not care). What goes
  // wrong with the file is told to `log`.
  SettingsStore(std::string file, Log& log);

  int getInt(const std::string& key, int fallback = 0) const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void setInt(const std::string& key, int value);
  void remove(const std::string& key);
  const std::string& file() const { return file_; }
  // Where a file that could not be used, in whole or in part, is copied or moved.
  std::string asideFile() const { return file_ + ".corrupt"; }

  // Parses the file's text. False (with `error`, and `out` empty) when nothing of it can be used.
  static bool parse(const std::string& text, Contents& out, std::string& error);
  // The settings only, for callers that do not write the file back.
  static bool parse(const std::string& text, std::map<std::string, int>& out, std::string& error);
  static std::string serialise(const std::map<std::string, int>& values,
                               const std::map<std::string, std::string>& kept = {});
  // False when nothing is written to the file any more this run (see above).
  bool persistent() const { return !file_.empty() && !inMemoryOnly_; }

 private:
  void load();
  void setAside(const std::string& why);
  void keepInMemory(const std::string& why);
  void save();
  std::string file_;
  Log& log_;
  bool inMemoryOnly_ = false;
  std::map<std::string, int> values_;
  std::map<std::string, std::string> kept_;
};

}  // namespace kc
