// Links leave the game through one door: with the adult check on, only what
// the game's gate lets through reaches the opener; without a gate nothing
// does; an empty address never gets as far as the gate.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"

namespace kc::test {
namespace {

struct Door {
  const char* what;
  bool adultCheck;
  bool gate;
  bool gateLetsThrough;
  const char* url;
  std::vector<std::string> gateSaw;
  std::vector<std::string> opened;
  const char* logged;
};

const Door kDoors[] = {
    {"checked and let through",
     true,
     true,
     true,
     "https://a.example/x",
     {"https://a.example/x"},
     {"https://a.example/x"},
     ""},
    {"checked and held back",
     true,
     true,
     false,
     "https://a.example/x",
     {"https://a.example/x"},
     {},
     ""},
    {"checked, but no gate",
     true,
     false,
     false,
     "https://a.example/x",
     {},
     {},
     "no adult check in place"},
    {"check switched off",
     false,
     true,
     false,
     "https://a.example/x",
     {},
     {"https://a.example/x"},
     ""},
    {"no address", true, true, true, "", {}, {}, "no address given"},
};

TEST(LinkGate, OnlyWhatTheGateLetsThroughReachesTheOpener) {
  for (const Door& c : kDoors) {
    SCOPED_TRACE(c.what);
    Harness h;
    AppServices& app = h->app();
    app.config().adultCheck = c.adultCheck;
    std::vector<std::string> opened, gateSaw;
    app.setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    if (c.gate)
      app.setLinkGate([&](const std::string& url, std::function<void()> letThrough) {
        gateSaw.push_back(url);
        if (c.gateLetsThrough) letThrough();
      });
    LogCapture log(h->log());
    app.openLink(c.url);
    EXPECT_EQ(gateSaw, c.gateSaw);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(app.openedLinks(), c.opened);
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
  }
}

}  // namespace
}  // namespace kc::test
