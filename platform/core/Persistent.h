// TPersistent: an object whose state can be copied from another with Assign. A class
// accepts the sources it knows in Assign, or lets the source copy itself in AssignTo.
#pragma once

#include "platform/core/Object.h"

namespace halvix {

class TPersistent : public TObject {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Copies source into this object; raises EConvertError "Cannot assign a <source class>
    // to a <class>" (or "nil" for no source) when neither side knows the other.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

} // namespace halvix
