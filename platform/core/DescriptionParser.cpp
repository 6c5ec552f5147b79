/*
 * A recursive-descent parser with one token of lookahead. FCurrent holds the first token not yet
 * used: the constructor loads it, and each method for a construct starts on that construct's first
 * token and leaves FCurrent just past its last. ParseRoot descends through objects and properties
 * to values, and the pieces come back by value to form the tree. Names are checked for form only,
 * since no class or property is looked up. One parser serves one ParseRoot call, as the text is
 * used up by it.
 */
#include "platform/core/DescriptionParser.h"

#include "platform/core/Exception.h"
#include "platform/core/TextCompare.h"

namespace halvix {

// Reads the first token at once, so constructing a parser can already raise EReadError.
TDescriptionParser::TDescriptionParser(std::string_view text) : FLexer(text) { Advance(); }

// To the lexer, keywords are ordinary names; they count only where the grammar asks for them. So
// "item" can still name a property of an object, while "end" closes the body.
bool TDescriptionParser::IsKeyword(std::string_view word) const {
    return FCurrent.Kind == dtName && SameText(FCurrent.Text, word);
}

// The message uses the line and text of FCurrent, so call it before advancing past the offending
// token.
[[noreturn]] void TDescriptionParser::Fail(const std::string& expected) const {
    std::string found = FCurrent.Kind == dtEnd                                 ? "the end of the description"
                        : FCurrent.Kind == dtString                            ? "a string"
                        : FCurrent.Kind == dtBinary                            ? "binary data"
                        : FCurrent.Kind == dtName || FCurrent.Kind == dtSymbol ? "'" + FCurrent.Text + "'"
                                                                               : "a number";
    throw EReadError(FCurrent.Line, "expected " + expected + ", found " + found);
}

void TDescriptionParser::Expect(char symbol, const char* what) {
    if (!IsSymbol(symbol)) Fail(what);
    Advance();
}

std::string TDescriptionParser::ExpectName(const char* what) {
    if (FCurrent.Kind != dtName) Fail(what);
    // Copied first, because Advance replaces FCurrent.
    std::string name = FCurrent.Text;
    Advance();
    return name;
}

TDescObject TDescriptionParser::ParseRoot() {
    TDescObject root = ParseObject(0);
    if (FCurrent.Kind != dtEnd) Fail("the end of the description after the root's 'end'");
    return root;
}

// object [Name:] ClassName  { property | object }  end
TDescObject TDescriptionParser::ParseObject(int depth) {
    // Bounds the recursion and so the use of the call stack. The root has depth 0, so 64 levels
    // below it are accepted and the next one raises.
    if (depth > MaxDepth) throw EReadError(FCurrent.Line, "objects nested too deeply");
    if (!IsKeyword("object")) Fail("'object'");
    TDescObject object;
    object.Line = FCurrent.Line;
    Advance();
    // Only the token after this name tells what it was: "btnOk: TButton" gives a name and a class,
    // "TButton" alone a class and an empty name.
    std::string first = ExpectName("a component name or class name");
    if (IsSymbol(':')) {
        Advance();
        object.Name = first;
        object.ClassName = ExpectName("a class name after ':'");
    } else {
        object.ClassName = first;
    }
    // The lexer delivers a dotted path as a single name token, so the dots have to be looked for
    // here.
    if (object.Name.find('.') != std::string::npos || object.ClassName.find('.') != std::string::npos)
        throw EReadError(object.Line, "expected a plain name, found a dotted one");
    // A missing "end" cannot loop forever: the end token is not a name and reaches Fail.
    while (!IsKeyword("end")) {
        TDescEntry entry;
        if (IsKeyword("object"))
            entry.Object = std::make_unique<TDescObject>(ParseObject(depth + 1));
        else if (FCurrent.Kind == dtName)
            entry.Property = ParseProperty(depth);
        else
            Fail("a property, 'object' or 'end'");
        // Properties and child objects share one list, which keeps their written order for the
        // reader. The entry has to be moved, as it owns its child through a unique_ptr.
        object.Body.push_back(std::move(entry));
    }
    Advance();
    return object;
}

// Path = value
TDescProperty TDescriptionParser::ParseProperty(int depth) {
    TDescProperty property;
    property.Line = FCurrent.Line;
    property.Path = ExpectName("a property name");
    Expect('=', "'=' after the property name");
    property.Value = ParseValue(depth);
    return property;
}

TDescValue TDescriptionParser::ParseValue(int depth) {
    TDescValue value;
    value.Line = FCurrent.Line;
    switch (FCurrent.Kind) {
    case dtInteger:
        value.Kind = TDescValue::vInteger;
        value.Integer = FCurrent.Integer;
        break;
    case dtFloat:
        value.Kind = TDescValue::vFloat;
        value.Float = FCurrent.Float;
        break;
    case dtName:
        value.Kind = TDescValue::vName;
        value.Text = FCurrent.Text;
        break;
    case dtBinary:
        value.Kind = TDescValue::vBinary;
        value.Text = FCurrent.Text;
        break;
    case dtString:
        // The compound forms return directly because they have already passed their own last
        // token; the single-token kinds break and share the Advance below.
        return ParseString();
    case dtSymbol:
        if (IsSymbol('[')) return ParseSet();
        if (IsSymbol('(')) return ParseList();
        if (IsSymbol('<')) return ParseCollection(depth);
        // A symbol that opens no value, such as ")", is reported like any other misplaced token.
        [[fallthrough]];
    default:
        Fail("a value");
    }
    Advance();
    return value;
}

// 'part' + 'part' ... across lines.
TDescValue TDescriptionParser::ParseString() {
    TDescValue value;
    value.Kind = TDescValue::vString;
    value.Line = FCurrent.Line;
    value.Text = FCurrent.Text;
    Advance();
    // The joined parts become one value, which keeps the line of the first part.
    while (IsSymbol('+')) {
        Advance();
        if (FCurrent.Kind != dtString) Fail("a string after '+'");
        value.Text += FCurrent.Text;
        Advance();
    }
    return value;
}

// [name, name, ...]
TDescValue TDescriptionParser::ParseSet() {
    TDescValue value;
    value.Kind = TDescValue::vSet;
    value.Line = FCurrent.Line;
    Advance();
    // An empty set "[]" is valid, but a comma must be followed by a name, so "[a,]" fails.
    if (!IsSymbol(']')) {
        value.Names.push_back(ExpectName("a set member name"));
        while (IsSymbol(',')) {
            Advance();
            value.Names.push_back(ExpectName("a set member name after ','"));
        }
    }
    Expect(']', "',' or ']' in a set");
    return value;
}

// (value value ...): strings, numbers or names.
TDescValue TDescriptionParser::ParseList() {
    TDescValue value;
    value.Kind = TDescValue::vList;
    value.Line = FCurrent.Line;
    Advance();
    // Items have no separator: 'a' 'b' gives two strings, while 'a' + 'b' gives one, since
    // ParseString takes the whole chain.
    while (!IsSymbol(')')) {
        if (FCurrent.Kind == dtString) {
            value.Items.push_back(ParseString());
            continue;
        }
        // Symbols are refused, so sets, lists and collections cannot stand inside a list. That is
        // why the depth given to ParseValue below does not matter.
        if (FCurrent.Kind != dtInteger && FCurrent.Kind != dtFloat && FCurrent.Kind != dtName)
            Fail("a string, a number or ')' in a list");
        value.Items.push_back(ParseValue(0));
    }
    Advance();
    return value;
}

// < item Prop = value ... end  item ... end >
TDescValue TDescriptionParser::ParseCollection(int depth) {
    // The count continues from the enclosing object: its properties pass on its depth, and each
    // collection inside an item adds one.
    if (depth > MaxDepth) throw EReadError(FCurrent.Line, "collections nested too deeply");
    TDescValue value;
    value.Kind = TDescValue::vCollection;
    value.Line = FCurrent.Line;
    Advance();
    while (!IsSymbol('>')) {
        if (!IsKeyword("item")) Fail("'item' or '>' in a collection");
        Advance();
        std::vector<TDescProperty> properties;
        // An item holds properties only. An empty "item end" still adds an entry, so the number of
        // items is kept.
        while (!IsKeyword("end")) {
            if (FCurrent.Kind != dtName) Fail("a property or 'end' in a collection item");
            properties.push_back(ParseProperty(depth + 1));
        }
        Advance();
        value.Collection.push_back(std::move(properties));
    }
    Advance();
    return value;
}

} // namespace halvix
