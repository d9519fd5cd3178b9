/*
 * Reads a whole file into a string once the opened descriptor proves to be a regular file within
 * the limit. Asking the descriptor and not the path means the file checked is the file read.
 * Failures leave as ContentError, and the descriptor is closed on every way out.
 */
#include "app/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/app/content_error.h"

namespace kc {
namespace {

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string readInputFile(const std::string& path, std::size_t maxBytes) {
  // Always throws, so the code after each check can rely on it having passed.
  auto fail = [&](const std::string& why) { throw ContentError(path + ": " + why); };
  // Non-blocking: opening a pipe with no writer must not wait for one.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) fail(std::string("cannot read (") + std::strerror(errno) + ")");
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) fail(std::string("cannot read (") + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) fail("is a folder, not a file");
  if (!S_ISREG(st.st_mode)) fail("is not a regular file (a device or a pipe?)");
  // Checked before the buffer is sized; a file of exactly maxBytes is accepted.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    fail("too large (" + std::to_string(st.st_size) + " bytes; at most " +
         std::to_string(maxBytes) + ")");
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // One read may return less than was asked for. Asking only for the rest of the measured size
  // keeps a growing file within the limit.
  while (got < text.size()) {
    ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(std::string("cannot read (") + std::strerror(errno) + ")");
    if (n == 0) break;  // shrank while being read: take what is there
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace kc
