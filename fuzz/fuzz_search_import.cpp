// Fuzzes what an import reads from other programs' files: a Firefox ".mozlz4" file and the
// JSON inside it, address templates in both syntaxes with captions, and OpenSearch
// descriptions. Input: one byte choosing the reader (its value modulo 4: mozlz4, OpenSearch
// template, KDE template, OpenSearch description), then the bytes given to it. Only EImport
// may come out, and what is offered must fit a search-list line.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "importers/EngineTemplate.h"
#include "importers/FirefoxReader.h"
#include "importers/ImportError.h"
#include "importers/MozLz4.h"
#include "importers/OpenSearchReader.h"

namespace {

using namespace halvix;

bool FitsALine(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckOffered(const TFoundEngine& engine) {
    Check(FitsALine(engine.Caption) && engine.Caption.find('=') == std::string::npos);
    if (!engine.Offered()) return;
    Check(!engine.Caption.empty() && FitsALine(engine.Address) && engine.Address.size() <= MaxAddressLength);
    std::string scheme = engine.Address.substr(0, engine.Address.find(':'));
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    Check(scheme == "http" || scheme == "https");
}

void CheckTemplate(const std::string& raw, TTemplateSyntax syntax) {
    TMappedTemplate mapped = MapTemplate(raw, syntax);
    Check(mapped.Address.empty() != mapped.Problem.empty());
    if (mapped.Problem.empty())
        Check(FitsALine(mapped.Address) && mapped.Address.size() <= MaxAddressLength &&
              mapped.Address.find("xxyyzz") != std::string::npos);
    std::string caption = CleanCaption(raw);
    Check(FitsALine(caption) && caption.find('=') == std::string::npos && caption.size() <= MaxCaptionLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 4) {
        case 0: {
            TImportFindings findings;
            ReadFirefoxSearchJson(DecodeMozLz4(bytes, 1024 * 1024), "fuzz", findings);
            for (const TFoundEngine& engine : findings.Engines) CheckOffered(engine);
            break;
        }
        case 1:
            CheckTemplate(bytes, TTemplateSyntax::OpenSearch);
            break;
        case 2:
            CheckTemplate(bytes, TTemplateSyntax::Kde);
            break;
        case 3:
            CheckOffered(ReadOpenSearchText(bytes, "fuzz"));
            break;
        }
    } catch (const EImport&) { // refusing a malformed input is the expected outcome
    }
    return 0;
}
