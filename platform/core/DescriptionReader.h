// Reads a form description (the format is documented in DescriptionFormat.md) into an
// existing root component: creates the described components with the root as owner, in
// order, writes their properties while they are loading, binds events to the root's
// published methods, resolves component references, then sends Loaded to the root and to
// each created component in order. A malformed description raises EReadError naming the
// line; the components created before the error are destroyed again.
#pragma once

#include <string>
#include <string_view>

namespace halvix {

class TComponent;

// The root's class must be the one the description names (without regard to case). The
// root takes the described name, made unique with "_1", "_2", ... when another live root
// (one with the same owner, or another ownerless root read from a description) holds it.
void ReadComponentDescription(TComponent& root, std::string_view text);

// Checks the syntax of a description without creating anything; raises EReadError.
void ParseComponentDescription(std::string_view text);

} // namespace halvix
