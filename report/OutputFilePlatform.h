#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace msapprox::detail {

// The calls of the careful file writer that differ between the systems, one half each in
// OutputFile_posix.cpp and OutputFile_win.cpp (CMake builds the system's half). Paths reach
// Windows as UTF-16. Calls that return -1 set errno.

// Writes a piece of at most 1 GiB; the bytes taken, or -1.
int WriteSome(int descriptor, const char* data, std::size_t size);
int CloseDescriptor(int descriptor);

// The descriptor a path like /dev/stdout, /dev/fd/3 or /proc/self/fd/3 names; -1 for others,
// and for every path on Windows, which has no such names.
int DescriptorNamed(const std::string& path);
// A copy of an open descriptor that programs started later do not inherit; -1.
int DuplicateDescriptor(int descriptor);

// Opens a FIFO or a device for writing; -1. Not `blocking` (POSIX): without waiting for a FIFO's
// reader (ENXIO when there is none), and with writes that take what fits and fail with EAGAIN
// when nothing does.
int OpenForWriting(const std::filesystem::path& path, bool blocking);
// Waits at most `milliseconds` until the descriptor can take a write (or has failed, which the
// next write tells); 0 when the time ran out, -1. Windows writes block, so this returns at once.
int WaitForRoom(int descriptor, int milliseconds);

// An existing regular file is replaced only where it could be written in place: its permission
// bits (POSIX; 0 on Windows), or why it may not be written.
std::error_code ReplaceableFileMode(const std::filesystem::path& file, unsigned& mode);

}  // namespace msapprox::detail
