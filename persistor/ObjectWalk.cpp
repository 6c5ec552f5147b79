// The walk: from the owner form over the objects that chosen class-typed properties lead
// to, the form's components, collection items and string lists, collecting the chosen
// properties into the value list or applying them from it. Property text by kind.
#include "persistor/Persistor.h"

#include "persistor/ValueIndex.h"
#include "platform/core/Collection.h"
#include "platform/core/Conversions.h"
#include "platform/core/PropAccess.h"
#include "platform/forms/Form.h"

namespace halvix {

namespace {

bool IsOrdinal(TTypeKind kind) { return kind == tkInteger || kind == tkEnumeration || kind == tkSet; }

} // namespace

void TPersistor::TransferObject(const std::string& Path, TObject* Instance, bool Collect) {
    if (!Instance || FVisited->IndexOf(Instance) >= 0) return;
    FVisited->Add(Instance);
    if (Excluded(Instance)) return;
    std::string path = Path;
    if (const TPropInfo* name = GetPropInfo(Instance, "Name")) {
        std::string text;
        GetPropertyText(name, Instance, text);
        path += "." + text;
    }
    TransferProperties(path, Instance, Collect);
    if (Instance->Is<TForm>()) {
        const TForm* form = As<TForm>(Instance);
        for (int i = 0; i < form->ComponentCount(); ++i) TransferObject(path, form->Components(i), Collect);
    }
    if (Instance->Is<TCollection>()) {
        const TCollection* collection = As<TCollection>(Instance);
        for (int i = 0; i < collection->Count(); ++i)
            TransferObject(path + "[" + std::to_string(i) + "]", collection->Items(i), Collect);
    }
    if (Instance->Is<TStrings>()) TransferStrings(path, As<TStrings>(Instance), Collect);
}

// An object whose published Tag shares a set bit with ExcludeMask is left out.
bool TPersistor::Excluded(const TObject* Instance) const {
    const TPropInfo* tag = GetPropInfo(Instance, "Tag");
    if (!tag || !IsOrdinal(tag->Kind)) return false;
    return (GetOrdProp(Instance, tag) & FExcludeMask) != 0;
}

// The properties that the names list of the object's class gives, in its order.
void TPersistor::TransferProperties(const std::string& Path, TObject* Instance, bool Collect) {
    std::string names, item;
    GetPropertyNames(Instance->ClassInfo(), names);
    while (NextListItem(names, item)) {
        const std::string key = Path + "." + item;
        const TPropInfo* prop = GetPropInfo(Instance, item);
        if (!prop) continue;
        if (prop->Kind == tkClass) {
            TransferObject(Path + "." + prop->Name, GetObjectProp(Instance, prop), Collect);
        } else if (Collect) {
            std::string text;
            GetPropertyText(prop, Instance, text);
            if (!text.empty() || FOptions.Contains(joStoreEmpty)) SetValueOf(key, EscapeControls(text));
        } else {
            const std::string text = UnescapeControls(ValueOf(key));
            if (!text.empty() || FOptions.Contains(joLoadEmpty)) SetPropertyText(prop, Instance, text);
        }
    }
}

// A string list's whole text, under "<path>.Text"; collected lines are always appended.
void TPersistor::TransferStrings(const std::string& Path, TStrings* Strings, bool Collect) {
    if (Collect) {
        const std::string escaped = EscapeControls(Strings->Text());
        if (!escaped.empty() || FOptions.Contains(joStoreEmpty)) AppendLine(Path + ".Text=" + escaped);
    } else {
        const std::string text = UnescapeControls(ValueOf(Path + ".Text"));
        if (!text.empty() || FOptions.Contains(joLoadEmpty)) Strings->SetText(text);
    }
}

std::string TPersistor::ValueOf(const std::string& Key) const {
    return FValueIndex ? FValueIndex->Values(Key) : FValueList->Values(Key);
}

void TPersistor::SetValueOf(const std::string& Key, const std::string& Value) {
    if (FValueIndex)
        FValueIndex->SetValues(Key, Value);
    else
        FValueList->SetValues(Key, Value);
}

void TPersistor::AppendLine(const std::string& Line) {
    if (FValueIndex)
        FValueIndex->Add(Line);
    else
        FValueList->Add(Line);
}

void TPersistor::TransferObjectProperties(const std::string& Path, TObject* Instance, bool Collect) {
    if (!Instance) return;
    for (const TPropInfo* prop : GetPropList(Instance->ClassInfo()))
        if (prop->Kind == tkClass)
            TransferObject(Path + "." + prop->Name, GetObjectProp(Instance, prop), Collect);
}

void TPersistor::GetPropertyText(const TPropInfo* PropInfo, TObject* Instance, std::string& Text) {
    if (IsOrdinal(PropInfo->Kind))
        Text = IntToStr(static_cast<int32_t>(GetOrdProp(Instance, PropInfo)));
    else if (PropInfo->Kind == tkFloat)
        Text = FloatToStr(GetFloatProp(Instance, PropInfo));
    else if (PropInfo->Kind == tkString)
        Text = GetStrProp(Instance, PropInfo);
    else
        Text.clear();
}

void TPersistor::SetPropertyText(const TPropInfo* PropInfo, TObject* Instance, const std::string& Text) {
    // Writing from text never fails: a property's own rejection of the value is dropped.
    try {
        if (IsOrdinal(PropInfo->Kind)) {
            int32_t value = 0;
            if (TryStrToInt(Text, value)) SetOrdProp(Instance, PropInfo, value);
        } else if (PropInfo->Kind == tkFloat) {
            double value = 0;
            if (TryStrToFloat(Text, value)) SetFloatProp(Instance, PropInfo, value);
        } else if (PropInfo->Kind == tkString) {
            SetStrProp(Instance, PropInfo, Text);
        }
    } catch (const std::exception&) {
    }
}

} // namespace halvix
