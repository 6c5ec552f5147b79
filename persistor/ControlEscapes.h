// The value list's escapes: every byte below 32 is written as "^" and the character of
// code byte + 65; reading turns "^" and a capital letter back into bytes 0 to 25 and
// copies everything else, so the two are not inverse for bytes 26 to 31.
#pragma once

#include <string>
#include <string_view>

namespace halvix {

std::string EscapeControls(std::string_view text);
std::string UnescapeControls(std::string_view text);

} // namespace halvix
