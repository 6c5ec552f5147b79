/*
 * Parses a description as XML, picks the first results page that can be fetched with GET, and maps
 * its template to Halvix's form. A description that parses but offers nothing usable still gives
 * an engine, with the reason it is skipped. Text that is no description raises EImport, which the
 * reader turns into a problem under the same source name.
 */
#include "importers/OpenSearchReader.h"

#include "importers/BoundedFile.h"
#include "importers/EngineTemplate.h"
#include "importers/ImportError.h"
#include "importers/XmlDocument.h"
#include "platform/core/AnsiText.h"

namespace halvix {

namespace {

const TXmlElement* Child(const TXmlElement& parent, std::string_view name) {
    // Looks at direct children only; the first of that name wins.
    for (const TXmlElement& child : parent.Children)
        if (child.Name == name) return &child;
    return nullptr;
}

// A missing attribute and an empty one look the same to the callers.
std::string Attribute(const TXmlElement& element, std::string_view name) {
    const std::string* value = element.Attribute(name);
    return value ? *value : std::string();
}

// The template of the results page with its <Param> children in the query.
std::string WithParams(const TXmlElement& url) {
    std::string address = Attribute(url, "template");
    for (const TXmlElement& param : url.Children) {
        if (param.Name != "Param" || Attribute(param, "name").empty()) continue;
        // The first parameter opens the query unless the template has one: "/s" with q=x and hl=en
        // becomes "/s?q=x&hl=en", while "/s?a=1" goes on with "&".
        address += address.find('?') == std::string::npos ? '?' : '&';
        address += Attribute(param, "name") + "=" + Attribute(param, "value");
    }
    return address;
}

// Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
// name.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

TFoundEngine ReadOpenSearchText(const std::string& text, const std::string& source) {
    TXmlElement root = ParseXml(text);
    if (root.Name != "OpenSearchDescription")
        throw EImport("not an OpenSearch description (its element is " + root.Name + ")");
    TFoundEngine engine;
    engine.Source = source;
    const TXmlElement* shortName = Child(root, "ShortName");
    engine.Caption = CleanCaption(shortName ? shortName->Text : std::string());
    const TXmlElement* results = nullptr;
    bool postOnly = false;
    for (const TXmlElement& url : root.Children) {
        if (url.Name != "Url" || Attribute(url, "type") != "text/html") continue;
        std::string method = Attribute(url, "method");
        // A missing method counts as GET.
        if (method.empty() || AnsiSameText(method, "get")) {
            results = &url;
            break;
        }
        // Remembered only to explain a failure; a GET address further on is still taken.
        postOnly = true;
    }
    if (!results) {
        engine.Skipped = postOnly ? "needs a POST request" : "has no address for a results page (text/html)";
        return engine;
    }
    TMappedTemplate mapped = MapTemplate(WithParams(*results), TTemplateSyntax::OpenSearch);
    engine.Skipped = mapped.Problem;
    // A problem with the address is reported before a missing name.
    if (engine.Skipped.empty() && engine.Caption.empty()) engine.Skipped = "has no name (ShortName)";
    if (!engine.Skipped.empty()) return engine;
    engine.Address = mapped.Address;
    const TXmlElement* encoding = Child(root, "InputEncoding");
    std::string charset = encoding ? encoding->Text : std::string();
    if (!charset.empty() && !AnsiSameText(charset, "UTF-8"))
        engine.Note = "the site expects " + charset + "; Halvix sends UTF-8";
    return engine;
}

void TOpenSearchReader::Read(TImportFindings& findings) const {
    std::string source = "OpenSearch (" + FileName(FPath) + ")";
    try {
        findings.Add(ReadOpenSearchText(ReadBoundedFile(FPath, MaxOpenSearchBytes), source));
    } catch (const EImport& e) {
        findings.Problems.push_back(source + ": " + e.what());
    }
}

} // namespace halvix
