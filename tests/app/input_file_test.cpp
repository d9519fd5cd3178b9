#include "app/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/app/content_error.h"
#include "platform/audio/temp_folder.h"

namespace kc::test {
namespace {

std::string refusal(const std::string& path, std::size_t limit = kMaxInputFileBytes) {
  try {
    readInputFile(path, limit);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(InputFile, ReadsARegularFileWhole) {
  TempFolder t;
  std::string bytes(100000, 'x');
  bytes[5] = '\0';
  EXPECT_EQ(readInputFile(t.write("rec.json", bytes)), bytes);
}

// A device, a pipe with no writer, a folder or a huge file must neither hang
// nor exhaust memory: each is refused at once, naming the file.
TEST(InputFile, RefusesWhatIsNotASmallRegularFile) {
  TempFolder t;
  std::string fifo = t.path() + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string big = t.write("big.json", std::string(2048, ' '));
  struct Case {
    std::string path;
    std::size_t limit;
    const char* says;
  } cases[] = {
      {"/dev/zero", kMaxInputFileBytes, "/dev/zero: is not a regular file"},
      {fifo, kMaxInputFileBytes, "pipe: is not a regular file"},
      {t.path(), kMaxInputFileBytes, ": is a folder, not a file"},
      {big, 1024, "big.json: too large (2048 bytes; at most 1024)"},
      {t.path() + "/missing.json", kMaxInputFileBytes, "missing.json: cannot read (No such file"},
  };
  for (const Case& c : cases)
    EXPECT_NE(refusal(c.path, c.limit).find(c.says), std::string::npos)
        << c.path << ": " << refusal(c.path, c.limit);
}

}  // namespace
}  // namespace kc::test
