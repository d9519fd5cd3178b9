/*
 * Lets tests see what the engine did to a component. Lifecycle hooks and operations append
 * "label:what" to one static journal that all instances share, while frame calls only raise a
 * counter in the instance. The journal outlives scenes and engines, so tests clear it themselves.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_object.h"

namespace kc::test {

class Recorder : public Component {
 public:
  std::string label = "r";
  float lastArg = -1;
  std::string lastText;
  int pings = 0;
  SceneObject* friendObject = nullptr;
  std::vector<SceneObject*> others;

  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }
  // These names are what scene text and calls by name use. "friend" is a C++ keyword, so its
  // member needs another name.
  static void describe(TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("friend", &Recorder::friendObject)
        .field("others", &Recorder::others)
        .op("ping", &Recorder::ping)
        .op("number", &Recorder::number)
        .op("text", &Recorder::text);
  }
  void ping() {
    ++pings;
    note("ping");
  }
  void number(float v) {
    lastArg = v;
    note("number");
  }
  void text(std::string s) {
    lastText = s;
    note("text:" + s);
  }

  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onDisabled() override { note("disabled"); }
  void onStarted() override { note("started"); }
  // Left out of the journal, so expected journals don't depend on how many frames ran.
  void onFrame() override { ++frames; }
  void onDestroyed() override { note("destroyed"); }
  int frames = 0;

 private:
  void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

}  // namespace kc::test
