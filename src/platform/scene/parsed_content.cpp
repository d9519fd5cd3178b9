#include "platform/scene/parsed_content.h"

#include <algorithm>

#include "platform/app/content_error.h"
#include "platform/app/json_depth.h"

namespace kc {

namespace {
// Parses a content file; a syntax error names the line and column it is at.
ParsedContent::Json parse(const std::string& text, const std::string& file) {
  try {
    return parseNoDeeper<ParsedContent::Json>(text);
  } catch (const JsonTooDeep&) {
    throw ContentError(tooDeepMessage(file));
  } catch (const ParsedContent::Json::parse_error& e) {
    std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    throw ContentError(file + ": not valid JSON (line " + std::to_string(line) + ", column " +
                       std::to_string(at - lineStart + 1) + ")");
  } catch (const ParsedContent::Json::exception&) {
    throw ContentError(file + ": not valid JSON (a number beyond any range)");
  }
}
}  // namespace

std::shared_ptr<const ParsedContent::Json> ParsedContent::get(const std::string& file,
                                                              const std::string& text) {
  if (auto it = entries_.find(file); it != entries_.end()) {
    if (it->second.text == text) return it->second.doc;
    keptBytes_ -= it->second.text.size();
    entries_.erase(it);
  }
  auto doc = std::make_shared<const Json>(parse(text, file));
  if (text.size() > kKeptBytes) return doc;  // used once, not kept
  // An oversized text has already returned, so this ends at the latest when entries_ is empty and
  // min_element always has an entry to find. A hit does not renew the serial, so eviction follows
  // parse order.
  while (keptBytes_ + text.size() > kKeptBytes) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
      return a.second.serial < b.second.serial;
    });
    keptBytes_ -= oldest->second.text.size();
    entries_.erase(oldest);
  }
  keptBytes_ += text.size();
  entries_[file] = Entry{text, doc, ++serial_};
  return doc;
}

}  // namespace kc
