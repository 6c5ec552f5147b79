// Runs the halvix-registry tool's main routine in the test's process, with the given
// arguments and standard input, and keeps its exit code and both outputs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/tool/RegistryTool.h"

namespace halvix {

struct ToolRun {
    int Code = 0;
    std::string Out, Err;
};

inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    ToolRun run;
    run.Code = RunRegistryTool(args, in, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

} // namespace halvix
