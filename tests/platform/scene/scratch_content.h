#pragma once
// Tests whose content folder is made in the test: files put into it, an
// engine with the game's components over it, and the message of a refusal.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/audio/temp_folder.h"
#include "platform/engine/engine.h"

namespace kc::test {

class ScratchContent : public ::testing::Test {
 protected:
  void put(const std::string& relative, const std::string& text) {
    std::filesystem::path file = std::filesystem::path(content_.path()) / relative;
    std::filesystem::create_directories(file.parent_path());
    content_.write(relative, text);
  }
  // Made on first use (and anew after engine_.reset()).
  Engine& engine() {
    if (!engine_) {
      EngineOptions o;
      o.contentDir = content_.path();
      o.dataDir = ":memory:";
      o.seed = 3;
      o.headless = true;
      o.log = &log_;
      engine_ = std::make_unique<Engine>(o);
      registerGameComponents(engine_->registry());
    }
    return *engine_;
  }
  // The message of the refusal of `scene` (as "bad"), or "(loaded)".
  std::string errorOf(const std::string& scene) {
    try {
      engine().loadSceneFromText(scene, "bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "(loaded)";
  }

  TempFolder content_;
  Log log_;
  LogCapture quiet_{log_};  // no config.json here: its warning stays out of the output
  std::unique_ptr<Engine> engine_;
};

}  // namespace kc::test
