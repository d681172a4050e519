// SPDX-License-Identifier: MIT
// Reading and replacing whole files, in a folder others may write in too: nothing read here
// blocks or grows without bound, and nothing written here goes through a link to anything but
// a regular file.
#pragma once

#include <cstddef>
#include <string>

namespace tesselka {

// Far beyond any file the game writes (the state file is a few KB, the record and the settings
// file less), and still quick to read whole.
constexpr size_t kReadLimit = size_t{1} << 20;

// Writes all of text to fd, going on after interruptions and short writes; false with errno
// set when it could not (a write of nothing counts as a full disk).
bool WriteAll(int fd, const std::string& text);

// The whole file at path, when it is a regular file (a link to one counts) of at most `limit`
// bytes. It is opened without blocking, so a FIFO, a device or a socket under the name costs
// nothing but a failure. On failure *error, when given, holds why: the system's error number,
// EISDIR or EINVAL for a folder or another kind of file, EFBIG for a file beyond the limit.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& text,
                     int* error = nullptr);

// ReadRegularFile within kReadLimit.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes a new file beside the old one and renames it over it, so that a failure or a crash
// part-way through never leaves a damaged file: readers see the old text or the new, whole.
// A symbolic link is followed and its target replaced, so the link stays a link, but only
// when the target is a regular file or not there yet: a folder (EISDIR), a device, a FIFO or
// a socket (EINVAL) is left alone and the save fails. A file without write permission is not
// replaced (EACCES), as a player who made it read-only expects. A new file gets the
// permissions the user's umask gives; a replaced one keeps the old one's. The temporary file
// has a name no one can guess in advance; on failure *error, when given, holds the system's
// error number. Safe to call from any thread.
bool ReplaceFile(const std::string& path, const std::string& text, int* error = nullptr);

// Writes text as a new file at path, made there and then: it fails (EEXIST) when anything has
// the name already, a symbolic link included, so it never writes into something planted.
bool CreateNewFile(const std::string& path, const std::string& text, int* error = nullptr);

// Replaces whatever has the name path by a new regular file holding text, never following a
// link there: a link or file under that name is replaced, not what it points to.
bool ReplaceEntry(const std::string& path, const std::string& text, int* error = nullptr);

// Replaces the file at path as ReplaceFile does, for a file that is the game's own alone: only
// when nothing has the name yet or a regular file of this user's has it. A link (ELOOP), a
// folder, a device, a FIFO, a socket (EISDIR, EINVAL) or another user's file (EPERM) under the
// name is left as it is and the save fails; nothing is ever written through a link.
bool ReplaceOwnFile(const std::string& path, const std::string& text, int* error = nullptr);

// Removes the file at path when it is a regular file of this user's; true when it is gone or
// was never there. Anything else under the name is left alone (false).
bool RemoveOwnFile(const std::string& path);

// The file a path names once symbolic links are followed (the path itself when it is none).
std::string LinkTarget(const std::string& path);

// Removes the temporary files that replacing `path` leaves when the process is killed
// part-way: regular files of this game's naming alone, never a link or anything it points
// to. Only safe while no other process can be saving to it.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace tesselka
