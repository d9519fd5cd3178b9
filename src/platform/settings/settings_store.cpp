#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/log.h"

namespace kc {

SettingsStore::SettingsStore(std::string file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

bool SettingsStore::parse(const std::string& text, std::map<std::string, int>& out,
                          std::string& error) {
  out.clear();
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "expected an object of whole numbers";
    return false;
  }
  for (auto& [k, v] : j.items()) {
    if (!v.is_number_integer()) {
      error = "key \"" + k + "\": expected a whole number";
      out.clear();
      return false;
    }
    long long x = v.get<long long>();
    if (x < INT32_MIN || x > INT32_MAX) {
      error = "key \"" + k + "\": number out of range";
      out.clear();
      return false;
    }
    out[k] = static_cast<int>(x);
  }
  return true;
}

std::string SettingsStore::serialise(const std::map<std::string, int>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) j[k] = v;
  return j.dump(2) + "\n";
}

void SettingsStore::load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // first run: nothing stored yet
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!parse(ss.str(), values_, error)) {
    logWarning("settings file " + file_ + ": " + error + "; starting with empty settings");
  }
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  save();
}

void SettingsStore::remove(const std::string& key) {
  if (values_.erase(key)) save();
}

void SettingsStore::save() const {
  if (file_.empty()) return;
  writeAtomically(file_, serialise(values_));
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
