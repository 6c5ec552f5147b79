// Fuzzes the hive reader: the input is written as a hive file, which is then
// opened, walked key by key and read value by value with every typed read,
// exported, checked, and written once. The same bytes also go through the reader of
// the text form. Every failure must be a clear registry error; nothing may crash or
// hang. The seeds include the launcher's hive cut short and with bits flipped.
#include "platform/registry/HiveCheck.h"
#include "platform/registry/RegText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/tool/RegTransfer.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
        try {
            registry.ReadString(name);
        } catch (const ERegistryException&) {
        }
        try {
            registry.ReadInteger(name);
        } catch (const ERegistryException&) {
        }
        try {
            registry.ReadBinaryData(name);
        } catch (const ERegistryException&) {
        }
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

// SQLite's own verdict on the file, read without locks or files beside it.
bool FailsIntegrityCheck(const std::string& file) {
    try {
        TSqliteConnection db("file:" + file + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        TSqliteStatement check = db.Prepare("PRAGMA integrity_check");
        return !check.Step() || check.ColumnBytes(0) != "ok";
    } catch (const ESqliteError&) {
        return true;
    }
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FuzzHive(const uint8_t* data, size_t size) {
    const std::string file = HiveFileName();
    RemoveHive(file);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    // A damaged file is never written: the write at the end must be refused.
    const bool damaged = size > 0 && FailsIntegrityCheck(file);
    try {
        TRegistry registry(file);
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            registry.SetRootKey(root);
            int visited = 0;
            Walk(registry, visited);
            ExportKey(registry, {root, ""});
        }
        CheckHive(registry.Hive());
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true))
            registry.ReplaceValues({{".frmProperties.Left", REG_SZ, "1"}});
    } catch (const ERegistryException&) {
        // A damaged or foreign file: the clear error is the expected outcome.
    }
    if (damaged && ReadBytes(file) != bytes) std::abort();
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
