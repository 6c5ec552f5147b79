// The stores: the storage path with its placeholders, and the value list read from and
// written to a Vault line, a registry key under HKEY_LOCAL_MACHINE, or a text file. A
// registry write replaces the key's values in one transaction.
#include "persistor/Persistor.h"

#include <unordered_set>

#include "persistor/VaultText.h"
#include "platform/core/PropAccess.h"
#include "platform/forms/Form.h"
#include "platform/registry/Registry.h"
#include "strutils/strutils.h"

namespace halvix {

namespace {

// A value read as a string: empty without data, text up to the first zero byte, and an
// error for data of another type.
std::string ValueText(const TRegValue& value) {
    if (value.Data.empty()) return {};
    if (value.DataType != REG_SZ && value.DataType != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + value.Name + "'");
    return value.Data.substr(0, value.Data.find('\0'));
}

// A fresh accessor on the key, created when missing; whether that worked is not asked:
// an accessor left at its root lists no values and refuses every write.
TRegistry OpenStoreKey(const std::string& key) {
    TRegistry registry(THive::Default());
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    registry.OpenKey(key, true);
    return registry;
}

} // namespace

std::string TPersistor::FormPropertyText(const char* name) {
    TForm* form = OwnerForm();
    std::string text;
    if (const TPropInfo* prop = GetPropInfo(form, name)) GetPropertyText(prop, form, text);
    return text;
}

std::string TPersistor::ExpandPath() {
    std::string path = ReplaceAllPattern(FPath, "<Config>", FConfig, false);
    path = ReplaceAllPattern(path, "<Formtype>", OwnerForm()->ClassName(), false);
    path = ReplaceAllPattern(path, "<Formname>", FormPropertyText("Name"), true);
    return ReplaceAllPattern(path, "<Caption>", FormPropertyText("Caption"), true);
}

void TPersistor::ReadStore() {
    switch (FStorage) {
    case jsInternal:
        FValueList->SetText(DecodeVaultText(FVault->Values(ExpandPath())));
        break;
    case jsRegistry:
        ReadRegistry();
        break;
    case jsFile:
        FValueList->LoadFromFile(ExpandPath());
        break;
    }
}

void TPersistor::WriteStore() {
    switch (FStorage) {
    case jsInternal:
        FVault->SetValues(ExpandPath(), EncodeVaultText(FValueList->Text()));
        break;
    case jsRegistry:
        WriteRegistry();
        break;
    case jsFile:
        FValueList->SaveToFile(ExpandPath());
        break;
    }
}

// The key's values, as read at one moment, become the value list's lines.
void TPersistor::ReadRegistry() {
    TRegistry registry = OpenStoreKey(ExpandPath());
    std::string text;
    for (const TRegValue& value : registry.ReadValues()) text += value.Name + "=" + ValueText(value) + "\r\n";
    FValueList->SetText(text);
}

// One value per distinct path (paths compare without regard to case), holding the value
// of the first line of that path; the old values go in the same transaction.
void TPersistor::WriteRegistry() {
    TRegistry registry = OpenStoreKey(ExpandPath());
    std::vector<TRegValue> values;
    std::unordered_set<std::string> seen;
    for (int i = 0; i < FValueList->Count(); ++i) {
        const std::string line = FValueList->Strings(i);
        const size_t equals = line.find('=');
        const std::string name = equals == std::string::npos ? std::string() : line.substr(0, equals);
        if (!seen.insert(FoldName(name)).second) continue;
        // The first line of a name is this one, unless it has no "=": the unnamed value's
        // data then comes from the first line that begins with "=".
        values.push_back(
            {name, REG_SZ, equals == std::string::npos ? FValueList->Values("") : line.substr(equals + 1)});
    }
    registry.ReplaceValues(values);
}

} // namespace halvix
