#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/app/assets.h"
#include "platform/audio/sound_catalog.h"
#include "platform/audio/temp_folder.h"

namespace kc::test {
namespace {

// Writes the lowest byte first, as both formats store their numbers: le(8000, 2) gives 0x40, then
// 0x1f.
std::string le(std::uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}

struct Chunk {
  std::string id;
  std::string body;
};

// A chunk's size field leaves out its padding byte, so "abc" is written with size 3 but takes 4
// bytes. The outer size counts all that follows it, "WAVE" and padding included.
std::string riff(const std::vector<Chunk>& chunks) {
  std::string body = "WAVE";
  for (auto& c : chunks) {
    body += c.id + le(c.body.size(), 4) + c.body;
    if (c.body.size() % 2) body += '\0';
  }
  return "RIFF" + le(body.size(), 4) + body;
}

// The length follows from the byte rate: fmt(1, 8000, 16) has blocks of 2 bytes and 16000 bytes
// per second, so 8000 bytes of data last 0.5 s.
std::string fmt(int channels, int rate, int bits) {
  int block = channels * bits / 8;
  return le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) +
         le(bits, 2);
}

// One Ogg page holding `payload` as a single packet.
std::string oggPage(std::uint64_t granule, int sequence, const std::string& payload,
                    std::uint32_t serial = 0x1234) {
  std::string p = "OggS";
  p += '\0';
  // The flag for the beginning of a stream belongs on its first page only.
  p += static_cast<char>(sequence == 0 ? 2 : 0);
  p += le(granule, 8) + le(serial, 4) + le(sequence, 4) + le(0, 4);  // crc unchecked
  // A lacing value under 255 ends the packet: 300 bytes become 255 and 45, and an exact multiple
  // of 255 needs a closing 0. The number of values must fit in one byte, so the payload has to
  // stay under 65025 bytes.
  std::string lacing;
  std::size_t left = payload.size();
  while (left >= 255) {
    lacing += static_cast<char>(255);
    left -= 255;
  }
  lacing += static_cast<char>(left);
  p += static_cast<char>(lacing.size());
  return p + lacing + payload;
}

// The identification packet that opens a Vorbis stream, 30 bytes long, with one channel; just the
// sample rate varies between cases.
std::string vorbisId(int rate) {
  std::string id = "\x01vorbis";
  id += le(0, 4) + le(1, 1) + le(rate, 4) + le(0, 4) + le(80000, 4) + le(0, 4) + "\xb8\x01";
  return id;
}

// Two header pages at granule 0, then two audio pages. The last granule is the total number of
// samples, so 88200 at 44100 Hz is 2 s; a reader that took the page before it would answer 1 s.
std::string ogg(int rate, std::uint64_t lastGranule) {
  return oggPage(0, 0, vorbisId(rate)) + oggPage(0, 1, std::string(300, 'c')) +
         oggPage(lastGranule / 2, 2, std::string(40, 'a')) +
         oggPage(lastGranule, 3, std::string(40, 'b'));
}

struct LengthCase {
  const char* name;
  std::string bytes;
  float seconds;
};

class SoundLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SoundLength, ReadsTheLengthFromTheHeader) {
  TempFolder dir;
  std::string file = dir.write("clip", GetParam().bytes);
  std::string error;
  EXPECT_NEAR(SoundCatalog::readLength(file, error), GetParam().seconds, 1e-5f);
  EXPECT_EQ(error, "");
}

