// TSearchEngineReader: one source of search engines (a browser family, the desktop's web
// shortcuts, a description file). A reader adds what it finds to the findings and notes
// each profile or file it cannot read as a problem there, so one damaged profile does not
// hide the others; it never changes what it reads.
#pragma once

#include "importers/FoundEngine.h"

namespace halvix {

class TSearchEngineReader {
public:
    virtual ~TSearchEngineReader() = default;
    virtual void Read(TImportFindings& findings) const = 0;
};

} // namespace halvix
