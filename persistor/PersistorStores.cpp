// The stores: the storage path with its placeholders, and the value list read from and
// written to a Vault line, a registry key under HKEY_LOCAL_MACHINE, or a text file. A
// registry write replaces the key's values in one transaction.
#include "persistor/Persistor.h"

#include "persistor/VaultText.h"
#include "platform/core/PlaceIndex.h"
#include "platform/core/PropAccess.h"
#include "platform/core/TextCompare.h"
#include "platform/forms/Form.h"
#include "platform/registry/Registry.h"
#include "strutils/strutils.h"

namespace halvix {

namespace {

// A value read as a string: empty without data, text up to the first zero byte, and an
// error for data of another type.
std::string_view ValueText(std::string_view name, uint32_t dataType, std::string_view data) {
    if (data.empty()) return {};
    if (dataType != REG_SZ && dataType != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    return data.substr(0, data.find('\0'));
}

// The value list's lines of one value: "name=text", split where it holds a line break as
// the lines of a text would be.
void AddValueLines(std::vector<std::string>& lines, std::string_view name, std::string_view text) {
    std::string line;
    line.reserve(name.size() + 1 + text.size());
    line.append(name).append(1, '=').append(text);
    if (FindLineBreak(line, 0) == line.size()) {
        lines.push_back(std::move(line));
        return;
    }
    ForEachLine(line + "\r\n", [&](std::string_view piece) { lines.emplace_back(piece); });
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
    std::vector<std::string> lines;
    registry.VisitValues([&](std::string_view name, uint32_t dataType, std::string_view data) {
        AddValueLines(lines, name, ValueText(name, dataType, data));
    });
    FValueList->SetLines(std::move(lines));
}

// One value per distinct path (paths compare without regard to case), holding the value
// of the first line of that path; the old values go in the same transaction.
void TPersistor::WriteRegistry() {
    TRegistry registry = OpenStoreKey(ExpandPath());
    std::vector<TRegValue> values;
    values.reserve(size_t(FValueList->Count()));
    TPlaceIndex seen; // the names taken, by their place in values
    seen.Reserve(values.capacity());
    for (int i = 0; i < FValueList->Count(); ++i) {
        const std::string& line = FValueList->Line(i);
        const size_t equals = line.find('=');
        const std::string_view name =
            equals == std::string::npos ? std::string_view() : std::string_view(line).substr(0, equals);
        const auto taken = [&](int place) { return SameText(values[size_t(place)].Name, name); };
        if (!seen.NoteFirst(FoldedHash(name), int(values.size()), taken)) continue;
        // The first line of a name is this one, unless it has no "=": the unnamed value's
        // data then comes from the first line that begins with "=".
        values.push_back({std::string(name), REG_SZ,
                          equals == std::string::npos ? FValueList->Values("") : line.substr(equals + 1)});
    }
    registry.ReplaceValues(values);
}

} // namespace halvix
