// Settings files with entries the store cannot use: the usable ones are kept,
// the others are named once in the log and survive the next write; a file
// that cannot be used at all is set aside instead of being overwritten.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/settings/settings_store.h"
#include "temp_files.h"

namespace kc::test {
namespace {

using nlohmann::json;

// The log lines that mention `file`.
std::vector<std::string> linesNaming(const LogCapture& log, const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(log.text());
  for (std::string line; std::getline(in, line);)
    if (line.find(file) != std::string::npos) lines.push_back(line);
  return lines;
}

// Probing with has() first keeps a skipped entry out of the map instead of letting it show up as
// getInt's fallback of 0, so a comparison can tell an absent key from a stored zero.
std::map<std::string, int> readBack(const SettingsStore& s) {
  std::map<std::string, int> out;
  for (const char* key : {"bgsound", "girlSelected", "levelSelected"})
    if (s.has(key)) out[key] = s.getInt(key);
  return out;
}

// Mixes an array, an object, a null and a string. The same text stands in the input and in the
// expected file, so the store has to carry a value it cannot use through a rewrite unchanged.
const std::string kNested = R"({"levels": [1, 2, {"x": null}], "at": "2024"})";

TEST(SettingsEntries, UnusableEntriesCostNothingElseAndSurviveTheNextWrite) {
  Log out;
  struct Case {
    const char* what;
    std::string text;
    std::map<std::string, int> settings;  // as the game reads them
    std::vector<std::string> skipped;     // keys the one warning names
    std::string afterWrite;               // the whole file once "levelSelected" is set to 7
  };
  // The numeric cases sit just past what an int holds: -2147483649 is one below the smallest
  // 32-bit value, and 18446744073709551615 is 2^64 - 1, which reads as -1 when squeezed into a
  // signed type. Setting levelSelected replaces an unusable entry of that name, as in the third
  // case, and adds the key where the file had none, as in the last two.
  const Case cases[] = {
      {"a text entry of a newer version",
       R"({"bgsound": 1, "girlSelected": 1, "levelSelected": 1, "profile": "Mia"})",
       {{"bgsound", 1}, {"girlSelected", 1}, {"levelSelected", 1}},
       {"profile"},
       R"({"bgsound": 1, "girlSelected": 1, "levelSelected": 7, "profile": "Mia"})"},
      {"a decimal",
       R"({"bgsound": 1, "girlSelected": 1.5, "levelSelected": 2})",
       {{"bgsound", 1}, {"levelSelected", 2}},
       {"girlSelected"},
       R"({"bgsound": 1, "girlSelected": 1.5, "levelSelected": 7})"},
      {"whole numbers outside the integer range",
       R"({"bgsound": 1, "girlSelected": 99999999999, "levelSelected": -2147483649})",
       {{"bgsound", 1}},
       {"girlSelected", "levelSelected"},
       R"({"bgsound": 1, "girlSelected": 99999999999, "levelSelected": 7})"},
      {"an unsigned number that wraps to -1",
       R"({"bgsound": 1, "girlSelected": 18446744073709551615})",
       {{"bgsound", 1}},
       {"girlSelected"},
       R"({"bgsound": 1, "girlSelected": 18446744073709551615, "levelSelected": 7})"},
      {"a nested object and a boolean",
       R"({"bgsound": true, "girlSelected": 1, "unlocked": )" + kNested + "}",
       {{"girlSelected", 1}},
       {"bgsound", "unlocked"},
       R"({"bgsound": true, "girlSelected": 1, "levelSelected": 7, "unlocked": )" + kNested + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = tempDir();
    std::string file = dir + "/settings.json";
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the store opens the file.
    std::ofstream(file) << c.text;
    LogCapture log(out);
    SettingsStore s(file, out);
    EXPECT_EQ(readBack(s), c.settings);
    // One line is expected even when two keys are skipped: the warning gathers them, it is not
    // repeated per key.
    auto warnings = linesNaming(log, file);
    EXPECT_EQ(warnings.size(), 1u) << log.text();
    // EXPECT_EQ lets the test run on after a mismatch, so an empty list must not be indexed here.
    std::string warning = warnings.empty() ? "" : warnings[0];
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(warning.rfind("warning: ", 0), 0u) << warning;
    // The quotes are part of the search, so a key is not found by accident inside the path or a
    // longer word.
    for (const std::string& key : c.skipped)
      EXPECT_NE(warning.find('"' + key + '"'), std::string::npos) << key << ": " << warning;
    for (const auto& [key, value] : c.settings)
      EXPECT_EQ(warning.find('"' + key + '"'), std::string::npos) << key << ": " << warning;

    s.setInt("levelSelected", 7);
    // With exceptions turned off, broken text parses to a discarded value that equals nothing, so
    // a bad file fails this check rather than throwing. Comparing parsed values also ignores
    // spacing and key order.
    EXPECT_EQ(json::parse(readText(file), nullptr, false), json::parse(c.afterWrite))
        << readText(file);
    auto expected = c.settings;
    expected["levelSelected"] = 7;
    // A second store reads the file afresh, which shows the values came from disk and not from the
    // first store's memory.
    EXPECT_EQ(readBack(SettingsStore(file, out)), expected);
    std::filesystem::remove_all(dir);
  }
}

TEST(SettingsEntries, AFileThatCannotBeUsedIsSetAsideAndReadAsEmpty) {
  Log out;
  // The last text is well-formed JSON with 307200 bytes of padding, so only its size can
  // disqualify it.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", R"({"bgsound": 1, "girlSelected": )"},
      {"an array", "[1, 2]"},
      {"a lone string", R"("bgsound")"},
      {"empty", ""},
      {"far too large", R"({"bgsound": 1, "pad": ")" + std::string(300 * 1024, 'x') + "\"}"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    std::string dir = tempDir();
    std::string file = dir + "/settings.json";
    std::ofstream(file, std::ios::binary) << text;
    LogCapture log(out);
    SettingsStore s(file, out);
    EXPECT_FALSE(s.has("bgsound"));
    EXPECT_EQ(linesNaming(log, file).size(), 1u) << log.text();
    s.setInt("levelSelected", 7);
    // Nothing of the refused text leaks into the new file: the oversized one held a bgsound, and
    // it must not reappear here.
    EXPECT_EQ(json::parse(readText(file), nullptr, false), json::parse(R"({"levelSelected": 7})"));
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing hundreds of kilobytes.
    EXPECT_TRUE(readText(file + ".corrupt") == text) << "the original, as it was";
    std::filesystem::remove_all(dir);
  }
}

// A value nested far deeper than anything real cannot be written back safely:
// it alone is dropped, and the file as it was is kept beside it.
TEST(SettingsEntries, AValueNestedTooDeeplyIsDroppedAndTheFileKeptAside) {
  Log out;
  std::string dir = tempDir();
  std::string file = dir + "/settings.json";
  constexpr std::size_t kDepth = 100000;
  // The brackets balance, so the text is valid JSON and depth is its only trouble. Usable entries
  // stand on both sides of the deep one, which shows that reading goes on past it.
  std::string text = R"({"bgsound": 1, "deep": )" + std::string(kDepth, '[') +
                     std::string(kDepth, ']') + R"(, "girlSelected": 1, "profile": "Mia"})";
  std::ofstream(file) << text;
  LogCapture log(out);
  SettingsStore s(file, out);
  EXPECT_EQ(readBack(s), (std::map<std::string, int>{{"bgsound", 1}, {"girlSelected", 1}}));
  auto warnings = linesNaming(log, file);
  ASSERT_EQ(warnings.size(), 1u) << log.text();
  // Both keys are named in the one warning but fare differently: profile is merely not an integer
  // and is written back below, while deep is gone from the new file.
  EXPECT_NE(warnings[0].find("\"deep\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("\"profile\""), std::string::npos) << warnings[0];
  s.setInt("levelSelected", 7);
  EXPECT_EQ(json::parse(readText(file), nullptr, false),
            json::parse(R"({"bgsound": 1, "girlSelected": 1, "levelSelected": 7,
                            "profile": "Mia"})"));
  EXPECT_TRUE(readText(file + ".corrupt") == text) << "the original, as it was";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kc::test
