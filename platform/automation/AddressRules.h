// Which addresses the browser servers open. Only the schemes http, https, ftp, file and
// mailto are opened: a "javascript:" address would run its script inside the page that
// is open, with that page's cookies, and "data:" and the rest are no search. Each
// server also has a longest address it can take, checked before the browser is called.
// The scheme is read as a browser reads it: leading spaces and control characters, and
// tabs and line breaks inside it, do not count, and letter case does not matter.
#pragma once

#include <cstddef>
#include <string>

namespace halvix {

// Raises EOleException (with 'source') for an empty address, one with a zero byte, and
// one whose scheme is missing or not among the five opened.
void CheckAddressScheme(const std::string& address, const std::string& source);

// The scheme as a browser reads it, in small letters; empty when there is none.
std::string AddressScheme(const std::string& address);

// Raises EOleException when 'length' is above 'limit': the message gives both and, when
// 'encodedLength' differs from 'length', the length the browser would see.
void CheckAddressLength(size_t length, size_t encodedLength, size_t limit, const std::string& limitName,
                        const std::string& source);

// The length of the address once a browser has percent-encoded it, counted on the high
// side: spaces, control characters, quotes, brackets and bytes above 127 take three
// bytes each, and a byte that is not part of valid UTF-8 goes as U+FFFD, nine bytes.
size_t EncodedAddressLength(const std::string& address);

// The address in double quotes for a message, cut to its first 100 bytes (at a character
// boundary) and "..." when it is longer.
std::string QuoteAddress(const std::string& address);

} // namespace halvix
