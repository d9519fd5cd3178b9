#include "platform/scene/scene_loader.h"

#include <algorithm>

#include "platform/app/assets.h"
#include "platform/scene/prefab_overrides.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/scene_object.h"

namespace kc {

// One file's naming context: its roots (or a prefab's root object) and its ids.
struct SceneLoader::Scope {
  std::string file;
  std::vector<SceneObject*> roots;  // scene file: its top-level objects
  // Stays null in the scene file's scope; resolveObject() uses that to choose where a path starts.
  SceneObject* prefabRoot = nullptr;
  // One map for each use of a prefab, so a scene can use the same prefab twice although its ids
  // repeat.
  std::map<std::string, SceneObject*> ids;
  // A prefab use's field overrides, written in the `use` file at `usePath`.
  std::unique_ptr<PrefabOverrides> overrides;
  // Set only when the use has "overrides"; overrideFail() and the override part of
  // readComponents() follow it unchecked.
  Scope* use = nullptr;
  std::string usePath;
  std::string rootPath;  // the prefab root's object path, as `build` names it
};

class SceneLoader::Context : public LoadContext {
 public:
  Context(SceneLoader& l, Scope& s, std::string path, std::string field)
      : loader_(l), scope_(&s), path_(std::move(path)), field_(std::move(field)) {}
  SceneGraph& scene() override { return loader_.scene_; }
  [[noreturn]] void fail(const std::string& message) override {
    std::string where = scope_->file + ": object \"" + path_ + "\"";
    if (!field_.empty()) where += ": field \"" + field_ + "\"";
    throw ContentError(where + ": " + message);
  }
  void later(std::function<void(LoadContext&)> resolve) override {
    // A copy of this context goes with the closure so late failures still name the place.
    Context copy = *this;
    loader_.pending_.push_back([copy, resolve = std::move(resolve)]() mutable { resolve(copy); });
  }
  SceneObject* resolveObject(const Json& ref) override {
    if (ref.is_null()) return nullptr;
    if (!ref.is_string()) fail("expected an object path, \"#id\" or null");
    std::string p = ref.get<std::string>();
    if (p.empty()) fail("empty object path");
    if (p[0] == '#') {
      auto it = scope_->ids.find(p.substr(1));
      if (it == scope_->ids.end()) fail("no object with id \"" + p.substr(1) + "\"");
      return it->second;
    }
    SceneObject* at = nullptr;
    std::size_t start = 0;
    if (scope_->prefabRoot) {
      at = scope_->prefabRoot;
      if (p == ".") return at;
    }
    while (start <= p.size()) {
      std::size_t end = p.find('/', start);
      if (end == std::string::npos) end = p.size();
      std::string part = p.substr(start, end - start);
      SceneObject* next = at ? loader_.named(at, at->children(), part)
                             : loader_.named(&scope_->roots, scope_->roots, part);
      if (!next) fail("reference \"" + p + "\" leads nowhere (no \"" + part + "\")");
      at = next;
      start = end + 1;
    }
    return at;
  }

