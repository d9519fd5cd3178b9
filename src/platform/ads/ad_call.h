#pragma once
// Every call into an advertising SDK goes through here: whatever the SDK
// throws stays here, so a broken SDK costs the advertisement, never the game.

#include <exception>
#include <optional>
#include <string>

namespace kc {

// Runs `call`; returns what went wrong (the exception's text, or a line naming
// `what` when it brings none), or nothing when the call went through.
template <class Call>
std::optional<std::string> adCallFailure(const char* what, Call&& call) {
  try {
    call();
    return std::nullopt;
  } catch (const std::exception& e) {
    std::string text = e.what();
    if (text.empty()) text = std::string("ads: ") + what + " failed";
    return text;
  } catch (...) {
    return std::string("ads: ") + what + " failed with something other than a std::exception";
  }
}

}  // namespace kc
