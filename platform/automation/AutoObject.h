// TAutoObject: a base for automation servers written in C++. A server declares its
// properties and methods by name in its constructor; the base answers name lookups
// (without regard to case) and dispatches invocations to them with the automation
// errors for a wrong kind of access or a wrong number of arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"

namespace halvix {

class TAutoObject : public IDispatch {
public:
    DISPID GetIDOfName(const std::string& name) override;
    Variant Invoke(DISPID member, TInvokeKind kind, const std::vector<Variant>& args) override;

protected:
    using TGetter = std::function<Variant()>;
    using TSetter = std::function<void(const Variant&)>;
    using TMethod = std::function<Variant(const std::vector<Variant>&)>;

    // Either accessor may be empty: a read-only or a write-only property.
    void DefineProperty(std::string name, TGetter getter, TSetter setter);
    // argumentCount -1 accepts any number of arguments.
    void DefineMethod(std::string name, int argumentCount, TMethod method);

private:
    struct TMember {
        std::string Name;
        TGetter Getter;
        TSetter Setter;
        TMethod Method;
        int ArgumentCount = 0;
    };
    std::vector<TMember> FMembers; // the DISPID is the index
};

} // namespace halvix
