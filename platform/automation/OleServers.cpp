// The process-wide table of automation servers.
#include "platform/automation/OleServers.h"

#include <mutex>
#include <strings.h>
#include <utility>
#include <vector>

#include "platform/automation/BrowserChoice.h"

namespace halvix {

namespace {

// Keeps one process-wide table of class names and factories and makes automation objects from it.
// Registering, removing and looking up a class each take the table's lock. Creation copies the
// factory out under that lock and calls it afterwards, so a factory may itself use the table. The
// scoped registration is built from the same lookup, register and unregister steps.
struct TServerTable {
    std::mutex Lock;
    std::vector<std::pair<std::string, TOleFactory>> Entries;

    // The caller must hold Lock, and must be done with the pointer before releasing it or changing
    // Entries, since a vector moves its elements when it grows or loses one.
    std::pair<std::string, TOleFactory>* Find(const std::string& className) {
        for (auto& entry : Entries)
            if (strcasecmp(entry.first.c_str(), className.c_str()) == 0) return &entry;
        return nullptr;
    }
};

TServerTable& Table() {
    // C++ runs this initialisation once, even when several threads make the first call together.
    static TServerTable table{{}, {{BrowserClassName, CreateBrowserServer}}};
    return table;
}

std::optional<TOleFactory> Lookup(const std::string& className) {
    TServerTable& table = Table();
    std::lock_guard guard(table.Lock);
    if (auto* entry = table.Find(className)) return entry->second;
    return std::nullopt;
}

} // namespace

Variant CreateOleObject(const std::string& className) {
    // The factory runs outside the lock: starting a server may take a while.
    const std::optional<TOleFactory> factory = Lookup(className);
    if (!factory) throw EOleSysError("Invalid class string \"" + className + "\"", CO_E_CLASSSTRING);
    IDispatchRef object;
    try {
        object = (*factory)();
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw EOleSysError("Server execution failed for \"" + className + "\": " + e.what(),
                           CO_E_SERVER_EXEC_FAILURE);
    }
    if (!object)
        throw EOleSysError("Server execution failed: the server of \"" + className + "\" made no object",
                           CO_E_SERVER_EXEC_FAILURE);
    return Variant(std::move(object));
}

void RegisterOleServer(const std::string& className, TOleFactory factory) {
    TServerTable& table = Table();
    std::lock_guard guard(table.Lock);
    if (auto* entry = table.Find(className))
        entry->second = std::move(factory);
    else
        table.Entries.emplace_back(className, std::move(factory));
}

bool UnregisterOleServer(const std::string& className) {
    TServerTable& table = Table();
    std::lock_guard guard(table.Lock);
    auto* entry = table.Find(className);
    if (!entry) return false;
    // The entries lie side by side, so the pointer's distance from data() is the index: the second
    // entry gives 1.
    table.Entries.erase(table.Entries.begin() + (entry - table.Entries.data()));
    return true;
}

TScopedOleServer::TScopedOleServer(std::string className, TOleFactory factory)
    : FClassName(std::move(className)), FPrevious(Lookup(FClassName)) {
    RegisterOleServer(FClassName, std::move(factory));
}

// Nested scopes for one class must end in reverse order, because each puts back what it found when
// it began.
TScopedOleServer::~TScopedOleServer() {
    if (FPrevious)
        RegisterOleServer(FClassName, std::move(*FPrevious));
    else
        UnregisterOleServer(FClassName);
}

} // namespace halvix
