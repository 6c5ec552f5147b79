// The parser of form descriptions: builds the tree of described objects, their property
// assignments and values in the order written, before anything is created. Syntax errors
// raise EReadError naming the line and what was expected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DescriptionLexer.h"

namespace halvix {

struct TDescProperty;

struct TDescValue {
    enum TKind { vInteger, vFloat, vString, vName, vSet, vList, vCollection, vBinary };
    TKind Kind = vInteger;
    int Line = 1;
    int64_t Integer = 0;
    double Float = 0;
    std::string Text;                                   // vString, vName, vBinary
    std::vector<std::string> Names;                     // vSet
    std::vector<TDescValue> Items;                      // vList
    std::vector<std::vector<TDescProperty>> Collection; // vCollection: each item's properties
};

struct TDescProperty {
    std::string Path; // a name or a dotted path of names
    TDescValue Value;
    int Line = 1;
};

struct TDescObject;

// One entry of an object's body: a property, or (Object set) a child object.
struct TDescEntry {
    TDescProperty Property;
    std::unique_ptr<TDescObject> Object;
};

struct TDescObject {
    std::string Name; // empty for an unnamed object
    std::string ClassName;
    int Line = 1;
    std::vector<TDescEntry> Body;
};

class TDescriptionParser {
public:
    explicit TDescriptionParser(std::string_view text);
    // The one root object; anything after its `end` raises.
    TDescObject ParseRoot();

private:
    static constexpr int MaxDepth = 64;

    TDescObject ParseObject(int depth);
    TDescProperty ParseProperty(int depth);
    TDescValue ParseValue(int depth);
    TDescValue ParseString();
    TDescValue ParseSet();
    TDescValue ParseList();
    TDescValue ParseCollection(int depth);

    void Advance() { FCurrent = FLexer.Next(); }
    bool IsSymbol(char c) const { return FCurrent.Kind == dtSymbol && FCurrent.Text[0] == c; }
    bool IsKeyword(std::string_view word) const;
    void Expect(char symbol, const char* what);
    std::string ExpectName(const char* what);
    [[noreturn]] void Fail(const std::string& expected) const;

    TDescriptionLexer FLexer;
    TDescToken FCurrent;
};

} // namespace halvix
