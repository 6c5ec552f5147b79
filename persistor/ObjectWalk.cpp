// The walk: from the owner form over the objects that chosen class-typed properties lead
// to, the form's components, collection items and string lists, collecting the chosen
// properties into the value list or applying them from it. Property text by kind.
#include "persistor/Persistor.h"

#include "persistor/ClassChoices.h"
#include "persistor/ValueIndex.h"
#include "platform/core/Collection.h"
#include "platform/core/Conversions.h"
#include "platform/core/PropAccess.h"
#include "platform/forms/Form.h"

namespace halvix {

namespace {

bool IsOrdinal(TTypeKind kind) { return kind == tkInteger || kind == tkEnumeration || kind == tkSet; }

} // namespace

void TPersistor::TransferObject(const std::string& parentPath, TObject* instance, bool collect) {
    if (!instance || FVisited->IndexOf(instance) >= 0) return;
    FVisited->Add(instance);
    if (!FClassChoices) { // the outermost call: classes are worked out once until it returns
        TClassChoices choices(*FWhichProperties, [this](const TClassInfo& cls) {
            std::string names;
            GetPropertyNames(cls, names);
            return names;
        });
        struct TScope {
            TClassChoices*& Active;
            ~TScope() { Active = nullptr; }
        } scope{FClassChoices};
        FClassChoices = &choices;
        return TransferVisited(parentPath, instance, collect);
    }
    TransferVisited(parentPath, instance, collect);
}

// The walk from an object just marked as visited.
void TPersistor::TransferVisited(const std::string& parentPath, TObject* instance, bool collect) {
    const TClassChoice& choice = FClassChoices->Of(instance->ClassInfo());
    if (Excluded(instance, choice.Tag)) return;
    std::string path = parentPath;
    if (choice.Name) {
        std::string text;
        GetPropertyText(choice.Name, instance, text);
        path += '.';
        path += text;
    }
    TransferProperties(path, instance, collect);
    if (instance->Is<TForm>()) {
        const TForm* form = As<TForm>(instance);
        for (int i = 0; i < form->ComponentCount(); ++i) TransferObject(path, form->Components(i), collect);
    }
    if (instance->Is<TCollection>()) {
        const TCollection* collection = As<TCollection>(instance);
        for (int i = 0; i < collection->Count(); ++i)
            TransferObject(path + "[" + std::to_string(i) + "]", collection->Items(i), collect);
    }
    if (instance->Is<TStrings>()) TransferStrings(path, As<TStrings>(instance), collect);
}

// An object whose published Tag shares a set bit with ExcludeMask is left out.
bool TPersistor::Excluded(const TObject* instance, const TPropInfo* tag) const {
    return tag && (GetOrdProp(instance, tag) & FExcludeMask) != 0;
}

// The properties that the names list of the object's class gives, in its order.
void TPersistor::TransferProperties(const std::string& path, TObject* instance, bool collect) {
    std::string key = path + '.';
    const size_t keyStem = key.size();
    for (const TChosenProperty& chosen : FClassChoices->PropertiesOf(instance->ClassInfo())) {
        const TPropInfo* prop = chosen.Prop;
        if (prop->Kind == tkClass) {
            TransferObject(path + "." + prop->Name, GetObjectProp(instance, prop), collect);
            continue;
        }
        key.resize(keyStem);
        key += chosen.Item;
        if (collect) {
            std::string text;
            GetPropertyText(prop, instance, text);
            if (!text.empty() || FOptions.Contains(joStoreEmpty)) SetValueOf(key, EscapeControls(text));
        } else {
            const std::string text = UnescapeControls(ValueOf(key));
            if (!text.empty() || FOptions.Contains(joLoadEmpty)) SetPropertyText(prop, instance, text);
        }
    }
}

// A string list's whole text, under "<path>.Text"; collected lines are always appended.
void TPersistor::TransferStrings(const std::string& path, TStrings* strings, bool collect) {
    if (collect) {
        const std::string escaped = EscapeControls(strings->Text());
        if (!escaped.empty() || FOptions.Contains(joStoreEmpty)) AppendLine(path + ".Text=" + escaped);
    } else {
        const std::string text = UnescapeControls(ValueOf(path + ".Text"));
        if (!text.empty() || FOptions.Contains(joLoadEmpty)) strings->SetText(text);
    }
}

std::string TPersistor::ValueOf(const std::string& key) const {
    return FValueIndex ? FValueIndex->Values(key) : FValueList->Values(key);
}

void TPersistor::SetValueOf(const std::string& key, const std::string& value) {
    if (FValueIndex)
        FValueIndex->SetValues(key, value);
    else
        FValueList->SetValues(key, value);
}

void TPersistor::AppendLine(const std::string& line) {
    if (FValueIndex)
        FValueIndex->Add(line);
    else
        FValueList->Add(line);
}

void TPersistor::TransferObjectProperties(const std::string& path, TObject* instance, bool collect) {
    if (!instance) return;
    for (const TPropInfo* prop : GetPropList(instance->ClassInfo()))
        if (prop->Kind == tkClass)
            TransferObject(path + "." + prop->Name, GetObjectProp(instance, prop), collect);
}

void TPersistor::GetPropertyText(const TPropInfo* propInfo, TObject* instance, std::string& text) {
    if (IsOrdinal(propInfo->Kind))
        text = IntToStr(static_cast<int32_t>(GetOrdProp(instance, propInfo)));
    else if (propInfo->Kind == tkFloat)
        text = FloatToStr(GetFloatProp(instance, propInfo));
    else if (propInfo->Kind == tkString)
        text = GetStrProp(instance, propInfo);
    else
        text.clear();
}

void TPersistor::SetPropertyText(const TPropInfo* propInfo, TObject* instance, const std::string& text) {
    // Writing from text never fails: a property's own rejection of the value is dropped.
    try {
        if (IsOrdinal(propInfo->Kind)) {
            int32_t value = 0;
            if (TryStrToInt(text, value)) SetOrdProp(instance, propInfo, value);
        } else if (propInfo->Kind == tkFloat) {
            double value = 0;
            if (TryStrToFloat(text, value)) SetFloatProp(instance, propInfo, value);
        } else if (propInfo->Kind == tkString) {
            SetStrProp(instance, propInfo, text);
        }
    } catch (const std::exception&) {
    }
}

} // namespace halvix
