// The error raised by the registry: failed reads and writes of values, and hive
// files that cannot be opened, are damaged or belong to something else.
#pragma once

#include "platform/core/Exception.h"

namespace halvix {

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// A hive file that is damaged or holds something other than a hive.
class EHiveDamaged : public ERegistryException {
public:
    using ERegistryException::ERegistryException;
};

} // namespace halvix
