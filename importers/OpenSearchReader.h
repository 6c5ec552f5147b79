// One OpenSearch description file, given by its path: its ShortName and the address of
// its results page (the <Url> of type text/html that is fetched with GET).
#pragma once

#include <string>

#include "importers/SearchEngineReader.h"

namespace halvix {

// A description is a few hundred bytes; more than this is not one.
inline constexpr std::size_t MaxOpenSearchBytes = 1024 * 1024;

class TOpenSearchReader : public TSearchEngineReader {
public:
    explicit TOpenSearchReader(std::string path) : FPath(std::move(path)) {}
    void Read(TImportFindings& findings) const override;

private:
    std::string FPath;
};

// The engine a description's text offers, found under Source; raises EImport when the
// text is no OpenSearch description.
TFoundEngine ReadOpenSearchText(const std::string& text, const std::string& source);

} // namespace halvix