 private:
  SceneLoader& loader_;
  Scope* scope_;
  std::string path_;
  std::string field_;
};

SceneObject* SceneLoader::named(const void* parent, const std::vector<SceneObject*>& children,
                                const std::string& name) {
  auto [it, made] = childIndex_.try_emplace(parent);
  if (made)
    for (SceneObject* c : children) it->second.try_emplace(c->name(), c);
  auto found = it->second.find(name);
  return found == it->second.end() ? nullptr : found->second;
}

SceneLoader::SceneLoader(SceneGraph& scene, std::string fileName)
    : scene_(scene), file_(std::move(fileName)) {}

SceneLoader::~SceneLoader() {
  // committed_ turns true at the very end of load(), so the roots of a finished load stay with the
  // caller.
  if (!committed_) scene_.discardStaged(roots_);
}

bool SceneLoader::isValidSceneName(const std::string& name) {
  return Assets::isValidSceneName(name);
}

namespace {
// Deeper hierarchies than any screen needs are refused before they can
// exhaust the stack (building, activation and teardown all recurse).
constexpr int kMaxNesting = 64;
// Prefabs in prefabs, deeper than this, are taken for a prefab that includes itself.
constexpr int kMaxPrefabDepth = 8;

// build() refuses an object with a key that is not listed here. A key added here also needs code
// in build(), or it is accepted and has no effect.
const char* kObjectKeys[] = {"name",  "tag",        "id",       "active", "position", "rotation",
                             "scale", "components", "children", "prefab", "overrides"};

// An object path inside a prefab, as the file using it names it.
std::string usePath(const std::string& entry, const std::string& inside) {
  // With entry "Level/Lamp", "." gives "Level/Lamp" and "Bulb" gives "Level/Lamp/Bulb".
  if (inside == ".") return entry;
  return entry.empty() ? inside : entry + "/" + inside;
}

bool knownObjectKey(const std::string& k) {
  for (const char* x : kObjectKeys)
    if (k == x) return true;
  return false;
}
}  // namespace

// What a file would build, counted in the order the builder walks it. The
// walk ends at the first limit passed, or where the builder will refuse the
// file, so it never costs more than a scene may.
struct SceneLoader::Tally {
  std::size_t objects = 0;
  // A prefab's text counts again for every use: ten uses of a 1 KB prefab add 10 KB.
  std::size_t bytes = 0;
  bool refused = false;            // the build stops here with its own message
  std::vector<std::string> chain;  // the prefabs the walk is inside, outermost first
  std::string entry;               // the object of the file that includes chain[0]
  bool over() const { return objects > kMaxObjects || bytes > kMaxContentBytes; }
  bool ended() const { return refused || over(); }
};

// Reads and checks a prefab on the first request and returns the same entry after that. Problems
// are stored in error, not thrown, because the callers differ: tally() just stops its walk, while
// build() reports the text with the object that uses the prefab.
const SceneLoader::Prefab& SceneLoader::prefab(const std::string& rel) {
  // The entry exists before any check, so a failed prefab is not read again. Callers hold the
  // returned reference while nested prefabs add entries, so entries must not move.
  auto [at, fresh] = prefabs_.try_emplace(rel);
  Prefab& p = at->second;
  if (!fresh) return p;
  if (!Assets::isSafeRelative(rel)) {
    p.error = "path \"" + rel + "\" must stay inside content/";
    return p;
  }
  auto file = scene_.assets().resolve(".", rel);
  if (!file.ok()) {
    p.error = file.error;
    return p;
  }
  p.path = file.path;
  std::string why;
  auto text = scene_.assets().readText(file.path, &why);
  if (!text) {
    p.error = file.path + ": " + why;
    return p;
  }
  p.bytes = text->size();
  std::shared_ptr<const Json> doc;
  try {
    doc = scene_.parsed().get(file.path, *text);
  } catch (const ContentError& e) {
    p.error = e.what();
    return p;
  }
  if (!doc->is_object() || !doc->contains("object")) {
    p.error = file.path + ": expected an object with \"object\"";
    return p;
  }
  for (auto& [k, v] : doc->items())
    if (k != "object") {
      p.error = file.path + ": unknown key \"" + k + "\"";
      return p;
    }
  // This points into the parsed document, so the entry also keeps the shared pointer. Moving that
  // pointer does not move the JSON.
  p.object = &(*doc)["object"];
  p.document = std::move(doc);
  return p;
}

// Mirrors the recursion of build() without creating anything. A prefab entry adds no object
// itself: the prefab's root takes its place at the same nesting, and only depth grows.
void SceneLoader::tally(const Json& j, const std::string& parentPath, int nesting, int depth,
                        Tally& t) {
  if (t.ended()) return;
  if (!j.is_object() || nesting >= kMaxNesting) {
    // No message is needed: build() meets the same entry and fails there with its place.
    t.refused = true;
    return;
  }
  std::string path = parentPath;
  // Names are followed only outside prefabs, since entry has to name an object of the scene file.
  if (t.chain.empty()) {
    std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    path = parentPath.empty() ? name : parentPath + "/" + name;
  }
  if (j.contains("prefab")) {
    const Prefab* p = depth <= kMaxPrefabDepth && j["prefab"].is_string()
                          ? &prefab(j["prefab"].get<std::string>())
                          : nullptr;
    if (!p || !p->error.empty()) {
      t.refused = true;
      return;
    }
    if (t.chain.empty()) t.entry = path;
    t.chain.push_back(j["prefab"].get<std::string>());
    // Added after the push, so that if this text passes the limit the chain already includes this
    // prefab.
    t.bytes += p->bytes;
    tally(*p->object, parentPath, nesting, depth + 1, t);
    // Once a limit is passed the chain is left as it stands, for refuseOverTally() to print.
    if (!t.over()) t.chain.pop_back();
    return;
  }
  ++t.objects;
  // A "children" that is not a list is passed over here and refused by build().
  if (!j.contains("children") || !j["children"].is_array()) return;
  for (auto& ch : j["children"]) tally(ch, path, nesting + 1, depth, t);
}

void SceneLoader::refuseOverTally(const Tally& t, Scope& scope) {
  std::string why =
      t.objects > kMaxObjects
          ? "the scene would build more than " + std::to_string(kMaxObjects) + " objects"
          : "the scene would build from more than " + std::to_string(kMaxContentBytes >> 20) +
                " MB of scene and prefab text";
  // An empty chain means the limit was passed by the scene file's own objects or text, so there is
  // no prefab to name.
  if (t.chain.empty()) throw ContentError(file_ + ": " + why);
  std::string chain;
  for (auto& c : t.chain) chain += (chain.empty() ? "" : " > ") + c;
  Context(*this, scope, t.entry, "prefab").fail(why + ", through " + chain);
}

std::vector<SceneObject*> SceneLoader::load(const std::string& json) {
  // Held until load() returns, so the JSON is still there while the queued lookups run.
  const std::shared_ptr<const Json> parsed = scene_.parsed().get(file_, json);
  const Json& doc = *parsed;
  if (!doc.is_object()) throw ContentError(file_ + ": expected an object with \"objects\"");
  for (auto& [k, v] : doc.items())
    if (k != "objects") throw ContentError(file_ + ": unknown key \"" + k + "\"");
  if (!doc.contains("objects") || !doc["objects"].is_array())
    throw ContentError(file_ + ": expected a list \"objects\"");
  // Scopes are held by pointer: build() adds more while references to earlier ones are in use.
  scopes_.push_back(std::make_unique<Scope>());
  Scope& scope = *scopes_.back();
  scope.file = file_;
  Tally tally;
  tally.bytes = json.size();
  // The local variable hides the method of the same name, hence this->.
  for (auto& o : doc["objects"]) this->tally(o, "", 0, 0, tally);
  // Has to come before the first build(), so that a scene over the limit is refused with no object
  // created.
  if (tally.over()) refuseOverTally(tally, scope);
  for (auto& o : doc["objects"]) {
    SceneObject* r = build(o, nullptr, scope, "", 0);
    // roots_ is what the caller gets; scope.roots is what paths in this file are looked up in.
    roots_.push_back(r);
    scope.roots.push_back(r);
  }
  // References resolve once every object exists; resolving may add more (lists).
  for (std::size_t i = 0; i < pending_.size(); ++i) pending_[i]();
  committed_ = true;
  return roots_;
}

// Builds one entry and what is below it. For a prefab entry it calls itself on the prefab's object
// under the same parent, then carries on with the object returned, so the entry's own name, tag
// and placement replace the prefab's. Components and children are read only for an entry without a
// prefab.
SceneObject* SceneLoader::build(const Json& j, SceneObject* parent, Scope& scope,
                                const std::string& parentPath, int depth) {
  auto failHere = [&](const std::string& path, const std::string& field, const std::string& m) {
    Context(*this, scope, path, field).fail(m);
  };
  if (!j.is_object()) failHere(parentPath, "", "expected an object description");
  int nesting = 0;
  // Counted over the real parents, so levels inside prefabs count too. A root has 0, so 64 levels
  // are built and an object with 64 ancestors is refused.
  for (SceneObject* p = parent; p; p = p->parent()) ++nesting;
  if (nesting >= kMaxNesting)
    failHere(parentPath, "children",
             "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
  // A name of the wrong type reads as empty for now, so the checks before its own refusal still
  // have a path to report.
  std::string name =
      j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  for (auto& [k, v] : j.items())
    if (!knownObjectKey(k)) failHere(path, k, "unknown key");
  if (j.contains("name") && !j["name"].is_string()) failHere(path, "name", "expected a text");

  SceneObject* o = nullptr;
  if (j.contains("prefab")) {
    // Entries in the scene file have depth 0 and depth 8 still passes, so nine prefabs can sit one
    // inside the other; the tenth is refused.
    if (depth > kMaxPrefabDepth)
      failHere(path, "prefab", "prefabs nest too deep (a prefab includes itself?)");
    if (!j["prefab"].is_string()) failHere(path, "prefab", "expected a file path");
    const Prefab& p = prefab(j["prefab"].get<std::string>());
    if (!p.error.empty()) failHere(path, "prefab", p.error);
    if (j.contains("components") || j.contains("children"))
      failHere(path, "prefab",
               "a prefab entry may override only name, tag, id, active, placement and, "
               "through \"overrides\", component fields");
    scopes_.push_back(std::make_unique<Scope>());
    Scope& inner = *scopes_.back();
    inner.file = p.path;
    if (j.contains("overrides")) {
      // use and usePath must be in place before overrideFail(inner) is called to report anything,
      // as it reads both.
      inner.use = &scope;
      inner.usePath = path;
      inner.overrides =
          std::make_unique<PrefabOverrides>(j["overrides"], scene_.registry(), overrideFail(inner));
    }
    // The empty parent path makes paths start at the prefab's root, matching the file that errors
    // in it name.
    o = build(*p.object, parent, inner, "", depth + 1);
    // Known only once the whole prefab is built. Objects of a prefab nested in this one have a
    // Scope of their own, so these overrides do not reach them.
    if (const std::string* missed = inner.overrides ? inner.overrides->unreached() : nullptr)
      overrideFail(inner)(*missed, "overrides", "no object \"" + *missed + "\" in " + p.path);
  } else {
    if (j.contains("overrides")) failHere(path, "overrides", "overrides go with a prefab");
    o = scene_.createObject(name, parent);
  }

  Context ctx(*this, scope, path, "");
  auto vec3 = [&](const char* key, Vec3 def) {
    if (!j.contains(key)) return def;
    Context c(*this, scope, path, key);
    // Filled as three floats in a row from x, so the members of Vec3 must stay adjacent and in
    // order.
    Vec3 v{};
    readFloats(j[key], &v.x, 3, c);
    return v;
  };
  // Without this test a prefab use that gives no name would blank the prefab's own.
  if (j.contains("name")) o->setName(name);
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) failHere(path, "tag", "expected a text");
    o->setTag(j["tag"].get<std::string>());
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) failHere(path, "active", "expected true or false");
    // Only the flag is stored, as the object is still staged; SceneGraph::loadScene() does the
    // switching on.
    o->activeSelf_ = j["active"].get<bool>();
  }
  if (j.contains("id")) {
    if (!j["id"].is_string()) failHere(path, "id", "expected a text");
    std::string id = j["id"].get<std::string>();
    if (scope.ids.count(id)) failHere(path, "id", "id \"" + id + "\" is used twice");
    // An id on a prefab entry belongs to the using file, while an id inside the prefab goes into
    // the prefab's scope, so one object may have both.
    scope.ids[id] = o;
  }
  // The default is the object's present value, so a prefab's placement stays unless the entry
  // gives its own.
  o->setLocalPosition(vec3("position", o->localPosition()));
  // The default here is zero, so calling this without the key would wipe a prefab's rotation.
  if (j.contains("rotation")) o->setLocalEuler(vec3("rotation", {}));
  o->setLocalScale(vec3("scale", o->localScale()));

  if (!j.contains("prefab")) {
    if (depth == 0 && scope.prefabRoot == nullptr && parent == nullptr && scope.file != file_)
      scope.prefabRoot = o;
    // The first object created in a prefab's scope is its root; children are built further down
    // and find this already set.
    if (scope.file != file_ && scope.prefabRoot == nullptr) scope.prefabRoot = o;
    if (scope.prefabRoot == o) scope.rootPath = path;
    const std::vector<PrefabOverride>* overrides = nullptr;
    if (scope.overrides) {
      // With root path "Lamp", the object "Lamp/Bulb/Glow" becomes "Bulb/Glow": the root path and
      // one slash are cut off. Under a nameless root the path is already relative.
      std::string inside = path == scope.rootPath   ? "."
                           : scope.rootPath.empty() ? path
                                                    : path.substr(scope.rootPath.size() + 1);
      overrides = scope.overrides->reach(inside, overrideFail(scope));
      // Called even when the object lists no components, so that an override for it is still
      // reported as having no match.
      if (overrides)
        readComponents(j.value("components", Json::array()), *o, scope, path, {overrides, inside});
    }
    if (!overrides && j.contains("components"))
      readComponents(j["components"], *o, scope, path, {});
    if (j.contains("children")) {
      if (!j["children"].is_array()) failHere(path, "children", "expected a list");
      // depth stays the same: it counts prefabs, not levels of children.
      for (auto& ch : j["children"]) build(ch, o, scope, path, depth);
    }
  }
  return o;
}

