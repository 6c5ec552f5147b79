// The table of automation servers: class name -> factory. CreateOleObject looks the
// class up (without regard to case) and asks its factory for a new object. The table
// starts with the browser class "InternetExplorer.Application.1" (see BrowserChoice.h);
// tests replace entries for a scope with TScopedOleServer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/automation/Dispatch.h"

namespace halvix {

using TOleFactory = std::function<IDispatchRef()>;

// A variant holding the new object. Raises EOleSysError "Invalid class string" naming an
// unknown class; a factory's own error reaches the caller unchanged.
Variant CreateOleObject(const std::string& className);

// Adds or replaces the class's server.
void RegisterOleServer(const std::string& className, TOleFactory factory);
// Removes the class; false when it was not registered.
bool UnregisterOleServer(const std::string& className);

// Serves the class with 'factory' while it lives, then puts back what was there before.
class TScopedOleServer {
public:
    TScopedOleServer(std::string className, TOleFactory factory);
    ~TScopedOleServer();
    TScopedOleServer(const TScopedOleServer&) = delete;
    TScopedOleServer& operator=(const TScopedOleServer&) = delete;

private:
    std::string FClassName;
    std::optional<TOleFactory> FPrevious;
};

} // namespace halvix
