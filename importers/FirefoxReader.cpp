/*
 * Collects the engines stored in Firefox profiles. Read gets the profile folders from the two ini
 * files, and ReadFirefoxSearchFile unpacks each profile's compressed settings and passes the text
 * to ReadFirefoxSearchJson, which turns each entry into a finding through EngineOf. The small JSON
 * helpers answer a missing or wrongly typed member with null, an empty string or false, so odd
 * entries end up skipped with a reason instead of raising. A profile that fails is noted as a
 * problem and the next one is still read.
 */
#include "importers/FirefoxReader.h"

#include <nlohmann/json.hpp>

#include "importers/BoundedFile.h"
#include "importers/EngineTemplate.h"
#include "importers/ImportError.h"
#include "importers/IniText.h"
#include "importers/MozLz4.h"
#include "platform/core/AnsiText.h"

namespace halvix {

namespace {

using nlohmann::json;

constexpr std::size_t MaxIniBytes = 1024 * 1024;

// The pointer leads into the given object and is valid only as long as that object lives. Testing
// the type first lets callers pass any JSON value.
const json* Member(const json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const json& object, const char* name) {
    const json* value = Member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool Flag(const json& object, const char* name) {
    const json* value = Member(object, name);
    return value && value->is_boolean() && value->get<bool>();
}

// The results address: the first text/html entry (or one without a type), its
// parameters added to the query.
std::optional<std::pair<std::string, std::string>> ResultsUrl(const json& urls) {
    // Only the first suitable entry counts, even if its method is later refused. The method is
    // returned as written; EngineOf decides on it.
    if (!urls.is_array()) return std::nullopt;
    for (const json& url : urls) {
        std::string type = Text(url, "type");
        if (!type.empty() && type != "text/html") continue;
        std::string method = Text(url, "method");
        std::string address = Text(url, "template");
        const json* params = Member(url, "params");
        if (params && params->is_array())
            for (const json& param : *params) {
                std::string name = Text(param, "name");
                if (name.empty()) continue;
                address += address.find('?') == std::string::npos ? '?' : '&';
                address += name + "=" + Text(param, "value");
            }
        return std::make_pair(method, address);
    }
    return std::nullopt;
}

TFoundEngine EngineOf(const json& entry, const std::string& source) {
    TFoundEngine engine;
    engine.Source = source;
    engine.Caption = CleanCaption(Text(entry, "_name"));
    // Tested before the address, so that a built-in engine gets this reason and not the one about
    // a missing results page.
    if (Flag(entry, "_isAppProvided") || Flag(entry, "_isConfigEngine")) {
        engine.Skipped = "built into Firefox: the profile keeps no address for it";
        return engine;
    }
    // An entry without "_urls" passes a null value, which ResultsUrl treats like any other
    // non-array.
    auto url = ResultsUrl(entry.is_object() && entry.contains("_urls") ? entry["_urls"] : json());
    if (!url) {
        engine.Skipped = "has no address for a results page";
        return engine;
    }
    if (AnsiSameText(url->first, "POST")) {
        engine.Skipped = "needs a POST request";
        return engine;
    }
    TMappedTemplate mapped = MapTemplate(url->second, TTemplateSyntax::OpenSearch);
    engine.Skipped = mapped.Problem;
    if (engine.Skipped.empty() && engine.Caption.empty()) engine.Skipped = "has no name";
    if (!engine.Skipped.empty()) return engine;
    // Set only once no reason for skipping is left, so a skipped engine carries no address.
    engine.Address = mapped.Address;
    const json* meta = Member(entry, "_metaData");
    if (meta && Flag(*meta, "hidden")) engine.Note = "hidden in Firefox";
    return engine;
}

// The profile folders of profiles.ini and installs.ini, each once, with their names.
std::vector<std::pair<std::string, std::string>> Profiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> profiles;
    // Folders are compared by their full path and the first mention wins. As profiles.ini is read
    // first, its names are kept, and installs.ini only adds folders not yet known.
    auto add = [&](std::string path, bool relative, std::string name) {
        if (path.empty()) return;
        if (relative) path = folder + "/" + path;
        for (const auto& known : profiles)
            if (known.first == path) return;
        // A profile without a name is called after the last part of its path:
        // "Profiles/ab.default" gives "ab.default".
        if (name.empty()) name = path.substr(path.find_last_of('/') + 1);
        profiles.emplace_back(path, name);
    };
    for (const char* file : {"profiles.ini", "installs.ini"}) {
        std::string ini = folder + "/" + file;
        if (!IsRegularFile(ini)) continue;
        for (const TIniSection& section : ParseIni(ReadBoundedFile(ini, MaxIniBytes))) {
            // Any IsRelative value but "0" makes the path relative to the Firefox folder. Install
            // sections are not asked for that key, so a leading slash decides for them.
            if (section.Name.starts_with("Profile"))
                add(section.Get("Path"), section.Get("IsRelative") != "0", section.Get("Name"));
            else if (section.Name.starts_with("Install"))
                add(section.Get("Default"), !section.Get("Default").starts_with('/'), "");
        }
    }
    return profiles;
}

} // namespace

void ReadFirefoxSearchJson(const std::string& text, const std::string& source, TImportFindings& findings) {
    // Bad JSON comes back as a discarded value instead of an exception, so it can be reported as
    // an EImport.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw EImport("its search settings are not JSON");
    const json* engines = Member(document, "engines");
    if (!engines || !engines->is_array()) throw EImport("its search settings list no engines");
    // Ends at the first engine that findings does not accept; those added before it stay.
    for (const json& entry : *engines)
        if (!findings.Add(EngineOf(entry, source))) return;
}

// ReadFirefoxSearchJson knows only the text, so the path is added to its messages here.
void ReadFirefoxSearchFile(const std::string& path, const std::string& source, TImportFindings& findings) {
    try {
        ReadFirefoxSearchJson(DecodeMozLz4(ReadBoundedFile(path, MaxMozLz4Size)), source, findings);
    } catch (const EImport& e) {
        throw EImport("'" + path + "': " + e.what());
    }
}

void TFirefoxReader::Read(TImportFindings& findings) const {
    if (!IsFolder(FFolder)) return;
    std::vector<std::pair<std::string, std::string>> profiles;
    try {
        profiles = Profiles(FFolder);
    } catch (const std::exception& e) {
        // Without a profile list there is nothing to go through, so this failure ends the whole
        // reader, while one inside the loop below costs a single profile.
        findings.Problems.push_back(std::string("Firefox: ") + e.what());
        return;
    }
    for (const auto& [path, name] : profiles) {
        std::string file = path + "/search.json.mozlz4";
        if (!IsRegularFile(file)) continue; // a profile that never changed its search settings
        std::string source = "Firefox (" + name + ")";
        try {
            ReadFirefoxSearchFile(file, source, findings);
        } catch (const std::exception& e) {
            findings.Problems.push_back(source + ": " + e.what());
        }
    }
}

} // namespace halvix
