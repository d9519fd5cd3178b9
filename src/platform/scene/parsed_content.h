#pragma once
// Scene and prefab files, parsed once. Opening a scene again, or one read
// ahead between frames, skips parsing its files: in a browser page that is a
// few milliseconds a file. A file's document is used only while its text is
// what it was, so an edited file is parsed afresh.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace kc {

class ParsedContent {
 public:
  using Json = nlohmann::json;
  // The document `text` (read from `file`) parses to. Throws ContentError
  // naming the file, and the line and column of a syntax error.
  std::shared_ptr<const Json> get(const std::string& file, const std::string& text);
  // Texts kept, in bytes: past this the oldest documents are let go.
  static constexpr std::size_t kKeptBytes = 8u << 20;
  std::size_t keptBytes() const { return keptBytes_; }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Json> doc;
    std::size_t serial = 0;  // when it was parsed
  };
  std::unordered_map<std::string, Entry> entries_;
  std::size_t keptBytes_ = 0;
  std::size_t serial_ = 0;
};

}  // namespace kc