// The function at the end makes the test names, so each case needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundLength,
    ::testing::Values(
        LengthCase{"WavMono16", riff({{"fmt ", fmt(1, 8000, 16)}, {"data", std::string(8000, 0)}}),
                   0.5f},
        LengthCase{"WavStereo8", riff({{"fmt ", fmt(2, 11025, 8)}, {"data", std::string(2205, 0)}}),
                   0.1f},
        // An odd-sized chunk before the data is padded to an even size.
        LengthCase{
            "WavWithOddListChunk",
            riff({{"fmt ", fmt(1, 4000, 8)}, {"LIST", "abc"}, {"data", std::string(1000, 0)}}),
            0.25f},
        LengthCase{"OggTwoSeconds", ogg(44100, 88200), 2.0f},
        LengthCase{"OggHalfSecondAt22k", ogg(22050, 11025), 0.5f},
        // A last page where no packet ends (granule -1) does not count.
        LengthCase{"OggLastPageOpen", ogg(48000, 12000) + oggPage(~0ull, 4, std::string(10, 'x')),
                   0.25f},
        // Another stream's page at the end is not this stream's length.
        LengthCase{"OggOtherStreamLast",
                   ogg(8000, 4000) + oggPage(999999, 0, std::string(10, 'y'), 0x9999), 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string bytes;
  const char* why;
};

class DamagedSound : public ::testing::TestWithParam<BadCase> {};

// A refusal is a negative length plus a message that holds both the file's path and the fragment
// in `why`.
TEST_P(DamagedSound, IsRefusedWithAReason) {
  TempFolder dir;
  std::string file = dir.write("clip", GetParam().bytes);
  std::string error;
  EXPECT_LT(SoundCatalog::readLength(file, error), 0);
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// The cut at 40 bytes falls inside the first page: its header and lacing take 28 bytes and its
// packet 30, so only 12 bytes of the packet remain.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSound,
    ::testing::Values(
        BadCase{"Empty", "", "neither"}, BadCase{"Text", "hello, this is text", "neither"},
        BadCase{"WavWithoutData", riff({{"fmt ", fmt(1, 8000, 16)}}), "no data chunk"},
        BadCase{"WavDataBeforeFormat", riff({{"data", "xx"}, {"fmt ", fmt(1, 8000, 16)}}),
                "before its format"},
        BadCase{"WavZeroRate", riff({{"fmt ", fmt(1, 0, 16)}, {"data", "xx"}}),
                "0 bytes per second"},
        BadCase{"OggNotVorbis", oggPage(0, 0, "OpusHead........") + oggPage(100, 1, "zz"),
                "not an Ogg Vorbis"},
        BadCase{"OggZeroRate", ogg(0, 100), "sample rate is 0"},
        BadCase{"OggCutShort", ogg(44100, 100).substr(0, 40), "damaged Ogg page"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundLengthFiles, MissingFileIsAnError) {
  std::string error;
  EXPECT_LT(SoundCatalog::readLength("/nonexistent/clip.ogg", error), 0);
  EXPECT_EQ(error, "/nonexistent/clip.ogg: cannot be read");
}

// A file larger than any sound (a sparse gigabyte here) is refused once the
// limit is read, not read whole; one just under the limit is looked at.
TEST(SoundLengthFiles, AFileLargerThanAnySoundIsRefusedAtTheLimit) {
  TempFolder dir;
  const std::string huge = dir.write("huge.ogg", "");
  std::filesystem::resize_file(huge, 1ull << 30);
  std::string error;
  EXPECT_LT(SoundCatalog::readLength(huge, error), 0);
  EXPECT_EQ(error, huge + ": is larger than 16 MB");

  std::string edge = ogg(44100, 44100);
  edge += std::string(SoundCatalog::kMostSoundBytes - edge.size(), '\0');
  const std::string under = dir.write("under.ogg", edge);
  error.clear();
  EXPECT_NEAR(SoundCatalog::readLength(under, error), 1.0f, 1e-5f) << error;
  const std::string over = dir.write("over.ogg", edge + "x");
  EXPECT_LT(SoundCatalog::readLength(over, error), 0);
  EXPECT_EQ(error, over + ": is larger than 16 MB");
}

// The encoder's real output, not just our hand-made pages.
TEST(SoundLengthFiles, EveryShippedSoundHasAPlausibleLength) {
  int seen = 0;
  for (auto& entry : std::filesystem::directory_iterator(contentDir() + "/sounds")) {
    std::string ext = entry.path().extension().string();
    if (ext != ".ogg" && ext != ".wav") continue;
    ++seen;
    std::string error;
    float s = SoundCatalog::readLength(entry.path().string(), error);
    EXPECT_GT(s, 0.01f) << entry.path() << " " << error;
    EXPECT_LT(s, 60.0f) << entry.path();
  }
  // Without this, a folder with no sounds in it would pass unchecked.
  EXPECT_GT(seen, 0);
}

// The clip is 800 bytes at 8000 bytes per second, hence 0.1 s. Asking for it again must give the
// same clip, not an equal copy.
TEST(SoundCatalogLookup, KeepsOneClipPerNameAndRefusesBadPaths) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() + "/sounds/voice");
  dir.write("sounds/voice/hi.wav",
            riff({{"fmt ", fmt(1, 8000, 8)}, {"data", std::string(800, 0)}}));
  dir.write("sounds/bad.wav", "not a sound");
  Assets assets(dir.path());
  SoundCatalog catalog(assets);
  std::string error;
  SoundClipRef hi = catalog.get("voice/hi.wav", error);
  ASSERT_NE(hi, nullptr) << error;
  EXPECT_EQ(hi->name, "voice/hi.wav");
  EXPECT_NEAR(hi->seconds, 0.1f, 1e-6f);
  EXPECT_EQ(catalog.get("voice/hi.wav", error), hi);

  // The second path would lead back to the good clip if it were followed, so it has to be refused
  // for leaving the folder, not for a missing file.
  for (const char* bad : {"missing.ogg", "../sounds/voice/hi.wav", "/etc/passwd", "bad.wav"}) {
    error.clear();
    EXPECT_EQ(catalog.get(bad, error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace kc::test
