#include "platform/settings/data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/app/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a browser page the files live in memory and the page copies them to the
// browser's storage. A flush there would hold the game, mid-frame, until the
// browser's storage answers; instead the page is asked to copy them soon.
// clang-format off
EM_JS(int, kc_page_keeps_file, (int fd), {
  if (Module["onFileWritten"]) Module["onFileWritten"]();
  return 0;
});
// clang-format on
#endif

namespace kc {

namespace {

// Closes its descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  // Closes now and tells whether the close succeeded (a late write error shows here).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string lastError() { return std::strerror(errno); }

std::string kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a file";
}

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries are named "<file>.tmp.<pid of the writer>.<random>".
constexpr const char* kTemporary = ".tmp.";

int createTemporary(const std::string& path, std::string& tmp) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%s%ld.%08x", kTemporary, static_cast<long>(::getpid()),
                  static_cast<unsigned>(random()));
    tmp = path + suffix;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Only a regular file, or nothing, is ever replaced.
bool mayReplace(const std::string& path, WriteStatus& status, std::string& error) {
  std::string detail;
  switch (pathKind(path, detail)) {
    case PathKind::Absent:
    case PathKind::Regular:
      return true;
    case PathKind::Other:
      error = "is " + detail + ", not a regular file; not replaced";
      status = WriteStatus::Refused;
      return false;
    case PathKind::Failed:
      break;
  }
  error = "cannot write: " + detail;
  status = WriteStatus::Failed;
  return false;
}

// The pid in the part of a temporary's name after "<file>.tmp.", or 0.
pid_t writerOf(const std::string& rest) {
  char* end = nullptr;
  long pid = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str() || *end != '.' || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

PathKind pathKind(const std::string& path, std::string& detail) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return PathKind::Absent;
    detail = lastError();
    return PathKind::Failed;
  }
  if (S_ISREG(st.st_mode)) return PathKind::Regular;
  detail = kindOf(st.st_mode);
  return PathKind::Other;
}

ReadStatus readDataFile(const std::string& path, std::size_t cap, std::string& text,
                        std::string& error) {
  text.clear();
  switch (pathKind(path, error)) {
    case PathKind::Absent:
      return ReadStatus::Missing;
    case PathKind::Other:
      return ReadStatus::NotRegular;
    case PathKind::Failed:
      return ReadStatus::Failed;
    case PathKind::Regular:
      break;
  }
  // Something else may have taken the name since: still follow no link and
  // wait for no writer, and look at what was opened before reading it.
  OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.fd() < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    if (errno == ELOOP) {
      error = kindOf(S_IFLNK);
      return ReadStatus::NotRegular;
    }
    error = lastError();
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) {
    error = lastError();
    return ReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = kindOf(st.st_mode);
    return ReadStatus::NotRegular;
  }
  if (static_cast<unsigned long long>(st.st_size) > cap) return ReadStatus::TooLarge;
  // The size can change while reading; the cap holds all the same.
  char buf[16 * 1024];
  for (;;) {
    ssize_t n = ::read(file.fd(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = lastError();
      text.clear();
      return ReadStatus::Failed;
    }
    if (n == 0) return ReadStatus::Read;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > cap) {
      text.clear();
      return ReadStatus::TooLarge;
    }
  }
}

WriteStatus writeDataFile(const std::string& path, const std::string& text, std::string& error,
                          SyncFile sync) {
#ifdef __EMSCRIPTEN__
  if (!sync) sync = kc_page_keeps_file;
#else
  if (!sync) sync = ::fsync;
#endif
  WriteStatus status = WriteStatus::Failed;
  if (!mayReplace(path, status, error)) return status;
  std::string tmp;
  OpenFile file(createTemporary(path, tmp));
  if (file.fd() < 0) {
    error = "cannot write: " + lastError();
    return WriteStatus::Failed;
  }
  auto fail = [&](const std::string& why) {
    error = why;
    ::unlink(tmp.c_str());
    return WriteStatus::Failed;
  };
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(file.fd(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write failed: " + lastError());
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (sync(file.fd()) != 0) return fail("sync failed: " + lastError());
  if (!file.close()) return fail("write failed: " + lastError());
  // Check again: the write took a while, and the rename would replace anything.
  if (!mayReplace(path, status, error)) {
    ::unlink(tmp.c_str());
    return status;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename failed: " + lastError());
  // Make the rename itself durable.
  OpenFile folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd() >= 0) sync(folder.fd());
  return WriteStatus::Written;
}

bool writeAtomically(const std::string& path, const std::string& text, const std::string& what,
                     const Log& log) {
  std::string error;
  if (writeDataFile(path, text, error) == WriteStatus::Written) return true;
  log.error(what + " " + path + ": " + error);
  return false;
}

void removeStaleTemporaries(const std::string& path) {
  DIR* folder = ::opendir(folderOf(path).c_str());
  if (!folder) return;
  const std::string legacy = nameOf(path) + ".tmp";  // the one fixed name of earlier versions
  const std::string prefix = nameOf(path) + kTemporary;
  while (const dirent* entry = ::readdir(folder)) {
    std::string name = entry->d_name;
    bool stale = name == legacy;
    if (!stale && name.rfind(prefix, 0) == 0) {
      pid_t writer = writerOf(name.substr(prefix.size()));
      stale = writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
    }
    // Only a file: whatever else took such a name is not ours.
    struct stat st {};
    if (stale && ::fstatat(::dirfd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(folder), name.c_str(), 0);
  }
  ::closedir(folder);
}

}  // namespace kc
