// TRegistry over a hive: key paths are walked one name at a time through the
// keys table; every change runs in a write transaction of its own (or inside
// the caller's), so a failed write leaves the hive as it was.
#include "platform/registry/Registry.h"

#include "platform/registry/HiveCall.h"
#include "platform/registry/HiveSchema.h"

#include <utility>

namespace halvix {

namespace {

constexpr std::size_t MaxKeyNameLength = 255;

struct TKeyPath {
    bool Absolute = false;
    std::vector<std::string> Names;
};

// "\a\\b\" gives the names a and b, taken from the root; empty names are skipped.
TKeyPath SplitKeyPath(const std::string& key) {
    TKeyPath path;
    path.Absolute = !key.empty() && key.front() == '\\';
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string::npos) end = key.size();
        if (end > start) path.Names.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

// A key name holds no control characters (and so no zero byte) and no "\".
bool ValidKeyName(const std::string& name) {
    if (name.empty() || name.size() > MaxKeyNameLength) return false;
    for (unsigned char c : name)
        if (c < 32) return false;
    return true;
}

std::string JoinPath(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "\\" + name;
}

std::optional<std::pair<std::int64_t, std::string>> FindChild(TSqliteConnection& db, std::int64_t parent,
                                                              const std::string& name) {
    TSqliteStatement query = db.Prepare("SELECT id, name FROM keys WHERE parent = ?1 AND fold = ?2");
    if (!query.Bind(1, parent).Bind(2, FoldName(name)).Step()) return std::nullopt;
    return std::make_pair(query.ColumnInt(0), query.ColumnBytes(1));
}

} // namespace

int KeyDepth(const std::string& path) { return static_cast<int>(SplitKeyPath(path).Names.size()); }

TRegistry::TRegistry() : TRegistry(THive::DefaultFileName()) {}

TRegistry::TRegistry(const std::string& hiveFile) : TRegistry(std::make_shared<THive>(hiveFile)) {}

TRegistry::TRegistry(std::shared_ptr<THive> hive) : FHiveFile(std::move(hive)) { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
    if (RootKeyId(root) == 0) throw ERegistryException("Invalid registry root key");
    FRoot = root;
    CloseKey();
}

void TRegistry::CloseKey() {
    FCurrentKey = RootKeyId(FRoot);
    FPath.clear();
    FKeyWritable = true;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    if (!FHiveFile->Writable()) return false; // a full-access open needs the right to write
    const std::optional<TKeyRef> found = FindKey(key, canCreate);
    if (!found) return false;
    FCurrentKey = found->Id;
    FPath = found->Path;
    FKeyWritable = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    const std::optional<TKeyRef> found = FindKey(key, false);
    if (!found) return false;
    FCurrentKey = found->Id;
    FPath = found->Path;
    FKeyWritable = false;
    return true;
}

bool TRegistry::CreateKey(const std::string& key) {
    return FHiveFile->Writable() && FindKey(key, true).has_value();
}

bool TRegistry::KeyExists(const std::string& key) { return FindKey(key, false).has_value(); }

std::optional<TRegistry::TKeyRef> TRegistry::FindKey(const std::string& key, bool canCreate) {
    const TKeyPath path = SplitKeyPath(key);
    const TKeyRef base = path.Absolute ? TKeyRef{RootKeyId(FRoot), ""} : TKeyRef{FCurrentKey, FPath};
    std::optional<TKeyRef> found = HiveCall(*FHiveFile, [&] { return WalkPath(base, path.Names); });
    if (found || !canCreate || !FHiveFile->Writable()) return found;
    return HiveCall(*FHiveFile, [&] { return CreatePath(base, path.Names); });
}

std::optional<TRegistry::TKeyRef> TRegistry::WalkPath(const TKeyRef& base,
                                                      const std::vector<std::string>& names) {
    TSqliteConnection& db = FHiveFile->Connection();
    if (!KeyRowExists(db, base.Id)) return std::nullopt;
    TKeyRef ref = base;
    for (const std::string& name : names) {
        const auto child = FindChild(db, ref.Id, name);
        if (!child) return std::nullopt;
        ref = {child->first, JoinPath(ref.Path, child->second)};
    }
    return ref;
}

// The walk is repeated inside the write transaction: another connection may
// have created or deleted keys since the first look.
std::optional<TRegistry::TKeyRef> TRegistry::CreatePath(const TKeyRef& base,
                                                        const std::vector<std::string>& names) {
    TSqliteConnection& db = FHiveFile->Connection();
    TWriteTransaction transaction(db);
    if (base.Id == RootKeyId(FRoot)) EnsureRootRow();
    if (!KeyRowExists(db, base.Id)) return std::nullopt;
    TKeyRef ref = base;
    for (const std::string& name : names) {
        if (const auto child = FindChild(db, ref.Id, name)) {
            ref = {child->first, JoinPath(ref.Path, child->second)};
            continue;
        }
        if (!ValidKeyName(name) || KeyDepth(ref.Path) >= MaxKeyDepth) return std::nullopt;
        db.Prepare("INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)")
            .Bind(1, ref.Id)
            .Bind(2, name)
            .Bind(3, FoldName(name))
            .Run();
        ref = {db.LastInsertRowid(), JoinPath(ref.Path, name)};
    }
    transaction.Commit();
    return ref;
}

// Root rows are laid out with the hive; a file that lost one gets it back when a key is created.
void TRegistry::EnsureRootRow() {
    const std::string_view rootName = RootKeyName(FRoot);
    FHiveFile->Connection()
        .Prepare("INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES(?1, 0, ?2, ?3)")
        .Bind(1, RootKeyId(FRoot))
        .Bind(2, rootName)
        .Bind(3, FoldName(rootName))
        .Run();
}

bool TRegistry::DeleteKey(const std::string& key) {
    if (!FHiveFile->Writable()) return false;
    const std::optional<TKeyRef> found = FindKey(key, false);
    if (!found || found->Path.empty()) return false; // a root key cannot be deleted
    HiveCall(*FHiveFile, [&] {
        TSqliteConnection& db = FHiveFile->Connection();
        TWriteTransaction transaction(db);
        // UNION rather than UNION ALL: a damaged file with a loop in its tree still ends.
        const std::string subtree = "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT k.id FROM keys k JOIN "
                                    "sub ON k.parent = sub.id) ";
        db.Prepare(subtree + "DELETE FROM vals WHERE key IN sub").Bind(1, found->Id).Run();
        db.Prepare(subtree + "DELETE FROM keys WHERE id IN sub").Bind(1, found->Id).Run();
        transaction.Commit();
    });
    return true;
}

bool TRegistry::HasSubKeys() {
    return HiveCall(*FHiveFile, [&] {
        return FHiveFile->Connection()
            .Prepare("SELECT 1 FROM keys WHERE parent = ?1")
            .Bind(1, FCurrentKey)
            .Step();
    });
}

std::vector<std::string> TRegistry::GetKeyNames() {
    return HiveCall(*FHiveFile, [&] {
        std::vector<std::string> names;
        TSqliteStatement query =
            FHiveFile->Connection().Prepare("SELECT name FROM keys WHERE parent = ?1 ORDER BY fold, name");
        query.Bind(1, FCurrentKey);
        while (query.Step()) names.push_back(query.ColumnBytes(0));
        return names;
    });
}

void TRegistry::GetKeyNames(TStrings& strings) {
    const std::vector<std::string> names = GetKeyNames();
    FillStrings(strings, names);
}

} // namespace halvix
