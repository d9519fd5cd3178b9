#pragma once
// A problem in a content file. The message names the file, the object path and
// the field, e.g.  content/scenes/level3.json: object "Canvas/Next": field "sprite": ...

#include <stdexcept>
#include <string>

namespace kc {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kc
