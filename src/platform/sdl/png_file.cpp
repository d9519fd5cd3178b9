#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/content_file.h"
#include "platform/render/sprite_asset.h"

namespace kc {

namespace {

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              std::size_t size) {
  putBigEndian(out, static_cast<std::uint32_t>(size));
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + size));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool savePng(const SDL_Surface& surface, const std::string& path) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_SetError("savePng wants an ARGB8888 surface");
    return false;
  }
  const int w = surface.w, h = surface.h;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4 + 1;  // the filter type first

  // Runs only: filtered screens are mostly runs of zeros, and this is quicker
  // and smaller than looking for longer matches.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    SDL_SetError("cannot compress the image");
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  bool ok = f != nullptr;
  std::vector<unsigned char> chunk;  // one IDAT chunk at a time, written as it fills
  auto put = [&](const char type[4], const unsigned char* data, std::size_t size) {
    chunk.clear();
    putChunk(chunk, type, data, size);
    ok = ok && std::fwrite(chunk.data(), 1, chunk.size(), f.get()) == chunk.size();
  };
  if (ok) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ok = std::fwrite(kSignature, 1, 8, f.get()) == 8;
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(w));
    putBigEndian(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    put("IHDR", header.data(), header.size());
  }
  // A row at a time, rather than the whole picture filtered and packed in
  // memory first: a screenshot of a large screen is tens of megabytes, each
  // page of which the first touch would cost.
  std::vector<unsigned char> row(rowBytes);
  std::vector<unsigned char> packed(std::size_t{1} << 18);
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  auto drain = [&](bool all) {
    if (!all && z.avail_out > 0) return;
    const std::size_t n = packed.size() - z.avail_out;
    if (n > 0) put("IDAT", packed.data(), n);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
  };
  int status = Z_OK;
  for (int y = 0; ok && y <= h; ++y) {
    const bool last = y == h;
    if (!last) {
      // Filtered with "Sub": each byte less the same channel of the pixel on its left.
      const auto* in =
          reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface.pitch);
      unsigned char* out = row.data();
      *out++ = 1;
      unsigned char left[4] = {0, 0, 0, 0};
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = in[x];
        const unsigned char rgba[4] = {
            static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
            static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
        for (int k = 0; k < 4; ++k) {
          *out++ = static_cast<unsigned char>(rgba[k] - left[k]);
          left[k] = rgba[k];
        }
      }
      z.next_in = row.data();
      z.avail_in = static_cast<uInt>(rowBytes);
    }
    do {
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) ok = false;
      drain(false);
    } while (ok && (last ? status != Z_STREAM_END : z.avail_in > 0));
  }
  if (ok) drain(true);
  deflateEnd(&z);
  if (ok) put("IEND", nullptr, 0);
  ok = ok && std::fflush(f.get()) == 0;
  if (!ok) {
    SDL_SetError("cannot write %s", path.c_str());
    return false;
  }
  return true;
}

SDL_Surface* loadPng(const std::string& path, std::string& error, const ContentOpener& open) {
  std::string why;
  auto read = readContentFile(open, path, kMaxPngBytes, &why);
  if (!read) {
    error = why == "cannot be read"
                ? "cannot open the file"
                : "over " + std::to_string(kMaxPngBytes) + " bytes, the limit of a PNG sprite";
    return nullptr;
  }
  const std::string& bytes = *read;
  int w = 0, h = 0;
  if (!readPngSize(bytes, w, h, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    error = SDL_GetError();
    if (error.empty()) error = "cannot be decoded";
    return nullptr;
  }
  if (s->w != w || s->h != h) {
    error = "decoded at " + std::to_string(s->w) + " x " + std::to_string(s->h) +
            " pixels, not the " + std::to_string(w) + " x " + std::to_string(h) + " of its header";
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace kc
