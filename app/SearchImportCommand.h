// halvix --import-searches: finds the search engines of the sources asked for, lists them
// (--list) or adds those chosen by default to the search list: the running Halvix's,
// through its socket, so that its own store at exit keeps them; else the stored one.
#pragma once

#include <cstdio>
#include <string>

namespace halvix {

// Returns the exit code: 0 done; 1 when nothing was found or added, or a source could not
// be read (each problem is written to err).
int ImportSearches(const std::string& from, bool listOnly, std::FILE* out, std::FILE* err);

} // namespace halvix
