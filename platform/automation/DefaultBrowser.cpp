// Opening addresses with the desktop's default browser.
#include "platform/automation/DefaultBrowser.h"

#include <algorithm>

namespace halvix {

TDefaultBrowser::TDefaultBrowser(std::string opener) : Opener(std::move(opener)) {
    const auto flag = [this](const char* name, bool& field) {
        DefineProperty(name, [&field] { return Variant(field); }, [&field](const Variant& v) { field = v.AsBoolean(); });
    };
    flag("StatusBar", StatusBar);
    flag("FullScreen", FullScreen);
    flag("Visible", Visible);
    DefineMethod("Navigate", 1, [this](const std::vector<Variant>& args) {
        Open(args[0].AsString());
        return Variant();
    });
}

void TDefaultBrowser::Open(const std::string& address) {
    std::erase_if(Openers, [](const std::unique_ptr<TChildProcess>& p) { return !p->Running(); });
    // The opener would take such a text for one of its options, or cannot receive it at all.
    if (address.empty()) throw EOleException("Cannot open an empty address", "xdg-open");
    if (address.front() == '-')
        throw EOleException("Cannot open \"" + address + "\": an address cannot begin with \"-\"", "xdg-open");
    if (address.find('\0') != std::string::npos)
        throw EOleException("Cannot open an address that contains a zero byte", "xdg-open");
    TSpawnOptions options;
    options.NewSession = true; // a Ctrl+C meant for Halvix does not reach the browser it starts
    Openers.push_back(std::make_unique<TChildProcess>(std::vector<std::string>{Opener, address}, options));
}

} // namespace halvix
