/*
 * Applies a parsed description to a root component that already exists. Parsing finishes before
 * the root is touched, so a syntax error leaves it as it was. The loader then works through the
 * tree depth first in written order, creating components and writing properties, and queues
 * references by name in FFixups until the components they may mean exist. After the references are
 * set, the reading state ends and the Loaded calls follow. FCreated records the new components so
 * that a failure can delete them; values already written to the root are not restored.
 */
#include "platform/core/DescriptionReader.h"

#include <algorithm>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Conversions.h"
#include "platform/core/DescriptionParser.h"
#include "platform/core/PropAccess.h"
#include "platform/core/Strings.h"
#include "platform/core/TextCompare.h"
#include "platform/core/UpdateScope.h"

namespace halvix {

// Builds the parsed tree into the root: creation, property writes, event binding,
// reference fixups, then the loaded notifications. Undoes its creations on failure.
class TDescriptionLoader {
public:
    explicit TDescriptionLoader(TComponent& root) : FRoot(root) {}
    void Load(const TDescObject& description);

private:
    // A component reference, resolved once the whole description has been read.
    struct TFixup {
        // Neither this pointer nor Prop is owned; both must stay valid until ResolveFixups has
        // run.
        TObject* Object;
        const TPropInfo* Prop;
        std::string Target;
        int Line;
    };

    void LoadRoot(const TDescObject& description);
    void LoadBody(const TDescObject& description, TComponent& component);
    TComponent& CreateChild(const TDescObject& description, TComponent& parent);
    void WriteProperty(TObject& object, const TDescProperty& property);
    void WriteValue(TObject& object, const TPropInfo& prop, const TDescValue& value, int line);
    void WriteStrings(TObject* target, const TDescValue& value, int line);
    void WriteCollection(TObject* target, const TDescValue& value, int line);
    void ResolveFixups();
    void FinishLoading();
    void Undo();
    std::string UniqueRootName(const std::string& name) const;

