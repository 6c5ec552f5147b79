// Halvix's application id: the reverse-DNS name by which the desktop knows the program.
// Its desktop entry is installed as <id>.desktop, the autostart entry has that name too,
// and the desktop portal is told it. The build installs the files under the same name.
#pragma once

namespace halvix {

inline constexpr char ApplicationId[] = "org.mervik.Halvix";

} // namespace halvix
