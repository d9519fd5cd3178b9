#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/log.h"

namespace kc {

namespace {

using nlohmann::json;

// A key as the log shows it: quoted, escaped, and short.
std::string quoted(const std::string& key) {
  constexpr std::size_t kShown = 64;
  std::string k = key.size() > kShown ? key.substr(0, kShown) + "..." : key;
  return json(k).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool wholeNumber(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto x = v.get<std::int64_t>();
  if (x < INT32_MIN || x > INT32_MAX) return false;
  out = static_cast<int>(x);
  return true;
}

enum class ReadResult { Missing, Read, TooLarge, Failed };

// Reads at most `cap` bytes; a longer file is not read further.
ReadResult readCapped(const std::string& path, std::size_t cap, std::string& text,
                      std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = std::strerror(errno);
    return ReadResult::Failed;
  }
  text.clear();
  char buf[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > cap) {
      ::close(fd);
      return ReadResult::TooLarge;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

std::string tooLarge() {
  return "larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes";
}

}  // namespace

SettingsStore::SettingsStore(std::string file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

bool SettingsStore::parse(const std::string& text, Contents& out, std::string& error) {
  out = {};
  if (text.size() > kMaxFileBytes) {
    error = tooLarge();
    return false;
  }
  // The parser itself keeps no recursion; values nested too deeply are cut
  // off while parsing, and their top-level keys noted, so nothing recursive
  // (writing back, comparing, freeing) ever meets them.
  std::set<std::string> tooDeep;
  std::string topKey;
  auto limitDepth = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key) {
      topKey = *parsed.get_ptr<const std::string*>();
    } else if (depth > kMaxDepth && (event == json::parse_event_t::object_start ||
                                     event == json::parse_event_t::array_start)) {
      tooDeep.insert(topKey);
      return false;
    }
    return true;
  };
  json j = json::parse(text, limitDepth, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "expected an object of whole numbers";
    return false;
  }
  constexpr std::size_t kNamed = 8;  // keeps the warning readable
  std::size_t skipped = 0;
  for (auto& [k, v] : j.items()) {
    std::string note;
    int x = 0;
    if (tooDeep.count(k)) {
      note = "key " + quoted(k) + ": nested deeper than " + std::to_string(kMaxDepth) +
             " levels (dropped)";
      out.dropped = true;
    } else if (wholeNumber(v, x)) {
      out.values[k] = x;
      continue;
    } else {
      out.kept[k] = v.dump(-1, ' ', false, json::error_handler_t::replace);
      note = "key " + quoted(k) + ": " +
             (v.is_number_integer() ? "number out of range" : "expected a whole number") +
             " (not used, kept in the file)";
    }
    if (++skipped <= kNamed) out.skipped += (out.skipped.empty() ? "" : "; ") + note;
  }
  if (skipped > kNamed) out.skipped += "; and " + std::to_string(skipped - kNamed) + " more";
  // Whatever is read must also be writable and readable again.
  if (serialise(out.values, out.kept).size() > kMaxFileBytes) {
    out = {};
    error = tooLarge() + " when written back";
    return false;
  }
  return true;
}

bool SettingsStore::parse(const std::string& text, std::map<std::string, int>& out,
                          std::string& error) {
  Contents contents;
  bool ok = parse(text, contents, error);
  out = std::move(contents.values);
  return ok;
}

std::string SettingsStore::serialise(const std::map<std::string, int>& values,
                                     const std::map<std::string, std::string>& kept) {
  std::map<std::string, std::string> all = kept;
  for (auto& [k, v] : values) all[k] = std::to_string(v);
  if (all.empty()) return "{}\n";
  std::string text = "{\n";
  for (auto it = all.begin(); it != all.end(); ++it) {
    text += "  " + json(it->first).dump(-1, ' ', false, json::error_handler_t::replace) + ": " +
            it->second + (std::next(it) == all.end() ? "\n" : ",\n");
  }
  return text + "}\n";
}

void SettingsStore::load() {
  std::string text, error;
  switch (readCapped(file_, kMaxFileBytes, text, error)) {
    case ReadResult::Missing:
      return;  // first run: nothing stored yet
    case ReadResult::Failed:
      return setAside("cannot read: " + error);
    case ReadResult::TooLarge:
      return setAside(tooLarge());
    case ReadResult::Read:
      break;
  }
  Contents contents;
  if (!parse(text, contents, error)) return setAside(error);
  values_ = std::move(contents.values);
  kept_ = std::move(contents.kept);
  if (contents.skipped.empty()) return;
  std::string message = "settings file " + file_ + ": " + contents.skipped;
  // The next write loses what was dropped; keep a copy of the file as it is.
  if (contents.dropped && writeAtomically(asideFile(), text))
    message += "; the file as it was is kept as " + asideFile();
  logWarning(message);
}

// Nothing of the file is used, and the next write would replace it: move it
// out of the way so that it can still be looked at or mended by hand.
void SettingsStore::setAside(const std::string& why) {
  std::string message = "settings file " + file_ + ": " + why;
  if (std::rename(file_.c_str(), asideFile().c_str()) == 0)
    message += "; set aside as " + asideFile();
  else
    message += "; cannot set it aside: " + std::string(std::strerror(errno));
  logWarning(message + "; starting with empty settings");
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  kept_.erase(key);  // the game's own value replaces whatever was there
  save();
}

void SettingsStore::remove(const std::string& key) {
  if (values_.erase(key) + kept_.erase(key) > 0) save();
}

void SettingsStore::save() const {
  if (file_.empty()) return;
  writeAtomically(file_, serialise(values_, kept_));
}

bool SettingsStore::writeAtomically(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logError("settings file " + path + ": cannot write: " + std::strerror(errno));
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      logError("settings file " + path + ": write failed: " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    logError("settings file " + path + ": sync failed: " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    logError("settings file " + path + ": rename failed: " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir =
      path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace kc
