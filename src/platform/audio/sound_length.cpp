// Clip lengths from file headers, so the game knows how long a sound lasts
// without decoding it (and without a sound device).
//
// Ogg Vorbis: the sample rate is in the identification header (the first
// packet of the first page); the granule position of the last page is the
// stream's length in samples.
// WAV: the data chunk's size over the format chunk's bytes per second.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/app/content_file.h"
#include "platform/audio/sound_catalog.h"

namespace kc {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t le64(const unsigned char* p) {
  return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

// The file's bytes, read in place.
using Bytes = std::span<const unsigned char>;

constexpr std::size_t kPageHeader = 27;  // before the segment table

// Where a page's payload starts and how long it is; false when `at` is no page.
bool oggPage(Bytes b, std::size_t at, std::size_t& body, std::size_t& bodyLength) {
  if (at + kPageHeader > b.size() || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0)
    return false;
  std::size_t segments = b[at + 26];
  if (at + kPageHeader + segments > b.size()) return false;
  bodyLength = 0;
  for (std::size_t i = 0; i < segments; ++i) bodyLength += b[at + kPageHeader + i];
  body = at + kPageHeader + segments;
  return body + bodyLength <= b.size();
}

float oggLength(Bytes b, std::string& error) {
  std::size_t body = 0, len = 0;
  if (!oggPage(b, 0, body, len)) {
    error = "damaged Ogg page at the start";
    return -1;
  }
  // Identification header: 1 "vorbis" version(4) channels(1) rate(4).
  if (len < 16 || b[body] != 1 || std::memcmp(&b[body + 1], "vorbis", 6) != 0) {
    error = "not an Ogg Vorbis stream";
    return -1;
  }
  std::uint32_t serial = le32(&b[14]);
  std::uint32_t rate = le32(&b[body + 12]);
  if (rate == 0) {
    error = "sample rate is 0";
    return -1;
  }
  // The last complete page that ends a packet (granule -1 ends none).
  for (std::size_t at = b.size() >= kPageHeader ? b.size() - kPageHeader + 1 : 0; at-- > 0;) {
    if (b[at] != 'O' || !oggPage(b, at, body, len) || le32(&b[at + 14]) != serial) continue;
    std::uint64_t granule = le64(&b[at + 6]);
    if (granule == ~std::uint64_t{0}) continue;
    return static_cast<float>(static_cast<double>(granule) / rate);
  }
  error = "no Ogg page gives the stream's length";
  return -1;
}

float wavLength(Bytes b, std::string& error) {
  std::uint32_t bytesPerSecond = 0;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint64_t size = le32(&b[at + 4]);
    std::size_t body = at + 8;
    if (std::memcmp(&b[at], "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > b.size()) break;
      bytesPerSecond = le32(&b[body + 8]);
      haveFormat = le16(&b[body + 2]) > 0;  // channels
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (!haveFormat) {
        error = "WAV data before its format";
        return -1;
      }
      if (bytesPerSecond == 0) {
        error = "WAV format gives 0 bytes per second";
        return -1;
      }
      // Writers that stream leave the size open: count what is there.
      std::uint64_t present = b.size() - body;
      return static_cast<float>(static_cast<double>(size < present ? size : present) /
                                bytesPerSecond);
    }
    at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    if (at < body) break;
  }
  error = haveFormat ? "WAV file has no data chunk" : "damaged WAV header";
  return -1;
}

}  // namespace

float SoundCatalog::readLength(const std::string& path, std::string& error,
                               const ContentOpener& open) {
  std::string why;
  auto read = readContentFile(open, path, kMostSoundBytes, &why);
  if (!read) {
    error = path + ": " + (why.empty() ? std::string("cannot be read") : why);
    return -1;
  }
  const Bytes bytes(reinterpret_cast<const unsigned char*>(read->data()), read->size());
  float seconds = -1;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    seconds = oggLength(bytes, why);
  else if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    seconds = wavLength(bytes, why);
  else
    why = "neither Ogg Vorbis nor WAV";
  if (seconds < 0) error = path + ": " + why;
  return seconds;
}

}  // namespace kc
