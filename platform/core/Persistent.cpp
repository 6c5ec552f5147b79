/*
 * Assign hands the copying to the source's AssignTo, so without an override in either class the
 * copy ends in EConvertError.
 */
#include "platform/core/Persistent.h"

namespace halvix {

HALVIX_PUBLISHED(TPersistent, TObject);

void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

} // namespace halvix
