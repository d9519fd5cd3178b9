#pragma once
// Shared pieces of the screen tests: the real scenes with a scripted
// advertising SDK, and small lookups.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/ads/advertising.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui.h"
#include "shell/adult_check.h"

namespace kc::test {

// A harness whose advertising SDK writes down every call and loads at once
// unless told otherwise.
struct ShellHarness {
  explicit ShellHarness(HarnessOptions o = {}, bool loadsAtOnce = true) : h(o) {
    ads = &h->ads().useSdk<ScriptedAdSdk>();
    ads->completeLoadsAtOnce(loadsAtOnce);
  }
  Harness h;
  ScriptedAdSdk* ads = nullptr;

  SceneObject& at(const std::string& path) {
    SceneObject* o = h.obj(path);
    if (!o) throw std::runtime_error("no object at \"" + path + "\"");
    return *o;
  }
  // A press and release on the control, through the pointer, at its world position.
  void tap(const std::string& path) { h.tap(at(path).position()); }
  int settingOr(const char* key, int fallback) { return h->settings().getInt(key, fallback); }

  // The adult check's keys, pressed as a grown-up would: the answer, then OK.
  static constexpr const char* kKeys = "AdultCheck/Panel/Entry/Keys/";
  void typeOnAdultCheck(const std::string& keys) {
    for (char k : keys) tap(std::string(kKeys) + "Key" + k);
  }
  void answerAdultCheck() {
    AdultCheck* check = AdultCheck::Instance();
    if (!check || !check->showing()) throw std::runtime_error("no adult check is up");
    typeOnAdultCheck(check->question().answer);
    tap(std::string(kKeys) + "OK");
  }
};

inline int countNamed(Engine& e, const std::string& name) {
  int n = 0;
  e.forEachObject([&](SceneObject& o) {
    if (o.name() == name && !o.destroyed()) ++n;
  });
  return n;
}

inline float distance(Vec3 a, Vec3 b) { return length(a - b); }

// A fresh folder for a settings file, removed with the object.
class TempDataDir {
 public:
  TempDataDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("kidcare_shell_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace kc::test
