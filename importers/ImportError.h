// EImport: a source of search engines that cannot be read (missing, damaged, too large,
// not what its name says). The message names the file and what is wrong with it.
#pragma once

#include "platform/core/Exception.h"

namespace halvix {

class EImport : public Exception {
public:
    using Exception::Exception;
};

} // namespace halvix
