#pragma once
// The player's settings: integers by text key, kept in one small JSON file in
// the user's data folder. Every write replaces the file atomically (temporary
// file, flush, sync, rename), so a crash leaves the old or the new file.
// A corrupt or unreadable file is reported in the log and read as empty.

#include <map>
#include <string>

namespace kc {

class SettingsStore {
 public:
  // `file` empty: kept in memory only (tests that do not care).
  explicit SettingsStore(std::string file = {});

  int getInt(const std::string& key, int fallback = 0) const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void setInt(const std::string& key, int value);
  void remove(const std::string& key);
  const std::string& file() const { return file_; }

  // Parses the file's text; on failure returns false and sets `error`.
  static bool parse(const std::string& text, std::map<std::string, int>& out, std::string& error);
  static std::string serialise(const std::map<std::string, int>& values);
  // Writes `text` to `path` atomically. Returns false (and logs) on failure.
  static bool writeAtomically(const std::string& path, const std::string& text);

 private:
  void load();
  void save() const;
  std::string file_;
  std::map<std::string, int> values_;
};

}  // namespace kc
