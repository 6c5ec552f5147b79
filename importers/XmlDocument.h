// A small reader for flat XML files such as OpenSearch descriptions: elements, attributes,
// character data (entities and CDATA), comments and processing instructions. Names lose
// their namespace prefix. A document type declaration is refused, so no entity is ever
// defined, let alone expanded; depth and element count are bounded. Errors name the line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvix {

struct TXmlElement {
    std::string Name; // without its prefix
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::string Text; // the character data directly inside, in order
    std::vector<TXmlElement> Children;

    // The attribute's value, or nullptr; names are compared exactly.
    const std::string* Attribute(std::string_view name) const;
};

inline constexpr int MaxXmlDepth = 32;
inline constexpr int MaxXmlElements = 10000;

// The root element; raises EImport ("line N: ...") on a malformed document.
TXmlElement ParseXml(std::string_view text);

} // namespace halvix