// Makes the error callback for overrides. It names the place in the using file, where the override
// is written, not in the prefab. The scope is captured by reference and has to outlive the
// callback.
PrefabOverrides::Fail SceneLoader::overrideFail(Scope& inner) {
  return [this, &inner](const std::string& inside, const std::string& key, const std::string& m) {
    Context(*this, *inner.use, usePath(inner.usePath, inside), key).fail(m);
  };
}

void SceneLoader::setField(Component& c, const std::string& key, const Json& v, LoadContext& ctx) {
  // Handled before the type's field table is searched, so a table entry called "enabled" would not
  // be reached.
  if (key == "enabled") {
    if (!v.is_boolean()) ctx.fail("expected true or false");
    c.setEnabled(v.get<bool>());
    return;
  }
  const FieldInfo* f = c.type()->field(key);
  if (!f) ctx.fail("unknown field of " + c.type()->name);
  try {
    f->read(c, v, ctx);
  } catch (const ContentError&) {
    // Passed on unchanged, so that the place ctx.fail() wrote is not added a second time. Other
    // exceptions, such as JSON type errors, get their place below.
    throw;
  } catch (const std::exception& e) {
    ctx.fail(e.what());
  }
}

// Creates the listed components in order and fills their fields, first from the list and then from
// the overrides that reached this object. An override has to match exactly one component by type;
// none or two is an error.
void SceneLoader::readComponents(const Json& list, SceneObject& o, Scope& scope,
                                 const std::string& path, const Reached& reached) {
  if (!list.is_array()) Context(*this, scope, path, "components").fail("expected a list");
  const std::vector<PrefabOverride> none;
  const std::vector<PrefabOverride>& overrides = reached.overrides ? *reached.overrides : none;
  // For each override, how many components have matched it so far.
  std::vector<int> taken(overrides.size(), 0);
  for (auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      Context(*this, scope, path, "components").fail("each component needs a \"type\"");
    std::string type = cj["type"].get<std::string>();
    auto comp = scene_.registry().make(type);
    if (!comp && scene_.skipsUnknownComponents()) continue;
    if (!comp) Context(*this, scope, path, "type").fail("unknown component type \"" + type + "\"");
    const TypeInfo* info = comp->type();
    // attach() takes the owning pointer, so this one is kept for setting the fields.
    Component* raw = comp.get();
    o.attach(std::move(comp));
    auto overridden = [&](const std::string& k) {
      return std::any_of(overrides.begin(), overrides.end(),
                         [&](const PrefabOverride& x) { return x.type == info && x.field == k; });
    };
    for (auto& [k, v] : cj.items()) {
      // The prefab's value is skipped, not read and then replaced, so a reference in it that leads
      // nowhere does no harm once overridden.
      if (k == "type" || overridden(k)) continue;
      Context c(*this, scope, path, type + "." + k);
      setField(*raw, k, v, c);
    }
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      if (overrides[i].type != info) continue;
      // The count is 0 at the first match and 1 at the second, which fails because the override
      // does not say which component it means.
      if (taken[i]++)
        overrideFail(scope)(reached.inside, overrides[i].key,
                            "the object has more than one " + info->name);
      // The value belongs to the using file, so a path or "#id" in it is looked up among that
      // file's objects, not the prefab's.
      Context c(*this, *scope.use, usePath(scope.usePath, reached.inside), overrides[i].key);
      setField(*raw, overrides[i].field, *overrides[i].value, c);
    }
  }
  for (std::size_t i = 0; i < overrides.size(); ++i)
    if (!taken[i])
      overrideFail(scope)(reached.inside, overrides[i].key,
                          "the object has no " + overrides[i].type->name);
}

}  // namespace kc
