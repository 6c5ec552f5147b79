// Late-bound member access through IDispatch.
#include "platform/automation/Dispatch.h"

#include <exception>

namespace halvix {

Variant DispatchInvoke(const Variant& object, const std::string& name, TInvokeKind kind,
                       const std::vector<Variant>& args) {
    if (object.VarType() != varDispatch || !object.AsDispatch())
        throw EVariantError("Invalid variant operation: \"" + name + "\" needs an automation object, not " +
                            (object.VarType() == varDispatch
                                 ? std::string("an empty reference")
                                 : "a variant of type (" + VarTypeAsText(object.VarType()) + ")"));
    const IDispatchRef target = object.AsDispatch(); // keeps the object alive during the call
    const DISPID id = target->GetIDOfName(name);
    if (id == DISPID_UNKNOWN) throw EOleSysError("Unknown name \"" + name + "\"", DISP_E_UNKNOWNNAME);
    try {
        return target->Invoke(id, kind, args);
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        // Errors of other libraries inside a server reach the caller as the server's failure.
        throw EOleException(e.what());
    }
}

} // namespace halvix
