// Name lookup and dispatch of TAutoObject's declared members.
#include "platform/automation/AutoObject.h"

#include <strings.h>

namespace halvix {

// Keeps the declared members in one vector and turns names into calls on them. Both Define
// functions append a record, and its position is the id that a name lookup returns and an
// invocation takes back. Records are only ever appended, so an id stays valid for the life of the
// object. What a member allows follows from which of its three functions are set, and an
// invocation tests that before it looks at the arguments.
void TAutoObject::DefineProperty(std::string name, TGetter getter, TSetter setter) {
    FMembers.push_back({std::move(name), std::move(getter), std::move(setter), {}, 0});
}

void TAutoObject::DefineMethod(std::string name, int argumentCount, TMethod method) {
    FMembers.push_back({std::move(name), {}, {}, std::move(method), argumentCount});
}

DISPID TAutoObject::GetIDOfName(const std::string& name) {
    // The first match wins, so a second member declared under the same name, in whatever case,
    // cannot be reached by name.
    for (size_t i = 0; i < FMembers.size(); ++i)
        if (strcasecmp(FMembers[i].Name.c_str(), name.c_str()) == 0) return DISPID(i);
    return DISPID_UNKNOWN;
}

Variant TAutoObject::Invoke(DISPID member, TInvokeKind kind, const std::vector<Variant>& args) {
    if (member < 0 || size_t(member) >= FMembers.size())
        throw EOleSysError("Member not found: no member with id " + std::to_string(member),
                           DISP_E_MEMBERNOTFOUND);
    // A reference into the vector: a handler must not define members while it runs, since growing
    // the vector could move the record being used.
    const TMember& m = FMembers[member];
    const auto countError = [&](size_t expected) {
        return EOleSysError("Invalid number of parameters for \"" + m.Name +
                                "\": " + std::to_string(expected) + " expected, " +
                                std::to_string(args.size()) + " given",
                            DISP_E_BADPARAMCOUNT);
    };
    switch (kind) {
    case TInvokeKind::PropertyGet:
        if (!m.Getter)
            throw EOleSysError("Member not found: \"" + m.Name + "\" cannot be read", DISP_E_MEMBERNOTFOUND);
        if (!args.empty()) throw countError(0);
        return m.Getter();
    case TInvokeKind::PropertyPut:
        if (!m.Setter)
            throw EOleSysError("Member not found: \"" + m.Name + "\" cannot be written",
                               DISP_E_MEMBERNOTFOUND);
        if (args.size() != 1) throw countError(1);
        m.Setter(args[0]);
        return {};
    case TInvokeKind::Method:
        if (!m.Method)
            throw EOleSysError("Member not found: \"" + m.Name + "\" is not a method", DISP_E_MEMBERNOTFOUND);
        // The sign is tested before the conversion, because -1 as size_t would be a huge count
        // that no call could match.
        if (m.ArgumentCount >= 0 && args.size() != size_t(m.ArgumentCount))
            throw countError(size_t(m.ArgumentCount));
        return m.Method(args);
    }
    // Reached only by a kind outside the three cases, as each of them returns or throws.
    throw EOleSysError("Member not found: \"" + m.Name + "\"", DISP_E_MEMBERNOTFOUND);
}

} // namespace halvix
