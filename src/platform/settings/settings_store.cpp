#include "platform/settings/settings_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/settings/data_file.h"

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

std::string tooLarge() {
  return "larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes";
}

}  // namespace

SettingsStore::SettingsStore(std::string file, Log& log) : file_(std::move(file)), log_(log) {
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
  // A run that ended while writing leaves its temporary behind.
  removeStaleTemporaries(file_);
  removeStaleTemporaries(asideFile());
  std::string text, error;
  switch (readDataFile(file_, kMaxFileBytes, text, error)) {
    case ReadStatus::Missing:
      return;  // first run: nothing stored yet
    case ReadStatus::NotRegular:
      return keepInMemory("is " + error + ", not a regular file; left as it is");
    case ReadStatus::Failed:
      return setAside("cannot read: " + error);
    case ReadStatus::TooLarge:
      return setAside(tooLarge());
    case ReadStatus::Read:
      break;
  }
  Contents contents;
  if (!parse(text, contents, error)) return setAside(error);
  values_ = std::move(contents.values);
  kept_ = std::move(contents.kept);
  if (contents.skipped.empty()) return;
  std::string message = "settings file " + file_ + ": " + contents.skipped;
  if (contents.dropped) {
    // The next write loses what was dropped; keep a copy of the file as it is.
    if (writeDataFile(asideFile(), text, error) == WriteStatus::Written) {
      message += "; the file as it was is kept as " + asideFile();
    } else {
      inMemoryOnly_ = true;
      message += "; cannot keep a copy as " + asideFile() + " (" + error +
                 "), so the file is left as it is and settings last for this run only";
    }
  }
  log_.warning(message);
}

// Nothing of the file is used, and the next write would replace it: move it
// out of the way so that it can still be looked at or mended by hand.
void SettingsStore::setAside(const std::string& why) {
  std::string detail;
  std::string cannot;
  if (pathKind(asideFile(), detail) == PathKind::Other)
    cannot = asideFile() + " is " + detail;
  else if (std::rename(file_.c_str(), asideFile().c_str()) != 0)
    cannot = std::strerror(errno);
  if (!cannot.empty()) return keepInMemory(why + "; cannot set it aside: " + cannot);
  log_.warning("settings file " + file_ + ": " + why + "; set aside as " + asideFile() +
               "; starting with empty settings");
}

// The file must not be replaced: the settings live in memory for this run.
void SettingsStore::keepInMemory(const std::string& why) {
  inMemoryOnly_ = true;
  log_.warning("settings file " + file_ + ": " + why +
               "; starting with empty settings, kept for this run only");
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

void SettingsStore::save() {
  if (!persistent()) return;
  std::string error;
  switch (writeDataFile(file_, serialise(values_, kept_), error)) {
    case WriteStatus::Written:
      return;
    case WriteStatus::Refused:
      inMemoryOnly_ = true;
      log_.warning("settings file " + file_ + ": " + error +
                   "; settings are kept for this run only");
      return;
    case WriteStatus::Failed:
      log_.error("settings file " + file_ + ": " + error);
      return;
  }
}

}  // namespace kc
