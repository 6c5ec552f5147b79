#include "platform/core/Object.h"

namespace halvix {

// The root record has no parent and no factory: nothing is ever a bare TObject.
const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info("TObject", nullptr, nullptr, {});
    return info;
}

} // namespace halvix
