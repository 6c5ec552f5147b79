// halvix-registry: inspect and mend the registry hive from a shell.
#include "platform/core/Files.h"
#include "platform/registry/tool/RegistryTool.h"

#include <iostream>
#include <sstream>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // What the command prints is written at once at the end, so that a failed write is
    // seen with its reason, and counts as the command's failure.
    std::ostringstream out;
    const int code = halvix::RunRegistryTool(args, std::cin, out, std::cerr);
    try {
        halvix::WriteAll(STDOUT_FILENO, out.str(), "the standard output");
    } catch (const std::exception& error) {
        std::cerr << "halvix-registry: " << error.what() << "\n";
        return 1;
    }
    return code;
}
