#pragma once
// Parsing a JSON file no deeper than kMostJsonDepth (json_limits.h).

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/content_error.h"
#include "platform/app/json_limits.h"

namespace kc {

// Thrown by parseNoDeeper for a value nested deeper than kMostJsonDepth.
struct JsonTooDeep {};

// Parses `text` as Json::parse does (a syntax error throws its parse_error),
// refusing with JsonTooDeep a value nested deeper than kMostJsonDepth.
template <class Json>
Json parseNoDeeper(const std::string& text) {
  return Json::parse(text, [](int depth, typename Json::parse_event_t event, Json&) {
    if (depth >= kMostJsonDepth &&
        (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
      throw JsonTooDeep{};
    return true;
  });
}

// The same for a file that says itself what is wrong with it: too deep, a
// ContentError naming `file`; not JSON at all, a discarded value.
template <class Json>
Json parseNoDeeperOrDiscarded(const std::string& text, const std::string& file) {
  try {
    return parseNoDeeper<Json>(text);
  } catch (const JsonTooDeep&) {
    throw ContentError(tooDeepMessage(file));
  } catch (const typename Json::exception&) {
    return Json(Json::value_t::discarded);
  }
}

}  // namespace kc
