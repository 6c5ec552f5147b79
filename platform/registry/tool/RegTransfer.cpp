// Export walks the key tree through TRegistry; import parses first, then writes
// everything inside one write transaction so a failure leaves the hive unchanged.
#include "platform/registry/tool/RegTransfer.h"

namespace halvix {

namespace {

// The key's section: its name and its values. Keys are never created deeper; a file
// written by something else, or a damaged one whose keys form a loop, ends here.
void ExportValues(TRegistry& registry, const TRegKeyName& key, std::string& out) {
    if (KeyDepth(key.Path) > MaxKeyDepth)
        throw ERegistryException("Key '" + FormatKeyName(key) + "' lies deeper than " +
                                 std::to_string(MaxKeyDepth) + " levels");
    out += "\n" + FormatSectionLine(key) + "\n";
    for (const TRegValue& value : registry.ReadValues()) out += FormatRegValue(value) + "\n";
}

// The sections of the key the registry is at and of every key below it, each key before
// its subkeys. The walk keeps its own stack of open levels, so a deep tree needs no deep
// call stack. Each subkey is opened from its parent, and the parent again only after a
// subkey's walk moved away from it: a long chain of keys costs one step per key, not its
// whole path. A walk that reaches more keys than the file holds has met a loop (a damaged
// index can list a key below its own subkey, even twice): it ends there.
void ExportTree(TRegistry& registry, const TRegKeyName& top, std::string& out) {
    struct TLevel {
        TRegKeyName Key;
        std::vector<std::string> Names; // its subkeys, as they were when it was reached
        std::size_t Next = 0;
    };
    const std::int64_t keysInFile = registry.Hive().Connection().QueryInt("SELECT count(*) FROM keys");
    std::int64_t reached = 1;
    ExportValues(registry, top, out);
    std::vector<TLevel> levels{{top, registry.GetKeyNames()}};
    bool atLevel = true; // whether the registry is at the last level's key
    while (!levels.empty()) {
        TLevel& level = levels.back();
        if (level.Next == level.Names.size()) {
            levels.pop_back();
            atLevel = false;
            continue;
        }
        const std::string& name = level.Names[level.Next++];
        if (!atLevel && !registry.OpenKeyReadOnly("\\" + level.Key.Path)) { // deleted meanwhile
            levels.pop_back();
            continue;
        }
        atLevel = true;
        if (!registry.OpenKeyReadOnly(name)) continue; // deleted meanwhile
        TRegKeyName key{level.Key.Root, level.Key.Path.empty() ? name : level.Key.Path + "\\" + name};
        if (++reached > keysInFile)
            throw ERegistryException("Registry hive '" + registry.Hive().FileName() +
                                     "' is damaged: its keys form a loop");
        ExportValues(registry, key, out);
        levels.push_back({std::move(key), registry.GetKeyNames()});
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
    ExportTree(registry, {key.Root, registry.CurrentPath()}, out); // the stored spelling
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
            throw ERegistryException("line " + std::to_string(section.Line) + ": " + error.Message());
        }
    }
    transaction.Commit();
    return sections.size();
}

} // namespace halvix
