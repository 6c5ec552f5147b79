// TRegistry: the registry accessor. It has a root key and an open key (the root
// itself until a key is opened) and reads and writes the open key's values. A
// root holds keys only, so values are written after a key has been opened.
// Key and value names compare without regard to case; "\" separates key names;
// values list in creation order, subkeys in name order.
#pragma once

#include "platform/core/Strings.h"
#include "platform/registry/Hive.h"
#include "platform/registry/RegistryException.h"
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvix {

// Keys lie at most this many names below their root: deeper ones are never created,
// and an export that meets one (in a file written by something else) fails.
inline constexpr int MaxKeyDepth = 512;

// The number of names in a key path ("a\\b\" has two).
int KeyDepth(const std::string& path);

class TRegistry {
public:
    TRegistry(); // the hive of THive::DefaultFileName(), root HKEY_CURRENT_USER
    explicit TRegistry(const std::string& hiveFile);
    explicit TRegistry(std::shared_ptr<THive> hive);

    HKEY RootKey() const { return FRoot; }
    void SetRootKey(HKEY root); // closes the open key
    const std::string& CurrentPath() const { return FPath; }
    THive& Hive() { return *FHiveFile; }

    // Opens a key for reading and writing, creating it when asked and missing.
    // A path that starts with "\" is taken from the root, any other from the open
    // key. Fails (false, the open key unchanged) when the key is missing and may
    // not be created (a name not allowed, deeper than MaxKeyDepth), or the hive
    // may not be written.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    bool CreateKey(const std::string& key);
    void CloseKey();
    bool KeyExists(const std::string& key);
    bool DeleteKey(const std::string& key); // with all its subkeys and values
    bool HasSubKeys();
    std::vector<std::string> GetKeyNames();
    void GetKeyNames(TStrings& strings); // replaces the lines of strings

    std::vector<std::string> GetValueNames();
    void GetValueNames(TStrings& strings); // replaces the lines of strings
    bool ValueExists(const std::string& name);
    TRegDataType GetDataType(const std::string& name); // rdUnknown when absent
    int GetDataSize(const std::string& name);          // -1 when absent
    bool GetDataInfo(const std::string& name, TRegDataInfo& info);
    bool DeleteValue(const std::string& name);

    // Reads fail with "Failed to get data for '%s'" for an absent value and with
    // "Invalid data type for '%s'" for data of another type.
    std::string ReadString(const std::string& name); // REG_SZ, REG_EXPAND_SZ: up to the first zero byte
    std::int32_t ReadInteger(const std::string& name);
    std::string ReadBinaryData(const std::string& name);
    TRegValue ReadValue(const std::string& name);
    std::vector<TRegValue> ReadValues(); // all values of the open key, read at one moment
    // The same values handed to visit one by one, in the same order, as views that are valid
    // during the call only: no value is copied unless visit copies it.
    using TValueVisitor =
        std::function<void(std::string_view name, std::uint32_t dataType, std::string_view data)>;
    void VisitValues(const TValueVisitor& visit);

    // Writes fail with "Failed to set data for '%s'", also when no key is open.
    void WriteString(const std::string& name, const std::string& value);
    void WriteExpandString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteBinaryData(const std::string& name, const std::string& data);
    void WriteValue(const TRegValue& value);

    // Replaces every value of the open key by these, in this order, in one
    // transaction; a later value whose name equals an earlier one's overwrites
    // its data. On failure nothing changes and the error names the value whose
    // write failed (the first one when the hive may not be written at all, the
    // first of its group of rows when the failure ended the transaction).
    void ReplaceValues(const std::vector<TRegValue>& values);

private:
    struct TKeyRef {
        std::int64_t Id = 0;
        std::string Path;
    };

    std::optional<TKeyRef> FindKey(const std::string& key, bool canCreate);
    std::optional<TKeyRef> WalkPath(const TKeyRef& base, const std::vector<std::string>& names);
    std::optional<TKeyRef> CreatePath(const TKeyRef& base, const std::vector<std::string>& names);
    void EnsureRootRow();
    std::optional<TRegValue> FindValue(const std::string& name);
    TRegValue RequireValue(const std::string& name);
    void PutValue(const TRegValue& value);
    bool CanWriteKey() const;
    bool KeyStillThere();

    std::shared_ptr<THive> FHiveFile;
    HKEY FRoot = HKEY_CURRENT_USER;
    std::int64_t FCurrentKey = 0; // the root's row id until a key is opened
    std::string FPath;
    bool FKeyWritable = true;
};

} // namespace halvix
