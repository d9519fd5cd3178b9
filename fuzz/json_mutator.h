#pragma once
// A structure-aware mutator for JSON inputs. Byte flips alone almost never get
// past the JSON parser into the code behind it, so most mutations here parse
// the input, change one node (a value of another type, a number at a boundary,
// a name borrowed from elsewhere in the file, a copied or dropped element) and
// write it back. Inputs that do not parse get libFuzzer's own byte mutations.
//
// Each target defines LLVMFuzzerCustomMutator by calling mutateJson().

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace kc::fuzz {

using Json = nlohmann::json;

class JsonMutator {
 public:
  explicit JsonMutator(unsigned seed) : rng_(seed) {}

  // Sets one value of the document, picked at random, to `text`.
  void replaceOne(Json& doc, const std::string& text) {
    nodes_.clear();
    strings_.clear();
    paths_.clear();
    collect(doc, nullptr, {});
    if (!nodes_.empty()) *nodes_[pick(nodes_.size())].value = text;
  }

  // Returns false when the document could not be changed (nothing to pick).
  bool mutate(Json& doc) {
    nodes_.clear();
    strings_.clear();
    paths_.clear();
    collect(doc, nullptr, {});
    if (doc.is_object() && doc.contains("objects")) collectPaths(doc["objects"], "");
    if (nodes_.empty()) return false;
    Node n = nodes_[pick(nodes_.size())];
    switch (pick(10)) {
      case 0:
        *n.value = randomScalar();
        return true;
      case 1:
        *n.value = pick(2) ? Json::array() : Json::object();
        return true;
      case 2:
        return remove(n);
      case 3:
        return duplicate(n);
      case 4:
        return insertKey(n);
      case 5:
        *n.value = *nodes_[pick(nodes_.size())].value;
        return true;  // copy from elsewhere
      case 6:
        return swapString(n);
      case 7:
        *n.value = Json::array({*n.value});
        return true;  // nest one level deeper
      case 8:
        return repeat(n);
      default:
        return tweakNumber(n);
    }
  }

 private:
  struct Node {
    Json* value;
    Json* parent;
    std::string key;  // in an object parent
  };

  // Many copies of one element of an array (many references to one object,
  // many siblings): what makes a lookup that scans slow.
  bool repeat(const Node& n) {
    if (!n.parent || !n.parent->is_array()) return false;
    const std::size_t copies = 1 + pick(2000);
    const Json copy = *n.value;  // the array moves as it grows
    for (std::size_t i = 0; i < copies; ++i) n.parent->push_back(copy);
    return true;
  }

  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }

  void collect(Json& j, Json* parent, std::string key) {
    nodes_.push_back({&j, parent, key});
    if (j.is_string()) strings_.push_back(j.get<std::string>());
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        strings_.push_back(it.key());
        collect(it.value(), &j, it.key());
      }
    } else if (j.is_array()) {
      for (auto& x : j) collect(x, &j, {});
    }
  }

  // Object paths of a scene file, as references spell them.
  void collectPaths(const Json& list, const std::string& parent) {
    if (!list.is_array()) return;
    for (auto& o : list) {
      if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
      std::string path = parent.empty() ? o["name"].get<std::string>()
                                        : parent + "/" + o["name"].get<std::string>();
      paths_.push_back(path);
      if (o.contains("children")) collectPaths(o["children"], path);
    }
  }

  std::string randomString() {
    static const char* const kOdd[] = {"",
                                       ".",
                                       "..",
                                       "../config.json",
                                       "/etc/passwd",
                                       "#",
                                       "#x",
                                       "a/b/c",
                                       "prefabs/ExitPanel.json",
                                       "prefabs/AdmobAds.json",
                                       "MainScene",
                                       "level3",
                                       "nope",
                                       "\xff\xfe",
                                       "%s%n"};
    const std::vector<std::string>& words = extraWords();
    switch (pick(6)) {
      case 0:
      case 1:
        if (!strings_.empty()) return strings_[pick(strings_.size())];
        break;
      case 2:
        if (!words.empty()) return words[pick(words.size())];
        break;
      case 3:
        // A path into something the file does not spell out (a prefab's insides).
        if (!paths_.empty() && !words.empty())
          return paths_[pick(paths_.size())] + "/" + words[pick(words.size())];
        break;
      case 4:
        if (!paths_.empty()) return paths_[pick(paths_.size())];
        break;
      default:
        break;
    }
    return kOdd[pick(sizeof kOdd / sizeof kOdd[0])];
  }

  // Names the game knows (component types, fields, operations, object names),
  // one a line in the file named by KIDCARE_FUZZ_WORDS; scripts/fuzz writes it.
  static const std::vector<std::string>& extraWords() {
    static const std::vector<std::string> words = [] {
      std::vector<std::string> w;
      const char* file = std::getenv("KIDCARE_FUZZ_WORDS");
      if (!file) return w;
      std::ifstream in(file);
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) w.push_back(line);
      return w;
    }();
    return words;
  }

  Json randomNumber() {
    static const double kDoubles[] = {0.5, -0.0, 1e-45, 1e10, 3.5e38, -3.5e38, 1e39, 1e300, -1e300};
    static const long long kInts[] = {0,
                                      1,
                                      -1,
                                      2,
                                      3,
                                      4,
                                      5,
                                      6,
                                      100,
                                      2147483647,
                                      -2147483648LL,
                                      2147483648LL,
                                      -2147483649LL,
                                      4294967295LL,
                                      4294967296LL,
                                      9223372036854775807LL};
    switch (pick(3)) {
      case 0:
        return kDoubles[pick(sizeof kDoubles / sizeof kDoubles[0])];
      case 1:
        return kInts[pick(sizeof kInts / sizeof kInts[0])];
      default:
        return std::numeric_limits<std::uint64_t>::max();
    }
  }

  Json randomScalar() {
    switch (pick(5)) {
      case 0:
        return nullptr;
      case 1:
        return pick(2) == 1;
      case 2:
        return randomString();
      default:
        return randomNumber();
    }
  }

  bool remove(const Node& n) {
    if (!n.parent) return false;
    if (n.parent->is_object()) {
      n.parent->erase(n.key);
      return true;
    }
    for (std::size_t i = 0; i < n.parent->size(); ++i)
      if (&(*n.parent)[i] == n.value) {
        n.parent->erase(i);
        return true;
      }
    return false;
  }

  bool duplicate(const Node& n) {
    if (n.value->is_array() && !n.value->empty()) {
      Json copy = (*n.value)[pick(n.value->size())];
      n.value->insert(n.value->begin() + static_cast<long>(pick(n.value->size() + 1)), copy);
      return true;
    }
    if (n.parent && n.parent->is_array()) {
      Json copy = *n.value;
      n.parent->push_back(copy);
      return true;
    }
    return false;
  }

  bool insertKey(const Node& n) {
    if (!n.value->is_object()) return false;
    std::string k = randomString();
    (*n.value)[k] = pick(2) ? randomScalar() : *nodes_[pick(nodes_.size())].value;
    return true;
  }

  bool swapString(const Node& n) {
    if (n.value->is_string()) {
      *n.value = randomString();
      return true;
    }
    // Rename a key: the value stays, under a name taken from the file.
    if (n.parent && n.parent->is_object()) {
      Json v = *n.value;
      std::string k = randomString();
      n.parent->erase(n.key);
      (*n.parent)[k] = std::move(v);
      return true;
    }
    return false;
  }

  bool tweakNumber(const Node& n) {
    if (!n.value->is_number()) {
      *n.value = randomNumber();
      return true;
    }
    double d = n.value->get<double>();
    switch (pick(4)) {
      case 0:
        *n.value = -d;
        break;
      case 1:
        *n.value = d * 1000;
        break;
      case 2:  // a neighbouring whole number (off-by-one bait)
        if (d > -1e15 && d < 1e15)
          *n.value = static_cast<long long>(d) + static_cast<long long>(pick(5)) - 2;
        break;
      default:
        *n.value = randomNumber();
        break;
    }
    return true;
  }

  std::mt19937 rng_;
  std::vector<Node> nodes_;
  std::vector<std::string> strings_;
  std::vector<std::string> paths_;
};

