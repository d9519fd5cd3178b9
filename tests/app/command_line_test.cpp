#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace kc::test {
namespace {

// The pointers in argv borrow the buffers of args, so args must not change once the loop has run.
// The program name goes in first because argv[0] is by convention not an option.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "kidcare");
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& a : args) argv.push_back(a.data());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

// One refused command line. The message is searched for as a substring, so a row may give only the
// part that matters to it.
struct Refused {
  std::vector<std::string> args;
  const char* message;  // part of the error
};

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithAMessageNamingWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        // Numbers a whole-number seed cannot hold: no wrap, no float cast.
        Refused{{"--seed", "nan"}, "--seed: expected a whole number from 0 to 4294967295"},
        Refused{{"--seed", "1e300"}, "found \"1e300\""},
        Refused{{"--seed", "4294967296"}, "--seed: expected a whole number"},
        Refused{{"--seed", "-1"}, "--seed: expected a whole number"},
        Refused{{"--seed", "99999999999999999999999"}, "--seed: expected"},
        Refused{{"--seed", ""}, "--seed: expected"},
        Refused{{"--at", "nan"}, "--at: expected seconds from 0 to 86400"},
        Refused{{"--at", "inf"}, "--at: expected seconds"},
        Refused{{"--seconds", "1e300"}, "--seconds: expected seconds"},
        Refused{{"--seconds", "-2"}, "--seconds: expected seconds"},
        Refused{{"--size", "99999999999x720"}, "--size: expected WIDTHxHEIGHT"},
        Refused{{"--size", "1280x"}, "--size: expected WIDTHxHEIGHT"},
        Refused{{"--size", "32x32"}, "each from 64 to 16384"},
        Refused{{"--size", "1280x720x3"}, "--size: expected"},
        // Each side allowed, together gigabytes of pixels.
        Refused{{"--size", "16384x16384"}, "--size: at most 33177600 pixels (7680x4320"},
        Refused{{"--size", "7681x4320"}, "--size: at most 33177600 pixels"},
        // A recording of nothing, or written over its own input.
        Refused{{"--replay", "a.rec", "--record", "b.rec"},
                "--record cannot be used with --replay"},
        Refused{{"--replay", "a.rec", "--record", "a.rec"},
                "--record cannot be used with --replay"},
        Refused{{"--record", "b.rec", "--locate", "Next"}, "--record cannot be used with --locate"},
        Refused{{"--frobnicate"}, "unknown option: --frobnicate"},
        Refused{{"--scene", "MainScene", "level2"}, "unexpected argument: \"level2\""},
        Refused{{"--seed"}, "--seed needs a value"},
        Refused{{"--content", ""}, "--content needs a folder"}));

TEST(CommandLine, TakesWellFormedValues) {
  std::string error;
  auto c = parse({"--seed", "4294967295", "--at", "2.5", "--seconds", "0", "--size", "1024x768",
                  "--locate", "Canvas/0", "--locate", "Next", "--trace"},
                 error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->seed, 4294967295u);
  EXPECT_DOUBLE_EQ(c->at, 2.5);
  EXPECT_EQ(c->width, 1024);
  EXPECT_EQ(c->height, 768);
  EXPECT_EQ(c->locate, (std::vector<std::string>{"Canvas/0", "Next"}));
  EXPECT_TRUE(c->trace);

  // At the edges: an 8K screen, and a recording of a session in the window.
  c = parse({"--size", "7680x4320", "--record", "b.rec"}, error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->width * c->height, 7680 * 4320);
  EXPECT_EQ(c->record, "b.rec");
}

}  // namespace
}  // namespace kc::test
