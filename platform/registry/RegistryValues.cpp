// TRegistry's values: typed reads and writes, listing in creation order, and the
// replacement of all values of a key in one transaction.
#include "platform/registry/HiveCall.h"
#include "platform/registry/HiveSchema.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <optional>
#include <string>

namespace halvix {

namespace {

constexpr std::size_t MaxValueNameLength = 16383;

// An existing value keeps its name's spelling and its place in the order.
constexpr const char* UpsertSql =
    "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";

// A replacement writes its values this many rows to a statement: running a statement costs
// more than a row of it. The rows go in their order, as the single upsert would take them.
constexpr std::size_t GroupRows = 32;

// UpsertSql for GroupRows rows: the key is ?1, row r's name, fold, type and data ?(4r+2) on.
const std::string& GroupUpsertSql() {
    static const std::string sql = [] {
        std::string text = "INSERT INTO vals(key, name, fold, type, data) VALUES";
        for (std::size_t row = 0; row < GroupRows; ++row) {
            const std::size_t first = 4 * row + 2;
            text += row == 0 ? "(?1" : ",(?1";
            for (std::size_t column = 0; column < 4; ++column) text += ", ?" + std::to_string(first + column);
            text += ")";
        }
        return text + " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";
    }();
    return sql;
}

[[noreturn]] void FailedToSet(const std::string& name) {
    throw ERegistryException("Failed to set data for '" + name + "'");
}

[[noreturn]] void FailedToGet(const std::string& name) {
    throw ERegistryException("Failed to get data for '" + name + "'");
}

[[noreturn]] void InvalidDataType(const std::string& name) {
    throw ERegistryException("Invalid data type for '" + name + "'");
}

bool ValidValueName(const std::string& name) {
    return name.size() <= MaxValueNameLength && name.find('\0') == std::string::npos;
}

std::string LittleEndian32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

std::uint32_t FromLittleEndian32(const std::string& bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

TRegValue ValueFromRow(const TSqliteStatement& row) {
    return {row.ColumnBytes(0), static_cast<std::uint32_t>(row.ColumnInt(1)), row.ColumnBytes(2)};
}

// FoldName into a string kept for the purpose, which then needs no new memory.
void FoldInto(const std::string& name, std::string& folded) {
    folded.assign(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Binds a value's name, fold, type and data from parameter `first` on, where they lie:
// value and fold must stay unchanged until the statement has run.
void BindValueAt(TSqliteStatement& statement, int first, const TRegValue& value, const std::string& fold) {
    statement.BindInPlace(first, value.Name).BindInPlace(first + 1, fold);
    statement.Bind(first + 2, static_cast<std::int64_t>(value.DataType)).BindInPlace(first + 3, value.Data);
}

void BindValue(TSqliteStatement& statement, std::int64_t key, const TRegValue& value, std::string& fold) {
    FoldInto(value.Name, fold);
    statement.Bind(1, key);
    BindValueAt(statement, 2, value, fold);
}

// Whether values[first] and the GroupRows - 1 after it are there, all with names allowed.
bool WholeGroupAt(const std::vector<TRegValue>& values, std::size_t first) {
    if (values.size() - first < GroupRows) return false;
    for (std::size_t i = first; i < first + GroupRows; ++i)
        if (!ValidValueName(values[i].Name)) return false;
    return true;
}

// Writes that group with one statement. False when the statement failed but the
// transaction stayed open (SQLite undid the statement alone), so that its rows can be
// tried one by one; a failure that ended the transaction is thrown.
bool WriteGroup(TSqliteConnection& db, TSqliteStatement& group, std::int64_t key,
                const std::vector<TRegValue>& values, std::size_t first, std::vector<std::string>& folds) {
    group.Bind(1, key);
    for (std::size_t row = 0; row < GroupRows; ++row) {
        const TRegValue& value = values[first + row];
        FoldInto(value.Name, folds[row]);
        BindValueAt(group, static_cast<int>(4 * row + 2), value, folds[row]);
    }
    try {
        group.Run();
    } catch (const ESqliteError&) {
        if (!db.InTransaction()) throw;
        return false;
    }
    group.Reset();
    return true;
}

} // namespace

std::vector<std::string> TRegistry::GetValueNames() {
    std::vector<std::string> names;
    for (TRegValue& value : ReadValues()) names.push_back(std::move(value.Name));
    return names;
}

void TRegistry::GetValueNames(TStrings& strings) {
    const std::vector<std::string> names = GetValueNames();
    FillStrings(strings, names);
}

std::vector<TRegValue> TRegistry::ReadValues() {
    std::vector<TRegValue> values;
    VisitValues([&](std::string_view name, std::uint32_t dataType, std::string_view data) {
        values.push_back({std::string(name), dataType, std::string(data)});
    });
    return values;
}

void TRegistry::VisitValues(const TValueVisitor& visit) {
    // One statement reads one consistent state, even while another process writes.
    HiveCall(*FHiveFile, [&] {
        TSqliteStatement query =
            FHiveFile->Connection().Prepare("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id");
        query.Bind(1, FCurrentKey);
        while (query.Step())
            visit(query.ColumnView(0), static_cast<std::uint32_t>(query.ColumnInt(1)), query.ColumnView(2));
    });
}

std::optional<TRegValue> TRegistry::FindValue(const std::string& name) {
    TSqliteStatement query =
        FHiveFile->Connection().Prepare("SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
    if (!query.Bind(1, FCurrentKey).Bind(2, FoldName(name)).Step()) return std::nullopt;
    return ValueFromRow(query);
}

TRegValue TRegistry::RequireValue(const std::string& name) {
    std::optional<TRegValue> value;
    try {
        value = FindValue(name);
    } catch (const ESqliteError&) {
        FailedToGet(name); // the data is there but cannot be read
    }
    if (!value) FailedToGet(name);
    return *value;
}

bool TRegistry::ValueExists(const std::string& name) {
    return HiveCall(*FHiveFile, [&] { return FindValue(name).has_value(); });
}

bool TRegistry::GetDataInfo(const std::string& name, TRegDataInfo& info) {
    const std::optional<TRegValue> value = HiveCall(*FHiveFile, [&] { return FindValue(name); });
    if (!value) return false;
    info = {DataTypeOf(value->DataType), value->Data.size()};
    return true;
}

TRegDataType TRegistry::GetDataType(const std::string& name) {
    TRegDataInfo info;
    return GetDataInfo(name, info) ? info.RegData : TRegDataType::rdUnknown;
}

int TRegistry::GetDataSize(const std::string& name) {
    TRegDataInfo info;
    return GetDataInfo(name, info) ? static_cast<int>(info.DataSize) : -1;
}

TRegValue TRegistry::ReadValue(const std::string& name) { return RequireValue(name); }

std::string TRegistry::ReadString(const std::string& name) {
    const TRegValue value = RequireValue(name);
    if (value.DataType != REG_SZ && value.DataType != REG_EXPAND_SZ) {
        if (value.Data.empty()) return {};
        InvalidDataType(name);
    }
    return value.Data.substr(0, value.Data.find('\0'));
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
    const TRegValue value = RequireValue(name);
    if (value.DataType != REG_DWORD) InvalidDataType(name);
    if (value.Data.size() != 4) FailedToGet(name);
    return static_cast<std::int32_t>(FromLittleEndian32(value.Data));
}

std::string TRegistry::ReadBinaryData(const std::string& name) {
    TRegValue value = RequireValue(name);
    if (value.DataType != REG_BINARY && value.DataType != REG_NONE) InvalidDataType(name);
    return std::move(value.Data);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    WriteValue({name, REG_SZ, value});
}

void TRegistry::WriteExpandString(const std::string& name, const std::string& value) {
    WriteValue({name, REG_EXPAND_SZ, value});
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    WriteValue({name, REG_DWORD, LittleEndian32(static_cast<std::uint32_t>(value))});
}

void TRegistry::WriteBinaryData(const std::string& name, const std::string& data) {
    WriteValue({name, REG_BINARY, data});
}

// A root holds only keys: with no key open (none could be opened, say) every
// write fails, as it does on a hive that may not be written.
bool TRegistry::CanWriteKey() const {
    return FHiveFile->Writable() && FKeyWritable && FCurrentKey != RootKeyId(FRoot);
}

// The open key's row must still be there: another accessor may have deleted it.
bool TRegistry::KeyStillThere() { return KeyRowExists(FHiveFile->Connection(), FCurrentKey); }

void TRegistry::WriteValue(const TRegValue& value) {
    if (!CanWriteKey() || !ValidValueName(value.Name)) FailedToSet(value.Name);
    try {
        TSqliteConnection& db = FHiveFile->Connection();
        TWriteTransaction transaction(db);
        if (!KeyStillThere()) FailedToSet(value.Name);
        TSqliteStatement upsert = db.Prepare(UpsertSql);
        std::string fold;
        BindValue(upsert, FCurrentKey, value, fold);
        upsert.Run();
        transaction.Commit();
    } catch (const ESqliteError&) {
        FailedToSet(value.Name);
    }
}

void TRegistry::ReplaceValues(const std::vector<TRegValue>& values) {
    if (!CanWriteKey()) {
        if (values.empty()) return; // nothing to write, so nothing fails
        FailedToSet(values.front().Name);
    }
    const std::string first = values.empty() ? std::string() : values.front().Name;
    std::string failing = first;
    try {
        TSqliteConnection& db = FHiveFile->Connection();
        TWriteTransaction transaction(db);
        if (!KeyStillThere()) {
            if (values.empty()) return;
            FailedToSet(first);
        }
        db.Prepare("DELETE FROM vals WHERE key = ?1").Bind(1, FCurrentKey).Run();
        TSqliteStatement upsert = db.Prepare(UpsertSql);
        std::optional<TSqliteStatement> group;
        std::vector<std::string> folds(GroupRows);
        for (std::size_t i = 0; i < values.size();) {
            if (WholeGroupAt(values, i)) {
                if (!group) group.emplace(db.Prepare(GroupUpsertSql()));
                failing = values[i].Name;
                if (WriteGroup(db, *group, FCurrentKey, values, i, folds)) {
                    i += GroupRows;
                    continue;
                }
                // The group failed as a whole: its rows one by one find the value that fails.
            }
            const std::size_t end = std::min(values.size(), i + GroupRows);
            for (; i < end; ++i) {
                failing = values[i].Name;
                if (!ValidValueName(values[i].Name)) FailedToSet(values[i].Name);
                BindValue(upsert, FCurrentKey, values[i], folds[0]);
                upsert.Run();
                upsert.Reset();
            }
        }
        failing = first; // a failed commit wrote none of them
        transaction.Commit();
    } catch (const ESqliteError& error) {
        if (values.empty())
            throw ERegistryException("Failed to delete the values of '" + FPath + "': " + error.Message());
        FailedToSet(failing);
    }
}

bool TRegistry::DeleteValue(const std::string& name) {
    if (!CanWriteKey()) return false;
    return HiveCall(*FHiveFile, [&] {
        TSqliteConnection& db = FHiveFile->Connection();
        TWriteTransaction transaction(db); // which checks the file before the first write
        db.Prepare("DELETE FROM vals WHERE key = ?1 AND fold = ?2")
            .Bind(1, FCurrentKey)
            .Bind(2, FoldName(name))
            .Run();
        const bool deleted = db.Changes() > 0;
        transaction.Commit();
        return deleted;
    });
}

} // namespace halvix
