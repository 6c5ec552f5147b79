// IDispatch: the late-bound interface of an automation object. A caller asks for a
// member's id by name at the time of the call, then invokes it as a property read, a
// property write or a method. DispatchInvoke does both steps for a variant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/OleError.h"
#include "platform/automation/Variant.h"

namespace halvix {

using DISPID = int32_t;
constexpr DISPID DISPID_UNKNOWN = -1;

enum class TInvokeKind { Method, PropertyGet, PropertyPut };

class IDispatch {
public:
    virtual ~IDispatch() = default;
    // The member's id, found without regard to case, or DISPID_UNKNOWN.
    virtual DISPID GetIDOfName(const std::string& name) = 0;
    // A property write receives the new value as its one argument.
    virtual Variant Invoke(DISPID member, TInvokeKind kind, const std::vector<Variant>& args) = 0;
};

// Looks the member up on the object held by 'object' and invokes it. Raises
// EVariantError when the variant holds no object, EOleSysError "Unknown name" for a
// member the object does not have, and passes the server's own errors on (an error
// that is not a halvix::Exception becomes an EOleException with its message).
Variant DispatchInvoke(const Variant& object, const std::string& name, TInvokeKind kind,
                       const std::vector<Variant>& args);

} // namespace halvix
