// Halvix's command line, read before anything else starts, so that --help and a wrong
// option need neither a display nor the running instance. Without options Halvix starts
// (or shows the running instance's window); an action option is passed to the running
// instance, or done by a new one once it has started; --autostart, --shortcuts,
// --import-searches and --help act here and end.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/InstanceRequest.h"
#include "platform/core/Exception.h"

namespace halvix {

// A wrong command line: reported with the usage text, exit code 2.
class ECommandLine : public Exception {
public:
    using Exception::Exception;
};

enum class TCommandKind { Run, Help, Version, Autostart, Shortcuts, ImportSearches };

struct TCommandLine {
    TCommandKind Kind = TCommandKind::Run;
    // Run: what to ask of the running instance, or to do once started; none for a plain
    // start (a later plain start shows the running instance's window).
    std::optional<TInstanceRequest> Request;
    bool AutostartOn = false; // Autostart: on or off
    // ImportSearches: "chromium", "firefox", "kde", an OpenSearch file, or empty for all;
    // with ImportList the engines are only listed.
    std::string ImportFrom = {};
    bool ImportList = false;
    bool operator==(const TCommandLine&) const = default;
};

// The usage text that --help prints.
extern const char* const CommandLineUsage;

// Arguments: the command line without the program's name. Raises ECommandLine.
TCommandLine ParseCommandLine(std::span<const std::string_view> arguments);

} // namespace halvix