// Bracket depth, roughly (brackets inside texts count too). The parser copes
// with any depth, but the mutator's walk and the writer recurse.
constexpr const char* kDeepMark = "@@kidcare-nested-deep@@";

inline int nestingOf(const uint8_t* data, std::size_t size) {
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '[' || data[i] == '{')
      deepest = std::max(deepest, ++depth);
    else if (data[i] == ']' || data[i] == '}')
      --depth;
  }
  return deepest;
}

inline std::size_t mutateJson(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  std::mt19937 coin(seed);
  // A share of plain byte mutations keeps the lexer itself under test.
  if (coin() % 4 != 0 && nestingOf(data, size) < 256) {
    Json doc = Json::parse(data, data + size, nullptr, false);
    if (!doc.is_discarded()) {
      JsonMutator m(seed);
      int rounds = 1 + static_cast<int>(coin() % 3);
      bool changed = false;
      for (int i = 0; i < rounds; ++i) changed = m.mutate(doc) || changed;
      // Now and then one value nested far deeper than any file may: spliced
      // in as text, as a value that deep is never built here.
      std::string deep;
      if (coin() % 8 == 0) {
        const std::size_t room = maxSize > size + 2 ? (maxSize - size) / 2 : 0;
        const std::size_t levels = std::min<std::size_t>(room, 100 + coin() % 120000);
        deep = std::string(levels, '[') + std::string(levels, ']');
        JsonMutator(seed ^ 0x5bd1e995u).replaceOne(doc, kDeepMark);
        changed = true;
      }
      if (changed) {
        std::string out = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!deep.empty()) {
          const std::string mark = std::string("\"") + kDeepMark + "\"";
          if (auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), deep);
        }
        if (out.size() <= maxSize) {
          std::memcpy(data, out.data(), out.size());
          return out.size();
        }
      }
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace kc::fuzz
