// An import of search engines: the readers of the sources asked for, what they find, and
// which of it is in the search list already (marked, and not chosen by default).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "importers/ImportPlaces.h"
#include "importers/SearchEngineReader.h"

namespace halvix {

using TReaderList = std::vector<std::unique_ptr<TSearchEngineReader>>;

// from: "chromium", "firefox", "kde", the path of an OpenSearch description file, or
// empty for the first three.
TReaderList ImportReaders(std::string_view from, const TImportPlaces& places);

// Runs the readers in turn, then MarkDuplicates against the search list's lines.
TImportFindings FindSearchEngines(const TReaderList& readers, const std::vector<std::string>& searchList);

// An offered engine whose caption (letter case aside, as Halvix compares captions) or
// address is in the list, or belongs to an engine offered before it, gets a note saying so.
void MarkDuplicates(TImportFindings& findings, const std::vector<std::string>& searchList);

} // namespace halvix
