#include "platform/core/DescriptionReader.h"

#include "platform/core/Exception.h"

namespace halvix {

void ReadComponentDescription(TComponent&, std::string_view) {
    throw EReadError(1, "the description reader is not available yet");
}

void ParseComponentDescription(std::string_view) {
    throw EReadError(1, "the description reader is not available yet");
}

} // namespace halvix
