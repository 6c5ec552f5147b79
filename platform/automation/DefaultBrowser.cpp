// Opening addresses with the desktop's default browser.
#include "platform/automation/DefaultBrowser.h"

#include <algorithm>

#include "platform/automation/AddressRules.h"

namespace halvix {

TDefaultBrowser::TDefaultBrowser(std::string opener) : FOpener(std::move(opener)) {
    const auto flag = [this](const char* name, bool& field) {
        DefineProperty(
            name, [&field] { return Variant(field); }, [&field](const Variant& v) { field = v.AsBoolean(); });
    };
    flag("StatusBar", FStatusBar);
    flag("FullScreen", FFullScreen);
    flag("Visible", FVisible);
    DefineMethod("Navigate", 1, [this](const std::vector<Variant>& args) {
        Open(args[0].AsString());
        return Variant();
    });
}

void TDefaultBrowser::Open(const std::string& address) {
    std::erase_if(FOpeners, [](const std::unique_ptr<TChildProcess>& p) { return !p->Running(); });
    // The opener would take such a text for one of its options.
    if (!address.empty() && address.front() == '-')
        throw EOleException("Cannot open " + QuoteAddress(address) + ": an address cannot begin with \"-\"",
                            "xdg-open");
    CheckAddressScheme(address, "xdg-open");
    CheckAddressLength(address.size(), address.size(), DefaultBrowserAddressLimit, "xdg-open", "xdg-open");
    TSpawnOptions options;
    options.NewSession = true; // a Ctrl+C meant for Halvix does not reach the browser it starts
    FOpeners.push_back(std::make_unique<TChildProcess>(std::vector<std::string>{FOpener, address}, options));
}

} // namespace halvix
