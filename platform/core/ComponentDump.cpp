/*
 * Writes an object's published properties as indented text, one "name = value" line for simple
 * values. DumpObject goes through the property list and chooses a format by kind, passing
 * class-typed values to DumpClassValue, which calls DumpObject again for collection items and
 * nested objects. All of them append to the one string that the two public functions create and
 * return.
 */
#include "platform/core/ComponentDump.h"

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Conversions.h"
#include "platform/core/PropAccess.h"
#include "platform/core/Strings.h"

namespace halvix {

namespace {

// Doubles quotes and writes control characters as codes outside the quotes: it's gives 'it''s',
// and a, tab, b gives 'a'#9'b'.
std::string Quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        // The cast keeps bytes above 127 from counting as negative where char is signed; they are
        // copied unchanged.
        if (static_cast<unsigned char>(c) < 32) {
            result += "'#" + std::to_string(static_cast<unsigned char>(c)) + "'";
            continue;
        }
        result += c;
        if (c == '\'') result += '\'';
    }
    return result + "'";
}

std::string Lines(const TStrings& strings) {
    std::string result = "(";
    for (int i = 0; i < strings.Count(); ++i) result += (i ? " " : "") + Quoted(strings.Get(i));
    return result + ")";
}

void DumpObject(const TObject& object, const std::string& prefix, const std::string& indent,
                std::string& out);

// The value of a class-typed property: a reference by name, lines, items, or the
// nested object's own properties under "Prop.".
void DumpClassValue(const TObject& owner, const TPropInfo& p, const std::string& name,
                    const std::string& indent, std::string& out) {
    TObject* value = GetObjectProp(&owner, &p);
    if (!value) return void(out += indent + name + " = nil\n");
    // Components are tested for first and shown by name only. Going into their properties could
    // recurse without end when two components refer to each other.
    if (auto* c = dynamic_cast<const TComponent*>(value))
        return void(out += indent + name + " = " +
                           (c->Name().empty() ? "(unnamed " + c->ClassName() + ")" : c->Name()) + "\n");
    if (auto* s = dynamic_cast<const TStrings*>(value))
        return void(out += indent + name + " = " + Lines(*s) + "\n");
    if (auto* items = dynamic_cast<const TCollection*>(value)) {
        out += indent + name + " = <\n";
        for (int i = 0; i < items->Count(); ++i) {
            out += indent + "  item\n";
            // The prefix starts empty again, because the item and end lines already set the
            // properties apart. With an indent of 2, item stands at column 4 and its properties at
            // 6.
            DumpObject(*items->Items(i), "", indent + "    ", out);
            out += indent + "  end\n";
        }
        return void(out += indent + ">\n");
    }
    // The name already carries any outer prefix, so deeper levels chain: a Size inside Font inside
    // Title comes out as Title.Font.Size, at the same indent.
    DumpObject(*value, name + ".", indent, out);
}

void DumpObject(const TObject& object, const std::string& prefix, const std::string& indent,
                std::string& out) {
    for (const TPropInfo* p : GetDeclaredPropList(object.ClassInfo())) {
        std::string name = prefix + p->Name;
        switch (p->Kind) {
        case tkInteger:
            out += indent + name + " = " + IntToStr(GetOrdProp(&object, p)) + "\n";
            break;
        case tkEnumeration:
            out += indent + name + " = " + GetEnumName(p, GetOrdProp(&object, p)) + "\n";
            break;
        case tkSet:
            out += indent + name + " = " + SetToString(p, GetOrdProp(&object, p)) + "\n";
            break;
        case tkFloat:
            out += indent + name + " = " + FloatToStr(GetFloatProp(&object, p)) + "\n";
            break;
        case tkString:
            out += indent + name + " = " + Quoted(GetStrProp(&object, p)) + "\n";
            break;
        case tkClass:
            DumpClassValue(object, *p, name, indent, out);
            break;
        case tkMethod:
            // IsAssigned may itself be null, so it is tested before the call. An event without a
            // handler gets no line, unlike an empty class-typed property, which shows nil.
            if (p->IsAssigned && p->IsAssigned(&object)) out += indent + name + " = (assigned)\n";
            break;
        case tkOther:
            break;
        }
    }
}

} // namespace

// The indent must not be negative, as the cast to size_t would turn it into a huge length.
std::string DumpProperties(const TObject& object, int indent) {
    std::string out;
    DumpObject(object, "", std::string(size_t(indent), ' '), out);
    return out;
}

// Goes one level deep: the root's properties and its directly owned components in list order, but
// not the components that those own.
std::string DumpComponent(const TComponent& root) {
    std::string out = root.Name() + ": " + root.ClassName() + "\n";
    DumpObject(root, "", "  ", out);
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent& c = *root.Components(i);
        out += "  " + c.Name() + ": " + c.ClassName() + "\n";
        DumpObject(c, "", "    ", out);
    }
    return out;
}

} // namespace halvix
