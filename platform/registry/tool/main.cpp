// halvix-registry: inspect and mend the registry hive from a shell.
#include "platform/registry/tool/RegistryTool.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = halvix::RunRegistryTool(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? code : 1;
}
