// The error raised by the registry: failed reads and writes of values, and hive
// files that cannot be opened, are damaged or belong to something else.
#pragma once

#include "platform/core/Exception.h"

namespace halvix {

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

} // namespace halvix
