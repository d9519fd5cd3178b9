#pragma once
// Files the game keeps in folders the player controls (settings, recordings).
// Whatever sits at such a path may not be what the game left there, so:
//  - only a regular file is read, never through a link, never more than a cap,
//    and never by waiting on a pipe or a device;
//  - only a regular file, or nothing, is ever replaced. A write goes to a fresh
//    temporary file of its own next to the target (created exclusively, so a
//    link or an existing file at that name is never followed or reused), is
//    synced, and is renamed over the target: a crash leaves the old or the new
//    file, and the temporary, which the next run removes.

#include <cstddef>
#include <string>

#include "platform/app/log.h"

namespace kc {

// What is at a path, the last step of it not followed if it is a link.
enum class PathKind { Absent, Regular, Other, Failed };
// `detail`: for Other, what is there ("a directory"); for Failed, why it cannot be told.
PathKind pathKind(const std::string& path, std::string& detail);

enum class ReadStatus { Missing, Read, NotRegular, TooLarge, Failed };
// Reads the regular file at `path` if it holds at most `cap` bytes. `error`:
// for NotRegular, what is there instead ("a named pipe"); for Failed, why.
ReadStatus readDataFile(const std::string& path, std::size_t cap, std::string& text,
                        std::string& error);

enum class WriteStatus { Written, Refused, Failed };
// Flushes a file to the disk; a test may stand in a failing one.
using SyncFile = int (*)(int fd);
// Replaces `path` with `text`. Refused, with nothing written, when something
// other than a regular file is at `path`; Failed when the disk says no. Either
// way `error` says why, nothing opened stays open and no temporary is left.
WriteStatus writeDataFile(const std::string& path, const std::string& text, std::string& error,
                          SyncFile sync = nullptr);
// The same, with a failure logged to `log` as "<what> <path>: <why>", e.g. what = "recording".
bool writeAtomically(const std::string& path, const std::string& text, const std::string& what,
                     const Log& log);

// Removes the temporaries of `path` that a run which ended while writing left behind.
void removeStaleTemporaries(const std::string& path);

}  // namespace kc
