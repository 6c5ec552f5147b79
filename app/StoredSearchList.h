// The search list in the stored settings, for a change made while Halvix is not running:
// read as the window reads it at start (the designed list when none is stored) and
// written back as the window stores its settings at exit, by the window's own persistor.
#pragma once

#include <string>
#include <vector>

namespace halvix {

std::vector<std::string> StoredSearchList();
// Appends the lines whose caption and address are not in the stored list yet (see
// AddSearchLines) and stores the window's settings; returns how many were appended.
int AddToStoredSearchList(const std::vector<std::string>& lines);

} // namespace halvix
