// Export walks the key tree through TRegistry; import parses first, then writes
// everything inside one write transaction so a failure leaves the hive unchanged.
#include "platform/registry/tool/RegTransfer.h"

namespace halvix {

namespace {

// Keys are never created deeper; a file written by something else, or a damaged one
// whose keys form a loop, ends here.
void ExportSection(TRegistry& registry, const TRegKeyName& key, std::string& out) {
    if (KeyDepth(key.Path) > MaxKeyDepth)
        throw ERegistryException("Key '" + FormatKeyName(key) + "' lies deeper than " +
                                 std::to_string(MaxKeyDepth) + " levels");
    out += "\n" + FormatSectionLine(key) + "\n";
    for (const TRegValue& value : registry.ReadValues()) out += FormatRegValue(value) + "\n";
    // Each subkey is opened from this key, and this key again only after a subkey's walk
    // moved away from it: a long chain of keys costs one step per key, not its whole path.
    bool atThisKey = true;
    for (const std::string& name : registry.GetKeyNames()) {
        if (!atThisKey && !registry.OpenKeyReadOnly("\\" + key.Path)) return; // deleted meanwhile
        atThisKey = true;
        if (!registry.OpenKeyReadOnly(name)) continue; // deleted meanwhile
        atThisKey = false;
        ExportSection(registry, {key.Root, key.Path.empty() ? name : key.Path + "\\" + name}, out);
    }
}

void ImportSection(TRegistry& registry, const TRegTextSection& section, bool replaceValues) {
    registry.SetRootKey(section.Key.Root);
    const std::string path = "\\" + section.Key.Path;
    if (section.Delete) {
        registry.DeleteKey(path);
        return;
    }
    OpenOrCreateKey(registry, section.Key);
    if (replaceValues) {
        std::vector<TRegValue> values;
        for (const TRegTextValue& entry : section.Values)
            if (!entry.Delete) values.push_back(entry.Value);
        registry.ReplaceValues(values);
        return;
    }
    for (const TRegTextValue& entry : section.Values) {
        if (entry.Delete)
            registry.DeleteValue(entry.Value.Name);
        else
            registry.WriteValue(entry.Value);
    }
}

} // namespace

void OpenOrCreateKey(TRegistry& registry, const TRegKeyName& key) {
    registry.SetRootKey(key.Root);
    if (registry.OpenKey("\\" + key.Path, true)) return;
    if (KeyDepth(key.Path) > MaxKeyDepth)
        throw ERegistryException("Cannot create key '" + FormatKeyName(key) + "': it would lie deeper than " +
                                 std::to_string(MaxKeyDepth) + " levels");
    throw ERegistryException("Cannot create key '" + FormatKeyName(key) + "'");
}

std::string ExportKey(TRegistry& registry, const TRegKeyName& key) {
    registry.SetRootKey(key.Root);
    if (!registry.OpenKeyReadOnly("\\" + key.Path))
        throw ERegistryException("Key '" + FormatKeyName(key) + "' does not exist");
    std::string out(RegTextHeader);
    out += "\n";
    ExportSection(registry, {key.Root, registry.CurrentPath()}, out); // the stored spelling
    return out;
}

std::size_t ImportText(TRegistry& registry, std::string_view text, bool replaceValues) {
    const std::vector<TRegTextSection> sections = ParseRegText(text);
    if (!registry.Hive().Writable())
        throw ERegistryException("Registry hive '" + registry.Hive().FileName() + "' cannot be written");
    TWriteTransaction transaction(registry.Hive().Connection());
    for (const TRegTextSection& section : sections) {
        try {
            ImportSection(registry, section, replaceValues);
        } catch (const ERegistryException& error) {
            throw ERegistryException("line " + std::to_string(section.Line) + ": " + error.message());
        }
    }
    transaction.Commit();
    return sections.size();
}

} // namespace halvix
