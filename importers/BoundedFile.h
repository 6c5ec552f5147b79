// Reading other programs' files with a bound: only regular files are read (a FIFO or a
// device would never end), and one larger than the bound is refused before it is read.
#pragma once

#include <cstddef>
#include <string>

namespace halvix {

// The whole file; raises EImport naming the file when it is missing, not a regular file,
// larger than maxBytes, or unreadable.
std::string ReadBoundedFile(const std::string& path, std::size_t maxBytes);
// Copies the file to a new file (made private to the user; an existing one is refused) in
// pieces; raises EImport as ReadBoundedFile does, and when the copy cannot be written.
// Returns the bytes copied.
std::size_t CopyBoundedFile(const std::string& from, const std::string& to, std::size_t maxBytes);
// Whether path names a regular file (following links).
bool IsRegularFile(const std::string& path);
// Whether path names a folder (following links).
bool IsFolder(const std::string& path);

} // namespace halvix
