// The scenes to preload, read from config.json: a list of scene names, each
// checked, so no name can lead outside content/scenes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/app_services.h"
#include "platform/app/content_error.h"

namespace kc {
namespace {

// What reading `text` as c.json says: its error, or "(read)" when it reads.
std::string configError(const std::string& text) {
  try {
    // Only ContentError is turned into text; an exception of another type escapes and fails the
    // test.
    parseConfig(text, "c.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(Config, PreloadScenesAreAListOfSceneNames) {
  // Digits, an underscore, a hyphen and capitals are all accepted in a name, and the list keeps
  // its order.
  GameConfig c = parseConfig(R"({"preloadScenes": ["girlSelection", "level_2-b"]})", "c.json");
  EXPECT_EQ(c.preloadScenes, (std::vector<std::string>{"girlSelection", "level_2-b"}));
  // A missing field is not an error: it means nothing to preload.
  EXPECT_TRUE(parseConfig("{}", "c.json").preloadScenes.empty());

  const char* bad[] = {
      R"({"preloadScenes": "level1"})",
      R"({"preloadScenes": [3]})",
      R"({"preloadScenes": ["../../etc/passwd"]})",
      R"({"preloadScenes": [""]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string message = configError(text);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its ending free.
    EXPECT_EQ(message.rfind("c.json: field \"preloadScenes\": expected a list of scene names", 0),
              0u)
        << message;
  }
}

// Where each scene leads and how much texture memory a window may keep: a
// window keeps only the textures of the scene shown and those it leads to.
TEST(Config, NextScenesAndTheTextureBudgetAreChecked) {
  // Without nextScenes, the scenes to preload stand in for the scenes that MainScene leads to.
  GameConfig d = parseConfig(R"({"preloadScenes": ["level1"]})", "c.json");
  // The default is 96 MiB, or 100,663,296 bytes. The shift is done in size_t because the braces
  // give the number that type first.
  EXPECT_EQ(d.textureBudgetBytes, std::size_t{96} << 20);
  EXPECT_EQ(d.reachableFrom("MainScene"), std::vector<std::string>{"level1"});
  GameConfig set = parseConfig(
      R"({"nextScenes": {"MainScene": ["girlSelection"], "level2": []}, "textureBudgetMiB": 48})",
      "c.json");
  EXPECT_EQ(set.reachableFrom("MainScene"), std::vector<std::string>{"girlSelection"});
  // A scene listed with an empty list is valid and leads nowhere.
  EXPECT_TRUE(set.reachableFrom("level2").empty());
  EXPECT_EQ(set.textureBudgetBytes, std::size_t{48} << 20);

  // The message is kept without its "c.json: " start, which the loop adds before comparing.
  struct Bad {
    const char* text;
    const char* message;
  };
  // The nextScenes cases go inwards: the field itself, a scene name used as key, that key's value,
  // then an entry in its list. The budget cases are one below 16, one above 1024, a fraction, and
  // a number given as text.
  const Bad bad[] = {
      {R"({"nextScenes": ["level1"]})",
       "field \"nextScenes\": expected an object of scene names and the scenes each leads to"},
      {R"({"nextScenes": {"../x": []}})",
       "field \"nextScenes\": expected scene names, found \"../x\""},
      {R"({"nextScenes": {"level1": "level2"}})",
       "field \"nextScenes\": \"level1\": expected a list of scene names"},
      {R"({"nextScenes": {"level1": [2]}})",
       "field \"nextScenes\": \"level1\": expected a list of scene names, found 2"},
      {R"({"textureBudgetMiB": 8})",
       "field \"textureBudgetMiB\": expected a whole number of MiB from 16 to 1024"},
      {R"({"textureBudgetMiB": 2048})",
       "field \"textureBudgetMiB\": expected a whole number of MiB from 16 to 1024"},
      {R"({"textureBudgetMiB": 64.5})",
       "field \"textureBudgetMiB\": expected a whole number of MiB from 16 to 1024"},
      {R"({"textureBudgetMiB": "96"})",
       "field \"textureBudgetMiB\": expected a whole number of MiB from 16 to 1024"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    std::string message = configError(b.text);
    EXPECT_EQ(message, std::string("c.json: ") + b.message);
  }
}

TEST(Config, TheTimeAfterWhichBackClosesAnyInterstitialIsSecondsWithinReason) {
  // Five seconds applies when the file says nothing.
  EXPECT_EQ(parseConfig("{}", "c.json").interstitialForcedCloseAfter, 5.0f);
  EXPECT_EQ(parseConfig(R"({"interstitialForcedCloseAfter": 2.5})", "c.json")
                .interstitialForcedCloseAfter,
            2.5f);
  // -1 and 61 lie just outside the range of 0 to 60. The rest have the wrong type, even where a 5
  // is inside. Each is pasted in as raw JSON, so the quoted 5 arrives as a text.
  for (const char* value : {"-1", "61", "\"5\"", "true", "null", "[5]"}) {
    SCOPED_TRACE(value);
    std::string message =
        configError(std::string(R"({"interstitialForcedCloseAfter": )") + value + "}");
    EXPECT_EQ(message,
              "c.json: field \"interstitialForcedCloseAfter\": expected seconds from 0 to 60");
  }
}

TEST(Config, TheAdultCheckIsOnUnlessSwitchedOffByName) {
  EXPECT_TRUE(parseConfig("{}", "c.json").adultCheck);
  EXPECT_FALSE(parseConfig(R"({"adultCheck": false})", "c.json").adultCheck);
  // Values that many languages treat as false are refused instead of converted, so only a real
  // false turns the check off.
  for (const char* value : {"0", "\"false\"", "null"}) {
    SCOPED_TRACE(value);
    std::string message = configError(std::string(R"({"adultCheck": )") + value + "}");
    EXPECT_EQ(message, "c.json: field \"adultCheck\": expected true or false");
  }
}

TEST(Config, AdRequestsAreMarkedForChildrenUnlessSetOtherwise) {
  // An empty file gives the strictest settings: both flags on and the rating "G". Loosening any of
  // them takes an explicit entry.
  GameConfig d = parseConfig("{}", "c.json");
  EXPECT_TRUE(d.childDirectedAds);
  EXPECT_TRUE(d.nonPersonalisedAds);
  EXPECT_EQ(d.maxAdContentRating, "G");
  GameConfig set = parseConfig(
      R"({"childDirectedAds": false, "nonPersonalisedAds": false, "maxAdContentRating": "T"})",
      "c.json");
  EXPECT_FALSE(set.childDirectedAds);
  EXPECT_FALSE(set.nonPersonalisedAds);
  EXPECT_EQ(set.maxAdContentRating, "T");

  // Ratings are matched by case, so "g" is not "G". A value that is not a text at all gets a
  // different message from a text that is not in the list.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"childDirectedAds": "yes"})",
       "c.json: field \"childDirectedAds\": expected true or false"},
      {R"({"nonPersonalisedAds": 1})",
       "c.json: field \"nonPersonalisedAds\": expected true or false"},
      {R"({"maxAdContentRating": "g"})",
       "c.json: field \"maxAdContentRating\": expected one of \"G\", \"PG\", \"T\", \"MA\""},
      {R"({"maxAdContentRating": 0})", "c.json: field \"maxAdContentRating\": expected a text"},
  };
  for (auto [text, expected] : bad) {
    SCOPED_TRACE(text);
    std::string message = configError(text);
    EXPECT_EQ(message, expected);
  }
}

TEST(Config, ThePrivacyPolicyAndTheMoreGamesPageAreHttpsAddresses) {
  EXPECT_EQ(parseConfig("{}", "c.json").privacyPolicyUrl, "");
  EXPECT_EQ(parseConfig(R"({"privacyPolicyUrl": "https://kidcare.example/privacy"})", "c.json")
                .privacyPolicyUrl,
            "https://kidcare.example/privacy");
  // The game's own settings name one: the stores will not list a children's game without it.
  std::ifstream shipped(std::string(KIDCARE_SOURCE_DIR) + "/content/config.json");
  std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  EXPECT_EQ(parseConfig(text, "config.json").privacyPolicyUrl.rfind("https://", 0), 0u);
  const std::string bad[] = {
      R"("http://kidcare.example/privacy")",        R"("https://")",
      R"("https://kidcare.example/a b")",           "\"javascript:alert(1)\"",
      "\"https://" + std::string(2000, 'a') + "\"", R"("https://kidcare.example/\u00e9")",
  };
  for (const std::string field : {"privacyPolicyUrl", "moreGamesLink"}) {
    for (const std::string& value : bad) {
      SCOPED_TRACE(field + " " + value.substr(0, 60));
      std::string message = configError("{\"" + field + "\": " + value + "}");
      EXPECT_EQ(message, "c.json: field \"" + field +
                             "\": expected an https:// address of at most 2000 characters, "
                             "without spaces");
    }
  }
  EXPECT_EQ(parseConfig("{}", "c.json").moreGamesLink, "") << "none: the menu shows no button";
  EXPECT_EQ(
      parseConfig(R"({"moreGamesLink": "https://kidcare.example/more"})", "c.json").moreGamesLink,
      "https://kidcare.example/more");
}

}  // namespace
}  // namespace kc
