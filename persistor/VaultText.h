// The text of a Vault line: the value list's whole text with its control bytes escaped.
// A text holding no "^" and no byte 26 to 31 is stored in that plain form, which
// UnescapeControls reads back. Any other text is stored marked by a leading byte 1, with
// every "^" of it written "^@" before escaping, so that a value's own escapes (a string
// list's "^N^K") stay apart from the line ends and come back intact. Escaping leaves no
// byte below 32 in its output, so no line in the plain form, whatever it holds, begins
// with the marker; and the byte survives a value list's escapes ("^B") both ways.
#pragma once

#include <string>
#include <string_view>

namespace halvix {

std::string EncodeVaultText(std::string_view text);
std::string DecodeVaultText(std::string_view stored);

} // namespace halvix