    // The object being filled, not owned. It is also passed as owner to each component created
    // here, however deeply nested.
    TComponent& FRoot;
    // In order of creation, a parent ahead of its children; Undo walks it backwards.
    std::vector<TComponent*> FCreated;
    std::vector<TFixup> FFixups;
};

namespace {

// Being noreturn lets a case or a null check end with this call, with no return after it.
[[noreturn]] void Fail(int line, const std::string& what) { throw EReadError(line, what); }

const char* ValueKindName(TDescValue::TKind kind) {
    // Indexed by TKind, so the order has to follow that enumeration, and a new kind needs its name
    // here.
    static const char* const names[] = {"an integer", "a number", "a string",     "a name",
                                        "a set",      "a list",   "a collection", "binary data"};
    return names[kind];
}

[[noreturn]] void WrongValue(const TPropInfo& prop, const TDescValue& value, int line, const char* expected) {
    Fail(line, "expected " + std::string(expected) + " for property " + prop.Name + ", found " +
                   ValueKindName(value.Kind));
}

} // namespace

// The order matters: references need the components to exist, and the Loaded calls should find the
// references in place.
void TDescriptionLoader::Load(const TDescObject& description) {
    try {
        LoadRoot(description);
        ResolveFixups();
        FinishLoading();
    } catch (...) { // the partly built tree goes before the error passes on
        Undo();
        throw;
    }
}

void TDescriptionLoader::LoadRoot(const TDescObject& description) {
    // The name must be that of the root's own class; an ancestor's name is refused. This precedes
    // any change to the root.
    if (!SameText(description.ClassName, FRoot.ClassName()))
        Fail(description.Line,
             "expected an object of class " + FRoot.ClassName() + ", found " + description.ClassName);
    // Both states are set before the name and the properties, so the setters called from here on
    // can tell that a description is being read.
    FRoot.SetState(csLoading, true);
    FRoot.SetState(csReading, true);
    if (!description.Name.empty()) {
        FRoot.SetName(UniqueRootName(description.Name));
        // An owned root is not listed, as its owner's components are searched for it instead. The
        // flag keeps a root that is read twice from being listed twice.
        if (!FRoot.Owner() && !FRoot.FLiveRoot) {
            FRoot.FLiveRoot = true;
            TComponent::LiveRoots().push_back(&FRoot);
        }
    }
    LoadBody(description, FRoot);
}

// The described name, or the first of name_1, name_2, ... that no other live root holds.
std::string TDescriptionLoader::UniqueRootName(const std::string& name) const {
    auto taken = [this](const std::string& candidate) {
        // Names must differ within the owner's components or, without an owner, among the live
        // roots. The root itself does not count as taken, so reading it again can keep its name.
        if (FRoot.Owner()) {
            TComponent* holder = FRoot.Owner()->FindComponent(candidate);
            return holder && holder != &FRoot;
        }
        const auto& roots = TComponent::LiveRoots();
        return std::any_of(roots.begin(), roots.end(), [&](TComponent* other) {
            return other != &FRoot && SameText(other->Name(), candidate);
        });
    };
    std::string candidate = name;
    // The number is added to the original name each time: if frmMain and frmMain_1 are taken, the
    // result is frmMain_2.
    for (int n = 1; taken(candidate); ++n) candidate = name + "_" + std::to_string(n);
    return candidate;
}

void TDescriptionLoader::LoadBody(const TDescObject& description, TComponent& component) {
    // Written order is kept, so a property that stands before a child object is written before
    // that child is created.
    for (const TDescEntry& entry : description.Body) {
        if (entry.Object)
            CreateChild(*entry.Object, component);
        else
            WriteProperty(component, entry.Property);
    }
}

TComponent& TDescriptionLoader::CreateChild(const TDescObject& description, TComponent& parent) {
    const TClassInfo* cls = GetClass(description.ClassName);
    if (!cls) Fail(description.Line, "class " + description.ClassName + " not found");
    // The ancestry check is what makes the static_cast below valid, and CanCreate has to be asked
    // before CreateInstance.
    if (!cls->InheritsFrom(TComponent::StaticClassInfo()) || !cls->CanCreate())
        Fail(description.Line, "expected a component class, found " + cls->Name());
    auto* child = static_cast<TComponent*>(cls->CreateInstance(&FRoot));
    // Recorded before anything further can raise, so that Undo finds it.
    FCreated.push_back(child);
    child->SetState(csLoading, true);
    child->SetState(csReading, true);
    // A root in design state passes that state on before the child gets its name, parent or
    // properties.
    if (FRoot.ComponentState().Contains(csDesigning)) child->SetDesigning(true);
    if (!description.Name.empty()) {
        // Names are checked against the root, not the parent, so two buttons in different panels
        // cannot share one. A child without a name skips this.
        if (!IsValidIdent(description.Name) || FRoot.FindComponent(description.Name) ||
            SameText(description.Name, FRoot.Name()))
            Fail(description.Line, "expected a unique component name, found " + description.Name);
        // A cast error while naming means that the root's field of this name has another type; it
        // is passed on as a read error with the line.
        try {
            child->SetName(description.Name);
        } catch (const EInvalidCast&) {
            Fail(description.Line, "the field " + description.Name + " of " + FRoot.ClassName() +
                                       " cannot hold a " + cls->Name());
        }
    }
    // The parent is set before the body is read, so the child's properties are written when it
    // already has its place.
    child->SetParentComponent(&parent);
    LoadBody(description, *child);
    return *child;
}

// Follows a dotted path through class-typed properties, then writes the last one.
void TDescriptionLoader::WriteProperty(TObject& object, const TDescProperty& property) {
    TObject* target = &object;
    std::string_view path = property.Path;
    // For Font.Size, the first turn finds Font and makes the object it holds the target, and the
    // second writes Size into that object.
    while (true) {
        size_t dot = path.find('.');
        std::string_view name = path.substr(0, dot);
        // As the last part of a path on a string list, "Strings" means the list's own lines, so it
        // is tested before the property lookup.
        if (dot == std::string_view::npos && SameText(name, "Strings") && target->Is<TStrings>())
            return WriteStrings(target, property.Value, property.Line);
        const TPropInfo* prop = GetPropInfo(target, name);
        if (!prop)
            Fail(property.Line,
                 "property " + std::string(name) + " does not exist in " + target->ClassName());
        if (dot == std::string_view::npos) return WriteValue(*target, *prop, property.Value, property.Line);
        if (prop->Kind != tkClass)
            Fail(property.Line, "expected a class-typed property before '.', found " + prop->Name);
        target = GetObjectProp(target, prop);
        // Objects on the path are never created here; a property that holds none is an error.
        if (!target) Fail(property.Line, "property " + prop->Name + " holds no object to write into");
        path.remove_prefix(dot + 1);
    }
}

void TDescriptionLoader::WriteValue(TObject& object, const TPropInfo& prop, const TDescValue& value,
                                    int line) {
    // The kind of the property decides which kinds of value fit, and a mismatch raises with the
    // line.
    switch (prop.Kind) {
    case tkInteger:
        if (value.Kind != TDescValue::vInteger) WrongValue(prop, value, line, "an integer");
        return SetOrdProp(&object, &prop, value.Integer);
    case tkEnumeration: {
        // A value that is not a name becomes -1 and so shares the error for an unknown name.
        int64_t ordinal = value.Kind == TDescValue::vName ? GetEnumValue(&prop, value.Text) : -1;
        if (ordinal < 0) WrongValue(prop, value, line, "one of its names");
        return SetOrdProp(&object, &prop, ordinal);
    }
    case tkSet: {
        if (value.Kind != TDescValue::vSet) WrongValue(prop, value, line, "a set");
        int64_t bits = 0;
        for (const std::string& name : value.Names) {
            int64_t ordinal = GetEnumValue(&prop, name);
            // The set is written as a mask of 32 bits, so 31 is the highest usable ordinal.
            // Members with ordinals 0 and 2 give 5, and naming one twice changes nothing.
            if (ordinal < 0 || ordinal >= 32)
                Fail(line, "expected a member of " + prop.Name + ", found " + name);
            bits |= int64_t(1) << ordinal;
        }
        return SetOrdProp(&object, &prop, bits);
    }
    case tkFloat:
        // A whole number such as 8 arrives as an integer token, so a floating-point property has
        // to take both kinds.
        if (value.Kind == TDescValue::vInteger) return SetFloatProp(&object, &prop, double(value.Integer));
        if (value.Kind != TDescValue::vFloat) WrongValue(prop, value, line, "a number");
        return SetFloatProp(&object, &prop, value.Float);
    case tkString:
        if (value.Kind != TDescValue::vString && value.Kind != TDescValue::vBinary)
            WrongValue(prop, value, line, "a string");
        return SetStrProp(&object, &prop, value.Text);
    case tkMethod:
        if (value.Kind != TDescValue::vName) WrongValue(prop, value, line, "a method name");
        try {
            // The root is passed as the holder of the handler, whichever component has the event.
            // The error is raised anew to add the line.
            return BindMethodProp(&object, &prop, &FRoot, value.Text);
        } catch (const EPropertyError& e) { // the method is missing or of another signature
            Fail(line, e.Message());
        }
    case tkClass:
        // Lists and collections fill the object that the property already holds. If it holds none,
        // the cast in the called method gives null and raises.
        if (value.Kind == TDescValue::vList) return WriteStrings(GetObjectProp(&object, &prop), value, line);
        if (value.Kind == TDescValue::vCollection)
            return WriteCollection(GetObjectProp(&object, &prop), value, line);
        if (value.Kind != TDescValue::vName) WrongValue(prop, value, line, "a component name");
        if (!prop.SetObject) Fail(line, "property " + prop.Name + " cannot refer to a component");
        // Queued, not set, because the name may belong to a component described further down.
        // "nil" takes the same way.
        FFixups.push_back({&object, &prop, value.Text, line});
        return;
    case tkOther:
        Fail(line, "property " + prop.Name + " cannot be set from a description");
    }
}

void TDescriptionLoader::WriteStrings(TObject* target, const TDescValue& value, int line) {
    auto* strings = dynamic_cast<TStrings*>(target);
    if (!strings) Fail(line, "expected a string list to write lines into");
    // Needed for the path through "Strings", which passes on a value of any kind; WriteValue calls
    // only with a list.
    if (value.Kind != TDescValue::vList)
        Fail(line, std::string("expected a list of strings, found ") + ValueKindName(value.Kind));
    // The scope ends on leaving the method, also when an item of the wrong kind raises halfway;
    // the earlier lines are gone by then.
    TUpdateScope update(*strings);
    strings->Clear();
    for (const TDescValue& item : value.Items) {
        if (item.Kind != TDescValue::vString)
            Fail(item.Line, std::string("expected a string in the list, found ") + ValueKindName(item.Kind));
        strings->Add(item.Text);
    }
}

void TDescriptionLoader::WriteCollection(TObject* target, const TDescValue& value, int line) {
    auto* collection = dynamic_cast<TCollection*>(target);
    if (!collection) Fail(line, "expected a collection to add items to");
    // The described items replace those already present, for instance ones made by a constructor.
    collection->Clear();
    for (const auto& properties : value.Collection) {
        TCollectionItem* item = collection->Add();
        // Items use the same path as components, so dotted names, references and nested
        // collections work in them too.
        for (const TDescProperty& property : properties) WriteProperty(*item, property);
    }
}

void TDescriptionLoader::ResolveFixups() {
    for (const TFixup& fixup : FFixups) {
        // "nil" is tested first and clears the property. The root is compared by name separately,
        // as the last step searches only among its components.
        TComponent* target = SameText(fixup.Target, "nil")          ? nullptr
                             : SameText(fixup.Target, FRoot.Name()) ? &FRoot
                                                                    : FRoot.FindComponent(fixup.Target);
        // A null target is an error unless "nil" was written.
        if (!target && !SameText(fixup.Target, "nil"))
            Fail(fixup.Line, "component " + fixup.Target + " not found");
        // Checked before writing, so that the setter is not handed an object of an unrelated
        // class; null needs no check.
        if (target && !target->InheritsFrom(*fixup.Prop->ClassType()))
            Fail(fixup.Line, "expected a " + fixup.Prop->ClassType()->Name() + " for property " +
                                 fixup.Prop->Name + ", found " + target->ClassName());
        SetObjectProp(fixup.Object, fixup.Prop, target);
    }
}

void TDescriptionLoader::FinishLoading() {
    // The reading state ends for the root and the created components before the first Loaded call,
    // so no handler meets one of them still marked as reading. The root's Loaded runs first, then
    // the others in order of creation.
    FRoot.SetState(csReading, false);
    for (TComponent* c : FCreated) c->SetState(csReading, false);
    FRoot.Loaded();
    // Index by index: a Loaded handler may add components of its own.
    for (size_t i = 0; i < FCreated.size(); ++i) FCreated[i]->Loaded();
}

void TDescriptionLoader::Undo() {
    // Going backwards deletes children before their parents.
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
        // Only what the root still owns is still alive.
        const auto& owned = FRoot.FComponents;
        // Deleting one component may take others with it, so each pointer is looked up again in
        // the root's current list. The search compares addresses and does not follow a pointer
        // that may be dead.
        if (std::find(owned.begin(), owned.end(), *it) != owned.end()) delete *it;
    }
    FRoot.SetState(csReading, false);
    FRoot.SetState(csLoading, false);
}

void ReadComponentDescription(TComponent& root, std::string_view text) {
    // Done outside the loader, so a syntax error raises before there is anything to undo.
    TDescObject description = TDescriptionParser(text).ParseRoot();
    TDescriptionLoader(root).Load(description);
}

// Checks the syntax only: the tree is dropped, and an unknown class or property goes unnoticed.
void ParseComponentDescription(std::string_view text) { TDescriptionParser(text).ParseRoot(); }

} // namespace halvix
