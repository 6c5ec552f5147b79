// The files halvix-registry reads and writes besides the hive: an import's input, read
// whole, and an export's output, replaced whole (ReplaceFile) so that a failure never leaves
// half a file, and never the hive itself or one of its logs.
#pragma once

#include <string>

namespace halvix {

// Throws Exception "Cannot read file NAME: reason" (a folder, a missing file...).
std::string ReadInputFile(const std::string& fileName);

// Refuses a name that is the hive or one of its side files (by name or by device and
// inode, so links and other spellings count too).
void WriteOutputFile(const std::string& fileName, const std::string& text, const std::string& hiveFile);

} // namespace halvix
