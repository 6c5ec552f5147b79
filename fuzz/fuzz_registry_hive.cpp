// Fuzzes the hive reader: the input is written as a hive file, which is then
// opened, walked key by key and read value by value with every typed read, and
// exported. The same bytes also go through the reader of the text form. Every
// failure must be a clear registry error; nothing may crash or hang.
#include "platform/registry/RegText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/tool/RegTransfer.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace halvix;

constexpr int MaxKeysVisited = 200;

std::string HiveFileName() {
    static const std::string name = "/tmp/fuzz_registry_hive." + std::to_string(::getpid()) + ".db";
    return name;
}

void RemoveHive(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((file + suffix).c_str());
}

void ReadEveryValue(TRegistry& registry) {
    for (const std::string& name : registry.GetValueNames()) {
        try { registry.ReadString(name); } catch (const ERegistryException&) {}
        try { registry.ReadInteger(name); } catch (const ERegistryException&) {}
        try { registry.ReadBinaryData(name); } catch (const ERegistryException&) {}
        registry.GetDataType(name);
    }
}

// Depth first through the keys below the open one, a bounded number of them.
void Walk(TRegistry& registry, int& visited) {
    if (++visited > MaxKeysVisited) return;
    ReadEveryValue(registry);
    const std::string path = registry.CurrentPath();
    for (const std::string& name : registry.GetKeyNames()) {
        if (!registry.OpenKeyReadOnly("\\" + (path.empty() ? name : path + "\\" + name))) continue;
        Walk(registry, visited);
    }
}

void FuzzHive(const uint8_t* data, size_t size) {
    const std::string file = HiveFileName();
    RemoveHive(file);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        TRegistry registry(file);
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            registry.SetRootKey(root);
            int visited = 0;
            Walk(registry, visited);
            ExportKey(registry, {root, ""});
        }
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true))
            registry.ReplaceValues({{".frmProperties.Left", REG_SZ, "1"}});
    } catch (const ERegistryException&) {
        // A damaged or foreign file: the clear error is the expected outcome.
    }
    RemoveHive(file);
}

void FuzzText(const uint8_t* data, size_t size) {
    try {
        ParseRegText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ERegistryException&) {
        // A malformed text is reported with its line; that is all we ask.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHive(data, size);
    FuzzText(data, size);
    return 0;
}
