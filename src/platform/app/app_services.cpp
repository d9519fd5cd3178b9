#include "platform/app/app_services.h"

#include <nlohmann/json.hpp>

#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/json_depth.h"
#include "platform/app/log.h"

namespace kc {

namespace {

// Empty, or "https://" and a host, with nothing a browser would have to guess at.
bool isWebAddress(const std::string& url) {
  if (url.empty()) return true;
  const std::string scheme = "https://";
  if (url.size() > 2000 || url.rfind(scheme, 0) != 0 || url.size() == scheme.size()) return false;
  // Refuses control characters, spaces, DEL and every byte of a non-ASCII letter.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= ' ' || static_cast<unsigned char>(ch) >= 0x7F)
      return false;
  return true;
}

}  // namespace

GameConfig parseConfig(const std::string& text, const std::string& fileName) {
  GameConfig c;
  auto fail = [&](const std::string& where, const std::string& what) {
    throw ContentError(fileName + ": " + (where.empty() ? "" : "field \"" + where + "\": ") + what);
  };
  nlohmann::json j = parseNoDeeperOrDiscarded<nlohmann::json>(text, fileName);
  if (j.is_discarded()) fail("", "not valid JSON");
  if (!j.is_object()) fail("", "expected an object");
  for (auto& item : j.items()) {
    // Named, not a structured binding: clang 14 cannot capture those in the lambda.
    const std::string& k = item.key();
    const nlohmann::json& v = item.value();
    auto text = [&](std::string& out) {
      if (!v.is_string()) fail(k, "expected a text");
      out = v.get<std::string>();
    };
    auto flag = [&](bool& out) {
      if (!v.is_boolean()) fail(k, "expected true or false");
      out = v.get<bool>();
    };
    if (k == "applicationId")
      text(c.applicationId);
    else if (k == "storeHost")
      text(c.storeHost);
    else if (k == "bannerAdUnit")
      text(c.bannerAdUnit);
    else if (k == "interstitialAdUnit")
      text(c.interstitialAdUnit);
    else if (k == "firstScene")
      text(c.firstScene);
    else if (k == "adultCheck")
      flag(c.adultCheck);
    else if (k == "childDirectedAds")
      flag(c.childDirectedAds);
    else if (k == "nonPersonalisedAds")
      flag(c.nonPersonalisedAds);
    else if (k == "maxAdContentRating") {
      text(c.maxAdContentRating);
      const std::string& r = c.maxAdContentRating;
      if (r != "G" && r != "PG" && r != "T" && r != "MA")
        fail(k, "expected one of \"G\", \"PG\", \"T\", \"MA\"");
    } else if (k == "privacyPolicyUrl" || k == "moreGamesLink") {
      std::string& address = k == "privacyPolicyUrl" ? c.privacyPolicyUrl : c.moreGamesLink;
      text(address);
      if (!isWebAddress(address))
        fail(k, "expected an https:// address of at most 2000 characters, without spaces");
    } else if (k == "preloadScenes") {
      if (!v.is_array()) fail(k, "expected a list of scene names");
      for (const nlohmann::json& name : v) {
        if (!name.is_string() || !Assets::isValidSceneName(name.get<std::string>()))
          fail(k, "expected a list of scene names, found " + name.dump());
        c.preloadScenes.push_back(name.get<std::string>());
      }
    } else if (k == "nextScenes") {
      if (!v.is_object()) fail(k, "expected an object of scene names and the scenes each leads to");
      for (auto& from : v.items()) {
        if (!Assets::isValidSceneName(from.key()))
          fail(k, "expected scene names, found \"" + from.key() + "\"");
        if (!from.value().is_array())
          fail(k, "\"" + from.key() + "\": expected a list of scene names");
        std::vector<std::string>& to = c.nextScenes[from.key()];
        for (const nlohmann::json& name : from.value()) {
          if (!name.is_string() || !Assets::isValidSceneName(name.get<std::string>()))
            fail(k, "\"" + from.key() + "\": expected a list of scene names, found " + name.dump());
          to.push_back(name.get<std::string>());
        }
      }
    } else if (k == "textureBudgetMiB") {
      if (!v.is_number_integer() || v.get<std::int64_t>() < 16 || v.get<std::int64_t>() > 1024)
        fail(k, "expected a whole number of MiB from 16 to 1024");
      c.textureBudgetBytes = static_cast<std::size_t>(v.get<std::int64_t>()) << 20;
    } else if (k == "houseAdLatency") {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 60)
        fail(k, "expected seconds from 0 to 60");
      c.houseAdLatency = v.get<float>();
    } else if (k == "interstitialForcedCloseAfter") {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 60)
        fail(k, "expected seconds from 0 to 60");
      c.interstitialForcedCloseAfter = v.get<float>();
    } else if (k == "seed") {
      if (!v.is_number_unsigned() || v.get<std::uint64_t>() > UINT32_MAX)
        fail(k, "expected a whole number from 0 to 4294967295");
      c.seed = v.get<unsigned>();
    } else {
      fail(k, "unknown setting");
    }
  }
  // The host goes into a link: letters, digits, dots and dashes only.
  if (c.storeHost.empty()) fail("storeHost", "must not be empty");
  for (char ch : c.storeHost)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-'))
      fail("storeHost", "may hold only letters, digits, dots and dashes");
  for (char ch : c.applicationId)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_'))
      fail("applicationId", "may hold only letters, digits, dots and underscores");
  return c;
}

// The generator starts from the seed argument; config.seed is not consulted here. The log is held
// by reference and must outlive this object.
AppServices::AppServices(std::function<void()> quit, GameConfig config, unsigned seed, Log& log)
    : quit_(std::move(quit)), config_(std::move(config)), log_(log), rng_(seed) {}

void AppServices::quit() { quit_(); }

void AppServices::openLink(const std::string& url) {
  if (url.empty()) {
    log_.info("open link: no address given, nothing opened");
    return;
  }
  if (!config_.adultCheck) {
    leave(url);
    return;
  }
  if (!gate_) {
    // A children's game never lets a link out unchecked.
    log_.warning("open link: no adult check in place, nothing opened");
    return;
  }
  // The gate may answer long after this call returns, so the address is copied into the callback.
  // The callback also holds this object, which must still exist when it is called.
  gate_(url, [this, url] { leave(url); });
}

// The address is recorded and traced even when no opener is set, so openedLinks() tells what was
// let out, not what the system opened.
void AppServices::leave(const std::string& url) {
  opened_.push_back(url);
  trace("link", url);
  if (opener_) opener_(url);
}

int AppServices::randomRange(int lo, int hi) {
  // An empty range draws nothing: neither the generator nor the draw count moves.
  if (hi <= lo) return lo;
  ++draws_;
  // The distribution includes both its bounds, hence hi - 1: randomRange(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(rng_);
}

}  // namespace kc
